/*
 * Shows one web page under a given title, filling the view and starting the load when the view
 * itself loads.
 */
#include "ViewControllers/NewUserGuideInfoViewController/NewUserGuideInfoViewController.h"

#include "KvrOutsideLink.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

NewUserGuideInfoViewController::NewUserGuideInfoViewController(std::string title, std::string URL)
    : titleText_(std::move(title)), url_(std::move(URL))
{
}

const std::shared_ptr<ui::WebView>& NewUserGuideInfoViewController::webView()
{
    // Created on first use, so webView() also works before viewDidLoad, and every later call gives
    // the same view.
    if (!webView_) {
        webView_ = std::make_shared<ui::WebView>();
        webView_->scrollView()->bounces = false;
    }
    return webView_;
}

void NewUserGuideInfoViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(webView());
    webView()->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    setTitle(titleText_);
    if (KvrOutsideLink::isWebPage(url_))
        webView()->loadURL(url_);
}

} // namespace kvr
