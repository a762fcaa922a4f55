#include "ViewControllers/CardHelpViewController/CardHelpViewController.h"

#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/WebPageRequest.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kFailureSeconds = 0.5;

} // namespace

void CardHelpViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Coupons help"));
    webView_ = std::make_shared<ui::WebView>();
    view()->addSubview(webView_);
    webView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

void CardHelpViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    const auto url = KvrSettings::current()->contentHost + kHelpPath;
    auto request = std::make_shared<WebPageRequest>(url);
    request->start([arrived = ui::weakCall(this, &CardHelpViewController::pageArrived),
                    url](const std::shared_ptr<net::Request>& done) { arrived(url, done->responseString()); },
                   [failed = ui::weakCall(this, &CardHelpViewController::loadFailed)](
                       const std::shared_ptr<net::Request>& failedRequest) {
                       KVR_LOGW("the coupon help page did not load: HTTP {}", failedRequest->responseStatusCode());
                       failed();
                   });
}

void CardHelpViewController::pageArrived(const std::string& url, const std::string& html)
{
    webView_->loadHTMLString(html, url);
}

void CardHelpViewController::loadFailed()
{
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Load Failed"), kFailureSeconds,
                                      [weakSelf = weak_from_this()] {
                                          auto self = weakSelf.lock();
                                          if (auto* navigation = self ? self->navigationController() : nullptr)
                                              navigation->popViewController(true);
                                      });
}

} // namespace kvr
