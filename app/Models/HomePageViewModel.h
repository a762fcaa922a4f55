#pragma once
// The display models of the home tab, each made once from the server's models with every text and
// height its row shows, and archived whole in the home page cache, so a restored row shows the texts
// as they were when stored (remark names, distances, hidden parts included).
#include "Models/HomePageCategory.h"
#include "Models/HomePageGod.h"
#include "Models/HomePageKvrEvent.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct HomePageCategoryViewModel {
    std::shared_ptr<HomePageCategory> homePageCategory;
    std::string homePageCategoryIconURL;
    std::string homePageCategoryNameText;
    std::string catID;

    HomePageCategoryViewModel() = default;
    /// `initWithHomePageCategory:`
    explicit HomePageCategoryViewModel(std::shared_ptr<HomePageCategory> category);
};
KVR_DESCRIBE_STRUCT(HomePageCategoryViewModel, (),
                    (homePageCategory, homePageCategoryIconURL, homePageCategoryNameText, catID))

struct HomePageKvrEventViewModel {
    std::shared_ptr<HomePageKvrEvent> homePageKvrEvent;

    HomePageKvrEventViewModel() = default;
    /// `initWithHomePageKvrEvent:`
    explicit HomePageKvrEventViewModel(std::shared_ptr<HomePageKvrEvent> event) : homePageKvrEvent(std::move(event)) {}
};
KVR_DESCRIBE_STRUCT(HomePageKvrEventViewModel, (), (homePageKvrEvent))

struct HomePageViewModel {
    static constexpr double kOneLineCategoriesHeight = 94;
    static constexpr double kTwoLineCategoriesHeight = 174;
    static constexpr double kEventsHeight = 112;
    static constexpr size_t kCategoriesInOneLine = 5;

    std::vector<std::shared_ptr<HomePageCategoryViewModel>> homePageCategoryViewModelList;
    std::vector<std::shared_ptr<HomePageKvrEventViewModel>> homePageKvrEventViewModelList;
    double homePageNavigationTableViewCellHeight = kOneLineCategoriesHeight;
    double homePageKvrEventTableViewCellHeight = 0;

    HomePageViewModel() = default;
    /// `initWithHomePageCategoryList:homePageKvrEventList:`
    HomePageViewModel(const std::vector<std::shared_ptr<HomePageCategory>>& categories,
                      const std::vector<std::shared_ptr<HomePageKvrEvent>>& events);
};
KVR_DESCRIBE_STRUCT(HomePageViewModel, (),
                    (homePageCategoryViewModelList, homePageKvrEventViewModelList,
                     homePageNavigationTableViewCellHeight, homePageKvrEventTableViewCellHeight))

struct HomePageGodViewModel {
    static constexpr double kRowHeight = 86;

    std::shared_ptr<HomePageGod> homePageGod;
    std::string avatarURL;
    /// The session user's remark name for the god, else the nickname.
    std::string nicknameText;
    /// The sign of the zodiac, one blank, the age.
    std::string ageAndConstellationText;
    std::vector<std::string> godIconsArray;
    std::string distanceAndTimeText;
    std::string commentRateText;
    std::string orderCountText;
    std::string token;
    double homePageGodTableViewCellHeight = kRowHeight;

    HomePageGodViewModel() = default;
    /// `initWithHomePageGod:`: remark names, the GPS city and the last fix are read now.
    explicit HomePageGodViewModel(std::shared_ptr<HomePageGod> god);
};
KVR_DESCRIBE_STRUCT(HomePageGodViewModel, (),
                    (homePageGod, avatarURL, nicknameText, ageAndConstellationText, godIconsArray, distanceAndTimeText,
                     commentRateText, orderCountText, token, homePageGodTableViewCellHeight))

/// The thumbnail suffix of the object store (160 by 160 pixels).
inline constexpr const char* kThumbnailSuffix = "?imageView2/0/w/160/h/160";

/// "%@ %@" of the zodiac sign and the age of a "yyyy-MM-dd" birthday.
std::string constellationAndAgeText(const std::optional<std::string>& birthday);
/// A rating read as a number, with one decimal ("4.83" gives "4.8", none "0.0").
std::string commentRateText(const std::optional<std::string>& commentRate);

} // namespace kvr
