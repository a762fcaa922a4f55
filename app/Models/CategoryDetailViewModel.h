#pragma once
// The display models of one of a god's categories on the god's profile: the row of the categories
// tab (and the summary of the category page), and an entry model that nothing shows yet. Every
// text and height is worked out once, when the model is made; an archived model comes back with
// the values it was stored with, measuring nothing.
#include "Models/GodModels.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>

namespace kvr {

struct CategoryDetailViewModel {
    std::shared_ptr<GodCategory> godCategory;
    /// The first of the category's pictures, else its default cover.
    std::string imageURL;
    std::string cat_name;
    /// The god's level in the category (`property_value`); empty: no level pill.
    std::string categoryPropertyName;
    /// "1": free to order, no price shown.
    std::string is_free;
    std::string cat_icon;
    std::string memo;
    /// "接单 <count><unit>".
    std::string userProfileCategoryCount;
    /// "单价 <price>元/<unit>".
    std::string userProfileCategoryPrice;
    std::string categoryScore;
    /// The category page's summary row: 232, or the description's height + 242.
    double categoryCellHeight = 0;
    /// `memo` in the 12-point system font wrapped at the screen width − 40; 0 without one.
    double descriptionHeight = 0;
    /// "全部<Comment> (<rate_count>次)".
    std::string godCategoryRateHeaderText;
    /// That text in the 15-point system font wrapped at the screen width, plus 17.
    double godCategoryRateHeaderCellHeight = 0;

    CategoryDetailViewModel() = default;
    explicit CategoryDetailViewModel(std::shared_ptr<GodCategory> category);
};
KVR_DESCRIBE_STRUCT(CategoryDetailViewModel, (),
                    (godCategory, imageURL, cat_name, categoryPropertyName, is_free, cat_icon, memo,
                     userProfileCategoryCount, userProfileCategoryPrice, categoryScore, categoryCellHeight,
                     descriptionHeight, godCategoryRateHeaderText, godCategoryRateHeaderCellHeight))

/// A category as an entry of a user's detail list.
struct GodCategoryDetailInUserDetailViewModel {
    std::shared_ptr<GodCategory> godCategory;
    std::string iconURL;
    std::string nameText;
    std::string levelText;
    /// The mean rating, "%0.1f" of `rate_score` / `rate_count`; "0" when nobody rated (a count of
    /// zero or not a number).
    std::string judgeText;
    /// "<order_count><times>".
    std::string orderCountText;
    /// "<price>/<unit>".
    std::string priceText;

    GodCategoryDetailInUserDetailViewModel() = default;
    explicit GodCategoryDetailInUserDetailViewModel(std::shared_ptr<GodCategory> category);
};
KVR_DESCRIBE_STRUCT(GodCategoryDetailInUserDetailViewModel, (),
                    (godCategory, iconURL, nameText, levelText, judgeText, orderCountText, priceText))

} // namespace kvr
