#pragma once
// The user's real-name verification state when the form is not what to show: passed ("1"), in
// review ("2"), or failed ("3", with the session's reason and a button to apply again). Any other
// state text reads as 0, which should never be shown: a short message, then the screen closes.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace kvr {

class IDAuthenticationResultViewController : public ui::ViewController {
public:
    explicit IDAuthenticationResultViewController(const std::string& authenticationStatus);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    /// "Re Do Id Auth": a new verification form on top.
    void authButtonAction();

    unsigned authenticationStatus() const { return authenticationStatus_; }
    const std::string& authenticationStatusText() const { return authenticationStatusText_; }
    const std::string& descriptionText() const { return descriptionText_; }
    const std::shared_ptr<ui::ImageView>& pictureView() const { return pictureView_; }

private:
    void fillForState();

    unsigned authenticationStatus_ = 0;
    std::string authenticationStatusText_;
    std::string descriptionText_;
    std::shared_ptr<ui::ImageView> pictureView_;
    std::shared_ptr<ui::Label> statusLabel_;
    std::shared_ptr<ui::Label> descriptionLabel_;
};

} // namespace kvr
