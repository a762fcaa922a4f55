#include "devserver/WorldConversations.h"

#include "devserver/ServiceTime.h"
#include "devserver/World.h"
#include "devserver/WorldGroups.h"

#include "foundation/JsonFields.h"

#include <algorithm>
#include <string_view>

namespace devserver {
namespace {

constexpr std::string_view kServiceParty = "@";
constexpr const char* kNextConversationCounter = "next_conversation_id";
constexpr const char* kHandedJournal = "im_handed";

/// The account of `party`: a person's token as it is, a service account's from the settings ("" when
/// they name none).
std::string accountOfParty(const std::string& party, const ImSettings& settings)
{
    return isServiceParty(party) ? settings.systemAccount(party.substr(kServiceParty.size())) : party;
}

std::string partyOfAccount(const std::string& account, const ImSettings& settings)
{
    const auto role = settings.roleOf(account);
    return role.empty() ? account : serviceParty(role);
}

/// The two parties of a one to one `conversation`; nothing for a conversation of another shape.
std::optional<std::pair<std::string, std::string>> partiesOf(const nlohmann::json& conversation)
{
    const auto between = conversation.find("between");
    if (between == conversation.end() || !between->is_array() || between->size() != 2 || !(*between)[0].is_string() ||
        !(*between)[1].is_string())
        return std::nullopt;
    return std::pair((*between)[0].get<std::string>(), (*between)[1].get<std::string>());
}

/// The name, picture and account ("token") of the party `writer` of `account`, as the app's chats
/// name the writer of a message; nothing for a party the world does not know.
std::optional<nlohmann::json> writerIdentity(const WorldState& world, const std::string& writer, const std::string& account)
{
    auto identity = partyIdentity(world, writer);
    if (!identity)
        return std::nullopt;
    (*identity)["token"] = account;
    return identity;
}

/// `message` of the row `row` by the party `writer` with the extension naming its writer and, by
/// `reader`'s fields ("nameTo", ...), its reader, when its client wrote none (a notice names its
/// service account in its data instead); false when the world does not know the writer.
bool nameTheWriter(const WorldState& world, const nlohmann::json& row, const std::string& writer, nlohmann::json& message,
                   const nlohmann::json& reader)
{
    if (!message["ext"].is_null() || row.contains("custom"))
        return true;
    auto ext = writerIdentity(world, writer, message["from"].get<std::string>());
    if (!ext)
        return false;
    ext->update(reader);
    message["ext"] = std::move(*ext);
    return true;
}

/// The team `message` of the row `row` was said in, in the group `group`: addressed to its team,
/// the group named as its chat names it.
std::optional<ImKeptMessage> inTheTeam(const WorldState& world, const nlohmann::json& row, nlohmann::json message, const std::string& group)
{
    const auto* held = world.group(group);
    if (!held || groupDissolvedState(*held))
        return std::nullopt;
    const auto& detail = held->at("detail");
    const auto team = textOf(detail, "hx_groupid");
    const nlohmann::json chat{{"nameTo", textOf(detail, "name")}, {"grouptoken", textOf(detail, "id")}, {"groupAvatar", textOf(detail, "image")}};
    if (!nameTheWriter(world, row, textOf(row, "from"), message, chat))
        return std::nullopt;
    message["session"] = {{"id", team}, {"type", imsessions::kTeam}};
    return ImKeptMessage{team, std::move(message)};
}

/// The one to one `message` of the row `row`, between `parties`: addressed to the party that did
/// not write it.
std::optional<ImKeptMessage> toTheOtherParty(const WorldState& world, const nlohmann::json& row, nlohmann::json message,
                                             const std::pair<std::string, std::string>& parties, const ImSettings& settings)
{
    const auto writer = textOf(row, "from");
    if (writer != parties.first && writer != parties.second)
        return std::nullopt;
    const auto& reader = writer == parties.first ? parties.second : parties.first;
    const auto to = accountOfParty(reader, settings);
    const auto readerIdentity = partyIdentity(world, reader);
    if (to.empty() || !readerIdentity)
        return std::nullopt;
    if (!nameTheWriter(world, row, writer, message, {{"nameTo", (*readerIdentity)["name"]}, {"avatarTo", (*readerIdentity)["avatar"]}}))
        return std::nullopt;
    message["session"] = {{"id", message["from"]}, {"type", imsessions::kOneToOne}};
    return ImKeptMessage{to, std::move(message)};
}

/// What the sender's client wrote in `row`: its "type" (a text without one), "text", "object" and
/// "ext"; nothing when one of them has another shape.
std::optional<nlohmann::json> writtenContentOf(const nlohmann::json& row)
{
    const auto* type = ns::json::fieldAt(row, "type");
    const auto* text = ns::json::fieldAt(row, "text");
    const auto* object = ns::json::fieldAt(row, "object");
    const auto* ext = ns::json::fieldAt(row, "ext");
    if ((type && !type->is_number_integer()) || (text && !text->is_string()) || (object && !object->is_object()) || (ext && !ext->is_object()))
        return std::nullopt;
    return nlohmann::json{{"type", type ? *type : nlohmann::json(imtypes::kTextMessage)},
                          {"text", text ? *text : nlohmann::json("")},
                          {"object", object ? *object : nlohmann::json()},
                          {"ext", ext ? *ext : nlohmann::json()}};
}

/// The stored form of `row`'s content: its "custom" notice with its service account named in its
/// data, else what the sender's client wrote; nothing for content of another shape or a notice
/// from a sender the world does not know.
std::optional<nlohmann::json> contentOf(const WorldState& world, const nlohmann::json& row, const std::string& account)
{
    const auto custom = row.find("custom");
    if (custom == row.end())
        return writtenContentOf(row);
    const auto sender = partyIdentity(world, textOf(row, "from"));
    if (!custom->is_object() || !custom->value("data", nlohmann::json()).is_object() || !sender)
        return std::nullopt;
    auto notice = *custom;
    notice["data"] = fromTheNoticeAccount(notice["data"], account, *sender);
    return nlohmann::json{{"type", imtypes::kCustomMessage}, {"text", ""}, {"object", {{"content", notice.dump()}}}, {"ext", nullptr}};
}

/// The id of the conversation `matches` finds; a new one made by `make` when none does.
template <class Matches>
std::string conversationFor(WorldState& world, Matches&& matches, nlohmann::json made)
{
    for (const auto& [id, conversation] : world.rows("conversations").items())
        if (matches(conversation))
            return id;
    const auto id = "c" + world.takeId(kNextConversationCounter);
    world.put("conversations", id) = std::move(made);
    return id;
}

/// The group whose team is `team`; "" when no group has it.
std::string groupOfTeam(const WorldState& world, const std::string& team)
{
    for (const auto& [id, group] : world.rows("groups").items())
        if (textOf(group.value("detail", nlohmann::json()), "hx_groupid") == team)
            return id;
    return {};
}

class WorldImConversations final : public ImConversations {
public:
    WorldImConversations(World& world, ImSettings settings) : world_(world), settings_(std::move(settings)) {}

    std::vector<ImKeptMessage> messages() const override
    {
        return world_.read([this](const WorldState& state) { return deliveredMessages(state, settings_); });
    }

    void keep(const ImKeptMessage& kept) override
    {
        world_.act([&](WorldState& state, std::time_t) {
            keepMessage(state, kept, settings_);
            return true;
        });
    }

    std::map<std::string, std::set<std::string>> handed() const override
    {
        return world_.read([](const WorldState& state) {
            std::map<std::string, std::set<std::string>> handed;
            for (const auto& row : state.journal(kHandedJournal))
                handed[textOf(row, "account")].insert(textOf(row, "message"));
            return handed;
        });
    }

    void noteHanded(const std::string& account, const std::vector<std::string>& keys) override
    {
        world_.act([&](WorldState& state, std::time_t) {
            for (const auto& key : keys)
                state.append(kHandedJournal, {{"account", account}, {"message", key}});
            return !keys.empty();
        });
    }

private:
    World& world_;
    ImSettings settings_;
};

} // namespace

std::string serviceParty(const std::string& role) { return std::string(kServiceParty) + role; }

std::vector<std::string> groupChatMutedBy(const WorldState& world, const std::string& groupId)
{
    std::vector<std::string> muted;
    for (const auto& conversation : world.rows("conversations"))
        if (textOf(conversation, "group") == groupId)
            for (const auto& member : listOf(conversation, "muted_by"))
                if (member.is_string())
                    muted.push_back(member.get<std::string>());
    return muted;
}

bool isServiceParty(const std::string& party) { return party.starts_with(kServiceParty); }

std::optional<nlohmann::json> partyIdentity(const WorldState& world, const std::string& party)
{
    const auto personsIdentity = [](const nlohmann::json* person) {
        return person ? std::optional(nlohmann::json{{"name", textOf(*person, "nickname")}, {"avatar", textOf(*person, "avatar")}}) : std::nullopt;
    };
    if (!isServiceParty(party))
        return personsIdentity(world.person(party));
    const auto role = party.substr(kServiceParty.size());
    if (const auto* row = world.row("service_accounts", role))
        return nlohmann::json{{"name", textOf(*row, "name")}, {"avatar", textOf(*row, "avatar")}};
    return personsIdentity(world.person(accountOf(world.serviceAccounts(), role)));
}

nlohmann::json fromTheNoticeAccount(nlohmann::json data, const std::string& account, const nlohmann::json& identity)
{
    data.update({{"name", textOf(identity, "name")}, {"avatar", textOf(identity, "avatar")}, {"token", account}, {"is_admin_send", "1"}});
    return data;
}

std::optional<ImKeptMessage> deliveredMessage(const WorldState& world, const nlohmann::json& row, const ImSettings& settings)
{
    const auto* conversation = world.row("conversations", textOf(row, "conversation"));
    const auto account = accountOfParty(textOf(row, "from"), settings);
    const auto sent = timeOfServiceTime(textOf(row, "sent"));
    if (!conversation || !conversation->is_object() || account.empty() || !sent)
        return std::nullopt;
    auto message = contentOf(world, row, account);
    if (!message)
        return std::nullopt;
    message->update({{"id", textOf(row, "id")}, {"from", account}, {"time", static_cast<double>(*sent)}});
    const auto group = textOf(*conversation, "group");
    const auto parties = group.empty() ? partiesOf(*conversation) : std::nullopt;
    auto delivered = !group.empty() ? inTheTeam(world, row, std::move(*message), group)
                     : parties      ? toTheOtherParty(world, row, std::move(*message), *parties, settings)
                                    : std::nullopt;
    if (delivered)
        delivered->read = row.value("read", nlohmann::json()) == true;
    return delivered;
}

std::vector<ImKeptMessage> deliveredMessages(const WorldState& world, const ImSettings& settings)
{
    std::vector<ImKeptMessage> delivered;
    for (const auto& row : world.journal("messages"))
        if (auto message = row.is_object() ? deliveredMessage(world, row, settings) : std::nullopt)
            delivered.push_back(std::move(*message));
    return delivered;
}

void keepMessage(WorldState& world, const ImKeptMessage& kept, const ImSettings& settings)
{
    const auto& message = kept.message;
    const auto from = partyOfAccount(textOf(message, "from"), settings);
    std::string conversation;
    if (message.at("session").at("type") == imsessions::kTeam) {
        const auto group = groupOfTeam(world, kept.to);
        conversation = conversationFor(
            world, [&group](const nlohmann::json& held) { return textOf(held, "group") == group; }, {{"group", group}});
    } else {
        const auto to = partyOfAccount(kept.to, settings);
        conversation = conversationFor(
            world,
            [&](const nlohmann::json& held) {
                const auto parties = partiesOf(held);
                return parties && ((parties->first == from && parties->second == to) || (parties->first == to && parties->second == from));
            },
            {{"between", {from, to}}});
    }
    nlohmann::json row{{"id", message.at("id")},
                       {"conversation", conversation},
                       {"from", from},
                       {"sent", serviceTime(static_cast<std::time_t>(message.at("time").get<double>()))},
                       {"type", message.at("type")}};
    for (const char* key : {"text", "object", "ext"})
        if (const auto content = message.find(key); content != message.end() && !content->is_null() && *content != "")
            row[key] = *content;
    world.append("messages", std::move(row));
}

std::unique_ptr<ImConversations> worldImConversations(World& world, ImSettings settings)
{
    return std::make_unique<WorldImConversations>(world, std::move(settings));
}

} // namespace devserver
