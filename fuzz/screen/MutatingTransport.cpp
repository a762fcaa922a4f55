/*
 * Sorts each exchange into remote method, upload or picture, and hands the rest to
 * OfflineTransport. For the three kinds it builds a result first, then draws a delay, and
 * completes later through the queue. The choices and changes draw on the same bytes_, so adding or
 * moving a read alters how existing inputs replay. changedAReply_ is only ever raised, never
 * reset.
 */
#include "screen/MutatingTransport.h"

#include "screen/ObjectStoreUpload.h"
#include "screen/OfflineTransport.h"
#include "screen/RemoteCall.h"
#include "screen/ReplyMutator.h"

#include "dispatch/MainQueue.h"
#include "foundation/JsonReader.h"

#include <algorithm>

namespace fuzz {
void MutatingTransport::send(net::HttpExchange exchange, Completion completion)
{
    const auto method = RemoteCall::methodOf(exchange);
    const auto upload = method ? std::nullopt : uploadedKey(exchange);
    const bool picture = !method && !upload && WorldPictures::holds(exchange.url) && picturesLeft_ > 0;
    if (!method && !upload && !picture) {
        OfflineTransport().send(std::move(exchange), std::move(completion));
        return;
    }
    picturesLeft_ -= picture ? 1 : 0;
    // What comes is chosen before when: the bytes an input's walk reads first choose its first
    // replies' changes.
    auto result = method ? answer(*method, exchange) : upload ? stored(*upload) : pictures_.answer(exchange.url, bytes_);
    const auto wait = delay(exchange);
    // The time-out replaces the result already built. With a timeout of 15, a wait of 20 completes
    // at 15 as TimedOut; with 60, the answer arrives at 20. Only for remote methods does this
    // count as a changed reply.
    if (wait >= exchange.timeout) {
        changedAReply_ = changedAReply_ || method;
        result = OfflineTransport::failed(net::TransportFailure::Kind::TimedOut);
    }
    gcd::after(std::min(wait, exchange.timeout), [completion = std::move(completion), result = std::move(result)] { completion(result); });
}

gcd::Seconds MutatingTransport::delay(const net::HttpExchange& exchange)
{
    // Once the bytes run out the provider returns the low end, 0, so replies then come without
    // delay.
    switch (bytes_.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return 0;
    case 1:
        return 0.5;
    case 2:
        return 20;
    default:
        return exchange.timeout;
    }
}

net::HttpResult MutatingTransport::stored(const std::string& key)
{
    ReplyMutator mutator(bytes_, growth_);
    net::HttpResult result{std::nullopt, 200, "application/json", mutator.mutated(storedAnswer(key)), {}};
    changedAReply_ = changedAReply_ || mutator.changed();
    return result;
}

net::HttpResult MutatingTransport::answer(const std::string& method, const net::HttpExchange& exchange)
{
    static const nlohmann::json emptySuccess{{"code", "8000"}, {"msg", ""}, {"result", nlohmann::json::object()}};
    static const std::string emptySuccessText = ReplyMutator::written(emptySuccess);
    const auto* kept = replies_.find(method);
    const auto* keptText = replies_.textOf(method);
    net::HttpResult result{std::nullopt, 200, "application/json", {}, {}};
    // 0 to 4 send the mutated reply with status 200, and 6 sends it with 500; 5 and 7 return
    // early, without a mutator.
    const auto kind = bytes_.ConsumeIntegralInRange(0, 7);
    changedAReply_ = changedAReply_ || kind >= 5;
    switch (kind) {
    case 5:
        return OfflineTransport::failed(net::TransportFailure::Kind::Network);
    case 6:
        result.status = 500;
        break;
    case 7:
        result.body = bytes_.ConsumeRandomLengthString(256);
        return result;
    default:
        break;
    }
    ReplyMutator mutator(bytes_, growth_);
    result.body = kept ? mutator.mutated(*kept, *keptText) : mutator.mutated(emptySuccess, emptySuccessText);
    changedAReply_ = changedAReply_ || mutator.changed();
    // The longest reply the transport passes on is also the longest text the reply reader reads
    // (8 MiB both): one byte more would be refused before any reader saw it.
    const auto longest = std::min(exchange.maxResponseBytes, ns::JsonLimits::kDefaultBytes);
    // Trailing spaces keep valid JSON valid: a 1,000-byte body under a limit of 5,000 gains 4,000
    // spaces.
    if (mutator.atLongest() && result.body.size() < longest)
        result.body.append(longest - result.body.size(), ' ');
    return result;
}

} // namespace fuzz
