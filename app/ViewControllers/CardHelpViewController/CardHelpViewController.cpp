/*
 * Pins a web view to the screen's edges once on load, then hands it to the page loader on each
 * appearance.
 */
#include "ViewControllers/CardHelpViewController/CardHelpViewController.h"

#include "KvrSettings.h"
#include "Resources/LocalizedString.h"
#include "WebPageLoading.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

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
    // The address is put together anew here, so a changed contentHost counts from the next
    // appearance.
    webpage::loadInto(*this, *webView_, KvrSettings::current()->contentHost + kHelpPath, "coupon help page");
}

} // namespace kvr
