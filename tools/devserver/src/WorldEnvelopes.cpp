#include "devserver/WorldEnvelopes.h"

#include "devserver/WorldMoney.h"

#include <utility>

namespace devserver {
namespace {

constexpr const char* kEnvelopes = "envelopes";
// An envelope's "status": waiting for its receiver, opened, returned to its sender.
constexpr const char* kEnvelopeWaiting = "1";
constexpr const char* kEnvelopeOpened = "3";
constexpr const char* kEnvelopeReturned = "4";

bool expired(const nlohmann::json& envelope, std::time_t now)
{
    return textOf(envelope, "status") == kEnvelopeWaiting && now >= envelope.value("sent", std::time_t{0}) + kEnvelopeWaitsSeconds;
}

// Goes back to its sender once it waited a day (creditPerson).
void returnToTheSender(WorldState& world, nlohmann::json& envelope, std::time_t now)
{
    envelope["status"] = kEnvelopeReturned;
    const auto sender = textOf(envelope, "sender");
    const auto cents = envelope.value("cents", Cents{0});
    creditPerson(world, {sender, "kvr", true, cents, kJournalGift, kTradeTypeGift, textOf(envelope, "receiver")}, now);
}

// The envelope `id` as it stands at `now` (one that waited a day went back: `changed`); nothing for
// one the world does not keep.
nlohmann::json* envelopeNow(WorldState& world, const std::string& id, std::time_t now, bool& changed)
{
    const WorldState& held = world;
    const auto* kept = held.row(kEnvelopes, id);
    if (!kept || !expired(*kept, now))
        return kept ? world.edit(kEnvelopes, id) : nullptr;
    auto* envelope = world.edit(kEnvelopes, id);
    returnToTheSender(world, *envelope, now);
    changed = true;
    return envelope;
}

// The envelope's record, as its popover reads it.
nlohmann::json envelopeRecord(const WorldState& world, const std::string& id, const nlohmann::json& envelope)
{
    const auto sender = textOf(envelope, "sender");
    const auto* facts = world.person(sender);
    const bool opened = textOf(envelope, "status") == kEnvelopeOpened;
    const auto money = textFromCents(envelope.value("cents", Cents{0}));
    return {{"id", id},
            {"total_count", "1"},
            {"total_money", money},
            {"give_type", "1"},
            {"to_user_token", textOf(envelope, "receiver")},
            {"get_count", opened ? "1" : "0"},
            {"get_money", opened ? money : "0.00"},
            {"status", textOf(envelope, "status")},
            {"nickname", facts ? textOf(*facts, "nickname") : ""},
            {"avatar", facts ? textOf(*facts, "avatar") : ""}};
}

std::optional<nlohmann::json> envelopeDetail(WorldCall& call)
{
    const auto id = call.field("cash_give_id");
    auto* envelope = envelopeNow(call.world, id, call.now, call.changed);
    if (!envelope)
        return std::nullopt;
    if (!call.caller())
        return notSignedIn();
    const auto token = call.field("token");
    if (token != textOf(*envelope, "sender") && token != textOf(*envelope, "receiver"))
        return refused("8021", "无权查看该红包");
    return succeeded(envelopeRecord(std::as_const(call.world), id, *envelope));
}

std::optional<nlohmann::json> openEnvelopeCall(WorldCall& call)
{
    const auto id = call.field("cash_give_id");
    if (!envelopeNow(call.world, id, call.now, call.changed))
        return std::nullopt;
    if (!call.caller())
        return notSignedIn();
    switch (openEnvelope(call.world, id, call.field("token"), call.now)) {
    case EnvelopeOpening::Opened: call.changed = true; return succeeded("", "领取成功");
    case EnvelopeOpening::NotTheReceiver: return refused("8021", "这不是发给你的红包");
    case EnvelopeOpening::AlreadyOpened: return refused("8042", "红包已领取");
    case EnvelopeOpening::Returned: return refused("8041", "红包已过期，无法领取");
    case EnvelopeOpening::Unknown: break;
    }
    return refused("8020", "红包不存在");
}

} // namespace

std::string keepEnvelope(WorldState& world, const std::string& sender, const std::string& receiver, Cents cents, std::time_t now)
{
    const auto id = world.takeId("next_envelope_id");
    world.put(kEnvelopes, id) = {{"sender", sender}, {"receiver", receiver}, {"cents", cents}, {"status", kEnvelopeWaiting}, {"sent", now}};
    return id;
}

EnvelopeOpening openEnvelope(WorldState& world, const std::string& id, const std::string& opener, std::time_t now)
{
    bool returned = false;
    auto* envelope = envelopeNow(world, id, now, returned);
    if (!envelope)
        return EnvelopeOpening::Unknown;
    if (textOf(*envelope, "receiver") != opener)
        return EnvelopeOpening::NotTheReceiver;
    const auto status = textOf(*envelope, "status");
    if (status == kEnvelopeOpened)
        return EnvelopeOpening::AlreadyOpened;
    if (status != kEnvelopeWaiting)
        return EnvelopeOpening::Returned;
    (*envelope)["status"] = kEnvelopeOpened;
    (*envelope)["opened"] = now;
    const auto cents = envelope->value("cents", Cents{0});
    creditPerson(world, {opener, "kvr", true, cents, kJournalGift, kTradeTypeGift, textOf(*envelope, "sender")}, now);
    return EnvelopeOpening::Opened;
}

nlohmann::json envelopeMessage(Cents cents, const std::string& id)
{
    constexpr int kRedEnvelopeAttachment = 6;
    return {{"type", kRedEnvelopeAttachment}, {"data", {{"money", textFromCents(cents)}, {"envelopeId", id}}}};
}

std::vector<WaitingEnvelope> waitingEnvelopes(const WorldState& world, std::time_t now)
{
    std::vector<WaitingEnvelope> waiting;
    for (const auto& [id, envelope] : world.rows(kEnvelopes).items())
        if (textOf(envelope, "status") == kEnvelopeWaiting && now < envelope.value("sent", std::time_t{0}) + kEnvelopeWaitsSeconds)
            waiting.push_back({id, textOf(envelope, "sender"), textOf(envelope, "receiver")});
    return waiting;
}

void addEnvelopeMethods(WorldMethodTable& table)
{
    table["GetCashGiveDetail"] = envelopeDetail;
    table["GetCashGive"] = openEnvelopeCall;
}

} // namespace devserver
