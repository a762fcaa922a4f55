#include "devserver/ServerThread.h"

#include <stdexcept>

namespace devserver {

int ServerThread::start(const std::string& host, int port)
{
    const bool bound = port == 0 ? (port_ = server_.bind_to_any_port(host)) > 0 : server_.bind_to_port(host, port);
    if (!bound)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    if (port != 0)
        port_ = port;
    // The socket already listens, so connections made from now on wait in its backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server whose loop has begun.
    while (!server_.is_running())
        std::this_thread::yield();
    return port_;
}

void ServerThread::stop()
{
    if (!thread_.joinable())
        return;
    server_.stop();
    thread_.join();
}

} // namespace devserver
