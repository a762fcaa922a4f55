#pragma once
// The client's open-URL path: the one way an outside app (a wallet, a messenger, a login app) hands
// a result back, by opening the client with a URL. The app installs its handler; the outside apps'
// stand-ins open URLs through it. Each URL reaches the handler on the main queue.
#include <functional>
#include <string>

namespace svc {

class OpenUrlPath {
public:
    using Handler = std::function<void(const std::string& url)>;

    static void install(Handler handler);
    static void uninstall();
    /// Hands `url` to the installed handler on the main queue; dropped (and logged) without one.
    static void open(const std::string& url);
};

} // namespace svc
