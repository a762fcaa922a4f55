/*
 * Turns a user profile into the texts, flags, row models and cell heights that a profile page
 * displays. The constructor fills in missing objects first, then the texts, then the lists, and
 * measures heights last because they depend on both. Later changes go through the methods, which
 * recompute the values derived from what they change. The profile is shared with the caller, so
 * writes to it, such as a new love count, are visible there too.
 */
#include "Models/UserProfileViewModel.h"

#include "KvrNestUtility.h"
#include "Models/LoveCountText.h"
#include "Models/Upload/PictureUrl.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"

#include "foundation/PercentEncoding.h"
#include "foundation/TextValue.h"
#include "ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

constexpr std::int64_t kProfileLoveCountLimit = 999'999'999'999;
constexpr double kProfileGroupRow = 42;
constexpr double kProfileGroupSection = 32;
constexpr double kProfileFoldedOneGroup = 116;
// 158 equals three group rows of 42 plus the section's 32, the same sum groupsHeight(3) gives.
constexpr double kProfileFoldedThreeGroups = 158 + 10;
constexpr std::size_t kProfileFoldedGroupCount = 3;

// An unset flag compares unequal to "1" and so reads as false.
bool isSet(const std::optional<std::string>& flag) { return flag == "1"; }

std::string loveCountTextOf(const GodProfile& god)
{
    const auto sent = god.love_count.value_or("");
    if (sent == "0")
        return sent;
    const auto count = ns::TextValue::longLongValue(sent);
    // Counts above the limit, and those for which abbreviated() returns nothing, are shown as the
    // server sent them.
    const auto shortened = count <= kProfileLoveCountLimit ? lovecount::abbreviated(count) : std::nullopt;
    return shortened.value_or(sent);
}

/// The height a detail row adds when it has a value: its caption in 14 points plus `margin`.
double detailRowHeight(const std::string& value, const std::string& caption, double margin)
{
    if (value.empty())
        return 0;
    // The caption is measured, not the value, so a long value does not make the row taller.
    return KvrNestUtility::sizeForString(caption, ui::Screen::main().bounds().width(), 14).height + margin;
}

/// The groups with every one listed: a 42-point row each and the section's 32; nothing without.
double groupsHeight(std::size_t count)
{
    // Four groups give 4 × 42 + 32 = 200.
    return count == 0 ? 0 : static_cast<float>(count) * static_cast<float>(kProfileGroupRow) + static_cast<float>(kProfileGroupSection);
}

} // namespace

UserProfileViewModel::UserProfileViewModel(std::shared_ptr<UserProfile> profile)
    : userProfile(profile ? std::move(profile) : std::make_shared<UserProfile>())
{
    auto& user = *userProfile;
    // This writes into the caller's profile object. It lets the code below read `god` without null
    // checks.
    if (!user.god_model)
        user.god_model = std::make_shared<GodProfile>();
    const auto& god = *user.god_model;
    const auto token = user.token.value_or("");

    // The suffix is added after encoding so that its own "?" and slashes stay intact.
    avatarImageURL = ns::percentEncodeQuery(user.avatar.value_or("")) + pictureurl::kThumbnailSuffix;
    coverImageURL = ns::percentEncodeQuery(user.cover_image.value_or("")) + pictureurl::kLargeSuffix;
    // An alias found for this token takes precedence over the user's nickname.
    nickNameText = KvrNestUtility::getAliasNameByUserToken(token).value_or(user.nickname.value_or(""));
    // Anything but "0", an unset gender included, becomes 1.
    gender = user.gender == "0" ? 0 : 1;
    ageText = kvrage::kvrAge(user.birthday.value_or(""));
    constellationText = constellation::constellationString(user.birthday.value_or(""));
    signText = user.sign.value_or("");
    godLoveCountText = loveCountTextOf(god);
    godScoreText = god.score.value_or("");
    distanceAndTimeText = KvrNestUtility::distanceAndTimeText(user.lat, user.lng, isSet(user.is_hidden_distance),
                                                              isSet(user.is_hidden_time), user.time_hint.value_or(""));
    // The flag alone is not enough: a god without categories is treated as an ordinary user.
    isGod = isSet(user.is_god) && !god.cat_list.empty();
    isFollowed = isSet(user.is_followed);
    isGodLoved = isSet(god.is_loved);
    isAuth = isSet(user.is_auth);
    cityText = user.user_poi_city.value_or("");
    jobText = user.position.value_or("");
    jobIconURL = user.position_icon.value_or("");
    schoolText = user.school.value_or("");
    hobbyText = user.hobbies.value_or("");
    cityStaticText = localizedString("City");
    jobStaticText = localizedString("Job");
    schoolStaticText = localizedString("School");
    hobbyStaticText = localizedString("Hobby");
    groupStaticText = localizedString("Group");
    signStaticText = localizedString("Sign");
    isCanChat = isSet(user.is_can_chat);
    for (const auto& group : user.group_list)
        groupInUserDetailList.push_back(std::make_shared<GroupInUserDetailViewModel>(group));

    std::vector<std::shared_ptr<CategoryDetailViewModel>> categories;
    for (const auto& category : god.cat_list)
        categories.push_back(std::make_shared<CategoryDetailViewModel>(category));
    // Going through the method sets categoryCellHeight together with the list.
    changeCategoryDetailModelList(std::move(categories));
    is_star = user.is_star.value_or("");

    const double rows = detailRowHeight(cityText, cityStaticText, 17) + detailRowHeight(jobText, jobStaticText, 26) +
                        detailRowHeight(schoolText, schoolStaticText, 26) +
                        detailRowHeight(hobbyText, hobbyStaticText, 26) + detailRowHeight(signText, signStaticText, 26 + 10);
    const auto groups = groupInUserDetailList.size();
    extraInfoCellHeight = rows + groupsHeight(groups);
    // Folded heights by group count: one gives 116, two give 2 × 42 + 32 = 116, three give 158,
    // and more give 168 plus the height of the "查看全部" line. Without groups, 32 remains if some
    // detail row is present, otherwise 0.
    double folded = 0;
    if (groups == 1)
        folded = kProfileFoldedOneGroup;
    else if (groups > kProfileFoldedGroupCount)
        folded = KvrNestUtility::sizeForString("查看全部", ui::Screen::main().bounds().width(), 11).height + kProfileFoldedThreeGroups;
    else if (groups > 1)
        folded = groupsHeight(groups);
    else if (rows > 0)
        folded = kProfileGroupSection;
    extraInfoHiddenGroupCellHeight = rows + folded;
}

// Replaces the whole list and wraps the feeds as given; unlike updateFeedList(), it filters
// nothing.
void UserProfileViewModel::changeFeedList(const std::vector<std::shared_ptr<Feed>>& feeds)
{
    std::vector<std::shared_ptr<FeedsListViewModel>> rows;
    for (const auto& feed : feeds)
        rows.push_back(std::make_shared<FeedsListViewModel>(feed));
    feedViewModelList = std::move(rows);
}

void UserProfileViewModel::updateFeedList(const std::vector<std::shared_ptr<Feed>>& feeds)
{
    const auto listedBefore = feedViewModelList;
    auto rows = feedViewModelList;
    for (const auto& feed : feeds) {
        if (!feed || feed->is_show == "0")
            continue;
        // Feeds are compared with the rows present before this call, not with each other. A feed
        // without an id never counts as listed and is appended.
        const bool listed = std::any_of(listedBefore.begin(), listedBefore.end(), [&](const auto& row) {
            return feed->id && row && row->feed && row->feed->id == feed->id;
        });
        if (!listed)
            rows.push_back(std::make_shared<FeedsListViewModel>(feed));
    }
    feedViewModelList = std::move(rows);
}

void UserProfileViewModel::changeCategoryDetailModelList(std::vector<std::shared_ptr<CategoryDetailViewModel>> list)
{
    categoryDetailModelList = std::move(list);
    const double width = ui::Screen::main().bounds().width();
    // Categories stand two to a row, so an odd one takes a row of its own. With three categories
    // and a width of 375, 2 rows × (360 / 2 × 5 / 6 + 55) + 5 = 415; an empty list leaves 5.
    const double rows = std::ceil(static_cast<float>(categoryDetailModelList.size()) / 2.0F);
    categoryCellHeight = rows * ((width - 15) / 2 * 5 / 6 + 50 + 5) + 5;
}

void UserProfileViewModel::changeLoveCount()
{
    auto& god = userProfile->god_model;
    if (!god)
        god = std::make_shared<GodProfile>();
    isGodLoved = true;
    // A count of "41" becomes "42". Each call adds one, even when isGodLoved was already true, so
    // call it once per love given.
    god->love_count = std::to_string(ns::TextValue::longLongValue(god->love_count.value_or("")) + 1);
    god->is_loved = "1";
    // The text is derived from the stored count, so this must follow the increment.
    godLoveCountText = loveCountTextOf(*god);
}

} // namespace kvr
