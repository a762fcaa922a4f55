#pragma once
// What the IM side keeps of what is said: every message a person sent, kept with the conversation it
// belongs to, so a service that starts again hands each account what was said to it, once and in
// the order it was said. worldImConversations() keeps them as rows of the world
// (devserver/WorldConversations.h).
#include <nlohmann/json.hpp>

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
};

class ImConversations {
public:
    virtual ~ImConversations() = default;
    /// Every message kept, in the order it was said.
    virtual std::vector<ImKeptMessage> messages() const = 0;
    /// Keeps `kept` after every message kept before it.
    virtual void keep(const ImKeptMessage& kept) = 0;
};

} // namespace devserver
