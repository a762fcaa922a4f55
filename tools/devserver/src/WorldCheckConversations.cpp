// The IM conversations of the consistency check (devserver/WorldCheck.h): each party of a
// conversation is a person or service account the world knows, and each message is one the IM side
// delivers, showing its writer and its reader (or its team's group) with their own names and
// pictures, as the messages reach the client; each service account that is a person of the world
// (a customer service) shows one name and one picture in its chats, its IM user info and its profile.
#include "WorldChecker.h"
#include "devserver/ImDirectory.h"
#include "devserver/WorldConversations.h"
#include "devserver/WorldPeople.h"

#include "foundation/JsonReader.h"

namespace devserver {
namespace {

/// Settings that give each service account of `world` its party ("@role") as its account, so the
/// messages delivered name every party as the rows do.
ImSettings settingsByParty(const WorldState& world)
{
    ImSettings settings;
    for (const auto& [role, account] : world.serviceAccounts())
        settings.systemAccounts[role] = serviceParty(role);
    return settings;
}

/// A name and a picture as a fault names them.
std::string shownIdentity(const std::string& name, const std::string& avatar) { return name + " with the picture " + avatar; }

/// The fields of `message` that name its writer: a notice's data, else its extension.
nlohmann::json writerFields(const nlohmann::json& message)
{
    if (message["type"] != imtypes::kCustomMessage)
        return message["ext"];
    const auto notice = ns::JsonReader::parse(textOf(message["object"], "content"));
    return notice.is_object() ? notice.value("data", nlohmann::json()) : nlohmann::json();
}

} // namespace

void WorldChecker::checkServiceAccounts(const std::string& viewer)
{
    const auto world = world_.snapshot();
    const auto directory = worldImDirectory(world_);
    for (const auto& [role, account] : world.serviceAccounts()) {
        if (!world.person(account))
            continue;
        const auto chat = partyIdentity(world, serviceParty(role)).value_or(nlohmann::json::object());
        const auto im = directory->person(account).value_or(ImPerson{});
        const auto profile = world_.answer("GetUserProfile", {{"token", viewer}, {"user_token", account}}).value("result", nlohmann::json());
        const auto inChats = shownIdentity(textOf(chat, "name"), textOf(chat, "avatar"));
        const auto inImInfo = shownIdentity(im.nickname, im.avatar);
        const auto onProfile = shownIdentity(textOf(profile, "nickname"), textOf(profile, "avatar"));
        if (inChats != inImInfo || inImInfo != onProfile)
            fault("the service account " + serviceParty(role) + " shows in its chats as " + inChats + ", in its IM user info as " +
                  inImInfo + " and on its profile as " + onProfile);
    }
}

void WorldChecker::checkConversations(const std::string& viewer)
{
    checkServiceAccounts(viewer);
    const auto world = world_.snapshot();
    for (const auto& [id, conversation] : world.rows("conversations").items())
        for (const auto& party : conversation.is_object() ? conversation.value("between", nlohmann::json::array()) : nlohmann::json::array())
            if (!party.is_string() || !partyIdentity(world, party.get<std::string>()))
                fault("the IM conversation " + id + " is with " + party.dump() + ", whom the world does not know");
    const auto settings = settingsByParty(world);
    for (const auto& row : world.journal("messages")) {
        const auto where = "the IM message " + textOf(row, "id");
        const auto kept = deliveredMessage(world, row, settings);
        if (!kept) {
            fault(where + " cannot be delivered: its conversation, writer, reader or time is not the world's");
            continue;
        }
        const auto& message = kept->message;
        const auto writer = writerFields(message);
        checkParty(viewer, message["from"], textOf(writer, "name"), textOf(writer, "avatar"), where);
        const auto& ext = message["ext"];
        if (message["session"]["type"] == imsessions::kTeam)
            checkGroup(viewer, textOf(ext, "grouptoken"), textOf(ext, "nameTo"), where);
        else if (ext.is_object())
            checkParty(viewer, kept->to, textOf(ext, "nameTo"), textOf(ext, "avatarTo"), where);
    }
}

void WorldChecker::checkParty(const std::string& viewer, const std::string& party, const std::string& name, const std::string& avatar,
                              const std::string& where)
{
    if (!isServiceParty(party)) {
        checkPerson(viewer, party, name, where);
        return checkOwnAvatar(party, avatar, where);
    }
    const auto own = world_.read([&party](const WorldState& state) { return partyIdentity(state, party); });
    if (own && (textOf(*own, "name") != name || textOf(*own, "avatar") != avatar))
        fault(where + " shows the service account " + party + " as " + name + " with the picture " + avatar + ", whose own are " +
              textOf(*own, "name") + " and " + textOf(*own, "avatar"));
}

void WorldChecker::checkOwnAvatar(const std::string& token, const std::string& address, const std::string& where)
{
    const auto shown = pathBelowFiles(address);
    const auto own = world_.read([&token](const WorldState& state) {
        const auto* person = state.person(token);
        return person ? pathBelowFiles(textOf(*person, "avatar")) : std::nullopt;
    });
    if (shown && own && *shown != *own)
        fault(where + " shows " + token + " with the avatar " + *shown + ", whose own is " + *own);
}

} // namespace devserver
