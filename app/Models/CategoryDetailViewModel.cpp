/*
 * Turns a god's category into finished texts and row heights, once, inside the two constructors.
 * Each first swaps a null category for an empty one, so the code after it can read through the
 * pointer, and absent fields become empty text. Heights come from measuring text against the main
 * screen's width at that moment, so a later change of the width or of the shared category does not
 * reach them.
 */
#include "Models/CategoryDetailViewModel.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"
#include "ui/Screen.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kCategorySummaryHeight = 232;
// Added only when there is a description, which makes the fixed part 232 + 10 = 242.
constexpr double kCategoryDescriptionGap = 10;
constexpr double kCategoryDescriptionMargins = 40;
constexpr double kCategoryRateHeaderPadding = 8 + 8 + 1;

std::shared_ptr<GodCategory> categoryOrEmpty(std::shared_ptr<GodCategory> category)
{
    return category ? std::move(category) : std::make_shared<GodCategory>();
}

} // namespace

CategoryDetailViewModel::CategoryDetailViewModel(std::shared_ptr<GodCategory> category)
    : godCategory(categoryOrEmpty(std::move(category)))
{
    // The parameter has been moved from by now, so the fields are read through the member.
    const auto& source = *godCategory;
    const double screenWidth = ui::Screen::main().bounds().width();
    imageURL = source.img_urls.empty() ? source.default_cover_img.value_or("") : source.img_urls.front();
    cat_name = source.cat_name.value_or("");
    categoryPropertyName = source.property_value.value_or("");
    is_free = source.is_free.value_or("");
    cat_icon = source.cat_icon.value_or("");
    memo = source.memo.value_or("");
    const auto unit = source.unit.value_or("");
    userProfileCategoryCount = fmt::format("接单 {}{}", source.unit_count.value_or(""), unit);
    userProfileCategoryPrice = fmt::format("单价 {}元/{}", source.price.value_or(""), unit);
    categoryScore = source.comment_rate.value_or("");
    descriptionHeight = memo.empty()
        ? 0
        : KvrNestUtility::sizeForString(memo, screenWidth - kCategoryDescriptionMargins, 12).height;
    // Without a description both its height and the gap drop out, leaving 232; a description
    // measured at 30 gives 30 + 232 + 10 = 272.
    categoryCellHeight = memo.empty() ? kCategorySummaryHeight
                                      : descriptionHeight + kCategorySummaryHeight + kCategoryDescriptionGap;
    godCategoryRateHeaderText =
        fmt::format("全部{} ({}次)", localizedString("Comment"), source.rate_count.value_or(""));
    godCategoryRateHeaderCellHeight =
        KvrNestUtility::sizeForString(godCategoryRateHeaderText, screenWidth, 15).height + kCategoryRateHeaderPadding;
}

GodCategoryDetailInUserDetailViewModel::GodCategoryDetailInUserDetailViewModel(std::shared_ptr<GodCategory> category)
    : godCategory(categoryOrEmpty(std::move(category)))
{
    const auto& source = *godCategory;
    iconURL = source.cat_icon.value_or("");
    nameText = source.cat_name.value_or("");
    levelText = source.play_level.value_or("");
    // Dividing by a count of nobody would show "inf" or "nan".
    const double rateCount = ns::TextValue::doubleValue(source.rate_count.value_or(""));
    // A missing count reads as zero and takes the first branch. A score of "47" over a count of
    // "10" shows "4.7".
    judgeText = rateCount == 0
        ? "0"
        : fmt::format("{:.1f}", ns::TextValue::doubleValue(source.rate_score.value_or("")) / rateCount);
    orderCountText = fmt::format("{}{}", source.order_count.value_or(""), localizedString("times"));
    priceText = fmt::format("{}/{}", source.price.value_or(""), source.unit.value_or(""));
}

} // namespace kvr
