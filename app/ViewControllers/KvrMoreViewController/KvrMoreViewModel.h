#pragma once
// What the more sheet shows: one flag per button, the row heights (measured once, at the screen's
// width), the profile or feed the sheet is about with the profile's star value, and whether the
// thumbnail of the shared content is missing. Only the star value and the thumbnail state change
// after creation.
#include "Models/FeedModels.h"
#include "Models/UserModels.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

struct KvrMoreViewModelFlags {
    bool isShowShareToKvrFriendButton = false;
    bool isShowUnfollowButton = false;
    bool isShowUnfriendButton = false;
    bool isShowUnfriendAndReportButton = false;
    bool isShowDeleteFeedButton = false;
    bool isShowReportFeedButton = false;
    bool isShowBackToFeedListButton = false;
    bool isShowRemarkButton = false;
    bool isAverageUser = false;
    bool isShowUnfollowUserButton = false;
    bool isShowRefreshButton = false;
};

class KvrMoreViewModel {
public:
    KvrMoreViewModel(const KvrMoreViewModelFlags& flags, std::shared_ptr<UserProfile> userProfile, std::shared_ptr<Feed> feed);
    /// The same over a user detail: no refresh button and no star value.
    static std::shared_ptr<KvrMoreViewModel> initWithUserDetail(KvrMoreViewModelFlags flags, std::shared_ptr<UserDetail> userDetail,
                                                                std::shared_ptr<Feed> feed);

    const KvrMoreViewModelFlags& flags() const { return flags_; }
    bool shareImageIsNil() const { return shareImageIsNil_; }

    double shareCellTitleHeight() const { return shareCellTitleHeight_; }
    double shareCellHeight() const { return shareCellHeight_; }
    double moreActionCellHeight() const { return moreActionCellHeight_; }
    double cancelCellHeight() const { return 50; }
    double remarkCellHeight() const { return 0; }
    double tableViewHeight() const { return shareCellHeight_ + moreActionCellHeight_ + cancelCellHeight(); }

    const std::shared_ptr<UserProfile>& userProfile() const { return userProfile_; }
    const std::shared_ptr<UserDetail>& userDetail() const { return userDetail_; }
    const std::shared_ptr<Feed>& feed() const { return feed_; }
    /// The profile's "is_star" ("1": starred).
    const std::optional<std::string>& isCollected() const { return isCollected_; }
    const std::optional<std::string>& remarkText() const { return remarkText_; }
    /// The star button's picture: "collect" when starred ("1"), else "uncollect".
    std::string starImageName() const { return isCollected_ == "1" ? "collect" : "uncollect"; }
    /// What the star button's next tap sends: "0" when starred, else "1".
    std::string nextStarValue() const { return isCollected_ == "1" ? "0" : "1"; }

    /// Stores a star value the server accepted into the profile, and reads it back.
    void changeCollect(const std::string& isStar);
    void changeImageState(bool shareImageIsNil) { shareImageIsNil_ = shareImageIsNil; }

private:
    void measureHeights();

    KvrMoreViewModelFlags flags_;
    bool shareImageIsNil_ = false;
    double shareCellTitleHeight_ = 0;
    double shareCellHeight_ = 0;
    double moreActionCellHeight_ = 0;
    std::shared_ptr<UserProfile> userProfile_;
    std::shared_ptr<UserDetail> userDetail_;
    std::shared_ptr<Feed> feed_;
    std::optional<std::string> isCollected_;
    std::optional<std::string> remarkText_;
};

} // namespace kvr
