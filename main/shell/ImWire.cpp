/*
 * Translates IM messages, teams and users between the client's types and the service's JSON,
 * keeping no state between calls. An outgoing message is written out with its object, if it has
 * one, turned to JSON by svc::im::objects; an incoming one takes the opposite path through the
 * same helpers. The readers are tolerant: a record without its identifiers gives nothing, while
 * other missing fields fall back to defaults.
 */
#include "shell/ImWire.h"

#include "services/im/MessageObjects.h"

#include "foundation/JsonFields.h"

namespace kvr::shell {
namespace {

// The session type travels as the enum's number, and incoming reads 1 as a team, so renumbering
// SessionType changes the wire format.
nlohmann::json wireSession(const svc::im::Session& session)
{
    return {{"id", session.sessionId}, {"type", static_cast<int>(session.sessionType)}};
}

} // namespace

nlohmann::json ImWire::outgoing(const svc::im::Message& message)
{
    nlohmann::json wire{{"id", message.messageId},
                        {"type", static_cast<int>(message.messageType)},
                        {"session", wireSession(message.session)},
                        {"text", message.text}};
    if (message.messageObject) {
        auto object = svc::im::objects::toJson(*message.messageObject);
        // Files of this device stay here: the peer fetches an attachment by its address.
        for (const char* localFile : {"path", "thumbPath", "coverPath"})
            object.erase(localFile);
        wire["object"] = std::move(object);
    }
    // An extension that is null or not an object is left out altogether, matching incoming, which
    // accepts objects only.
    if (message.remoteExt.is_object())
        wire["ext"] = message.remoteExt;
    return wire;
}

svc::im::MessagePtr ImWire::incoming(const nlohmann::json& delivered, svc::im::CustomAttachmentDecoder& decoder)
{
    if (!delivered.is_object() || !delivered.contains("session") || !delivered["session"].is_object())
        return nullptr;
    const auto* id = ns::json::textAt(delivered, "id");
    const auto* from = ns::json::textAt(delivered, "from");
    const auto* sessionId = ns::json::textAt(delivered["session"], "id");
    // A null pointer means the field gave no text; empty text is refused just the same.
    if (!id || !from || !sessionId || id->empty() || from->empty() || sessionId->empty())
        return nullptr;
    auto message = std::make_shared<svc::im::Message>();
    message->messageId = *id;
    message->from = *from;
    // Only the number 1 makes a team: a missing type, 0 or the text "1" all give a one-to-one
    // session, and none of them throws.
    const bool team = delivered["session"].value("type", nlohmann::json()) == 1;
    message->session = {*sessionId, team ? svc::im::SessionType::Team : svc::im::SessionType::P2P};
    const auto type = delivered.find("type");
    // Set before the object is read, because fromJson is given this type along with the JSON. A
    // missing or non-integer type counts as 0.
    message->messageType = static_cast<svc::im::MessageType>(type != delivered.end() && type->is_number_integer() ? type->get<int>() : 0);
    if (const auto* text = ns::json::textAt(delivered, "text"))
        message->text = *text;
    if (const auto object = delivered.find("object"); object != delivered.end() && object->is_object())
        message->messageObject = svc::im::objects::fromJson(message->messageType, *object, &decoder);
    if (const auto ext = delivered.find("ext"); ext != delivered.end() && ext->is_object())
        message->remoteExt = *ext;
    if (const auto time = delivered.find("time"); time != delivered.end() && time->is_number())
        message->timestamp = time->get<double>();
    return message;
}

std::optional<svc::im::Team> ImWire::team(const nlohmann::json& record)
{
    const auto id = ns::json::textOrEmpty(record, "id");
    if (id.empty())
        return std::nullopt;
    // Only a literal false mutes the team. With the key missing, or holding null or 0,
    // notifyForNewMsg stays true.
    const auto notify = record.find("notify");
    svc::im::Team team{.teamId = id,
                       .teamName = ns::json::textOrEmpty(record, "name"),
                       .type = svc::im::TeamType::Advanced,
                       .notifyForNewMsg = notify == record.end() || *notify != false,
                       .members = {}};
    const auto members = record.find("members");
    // Members without an account are skipped; one without a nickname is kept with an empty one.
    if (members != record.end() && members->is_array())
        for (const auto& member : *members)
            if (const auto account = ns::json::textOrEmpty(member, "account"); !account.empty())
                team.members.push_back({account, ns::json::textOrEmpty(member, "nickname")});
    return team;
}

std::optional<svc::im::User> ImWire::user(const nlohmann::json& record)
{
    const auto account = ns::json::textOrEmpty(record, "account");
    if (account.empty())
        return std::nullopt;
    const auto avatar = ns::json::textOrEmpty(record, "avatar");
    // The record has a single avatar address, which fills both picture fields of UserInfo.
    return svc::im::User{.userId = account, .alias = {}, .userInfo = svc::im::UserInfo{ns::json::textOrEmpty(record, "nickname"), avatar, avatar}};
}

} // namespace kvr::shell
