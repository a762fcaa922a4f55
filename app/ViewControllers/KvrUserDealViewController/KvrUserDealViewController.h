#pragma once
// The user agreement: the content host's "/mobile/help/user_agreement" page, loaded each time the
// screen comes on screen, under a white 64-pt band. A page that does not load shows "Load Failed"
// for 0.5 s and the screen pops itself.
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>
#include <string>

namespace kvr {

class KvrUserDealViewController : public ui::ViewController {
public:
    static constexpr char kAgreementPath[] = "/mobile/help/user_agreement";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::View>& navigationView() const { return navigationView_; }

private:
    void loadFailed();

    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::View> navigationView_;
};

} // namespace kvr
