/*
 * Creates the web view on first use, stretches it over the whole view and gives it the card's link
 * once KvrOutsideLink has accepted it. A missing title or link is treated as empty text.
 */
#include "ViewControllers/MessageOfficialWebViewController/MessageOfficialWebViewController.h"

#include "KvrOutsideLink.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

const std::shared_ptr<ui::WebView>& MessageOfficialWebViewController::webView()
{
    if (!webView_)
        webView_ = std::make_shared<ui::WebView>();
    return webView_;
}

void MessageOfficialWebViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(messageOfficialNotifyViewModel.link_title.value_or(""));
    view()->addSubview(webView());
    webView()->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    const auto url = messageOfficialNotifyViewModel.link_url.value_or("");
    if (KvrOutsideLink::isWebPage(url))
        webView()->loadURL(url);
}

} // namespace kvr
