/*
 * Fetches a page and hands its text to the web view, or on failure shows a message and goes back
 * one level. The callbacks hold the screen and the web view only weakly, so a pending request
 * keeps neither alive, and a result that arrives after they are gone is dropped.
 */
#include "WebPageLoading.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/WebPageRequest.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace kvr::webpage {
namespace {

constexpr double kWebPageFailureSeconds = 0.5;

void closeAfterFailure(const std::weak_ptr<ui::ViewController>& weakScreen)
{
    auto screen = weakScreen.lock();
    if (!screen)
        return;
    KvrNestUtility::showTextHudInView(screen->view().get(), true, localizedString("Load Failed"), kWebPageFailureSeconds,
                                      [weakScreen] {
                                          // The screen is locked again because it may have gone
                                          // while the message showed; without a navigation
                                          // controller nothing is popped.
                                          auto shown = weakScreen.lock();
                                          if (auto* navigation = shown ? shown->navigationController() : nullptr)
                                              navigation->popViewController(true);
                                      });
}

} // namespace

void loadInto(ui::ViewController& screen, ui::WebView& webView, const std::string& url, const std::string& pageName)
{
    // shared_from_this needs both objects to be owned by a shared_ptr already, so this cannot be
    // called from their constructors.
    std::weak_ptr<ui::ViewController> weakScreen = std::static_pointer_cast<ui::ViewController>(screen.shared_from_this());
    std::weak_ptr<ui::WebView> weakWebView = std::static_pointer_cast<ui::WebView>(webView.shared_from_this());
    std::make_shared<WebPageRequest>(url)->start(
        [weakWebView, url](const std::shared_ptr<net::Request>& done) {
            if (auto shown = weakWebView.lock())
                shown->loadHTMLString(done->responseString(), url);
        },
        [weakScreen, pageName](const std::shared_ptr<net::Request>& failed) {
            KVR_LOGW("the {} did not load: HTTP {}", pageName, failed->responseStatusCode());
            closeAfterFailure(weakScreen);
        });
}

} // namespace kvr::webpage
