#pragma once
// The transport for real use: libcurl's multi interface on one worker thread, so any number of
// requests are in flight at once and the main queue never waits on the network. TLS peers and
// host names are always verified; only http and https are spoken, redirects included.
#include "net/Transport.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace net {

class CurlTransport final : public Transport {
public:
    CurlTransport();
    /// Stops the worker; exchanges still in flight end without a result.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void send(HttpExchange exchange, Completion completion) override;

private:
    struct Transfer;

    void run();
    void admit(std::unique_ptr<Transfer> transfer);
    void collectFinished();

    void* multi_; // CURLM*, kept out of this header
    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> pending_;
    bool stopping_ = false;
    std::map<void*, std::unique_ptr<Transfer>> active_; // worker thread only
    std::thread worker_;
};

} // namespace net
