#pragma once
// The friend chooser that sends a user's card to the chosen friend in a chat. So far it shows its
// title and keeps the user whose card it sends.
#include "Models/UserModels.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class ShareFriendViewController : public ui::ViewController {
public:
    /// Sends the card of `userProfile`.
    explicit ShareFriendViewController(std::shared_ptr<UserProfile> userProfile) : userProfile_(std::move(userProfile)) {}

    const std::shared_ptr<UserProfile>& userProfile() const { return userProfile_; }

    void viewDidLoad() override;

private:
    std::shared_ptr<UserProfile> userProfile_;
};

} // namespace kvr
