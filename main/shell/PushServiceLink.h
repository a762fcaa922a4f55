#pragma once
// The push service's other side, played from the stand-in service: while the push client holds an
// alias (the signed-in account's session token), the link asks the stand-in's push route for the
// custom messages sent to that alias after the last it took (devserver/PushSender.h) and hands each
// to the push client's own delivery (svc::push::PushServer), in the order they were sent. Another
// alias starts again from its first message; a poll that gets no answer is asked again after a
// pause. Without a link (no --push-service) pushes come only from the shell's push command.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace kvr::shell {

class PushServiceLink : public std::enable_shared_from_this<PushServiceLink> {
public:
    /// How often the link asks for new messages, in seconds.
    static constexpr double kPollSeconds = 1;
    /// How long the link waits after a poll that got no answer, in seconds.
    static constexpr double kRetrySeconds = 5;

    /// Links the shared push client to the push routes at `endpoint` ("http://127.0.0.1:8035/push")
    /// for the rest of the run.
    static void start(std::string endpoint);
    /// Ends the running link.
    static void stop();

    explicit PushServiceLink(std::string endpoint);

private:
    void scheduleTick();
    void tick();
    void poll();
    /// Delivers the messages of a poll's answer for `alias` that came after the last delivered.
    void deliver(const std::string& alias, const nlohmann::json& messages);

    std::string endpoint_;
    /// The alias the link asks for and the number of the last message it delivered to it.
    std::string alias_;
    std::int64_t lastSeq_ = 0;
    bool polling_ = false;
    /// The main queue's time before which the link leaves the service alone.
    double quietUntil_ = 0;
};

} // namespace kvr::shell
