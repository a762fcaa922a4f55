#pragma once
// The god agreement, the way in for a user who is not a god yet: the content host's
// "/mobile/help/god_agreement" page, fetched through the HTTP layer each time the page comes on
// screen and shown as it came, above an "Agree" button that opens the aptitude list. Agreeing is
// not reported to the server. A page that does not load shows "Load Failed" for 0.5 s and the
// screen pops itself. The type (the user's verification state, or "2") is kept as given.
#include "ui/Button.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>
#include <string>

namespace kvr {

class ApplyGodViewController : public ui::ViewController {
public:
    static constexpr char kGodAgreementPath[] = "/mobile/help/god_agreement";

    /// `initWithType:`
    explicit ApplyGodViewController(std::string type) : type_(std::move(type)) {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void agreeButtonAction();

    const std::string& type() const { return type_; }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Button>& agreeButton() const { return agreeButton_; }

private:
    void loadFailed();

    std::string type_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::Button> agreeButton_;
};

} // namespace kvr
