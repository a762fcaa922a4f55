#include "screen/ReplyRecorder.h"

#include "screen/RemoteCall.h"
#include "screen/ScreenCatalog.h"
#include "screen/ScreenHarness.h"

#include "devserver/World.h"

#include "dispatch/MainQueue.h"
#include "foundation/Digest.h"
#include "net/NetworkConfig.h"

namespace fuzz {
namespace {

constexpr char kSeedMobile[] = "13800138000";
constexpr char kSeedPassword[] = "123456";

/// Answers each remote method from the world and keeps the first reply to it.
class RecordingTransport final : public net::Transport {
public:
    RecordingTransport(devserver::World& world, ScreenReplies& replies) : world_(world), replies_(replies) {}

    void send(net::HttpExchange exchange, Completion completion) override
    {
        net::HttpResult result;
        if (const auto call = RemoteCall::of(exchange)) {
            const auto reply = world_.answer(call->method, call->body);
            replies_.keep(call->method, reply);
            result = {std::nullopt, 200, "application/json", reply.dump(), {}};
        } else {
            result.failure = net::TransportFailure{net::TransportFailure::Kind::Network, "no pictures"};
        }
        gcd::after(0, [completion = std::move(completion), result = std::move(result)] { completion(result); });
    }

private:
    devserver::World& world_;
    ScreenReplies& replies_;
};

} // namespace

ScreenRecording recordScreens(const std::string& peer)
{
    devserver::World world(devserver::defaultFixturesFolder());
    ScreenRecording recording;
    auto& replies = recording.replies;
    const auto signIn = world.answer("SignIn", {{"mobile", kSeedMobile}, {"password", ns::Digest::md5Hex(kSeedPassword)}});
    replies.keep("SignIn", signIn);
    ScreenHarness harness(signIn);
    const ScreenCatalog catalog(peer);
    const auto token = signIn.contains("result") ? signIn["result"].value("token", nlohmann::json()) : nlohmann::json();
    // A model no walk has asked for yet is asked for as the seed account.
    const auto fixtures = [&](const FixtureSource& source) {
        if (!replies.find(source.method))
            replies.keep(source.method, world.answer(source.method, {{"token", token}}));
        return replies.resultAt(source);
    };
    const auto useWorld = [&] { net::NetworkConfig::shared().setTransport(std::make_shared<RecordingTransport>(world, replies)); };
    recording.seeds = PathExplorer(harness, catalog, useWorld, fixtures).explore();
    return recording;
}

} // namespace fuzz
