/*
 * Builds the address of the mall page from the content host, a fixed path and the session token,
 * and loads it into a full-size web view made in viewDidLoad.
 */
#include "ViewControllers/SourceViewController/SourceShopViewController.h"

#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "WebPageLoading.h"

#include "foundation/PercentEncoding.h"
#include "ui/ConstraintMaker.h"

namespace kvr {

std::string SourceShopViewController::mallAddress(const std::string& token)
{
    // Encoding covers the token alone: "a/b" ends the path as "a%2Fb", while the slashes of
    // kMallPath stay separators.
    return KvrSettings::current()->contentHost + kMallPath + ns::percentEncode(token);
}

void SourceShopViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Score Shop"));
    webView_ = std::make_shared<ui::WebView>();
    view()->addSubview(webView_);
    webView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

void SourceShopViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // The token is read at each appearance, so a changed session is picked up on return.
    webpage::loadInto(*this, *webView_, mallAddress(MySelfSingleton::sharedInstance().token()), "points mall page");
}

} // namespace kvr
