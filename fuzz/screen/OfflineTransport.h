#pragma once
// A network that is down: every exchange fails at once (on the next turn of the main queue) with a
// network failure.
#include "net/Transport.h"

namespace fuzz {

class OfflineTransport final : public net::Transport {
public:
    void send(net::HttpExchange exchange, Completion completion) override;

    /// What an exchange gets when it fails with `kind`.
    static net::HttpResult failed(net::TransportFailure::Kind kind);
};

} // namespace fuzz
