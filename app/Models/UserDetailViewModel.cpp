#include "Models/UserDetailViewModel.h"

#include "KvrNestUtility.h"
#include "Models/DistanceAndTimeText.h"
#include "Models/FeedModels.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/PictureUrl.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/PercentEncoding.h"
#include "foundation/TextValue.h"
#include "ui/Screen.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kUserDetailRowPadding = 8 + 8 + 1;
constexpr double kUserDetailValueLeft = 75;
constexpr double kUserDetailMargin = 8;
constexpr double kUserDetailFeedCellHeight = 81;
constexpr double kUserDetailFeedPictureAndGap = 8 + 64 + 22.5;
constexpr double kUserDetailCategoryIconRow = 41;
constexpr double kUserDetailCategoryDetailPadding = 14 + 12 + 14 + 1;
constexpr double kUserDetailGroupLine = 52;
constexpr double kUserDetailGroupBottom = 9;

bool userDetailFlag(const std::optional<std::string>& flag) { return flag == "1"; }

double userDetailScreenWidth() { return ui::Screen::main().bounds().width(); }

/// The height of `text` wrapped at `width` in the 15-point system font, plus the row's padding.
double userDetailTextRowHeight(const std::string& text, double width)
{
    return KvrNestUtility::sizeForString(text, width, 15).height + kUserDetailRowPadding;
}

} // namespace

UserDetailViewModel::UserDetailViewModel(std::shared_ptr<UserDetail> detail)
    : userDetail(detail ? std::move(detail) : std::make_shared<UserDetail>())
{
    const auto& user = *userDetail;
    nameText = KvrNestUtility::getAliasNameByUserToken(user.token.value_or("")).value_or(user.nickname.value_or(""));
    love = userDetailFlag(user.is_loved);
    buildPhotoStrip(user);
    follow = userDetailFlag(user.is_followed);
    ta_followed_me = userDetailFlag(user.ta_followed_me);
    buildSignatureAndFeed(user);
    god = userDetailFlag(user.is_god);
    buildCategories();
    buildFacts(user);
    hideEmptyRows();
    genderColor = zv::toColor(ns::TextValue::intValue(user.gender.value_or("")) != 0 ? "009BDD" : "FF88A0");
}

void UserDetailViewModel::buildPhotoStrip(const UserDetail& user)
{
    const auto slot = KvrNestUtility::uploadSlotSideAndGap();
    userDetailPhotoListCellPhotoWidth = slot.width;
    userDetailPhotoListCellGapWidth = slot.height;

    const auto addPhoto = [this](const std::string& text) {
        if (auto url = ns::urlFromText(text + pictureurl::kThumbnailSuffix))
            photoURLArray.push_back(std::move(*url));
    };
    addPhoto(user.avatar.value_or(""));
    for (const auto& photo : user.photo_urls)
        addPhoto(photo);

    extraInfoText = distanceAndTimeText(user.distance, user.time_hint);
    userDetailGender = user.gender == "1" ? 0 : 1;
    const auto birthday = user.birthday.value_or("");
    constellationText = constellation::constellationString(birthday);
    ageText = fmt::format("{} {}", constellationText, kvrage::kvrAge(birthday));
    const auto ageFont = ui::Font::systemFont(12);
    const double ageWidth = KvrNestUtility::widthForString(ageText, ageFont);
    userDetailPhotoListCellHeight = userDetailPhotoListCellPhotoWidth + kUserDetailMargin + kUserDetailMargin +
                                    KvrNestUtility::sizeForString(ageText, ageWidth, ageFont).height + kUserDetailMargin + 1;
}

void UserDetailViewModel::buildSignatureAndFeed(const UserDetail& user)
{
    signatureText = user.sign.value_or("");
    userDetailSignatureCellSignatureLabelWidth = userDetailScreenWidth() - kUserDetailMargin - kUserDetailValueLeft;
    userDetailSignatureCellHeight = userDetailTextRowHeight(signatureText, userDetailSignatureCellSignatureLabelWidth);

    feedCountText = user.dongtai_count.value_or("");
    const auto feeds = KvrModelMapper::modelsFromJson<Feed>(user.dongtai_list);
    if (!feeds.empty()) {
        const auto& feed = *feeds.front();
        feedContentImageURL = ns::urlFromText(feed.pic_urls.value_or("") + pictureurl::kMediumSuffix);
        feedContentText = feed.content.value_or("");
        userDetailFeedCellFeedContentWidth = userDetailSignatureCellSignatureLabelWidth - kUserDetailFeedPictureAndGap;
        const float kilometres = ns::TextValue::floatValue(feed.distance.value_or("")) / 1000.0F;
        feedExtraInfoText = fmt::format("{:.1f}km|{}", kilometres, feed.times.value_or(""));
    }
    userDetailFeedCellHeight = kUserDetailFeedCellHeight;
}

void UserDetailViewModel::buildCategories()
{
    for (const auto& category : godCategoryList()) {
        if (category->status != "1")
            continue;
        ++availableCategoryCount;
        if (auto logo = ns::urlFromText(category->cat_logo)) {
            godCategoryIconArray.push_back(std::move(*logo));
            godCategoryViewModelArray.push_back(std::make_shared<GodCategoryDetailInUserDetailViewModel>(category));
        }
    }
    showGodCategoryList = availableCategoryCount > 1;
    userDetailGodCategoryCellHeight = showGodCategoryList ? kUserDetailCategoryIconRow : 0;
    if (availableCategoryCount != 0)
        userDetailGodCategoryDetailCellHeight =
            2 * KvrNestUtility::sizeForString(localizedString("Judge"), userDetailScreenWidth(), 15).height + kUserDetailCategoryDetailPadding;
}

void UserDetailViewModel::buildFacts(const UserDetail& user)
{
    const auto cities = KvrModelMapper::textsFromJson(user.citys);
    cityText = cities.empty() ? "" : cities.front();
    const double captionWidth = KvrNestUtility::widthForString(localizedString("City"), KvrNestUtility::getFontForDeviceSize());
    userDetailCityCellHeight =
        KvrNestUtility::sizeForString(cityText, userDetailScreenWidth() - kUserDetailMargin - captionWidth - kUserDetailMargin,
                                      ui::Font::systemFont(KvrNestUtility::getFontOfSizeNumber()))
            .height +
        kUserDetailRowPadding;

    const double valueWidth = userDetailScreenWidth() - kUserDetailValueLeft - kUserDetailMargin;
    jobText = user.position.value_or("");
    userDetailJobCellHeight = userDetailTextRowHeight(jobText, valueWidth);
    schoolText = user.school.value_or("");
    userDetailSchoolCellHeight = userDetailTextRowHeight(schoolText, valueWidth);
    hobbyText = user.hobbies.value_or("");
    userDetailHobbyCellHeight = userDetailTextRowHeight(hobbyText, valueWidth);

    for (const auto& group : KvrModelMapper::modelsFromJson<Group>(user.group_list))
        groupInUserDetailArray.push_back(std::make_shared<GroupInUserDetailViewModel>(group));
    userDetailGroupCellHeight = kUserDetailGroupLine * static_cast<double>(groupInUserDetailArray.size()) + kUserDetailGroupBottom;
}

void UserDetailViewModel::hideEmptyRows()
{
    if (signatureText.empty())
        userDetailSignatureCellHeight = 0;
    if (feedCountText == "0")
        userDetailFeedCellHeight = 0;
    if (!god) {
        userDetailGodCategoryCellHeight = 0;
        userDetailGodCategoryDetailCellHeight = 0;
    }
    for (auto [text, height] : {std::pair{&cityText, &userDetailCityCellHeight}, std::pair{&jobText, &userDetailJobCellHeight},
                                std::pair{&schoolText, &userDetailSchoolCellHeight}, std::pair{&hobbyText, &userDetailHobbyCellHeight}})
        if (text->empty())
            *height = 0;
    if (groupInUserDetailArray.empty())
        userDetailGroupCellHeight = 0;
}

void UserDetailViewModel::changeCurrentCategory(std::size_t index)
{
    if (index < godCategoryViewModelArray.size())
        currentCategoryIndex = index;
}

std::vector<std::shared_ptr<GodCategory>> UserDetailViewModel::godCategoryList() const
{
    if (!userDetail)
        return {};
    return KvrModelMapper::modelsFromJson<GodCategory>(userDetail->cat_list);
}

} // namespace kvr
