/*
 * Fails each exchange through the queue, so send() returns before the completion runs; failed()
 * also builds the failures that MutatingTransport hands out.
 */
#include "screen/OfflineTransport.h"

#include "dispatch/MainQueue.h"

namespace fuzz {

void OfflineTransport::send(net::HttpExchange, Completion completion)
{
    gcd::after(0, [completion = std::move(completion)] { completion(failed(net::TransportFailure::Kind::Network)); });
}

net::HttpResult OfflineTransport::failed(net::TransportFailure::Kind kind)
{
    net::HttpResult result;
    result.failure = net::TransportFailure{kind, "no answer"};
    return result;
}

} // namespace fuzz
