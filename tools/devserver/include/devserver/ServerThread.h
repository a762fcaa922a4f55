#pragma once
// Runs an HTTP server on its own thread on a loopback port, for as long as this object lives.
#include <httplib.h>

#include <string>
#include <thread>

namespace devserver {

class ServerThread {
public:
    explicit ServerThread(httplib::Server& server) : server_(server) {}
    ~ServerThread() { stop(); }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    /// Binds `host`:`port` (0: any free port) and starts serving. Returns the port; throws when
    /// the address cannot be bound.
    int start(const std::string& host, int port);
    void stop();
    int port() const { return port_; }

private:
    httplib::Server& server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace devserver
