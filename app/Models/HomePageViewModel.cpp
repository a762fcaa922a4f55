/*
 * Turns the server's home page models into display models holding finished texts, URLs and
 * heights. Work happens in the constructors: the page model wraps its categories and events, while
 * the god model also looks up remark names and builds its texts through the two free functions
 * here. Missing texts become empty strings on the way in, so rows need no optional checks.
 */
#include "Models/HomePageViewModel.h"

#include "KvrNestUtility.h"
#include "Models/GodDistanceAndTimeText.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {

std::string constellationAndAgeText(const std::optional<std::string>& birthday)
{
    const auto text = birthday.value_or("");
    return fmt::format("{} {}", constellation::constellationString(text), kvrage::kvrAge(text));
}

std::string commentRateText(const std::optional<std::string>& commentRate)
{
    return fmt::format("{:0.1f}", ns::TextValue::floatValue(commentRate.value_or("")));
}

// A null category is replaced by an empty model, which lets the body dereference the pointer.
HomePageCategoryViewModel::HomePageCategoryViewModel(std::shared_ptr<HomePageCategory> category)
    : homePageCategory(category ? std::move(category) : std::make_shared<HomePageCategory>())
{
    homePageCategoryIconURL = homePageCategory->cat_logo.value_or("");
    homePageCategoryNameText = homePageCategory->cat_name.value_or("");
    catID = homePageCategory->cat_id.value_or("");
}

HomePageViewModel::HomePageViewModel(const std::vector<std::shared_ptr<HomePageCategory>>& categories,
                                     const std::vector<std::shared_ptr<HomePageKvrEvent>>& events)
{
    for (const auto& category : categories)
        homePageCategoryViewModelList.push_back(std::make_shared<HomePageCategoryViewModel>(category));
    // Unlike categories, a null event stays null inside its view model.
    for (const auto& event : events)
        homePageKvrEventViewModelList.push_back(std::make_shared<HomePageKvrEventViewModel>(event));
    // Five categories give one line, 94 high; a sixth gives 174.
    homePageNavigationTableViewCellHeight =
        categories.size() > kCategoriesInOneLine ? kTwoLineCategoriesHeight : kOneLineCategoriesHeight;
    homePageKvrEventTableViewCellHeight = events.empty() ? 0 : kEventsHeight;
}

HomePageGodViewModel::HomePageGodViewModel(std::shared_ptr<HomePageGod> god)
    : homePageGod(god ? std::move(god) : std::make_shared<HomePageGod>())
{
    const auto& model = *homePageGod;
    token = model.token.value_or("");
    avatarURL = model.avatar.value_or("") + kThumbnailSuffix;
    // Needs token, set above; the nickname is used only without a remark name.
    nicknameText = KvrNestUtility::getAliasNameByUserToken(token).value_or(model.nickname.value_or(""));
    ageAndConstellationText = constellationAndAgeText(model.birthday);
    godIconsArray = model.god_icons;
    distanceAndTimeText = godDistanceAndTimeText(
        {model.lat, model.lng, model.is_hidden_distance, model.is_hidden_time, model.time_hint});
    // The qualifier is needed because the member of the same name hides the function.
    commentRateText = kvr::commentRateText(model.comment_rate);
    // A count of "12" gives "接单12"; without a count the prefix stands alone.
    orderCountText = "接单" + model.order_count.value_or("");
}

} // namespace kvr
