/*
 * Keeps one handler for the whole process and calls it from a main-queue task, so open returns
 * before the URL is handled.
 */
#include "services/common/OpenUrlPath.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"

#include <memory>

namespace svc {
namespace {

std::shared_ptr<OpenUrlPath::Handler>& installed()
{
    static std::shared_ptr<OpenUrlPath::Handler> handler;
    return handler;
}

} // namespace

void OpenUrlPath::install(Handler handler) { installed() = std::make_shared<Handler>(std::move(handler)); }

void OpenUrlPath::uninstall() { installed().reset(); }

void OpenUrlPath::open(const std::string& url)
{
    gcd::async([url] {
        // Looked up when the task runs, not when open is called; the copied pointer keeps the
        // handler alive even if it uninstalls itself.
        const auto handler = installed();
        if (!handler || !*handler) {
            KVR_LOGW("no open-URL handler installed; a URL of {} bytes was dropped", url.size());
            return;
        }
        (*handler)(url);
    });
}

} // namespace svc
