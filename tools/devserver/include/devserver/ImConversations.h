#pragma once
// What the IM side keeps of what is said: every message a person sent, kept with the conversation it
// belongs to, and which messages each account's client was handed, so a service that starts again
// hands each account only what was said to it since, once and in the order it was said.
// worldImConversations() keeps them as rows of the world (devserver/WorldConversations.h).
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {

/// A message as it reached its readers.
struct ImKeptMessage {
    /// Who it went to: a person's or service account's account for a one to one message, a team's id
    /// for a team message.
    std::string to;
    /// The message as delivered (devserver/ImService.h): its "session" as its reader sees it.
    nlohmann::json message;
    /// Its reader had read it before the service started.
    bool read = false;
};

/// How the IM side names a message it handed to a client: its sender's account, "/", its id.
inline std::string handedMessageKey(const std::string& from, const std::string& id) { return from + "/" + id; }

class ImConversations {
public:
    virtual ~ImConversations() = default;
    /// Every message kept, in the order it was said.
    virtual std::vector<ImKeptMessage> messages() const = 0;
    /// Keeps `kept` after every message kept before it.
    virtual void keep(const ImKeptMessage& kept) = 0;
    /// The messages each account's client was handed, by account (handedMessageKey()).
    virtual std::map<std::string, std::set<std::string>> handed() const = 0;
    /// Notes the messages `keys` (handedMessageKey()) as handed to the client of `account`.
    virtual void noteHanded(const std::string& account, const std::vector<std::string>& keys) = 0;
};

} // namespace devserver
