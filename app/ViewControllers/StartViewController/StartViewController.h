#pragma once
// The window's root screen. On its first appearance it shows the launch picture while it asks the
// server for the simple settings (at most 5 s), then presents, without animation, the tab bar when
// the session holds a token, otherwise the login screen in its navigation controller. It stays
// underneath for the rest of the run; shown again, it goes on at once without the picture.
#include "ui/ImageView.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

namespace kvr {

/// The user-defaults flag of the one-time introduction.
inline constexpr const char* kUserHasOnboardedKey = "user_has_onboarded_3.1.4";

class StartViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    bool firstLaunch() const { return firstLaunch_; }

private:
    void fetchSimpleSettings();
    /// The settings answered (or nothing when the call failed): the introduction case, then the destination.
    void settingsArrived(const nlohmann::json& settings);
    void showDestination();

    std::shared_ptr<ui::ImageView> imageView_;
    bool firstLaunch_ = false;
};

} // namespace kvr
