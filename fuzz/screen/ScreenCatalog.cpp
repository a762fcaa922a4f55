/*
 * Builds the list of entries that the fuzzer picks screens from, each pairing a name with a
 * function that makes the screen and the source of its model. The constructor does all the
 * filling: it sets up two registries, then appends one group of entries after another, several
 * through methods defined in ScreenCatalogStates.cpp. An entry only describes a screen; the screen
 * comes into being when `make` is called with the JSON that `fixture` stands for. The functions
 * share ownership of the registries and the copied arrivals, so none of them points back at the
 * catalog.
 */
#include "screen/ScreenCatalog.h"

#include "shell/HostViewController.h"
#include "shell/Shell.h"
#include "shell/UnreachedScreens.h"

#include "MainTabBarController.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZENotificationCenter.h"
#include "ViewControllers/CompeteOrderViewController/CompeteOrderViewController.h"
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderViewController.h"

#include "dispatch/MainQueue.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"

#include <algorithm>
#include <map>

namespace fuzz {
namespace {

// When a call rings in after its screen opened: once the tab bar has loaded.
constexpr gcd::Seconds kRingSeconds = 5;

} // namespace

// Copies `arrivals` into history_ before any entry is added, because the chat and call entries
// capture that pointer as they are appended and use it when they are made, by which time the
// caller's object may be gone.
ScreenCatalog::ScreenCatalog(const Arrivals& arrivals) : history_(std::make_shared<const Arrivals>(arrivals))
{
    // Local to the constructor, yet the registries outlive it: each entry made from one holds its
    // shared pointer and asks it for the screen later.
    auto screens = std::make_shared<kvr::shell::ScreenRegistry>("screen");
    auto views = std::make_shared<kvr::shell::ViewRegistry>("view");
    // Has to come before the two methods that walk names(): they read the names once, so a screen
    // registered afterwards would get no entry.
    kvr::shell::registerUnreachedScreens(*screens, *views);
    addRegistryScreens(screens);
    // Each of these entries makes the same whole tab bar and ignores the fixture; only the name
    // and `tab` tell them apart.
    for (long tab = 0; tab < kvr::MainTabBarController::kTabCount; ++tab)
        entries_.push_back({"MainTabBarController/" + std::to_string(tab),
                            [](const nlohmann::json&) {
                                return std::static_pointer_cast<ui::ViewController>(std::make_shared<kvr::MainTabBarController>());
                            },
                            tab});
    // The order of these calls fixes each entry's index, which find() relies on for a name it does
    // not know, and decides which entry wins should two share a name.
    addMessageScreens();
    addHostedViews(views);
    addSignedOutScreens();
    addGroupScreens();
    addOrderScreens();
    addOtherStateScreens();
    addMediaScreens();
    addNoticePages(arrivals);
}

void ScreenCatalog::addRegistryScreens(const std::shared_ptr<kvr::shell::ScreenRegistry>& screens)
{
    // The reply the model comes from of each screen the registry makes from one as the service
    // sends it (a group's editor and its invitations from the seed account's own group); the others
    // take an id or a mode of their own, and are made without.
    static const std::map<std::string, FixtureSource> kModels{
        {"ApplyAptitudeViewController", {"GetCertList", "/0/cert_list/0"}},
        {"EditGroupViewController", {"GetGroupDetail", "", "", "own"}},
        {"InviteFriendsJoinGroupViewController", {"GetGroupDetail", "", "", "own"}},
        {"GodAptitudeViewController", {"GetUserProfile", ""}},
        {"InviteTAViewController", {"GetUserProfile", ""}},
        {"KvrEventDetailViewController", {"GetCategoryList", "/city_activity/0"}},
        {"OccupySeatViewController", {"GetShopList", "/0"}},
        {"PlaceDetailedViewController", {"GetReserveList", "/reserve_list/0"}},
        {"UnfriendAndReportViewController", {"GetUserProfile", ""}},
        {"UserDetailMoreViewController", {"GetUserProfile", ""}},
        {"UserProfileDetailViewController", {"GetUserProfile", ""}},
    };
    // The loop runs over the registry, not over kModels, so a key there that matches no registered
    // name has no effect: misspell one and its screen is quietly made from the default source.
    for (const auto& name : screens->names()) {
        const auto model = kModels.find(name);
        // `name` is captured by value because the function is called after the loop has ended; -1
        // means that no tab is selected.
        entries_.push_back({name, [screens, name](const nlohmann::json& fixture) { return screens->make(name, fixture); }, -1,
                            model != kModels.end() ? model->second : FixtureSource{}});
    }
}

void ScreenCatalog::addHostedViews(const std::shared_ptr<kvr::shell::ViewRegistry>& views)
{
    // The reply each view's model comes from; the views not named take fields of their own
    // (a text, a colour, a count) that no reply carries, and start from none.
    static const std::map<std::string, FixtureSource> kModels{
        {"AccountedRecordTableViewCell", {"GetReserveList", "/reserve_list/0"}},
        {"CommonChoosePOITableViewCell", {"GetUserFavoritePoi", "/0"}},
        {"EditGroupAvatarCell", {"GetGroupDetail", ""}},
        {"EditGroupDescriptionCell", {"GetGroupDetail", ""}},
        {"EditGroupInfoCell", {"GetGroupDetail", ""}},
        {"EditGroupNameCell", {"GetGroupDetail", ""}},
        {"EditGroupPhotosCell", {"GetGroupDetail", ""}},
        {"EditGroupPositionCell", {"GetGroupDetail", ""}},
        {"EditGroupTagCell", {"GetGroupDetail", ""}},
        {"FeedAndTimeTableViewCell", {"GetUserDongTaiList", "/0"}},
        {"FeedsListTableViewCell", {"GetDongTaiList", "/0"}},
        {"ForthwithPlaceholderTableViewCell", {"GetShopList", "/0"}},
        {"GodAptitudeDetailGamePositionCell", {"GetGodPlayCatStatus", "/cat_list/0"}},
        {"GodBigTableViewCell", {"GetMapGodList", "", "gods"}},
        {"GodAptitudeDetailIntroductionsCell", {"GetGodPlayCatStatus", "/cat_list/0"}},
        {"GodAptitudeDetailPropertyCell", {"GetGodPlayCatStatus", "/cat_list/0"}},
        {"GodCategoryAptitudeCell", {"GetGodPlayCatStatus", "/cat_list/0"}},
        {"GodCategoryCustomView", {"GetGodPlayCatStatus", "/cat_list/0"}},
        {"GodPlayOrderDetailRatingTableViewCell", {"GetPlayOrderDetail", ""}},
        {"GroupDetailInfoCell", {"GetGroupDetail", ""}},
        {"GroupDetailMembersCell", {"GetGroupDetail", ""}},
        {"GroupDetailPhotosCell", {"GetGroupDetail", ""}},
        {"GroupDetailPositionCell", {"GetGroupDetail", ""}},
        {"IncomeOfGodTableViewCell", {"GetGodJournalList", "/0"}},
        {"InviteGodInMessageView", {"GetChatUserIdentity", ""}},
        {"MessageOrderProgressView", {"GetChatUserIdentity", ""}},
        {"MyselfGodCategoryIsWorkingPriceCell", {"GetGodPlayCatStatus", "/cat_list/0"}},
        {"NewFriendTableViewCell", {"GetNearUsers", "/0"}},
        {"PlayOrderDetailRatingTableViewCell", {"GetPlayOrderDetail", ""}},
        {"UserDetailCityCell", {"GetUserProfile", ""}},
        {"UserDetailGroupCell", {"GetUserProfile", ""}},
        {"UserDetailHobbyCell", {"GetUserProfile", ""}},
        {"UserDetailJobCell", {"GetUserProfile", ""}},
        {"UserDetailPhotoListCell", {"GetUserProfile", ""}},
        {"UserDetailSchoolCell", {"GetUserProfile", ""}},
        {"UserDetailSignatureCell", {"GetUserProfile", ""}},
        {"UserLovedMeUserCell", {"GetGodLoveLog", "/0"}},
        {"UserProfileExtraInfoTableViewCell", {"GetUserProfile", ""}},
        {"UserProfileGodCategoryListCell", {"GetGodPlayCatStatus", "/cat_list/0"}},
    };
    for (const auto& name : views->names()) {
        const auto model = kModels.find(name);
        // The prefix keeps a view apart from a screen of the same name, as find() stops at the
        // first match: the view GroupDetailInfoCell is found as host/GroupDetailInfoCell.
        entries_.push_back({"host/" + name,
                            [views, name](const nlohmann::json& fixture) -> std::shared_ptr<ui::ViewController> {
                                // A view is not a screen, so it is wrapped in a controller that
                                // hosts it. Where the registry gives no view the entry gives a
                                // null screen, which whoever calls `make` has to expect.
                                auto view = views->make(name, fixture);
                                return view ? std::make_shared<kvr::shell::HostViewController>(name, view) : nullptr;
                            },
                            -1, model != kModels.end() ? model->second : FixtureSource{}});
    }
}

void ScreenCatalog::addMessageScreens()
{
    entries_.push_back({"MessageViewController", [history = history_](const nlohmann::json&) {
                            const svc::im::Session session{history->peer(), svc::im::SessionType::P2P};
                            // Delivered before the controller is made, so that the conversation is
                            // already there when the chat first reads it. This happens at each
                            // make, not once for the catalog.
                            history->deliverHistory(session);
                            return std::static_pointer_cast<ui::ViewController>(std::make_shared<kvr::MessageViewController>(session));
                        }});
    // The person rings the seed account while its tab bar is in front: the call's screen opens
    // over the tab once the caller has been looked up.
    entries_.push_back({"call/MainTabBarController", [history = history_](const nlohmann::json&) {
                            // The result is unused: the centre is fetched here so that it exists
                            // before the call comes in.
                            kvr::ZIZENotificationCenter::sharedCenter();
                            // The delay counts from the making of the screen, not from its
                            // showing. The peer is copied into the block, which therefore needs
                            // neither the catalog nor the history when it runs.
                            gcd::after(kRingSeconds, [peer = history->peer()] {
                                svc::im::ChatServer(svc::im::ChatClient::sharedClient()).ringIn(peer, svc::im::NetCallMediaType::Audio);
                            });
                            return std::static_pointer_cast<ui::ViewController>(std::make_shared<kvr::MainTabBarController>());
                        }});
    entries_.push_back(made<kvr::CompeteOrderViewController>("CompeteOrderViewController"));
    entries_.push_back(made<kvr::MessageOrderStatusViewController>("MessageOrderStatusViewController"));
    entries_.push_back(made<kvr::MessageSystemNotifyViewController>("MessageSystemNotifyViewController"));
    entries_.push_back(made<kvr::MessageOfficialNotifyViewController>("MessageOfficialNotifyViewController"));
    entries_.push_back(made<kvr::OneYuanCompeteOrderViewController>("OneYuanCompeteOrderViewController"));
}

const ScreenCatalog::Entry& ScreenCatalog::find(const std::string& name) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&name](const Entry& entry) { return entry.name == name; });
    // The remainder needs a list that is not empty, which the constructor's own entries ensure.
    // With 200 entries a hash of 1234 picks index 34; with 201 it picks index 28, so adding a
    // screen changes what unknown names lead to.
    return found != entries_.end() ? *found : entries_[std::hash<std::string>{}(name) % entries_.size()];
}

} // namespace fuzz
