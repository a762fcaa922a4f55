#pragma once
// A user's profile. Opened without an id it shows nothing to load.
#include "ui/ViewController.h"
#include <optional>
#include <string>

namespace kvr {

class UserProfileDetailViewController : public ui::ViewController {
public:
    explicit UserProfileDetailViewController(std::optional<std::string> userToken) : userToken_(std::move(userToken)) {}
    const std::optional<std::string>& userToken() const { return userToken_; }
    void viewDidLoad() override;

private:
    std::optional<std::string> userToken_;
};

} // namespace kvr
