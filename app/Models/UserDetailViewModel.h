#pragma once
// Everything a user's list of detail rows shows, worked out once from the user's record: the photo
// strip with its age and distance line, the love and follow state, the signature, the latest feed,
// the god categories, city, job, school, hobbies and groups, each row with its height. A row whose
// content is empty gets the height 0 and so disappears. Only the love flag, the follow flag and the
// selected category change afterwards, and changing them recomputes nothing.
//
// The aptitude pages read `userDetail`, `currentCategoryIndex` and the number of
// `godCategoryIconArray` entries.
#include "Models/CategoryDetailViewModel.h"
#include "Models/GodModels.h"
#include "Models/GroupInUserDetailViewModel.h"
#include "Models/UserModels.h"

#include "ui/Color.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct UserDetailViewModel {
    UserDetailViewModel() = default;
    explicit UserDetailViewModel(std::shared_ptr<UserDetail> detail);

    std::shared_ptr<UserDetail> userDetail;
    /// The viewer's remark name for the user when one is set, else the nickname.
    std::string nameText;
    /// The avatar first, then the photos, each as its 160-pixel thumbnail.
    std::vector<std::string> photoURLArray;
    /// "<constellation> <age>".
    std::string ageText;
    /// 0 (boy) only for a gender of exactly "1"; 1 (girl) for anything else, absent included.
    unsigned userDetailGender = 1;
    std::string constellationText;
    bool love = false;
    bool follow = false;
    bool ta_followed_me = false;
    /// "<km>km|<time hint>", a missing part read as the localized "Invisible".
    std::string extraInfoText;
    std::string signatureText;
    std::string feedCountText;
    /// The latest feed's picture at 320 pixels; unset without a feed.
    std::optional<std::string> feedContentImageURL;
    std::string feedContentText;
    /// "<km>km|<times>" of the latest feed; an absent distance reads 0.0.
    std::string feedExtraInfoText;
    std::string cityText;
    std::string jobText;
    std::string schoolText;
    std::string hobbyText;
    std::vector<std::shared_ptr<GroupInUserDetailViewModel>> groupInUserDetailArray;
    /// Categories with "status" "1", whether or not their logo forms a URL.
    std::size_t availableCategoryCount = 0;
    bool god = false;
    bool showGodCategoryList = false;
    /// The logos of the available categories that have one, in list order.
    std::vector<std::string> godCategoryIconArray;
    /// One per entry of `godCategoryIconArray`, same order.
    std::vector<std::shared_ptr<GodCategoryDetailInUserDetailViewModel>> godCategoryViewModelArray;
    std::size_t currentCategoryIndex = 0;
    double userDetailPhotoListCellGapWidth = 0;
    double userDetailPhotoListCellPhotoWidth = 0;
    double userDetailPhotoListCellHeight = 0;
    double userDetailSignatureCellSignatureLabelWidth = 0;
    double userDetailSignatureCellHeight = 0;
    /// Set only when the user has a feed.
    double userDetailFeedCellFeedContentWidth = 0;
    double userDetailFeedCellHeight = 0;
    double userDetailGodCategoryCellHeight = 0;
    double userDetailGodCategoryDetailCellHeight = 0;
    double userDetailCityCellHeight = 0;
    double userDetailJobCellHeight = 0;
    double userDetailSchoolCellHeight = 0;
    double userDetailHobbyCellHeight = 0;
    double userDetailGroupCellHeight = 0;
    /// Blue ("009BDD") when the gender's integer value is not 0, else pink ("FF88A0"): a gender of
    /// "2" is blue although `userDetailGender` calls it a girl.
    ui::Color genderColor;

    bool isLoved() const { return love; }
    bool isFollowed() const { return follow; }
    bool isGod() const { return god; }
    bool isShowGodCategoryList() const { return showGodCategoryList; }

    void changeFollow(bool followed) { follow = followed; }
    void changeLoveGod(bool loved) { love = loved; }
    /// Selects entry `index` of `godCategoryViewModelArray`; an index past its end changes nothing.
    void changeCurrentCategory(std::size_t index);

    /// The god's categories of "cat_list" as models; entries that are not objects are left out.
    std::vector<std::shared_ptr<GodCategory>> godCategoryList() const;

private:
    void buildPhotoStrip(const UserDetail& user);
    void buildSignatureAndFeed(const UserDetail& user);
    void buildCategories();
    void buildFacts(const UserDetail& user);
    void hideEmptyRows();
};

} // namespace kvr
