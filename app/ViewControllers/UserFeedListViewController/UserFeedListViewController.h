#pragma once
// A user's own feed list; opened from the Me tab with `isFromAboutMe` true.
#include "ui/ViewController.h"

namespace kvr {

class UserFeedListViewController : public ui::ViewController {
public:
    /// `initWithIsFromAboutMe:`
    explicit UserFeedListViewController(bool isFromAboutMe) : isFromAboutMe_(isFromAboutMe) {}
    void viewDidLoad() override;
    bool isFromAboutMe() const { return isFromAboutMe_; }

private:
    bool isFromAboutMe_;
};

} // namespace kvr
