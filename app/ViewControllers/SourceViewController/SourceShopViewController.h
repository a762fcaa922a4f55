#pragma once
// "Score Shop": the user's page of the points mall on the content server, loaded afresh each time
// the screen has appeared. The mall knows the user by the session token, sent as the last segment
// of the path (percent-encoded, so that it stays one segment). When the page cannot be loaded,
// "Load Failed" shows for 0.5 s and the screen closes.
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <string>

namespace kvr {

class SourceShopViewController : public ui::ViewController {
public:
    static constexpr char kMallPath[] = "/mobile/mall/store/";

    /// The mall page of `token` on the content server.
    static std::string mallAddress(const std::string& token);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

private:
    std::shared_ptr<ui::WebView> webView_;
};

} // namespace kvr
