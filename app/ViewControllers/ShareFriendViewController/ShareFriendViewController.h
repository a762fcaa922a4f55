#pragma once
// The friend chooser of user cards. Card mode (opened with a profile): the chosen friend gets that
// user's card in a chat. Chooser mode (plain, with a `shareFriendBlock`): choosing a friend closes
// the chooser and hands the friend to the block. So far it shows its title and keeps what it was
// opened with.
#include "Models/UserModels.h"

#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class ShareFriendViewController : public ui::ViewController {
public:
    using ShareFriendBlock = std::function<void(const std::shared_ptr<User>& friendUser)>;

    /// Chooser mode, once `setShareFriendBlock` is given.
    ShareFriendViewController() = default;
    /// Sends the card of `userProfile`.
    explicit ShareFriendViewController(std::shared_ptr<UserProfile> userProfile) : userProfile_(std::move(userProfile)) {}

    const std::shared_ptr<UserProfile>& userProfile() const { return userProfile_; }
    const ShareFriendBlock& shareFriendBlock() const { return shareFriendBlock_; }
    void setShareFriendBlock(ShareFriendBlock block) { shareFriendBlock_ = std::move(block); }

    void viewDidLoad() override;
    /// The user picked `friendUser`: in chooser mode the chooser pops (animated), then the block
    /// hears the friend.
    void chooseFriend(const std::shared_ptr<User>& friendUser);

private:
    std::shared_ptr<UserProfile> userProfile_;
    ShareFriendBlock shareFriendBlock_;
};

} // namespace kvr
