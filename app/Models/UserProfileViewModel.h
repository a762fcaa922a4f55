#pragma once
// Everything a user's profile page shows, made once from a "GetUserProfile" result: texts, picture
// addresses, flags, the category, group and feed lists and the heights of the categories and
// details tabs. Afterwards only the change operations below alter it. The page archives the whole
// model per user and shows the stored copy as it was stored (remark name, distance line and
// heights included) until a fresh result replaces it; reading it back measures nothing.
#include "Models/CategoryDetailViewModel.h"
#include "Models/FeedModels.h"
#include "Models/FeedsListViewModel.h"
#include "Models/GroupInUserDetailViewModel.h"
#include "Models/UserModels.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct UserProfileViewModel {
    /// The profile the model was made from, shared with the page; its god part is always there.
    std::shared_ptr<UserProfile> userProfile;
    /// The avatar's 160-pixel thumbnail.
    std::string avatarImageURL;
    /// The cover's 640-pixel form.
    std::string coverImageURL;
    /// The viewer's remark name for the user, else the nickname.
    std::string nickNameText;
    /// 0 female, 1 male.
    unsigned gender = 1;
    std::string ageText;
    std::string constellationText;
    std::string signText;
    /// "12.3k" and the like from 10,000 up to 999,999,999,999; otherwise the count as sent.
    std::string godLoveCountText;
    std::string godScoreText;
    /// "1.2km|<last seen>", with "Invisible" for what the user hides.
    std::string distanceAndTimeText;
    /// A god with at least one category.
    bool isGod = false;
    bool isFollowed = false;
    bool isGodLoved = false;
    bool isAuth = false;
    std::string cityText;
    std::string jobText;
    std::string jobIconURL;
    std::string schoolText;
    std::string hobbyText;
    std::string cityStaticText;
    std::string jobStaticText;
    std::string schoolStaticText;
    std::string hobbyStaticText;
    std::string groupStaticText;
    std::string signStaticText;
    bool isCanChat = false;
    std::vector<std::shared_ptr<GroupInUserDetailViewModel>> groupInUserDetailList;
    /// The category grid: two tiles a row.
    double categoryCellHeight = 0;
    /// The details card with every group listed.
    double extraInfoCellHeight = 0;
    /// The details card with the group list folded to three and a "查看全部" link.
    double extraInfoHiddenGroupCellHeight = 0;
    std::vector<std::shared_ptr<CategoryDetailViewModel>> categoryDetailModelList;
    std::string is_star;
    std::vector<std::shared_ptr<FeedsListViewModel>> feedViewModelList;

    UserProfileViewModel() = default;
    explicit UserProfileViewModel(std::shared_ptr<UserProfile> profile);

    /// Replaces the feeds by one row per feed, in order, unfiltered.
    void changeFeedList(const std::vector<std::shared_ptr<Feed>>& feeds);
    /// Appends a further page: hidden feeds ("is_show" "0") and feeds listed before this page are
    /// skipped; repeats within the page all arrive.
    void updateFeedList(const std::vector<std::shared_ptr<Feed>>& feeds);
    void changeCategoryDetailModelList(std::vector<std::shared_ptr<CategoryDetailViewModel>> list);
    /// After the viewer loved the god: the count + 1 and "is_loved" "1" in the shared god part.
    void changeLoveCount();
    void changeIsFollowed(bool followed) { isFollowed = followed; }
    void changeUserAliasName(const std::string& aliasName) { nickNameText = aliasName; }
    void changeUserOriginalNickName() { nickNameText = userProfile->nickname.value_or(""); }
    /// The user's own token (the profile's "token").
    std::string userToken() const { return userProfile ? userProfile->token.value_or("") : ""; }
};
KVR_DESCRIBE_STRUCT(UserProfileViewModel, (),
                    (userProfile, avatarImageURL, coverImageURL, nickNameText, gender, ageText, constellationText,
                     signText, godLoveCountText, godScoreText, distanceAndTimeText, isGod, isFollowed, isGodLoved,
                     isAuth, cityText, jobText, jobIconURL, schoolText, hobbyText, cityStaticText, jobStaticText,
                     schoolStaticText, hobbyStaticText, groupStaticText, signStaticText, isCanChat,
                     groupInUserDetailList, categoryCellHeight, extraInfoCellHeight, extraInfoHiddenGroupCellHeight,
                     categoryDetailModelList, is_star, feedViewModelList))

} // namespace kvr
