#pragma once
// "Coupons help": the content server's coupon help page, loaded afresh each time the screen has
// appeared. When it cannot be loaded, "Load Failed" shows for 0.5 s and the screen closes.
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace kvr {

class CardHelpViewController : public ui::ViewController {
public:
    static constexpr char kHelpPath[] = "/mobile/help/coupon";

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

private:
    std::shared_ptr<ui::WebView> webView_;
};

} // namespace kvr
