#include "shell/ProfileScreens.h"

#include "Models/GodLoveLogViewModel.h"
#include "Models/KvrModelMapper.h"
#include "Models/NearUsersListViewModel.h"
#include "ViewControllers/FollowingViewController/FollowingViewController.h"
#include "ViewControllers/UnfriendAndReportViewController/UnfriendAndReportViewController.h"
#include "ViewControllers/UserProfileDetailViewController/FeedAndTimeTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/GodCategoryAptitudeCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserDetailSchoolCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserLovedMeUserCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileExtraInfoTableViewCell.h"
#include "Views/NewFriendTableViewCell/NewFriendTableViewCell.h"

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

} // namespace

void registerProfileScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    // {"token": "<user token>"}: the profile of that user.
    screens.add("UserProfileDetailViewController", [](const nlohmann::json& fixture) {
        auto page = std::make_shared<UserProfileDetailViewController>(objectOf(fixture).value("token", std::string()));
        page->hidesBottomBarWhenPushed = true;
        return page;
    });
    // The users the viewer follows.
    screens.add("FollowingViewController", [](const nlohmann::json&) {
        auto screen = std::make_shared<FollowingViewController>();
        screen->hidesBottomBarWhenPushed = true;
        return screen;
    });
    // A profile as the server sends it: the report on that user.
    screens.add("UnfriendAndReportViewController", [](const nlohmann::json& fixture) {
        auto screen = std::make_shared<UnfriendAndReportViewController>(KvrModelMapper::modelFromJson<UserProfile>(objectOf(fixture)));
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
    // {"schoolText": "..."}
    views.add("UserDetailSchoolCell", [](const nlohmann::json& fixture) {
        struct School {
            std::string schoolText;
        };
        auto cell = hostedCell<UserDetailSchoolCell>("UserDetailSchoolCellId", 60);
        cell->configWithUserDetailViewModel(School{objectOf(fixture).value("schoolText", std::string())});
        return cell;
    });
}

} // namespace kvr::shell
