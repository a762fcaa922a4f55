#pragma once
// What may reach an open screen besides replies, made from real ones changed by the fuzzer's
// bytes (ReplyMutator): IM custom messages from the service's accounts or from a person, and
// pushed payloads, both as a remote notification and as a push custom message. The real ones
// come from a seed file: {"peer": account, "messages": [{"from": role, "content": {...}}],
// "pushes": [{...}]}, where a role names one of the service's accounts (KvrSystemAccount) or
// "peer"; so does a push's "ConversationChatter", the chat session it opens. A message with
// "team": id is said in that group's chat instead of the sender's own.
#include "screen/ReplyMutator.h"

#include "services/im/ChatTypes.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

class Arrivals {
public:
    /// The seeds of `file`; none when it does not read.
    static Arrivals load(const std::filesystem::path& file);

    /// Delivers a few arrivals chosen and changed by `bytes`, growing them within `growth`;
    /// `beforePush` runs before each push. Whether any of them arrived changed.
    bool deliver(FuzzedDataProvider& bytes, GrowthBudget& growth, const std::function<void()>& beforePush) const;

    /// Delivers unchanged the messages of the seeds said in a chat of `session`'s kind, into it:
    /// the person's own messages to a chat with the person, the group messages to a group's chat.
    /// A chat opened after them shows them as what was said before.
    void deliverHistory(const svc::im::Session& session) const;

    /// The IM account of the person the messages may come from.
    const std::string& peer() const { return peer_; }
    /// The "data" of the first message from `role`; an object when there is none.
    nlohmann::json dataFrom(const std::string& role) const;

private:
    struct Message {
        std::string from;
        /// The group chat it is said in; empty for the sender's own chat.
        std::string team;
        nlohmann::json content;
        /// The content's text (ReplyMutator::written).
        std::string text;
    };

    bool deliverMessage(const Message& message, FuzzedDataProvider& bytes, GrowthBudget& growth) const;
    bool deliverPush(const nlohmann::json& push, FuzzedDataProvider& bytes, GrowthBudget& growth) const;
    /// The IM account of a role.
    std::string account(const std::string& role) const;

    std::string peer_;
    std::vector<Message> messages_;
    std::vector<nlohmann::json> pushes_;
};

} // namespace fuzz
