#pragma once
// IM messages as the stand-in service's IM routes carry them (devserver/ImService.h): an outgoing
// message of this device in, a message for this device out.
#include "services/im/Message.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace svc::im {
class CustomAttachmentDecoder;
}

namespace kvr::shell {

class ImWire {
public:
    /// What the service is handed to send `message`.
    static nlohmann::json outgoing(const svc::im::Message& message);
    /// The message the service delivered as `delivered`, with custom content decoded by `decoder`;
    /// nothing when it lacks its id, session or sender.
    static svc::im::MessagePtr incoming(const nlohmann::json& delivered, svc::im::CustomAttachmentDecoder& decoder);
    /// The team of a team record ({"id", "name", "members": [{"account", "nickname"}], "notify": false
    /// when the account muted it}); nothing without its id.
    static std::optional<svc::im::Team> team(const nlohmann::json& record);
    /// The user of a user record ({"account", "nickname", "avatar"}); nothing without its account.
    static std::optional<svc::im::User> user(const nlohmann::json& record);
};

} // namespace kvr::shell
