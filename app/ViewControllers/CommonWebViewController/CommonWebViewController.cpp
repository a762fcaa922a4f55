#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

void CommonWebViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(pageTitle_);
    webView_ = std::make_shared<ui::WebView>();
    view()->addSubview(webView_);
    webView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    webView_->loadURL(url_);
}

} // namespace kvr
