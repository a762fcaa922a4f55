/*
 * Keeps gifts of money between two accounts as rows of the world. Sending takes the amount from
 * the sender's balance and writes a waiting row; opening credits the receiver. No timer returns an
 * envelope left unopened: envelopeNow does it at the next lookup, so both methods and openEnvelope
 * go through it before they judge the status. Here a status leaves waiting once, for opened or
 * returned, and that single step is what keeps the money from being paid out twice.
 */
#include "devserver/WorldEnvelopes.h"

#include "devserver/WorldDates.h"
#include "devserver/WorldMoney.h"

#include <utility>

namespace devserver {
namespace {

constexpr const char* kEnvelopes = "envelopes";
// An envelope's "status": waiting for its receiver, opened, returned to its sender.
constexpr const char* kEnvelopeWaiting = "1";
constexpr const char* kEnvelopeOpened = "3";
constexpr const char* kEnvelopeReturned = "4";

nlohmann::json envelopeUnknown() { return refused("8020", "红包不存在"); }

Cents envelopeCents(const nlohmann::json& envelope) { return envelope.value("cents", Cents{0}); }

// The last second counts as expired: sent at 1000, the envelope goes back from exactly 1000 +
// kEnvelopeWaitsSeconds on. A row without "sent" reads as sent at 0, so it is long overdue.
bool expired(const nlohmann::json& envelope, std::time_t now)
{
    return textOf(envelope, "status") == kEnvelopeWaiting && now >= envelope.value("sent", std::time_t{0}) + kEnvelopeWaitsSeconds;
}

// The envelope's money reaching `token` (its receiver, or its sender it goes back to), from the
// other side, as the journal keeps it.
Movement envelopeCredit(const std::string& id, const nlohmann::json& envelope, const std::string& token)
{
    const auto sender = textOf(envelope, "sender");
    // On a return `token` is the sender himself, so the other side is the receiver; on an opening
    // it is the sender.
    const auto counterpart = token == sender ? textOf(envelope, "receiver") : sender;
    return {token, "kvr", true, envelopeCents(envelope), kJournalGift, kTradeTypeGift, counterpart, "", id};
}

// Goes back to its sender once it waited a day (creditPerson).
void returnToTheSender(WorldState& world, const std::string& id, nlohmann::json& envelope, std::time_t now)
{
    // With the status off waiting, expired() is false from here on, so a later lookup cannot
    // credit the sender again.
    envelope["status"] = kEnvelopeReturned;
    creditPerson(world, envelopeCredit(id, envelope, textOf(envelope, "sender")), now);
}

// The envelope `id` as it stands at `now` (one that waited a day went back: `changed`); nothing for
// one the world does not keep.
nlohmann::json* envelopeNow(WorldState& world, const std::string& id, std::time_t now, bool& changed)
{
    const WorldState& held = world;
    const auto* kept = held.row(kEnvelopes, id);
    // Two cases share this exit: an unknown id gives nullptr, and a row that is not overdue is
    // handed out for editing untouched.
    if (!kept || !expired(*kept, now))
        return kept ? world.edit(kEnvelopes, id) : nullptr;
    auto* envelope = world.edit(kEnvelopes, id);
    returnToTheSender(world, id, *envelope, now);
    // Set only on a return and not cleared otherwise, so a flag the caller raised earlier
    // survives.
    changed = true;
    return envelope;
}

// Whether `token` is a side of the chat the envelope was sent in.
bool sideOfItsChat(const nlohmann::json& envelope, const std::string& token)
{
    return token == textOf(envelope, "sender") || token == textOf(envelope, "receiver");
}

// The envelope as "GetCashGiveDetail" shows it (its record), from its row and its sender's.
nlohmann::json envelopeRecord(const WorldState& world, const std::string& id, const nlohmann::json& envelope)
{
    const auto* sender = world.person(textOf(envelope, "sender"));
    // A returned envelope shows the same zero count and "0.00" as a waiting one; only "status"
    // tells them apart.
    const bool opened = textOf(envelope, "status") == kEnvelopeOpened;
    const auto money = textFromCents(envelopeCents(envelope));
    return {{"id", id},
            {"total_count", std::to_string(envelope.value("count", 1))},
            {"total_money", money},
            {"give_type", "1"},
            {"to_user_token", textOf(envelope, "receiver")},
            {"get_count", opened ? "1" : "0"},
            {"get_money", opened ? money : "0.00"},
            {"status", textOf(envelope, "status")},
            {"nickname", sender ? textOf(*sender, "nickname") : ""},
            {"avatar", sender ? textOf(*sender, "avatar") : ""}};
}

// A read that may still write: looking at an overdue envelope sends it back first, even when the
// viewer is then refused as an outsider.
std::optional<nlohmann::json> envelopeDetail(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("cash_give_id");
    const auto* envelope = envelopeNow(call.world, id, call.now, call.changed);
    if (!envelope)
        return envelopeUnknown();
    if (!sideOfItsChat(*envelope, call.field("token")))
        return refused("8021", "无权查看该红包");
    return succeeded(envelopeRecord(std::as_const(call.world), id, *envelope));
}

std::optional<nlohmann::json> openEnvelopeCall(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("cash_give_id");
    // Looked up here as well as in openEnvelope, because only this call reports a return through
    // call.changed. The second lookup uses the same `now`, finds the envelope already returned and
    // answers Returned.
    if (!envelopeNow(call.world, id, call.now, call.changed))
        return envelopeUnknown();
    switch (openEnvelope(call.world, id, call.field("token"), call.now)) {
    case EnvelopeOpening::Opened: call.changed = true; return succeeded("", "领取成功");
    case EnvelopeOpening::NotTheReceiver: return refused("8021", "这不是发给你的红包");
    case EnvelopeOpening::AlreadyOpened: return refused("8042", "红包已领取");
    case EnvelopeOpening::Returned: return refused("8041", "红包已过期，无法领取");
    case EnvelopeOpening::Unknown: break;
    }
    return envelopeUnknown();
}

} // namespace

std::optional<std::string> sendEnvelope(WorldState& world, const std::string& sender, const std::string& receiver, Cents cents,
                                        std::time_t now)
{
    if (auto* account = world.user(sender)) {
        // Checked before anything is written, so a refusal leaves no row and no movement. With a
        // balance of 500, 500 cents can be sent and 501 cannot. A sender without an account here
        // skips the debit, yet his envelope is still made.
        if (world.balance(*account) < cents)
            return std::nullopt;
        world.setBalance(*account, world.balance(*account) - cents);
    }
    const auto id = world.takeId("next_envelope_id");
    world.put(kEnvelopes, id) = {{"sender", sender}, {"receiver", receiver}, {"cents", cents}, {"count", 1}, {"status", kEnvelopeWaiting},
                                 {"sent", now}};
    // The debit half of the journal; envelopeCredit writes the other half under the same envelope
    // id when the money arrives.
    recordMovement(world, {sender, "kvr", false, cents, kJournalGift, kTradeTypeGift, receiver, "", id}, now);
    return id;
}

void noteEnvelopesSent(WorldState& world, std::time_t start)
{
    // The ids are copied first, so that no row is edited while the rows are being walked.
    std::vector<std::string> ids;
    for (const auto& [id, envelope] : world.rows(kEnvelopes).items())
        ids.push_back(id);
    for (const auto& id : ids) {
        auto& envelope = *world.edit(kEnvelopes, id);
        // Must run before the first lookup: expired() reads "sent" alone, and a waiting row still
        // lacking it would go back to its sender at once.
        dateMinutesAgo(envelope, "sent_minutes_ago", "sent", start);
        dateMinutesAgo(envelope, "opened_minutes_ago", "opened", start);
    }
}

EnvelopeOpening openEnvelope(WorldState& world, const std::string& id, const std::string& opener, std::time_t now)
{
    // This flag is dropped, so a caller that must know of a return has to call envelopeNow itself
    // beforehand.
    bool returned = false;
    auto* envelope = envelopeNow(world, id, now, returned);
    if (!envelope)
        return EnvelopeOpening::Unknown;
    // Tested before the status, so anyone but the receiver, the sender included, learns nothing of
    // whether it was opened.
    if (textOf(*envelope, "receiver") != opener)
        return EnvelopeOpening::NotTheReceiver;
    const auto status = textOf(*envelope, "status");
    if (status == kEnvelopeOpened)
        return EnvelopeOpening::AlreadyOpened;
    // Any status other than waiting or opened ends here, including one envelopeNow set a moment
    // ago.
    if (status != kEnvelopeWaiting)
        return EnvelopeOpening::Returned;
    (*envelope)["status"] = kEnvelopeOpened;
    (*envelope)["opened"] = now;
    creditPerson(world, envelopeCredit(id, *envelope, opener), now);
    return EnvelopeOpening::Opened;
}

nlohmann::json envelopeMessage(Cents cents, const std::string& id)
{
    constexpr int kRedEnvelopeAttachment = 6;
    return {{"type", kRedEnvelopeAttachment}, {"data", {{"money", textFromCents(cents)}, {"envelopeId", id}}}};
}

// The world is const here, so overdue envelopes are passed over, not returned; their rows may
// still say waiting.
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
