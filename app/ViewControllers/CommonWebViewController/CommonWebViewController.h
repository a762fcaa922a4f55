#pragma once
// A web page under a title, with a share button that uses the share picture.
#include "ui/ViewController.h"
#include "ui/WebView.h"
#include <string>

namespace kvr {

class CommonWebViewController : public ui::ViewController {
public:
    CommonWebViewController(std::string title, std::string url, std::string shareImage)
        : pageTitle_(std::move(title)), url_(std::move(url)), shareImage_(std::move(shareImage))
    {
    }
    const std::string& url() const { return url_; }
    const std::string& shareImage() const { return shareImage_; }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    void viewDidLoad() override;

private:
    std::string pageTitle_;
    std::string url_;
    std::string shareImage_;
    std::shared_ptr<ui::WebView> webView_;
};

} // namespace kvr
