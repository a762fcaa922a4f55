#include "shell/ProfileScreens.h"

#include "Models/GodCategoryViewModel.h"
#include "Models/GodLoveLogViewModel.h"
#include "Models/KvrModelMapper.h"
#include "Models/NearUsersListViewModel.h"
#include "ViewControllers/FollowingViewController/FollowingViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/UnfriendAndReportViewController/UnfriendAndReportViewController.h"
#include "ViewControllers/UserDetailMoreViewController/UserDetailMoreViewController.h"
#include "ViewControllers/UserLovedMeViewController/UserLovedMeViewController.h"
#include "ViewControllers/UserProfileDetailViewController/FeedAndTimeTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/GodCategoryAptitudeCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserDetailGroupCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserDetailPhotoListCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserDetailTextCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserLovedMeUserCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileExtraInfoTableViewCell.h"
#include "Views/GodAptitudeDetailCells/GodAptitudeDetailCells.h"
#include "Views/GodCategoryCustomView/GodCategoryCustomView.h"
#include "Views/GodCategoryDecorationView/GodCategoryDecorationView.h"
#include "Views/NewFriendTableViewCell/NewFriendTableViewCell.h"
#include "Views/UserProfileGodCategoryListCell/UserProfileGodCategoryListCell.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "shell/Registry.h"

#include "ui/WebImage.h"

namespace kvr::shell {
namespace {

nlohmann::json objectOf(const nlohmann::json& fixture) { return fixture.is_object() ? fixture : nlohmann::json::object(); }

/// A cell of `height` points, as its table shows it.
template <class Cell>
std::shared_ptr<Cell> hostedCell(const std::string& reuseIdentifier, double height)
{
    auto cell = std::make_shared<Cell>(ui::TableViewCellStyle::Default, reuseIdentifier);
    cell->setFrame({0, 0, 0, height});
    return cell;
}

/// The aptitude page's model of the fixture's category; the page derives no game position, so the
/// fixture's "positionTitle", "position" and "positionIcons" stand in for one.
GodCategoryViewModel aptitudeModel(const nlohmann::json& fixture)
{
    GodCategoryViewModel model(KvrModelMapper::modelFromJson<GodCategory>(objectOf(fixture)));
    model.godCategoryGamePositionStaticText = fixtureText(fixture, "positionTitle");
    model.godCategoryGamePositionText = fixtureText(fixture, "position");
    for (const auto& icon : objectOf(fixture).value("positionIcons", nlohmann::json::array()))
        if (icon.is_string())
            model.godCategoryGamePositionImageURLs.push_back(icon.get<std::string>());
    return model;
}

/// An aptitude row filled from the fixture's category, `height` points high.
template <class Cell>
std::shared_ptr<Cell> aptitudeRow(const nlohmann::json& fixture, double height)
{
    auto cell = hostedCell<Cell>("", height);
    cell->configWithGodCategoryViewModel(aptitudeModel(fixture));
    return cell;
}

/// A detail row filled from the fixture's user record, as high as its model says.
template <class Cell>
std::shared_ptr<Cell> userDetailRow(const nlohmann::json& fixture, double UserDetailViewModel::*height)
{
    const UserDetailViewModel model(KvrModelMapper::modelFromJson<UserDetail>(objectOf(fixture)));
    auto cell = hostedCell<Cell>("", model.*height);
    cell->configWithUserDetailViewModel(model);
    return cell;
}

/// The rows of a user's detail list, each from a user record as the server sends it.
void registerUserDetailViews(ViewRegistry& views)
{
    views.add("UserDetailPhotoListCell", [](const nlohmann::json& fixture) {
        return userDetailRow<UserDetailPhotoListCell>(fixture, &UserDetailViewModel::userDetailPhotoListCellHeight);
    });
    views.add("UserDetailSignatureCell", [](const nlohmann::json& fixture) {
        return userDetailRow<UserDetailSignatureCell>(fixture, &UserDetailViewModel::userDetailSignatureCellHeight);
    });
    views.add("UserDetailHobbyCell", [](const nlohmann::json& fixture) {
        return userDetailRow<UserDetailHobbyCell>(fixture, &UserDetailViewModel::userDetailHobbyCellHeight);
    });
    views.add("UserDetailJobCell", [](const nlohmann::json& fixture) {
        return userDetailRow<UserDetailJobCell>(fixture, &UserDetailViewModel::userDetailJobCellHeight);
    });
    views.add("UserDetailSchoolCell", [](const nlohmann::json& fixture) {
        return userDetailRow<UserDetailSchoolCell>(fixture, &UserDetailViewModel::userDetailSchoolCellHeight);
    });
    views.add("UserDetailCityCell", [](const nlohmann::json& fixture) {
        return userDetailRow<UserDetailCityCell>(fixture, &UserDetailViewModel::userDetailCityCellHeight);
    });
    views.add("UserDetailGroupCell", [](const nlohmann::json& fixture) {
        return userDetailRow<UserDetailGroupCell>(fixture, &UserDetailViewModel::userDetailGroupCellHeight);
    });
}

void registerGodCategoryViews(ViewRegistry& views)
{
    // A category as the server sends it, with "positionTitle", "position" and "positionIcons".
    views.add("GodAptitudeDetailGamePositionCell",
              [](const nlohmann::json& fixture) { return aptitudeRow<GodAptitudeDetailGamePositionCell>(fixture, 37); });
    views.add("GodAptitudeDetailPropertyCell", [](const nlohmann::json& fixture) {
        return aptitudeRow<GodAptitudeDetailPropertyCell>(fixture, aptitudeModel(fixture).godCategoryPropertyCellHeight);
    });
    views.add("GodAptitudeDetailIntroductionsCell", [](const nlohmann::json& fixture) {
        return aptitudeRow<GodAptitudeDetailIntroductionsCell>(fixture, aptitudeModel(fixture).godCategoryIntroductionsCellHeight);
    });
    // {"cat_icon", "cat_name", "order_count", "price", "level", "memo", "img_urls"}: the panel filled
    // as a screen would fill it.
    views.add("GodCategoryCustomView", [](const nlohmann::json& fixture) {
        auto panel = std::make_shared<GodCategoryCustomView>(ui::Rect{0, 0, 0, 260});
        auto& images = ui::WebImage::shared();
        images.setImage(*panel->categoryImageView, fixtureText(fixture, "cat_icon"), ui::Image::named("touxiang_moren"));
        panel->categoryNameLabel->setText(fixtureText(fixture, "cat_name"));
        panel->orderCountLabel->setText(" " + fixtureText(fixture, "order_count") + " ");
        panel->priceLabel->setText(fixtureText(fixture, "price"));
        panel->levelLabel->setText(fixtureText(fixture, "level"));
        panel->memoLabel->setText(fixtureText(fixture, "memo"));
        const auto pictures = objectOf(fixture).value("img_urls", nlohmann::json::array());
        for (size_t index = 0; index < panel->godCategoryImageArray().size(); ++index) {
            const auto url = index < pictures.size() && pictures[index].is_string() ? pictures[index].get<std::string>() : std::string();
            images.setImage(*panel->godCategoryImageArray()[index], url, ui::Image::named("touxiang_moren"));
        }
        return panel;
    });
    // A category as the server sends it, on the list card (type 0) that no screen shows yet.
    views.add("UserProfileGodCategoryListCell", [](const nlohmann::json& fixture) {
        auto card = std::make_shared<UserProfileGodCategoryListCell>(ui::TableViewCellStyle::Default, "", 0);
        card->setFrame({0, 0, 0, 232});
        card->configWithCategoryDetailViewModel(CategoryDetailViewModel(KvrModelMapper::modelFromJson<GodCategory>(objectOf(fixture))), false);
        return card;
    });
    // {"color": "<hex>", "text"}: without them the theme colour and "5.0".
    views.add("GodCategoryDecorationView", [](const nlohmann::json& fixture) {
        auto tag = std::make_shared<GodCategoryDecorationView>(ui::Rect{0, 0, 0, 60});
        if (!fixtureText(fixture, "color").empty() || objectOf(fixture).contains("text"))
            tag->configWithColor(zv::toColor(fixtureText(fixture, "color")), fixtureText(fixture, "text"));
        return tag;
    });
}

} // namespace

void registerProfileScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    registerGodCategoryViews(views);
    registerUserDetailViews(views);
    // {"token": "<user token>"}: the profile of that user.
    screens.add("UserProfileDetailViewController", [](const nlohmann::json& fixture) {
        auto page = std::make_shared<UserProfileDetailViewController>(objectOf(fixture).value("token", std::string()));
        page->hidesBottomBarWhenPushed = true;
        return page;
    });
    // The direct order to the god {"token"}; with "categoryID", "poiName", "poiAddress", "poiLatitude"
    // and "poiLongitude" the order placed again (the order list's and the chat's order bar's opening).
    screens.add("InviteTAViewController", [](const nlohmann::json& fixture) {
        const auto god = fixtureText(fixture, "token");
        return objectOf(fixture).contains("categoryID")
                         ? InviteTAViewController::initWithUserToken(god, fixtureText(fixture, "categoryID"), fixtureText(fixture, "poiName"),
                                                                     fixtureText(fixture, "poiAddress"), fixtureText(fixture, "poiLatitude"),
                                                                     fixtureText(fixture, "poiLongitude"))
                         : std::make_shared<InviteTAViewController>(god);
    });
    // The users the viewer follows.
    screens.add("FollowingViewController", [](const nlohmann::json&) {
        auto screen = std::make_shared<FollowingViewController>();
        screen->hidesBottomBarWhenPushed = true;
        return screen;
    });
    // A profile as the server sends it: the report on that user.
    // The signed-in god's lovers; the god hub has no row that opens it.
    screens.add("UserLovedMeViewController", [](const nlohmann::json&) { return std::make_shared<UserLovedMeViewController>(); });
    screens.add("UnfriendAndReportViewController", [](const nlohmann::json& fixture) {
        auto screen = std::make_shared<UnfriendAndReportViewController>(KvrModelMapper::modelFromJson<UserProfile>(objectOf(fixture)));
        screen->hidesBottomBarWhenPushed = true;
        return screen;
    });
    // A user's detail as the server sends it: the page of actions on that user, which no tap opens.
    screens.add("UserDetailMoreViewController", [](const nlohmann::json& fixture) {
        auto screen = std::make_shared<UserDetailMoreViewController>(KvrModelMapper::modelFromJson<UserDetail>(objectOf(fixture)));
        screen->hidesBottomBarWhenPushed = true;
        return screen;
    });
    // A user as the server sends it, in the new-friends list's row.
    views.add("NewFriendTableViewCell", [](const nlohmann::json& fixture) {
        auto cell = hostedCell<NewFriendTableViewCell>("FollowersCellId", 86);
        cell->configWithNearUsersListViewModel(std::make_shared<NearUsersListViewModel>(KvrModelMapper::modelFromJson<User>(objectOf(fixture))));
        return cell;
    });
    // A category as the server sends it.
    views.add("GodCategoryAptitudeCell", [](const nlohmann::json& fixture) {
        auto cell = hostedCell<GodCategoryAptitudeCell>(UserProfileDetailViewController::kCategoryCellId,
                                                        UserProfileDetailViewController::kCategoryRowHeight);
        cell->configWithCategoryDetailViewModel(CategoryDetailViewModel(KvrModelMapper::modelFromJson<GodCategory>(objectOf(fixture))));
        return cell;
    });
    // A feed as the server sends it, plus "rewardHidden".
    views.add("FeedAndTimeTableViewCell", [](const nlohmann::json& fixture) {
        const FeedsListViewModel model(KvrModelMapper::modelFromJson<Feed>(objectOf(fixture)));
        auto cell = hostedCell<FeedAndTimeTableViewCell>(UserProfileDetailViewController::kFeedCellId, model.feedCellHeight + 12);
        cell->configWithViewModel(model, objectOf(fixture).value("rewardHidden", false), model.isRewardEnable);
        return cell;
    });
    // A profile as the server sends it, plus "showAllGroups".
    views.add("UserProfileExtraInfoTableViewCell", [](const nlohmann::json& fixture) {
        const UserProfileViewModel model(KvrModelMapper::modelFromJson<UserProfile>(objectOf(fixture)));
        const bool showAll = objectOf(fixture).value("showAllGroups", false);
        auto cell = std::make_shared<UserProfileExtraInfoTableViewCell>();
        cell->setFrame({0, 0, 0, showAll ? model.extraInfoCellHeight : model.extraInfoHiddenGroupCellHeight});
        cell->configWithUserProfileViewModel(model, showAll);
        return cell;
    });
    // An entry of the loved-me list as the server sends it.
    views.add("UserLovedMeUserCell", [](const nlohmann::json& fixture) {
        auto cell = hostedCell<UserLovedMeUserCell>("UserLovedMeTableViewCellId", 45);
        cell->configWithGodLoveLogViewModel(GodLoveLogViewModel(KvrModelMapper::modelFromJson<GodLoveLog>(objectOf(fixture))));
        return cell;
    });
}

} // namespace kvr::shell
