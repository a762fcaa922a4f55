#include "shell/UnreachedScreens.h"

#include "KvrSettings.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/AssistViewController/AssistViewController.h"
#include "ViewControllers/ChoosePOIViewController/ChoosePOIViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"
#include "ViewControllers/KvrMessageViewController/KvrMessageViewController.h"
#include "ViewControllers/KvrPublicNoticeViewController/KvrPublicNoticeViewController.h"
#include "ViewControllers/NearUsersViewController/NearUsersViewController.h"
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"
#include "ViewControllers/OrderViewController/OrderGenderCell.h"
#include "ViewControllers/SearchGodViewController/SearchGodViewController.h"
#include "ViewControllers/SelectCityViewController/SelectCityViewController.h"
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOIViewController.h"
#include "ViewControllers/SettingsViewController/SettingsViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "ViewControllers/TellFriendsViewController/TellFriendsViewController.h"
#include "Views/CommonChoosePOITableViewCell/CommonChoosePOITableViewCell.h"
#include "shell/AptitudeScreens.h"
#include "shell/ChatBubblesHost.h"
#include "shell/ChatInputHost.h"
#include "shell/ChatOrderHeadersHost.h"
#include "shell/EventScreens.h"
#include "shell/FeedScreens.h"
#include "shell/GodScreens.h"
#include "shell/GroupEditScreens.h"
#include "shell/MediaLaunchers.h"
#include "shell/MoreSheetOpener.h"
#include "shell/ProfileScreens.h"
#include "shell/RatingScreens.h"
#include "shell/Registry.h"
#include "shell/SharedControls.h"
#include "shell/SpareComponents.h"
#include "shell/StoreScreens.h"
#include "shell/WalletScreens.h"

namespace kvr::shell {
namespace {

/// The fixture's "favorites": favourite places as the server sends them.
std::shared_ptr<FavoritePlaces> favorites(const nlohmann::json& fixture)
{
    const auto list = fixture.is_object() ? fixture.value("favorites", nlohmann::json::array()) : nlohmann::json::array();
    return std::make_shared<FavoritePlaces>(KvrModelMapper::modelsFromJson<KVRMapPOIViewModel>(list));
}

void registerPlaceScreens(ScreenRegistry& screens)
{
    // { "playCity": true } opens it in the play-city mode.
    screens.add("SelectCityViewController", [](const nlohmann::json& fixture) {
        auto picker = std::make_shared<SelectCityViewController>();
        picker->isFromMyselfGodCategory = fixture.is_object() && fixture.value("playCity", false);
        return picker;
    });
    // { "keyword", "catId", "typeCode", "city", "favorites" }
    screens.add("OrderChoosePOIViewController", [](const nlohmann::json& fixture) {
        return std::make_shared<OrderChoosePOIViewController>("地点", fixtureText(fixture, "keyword", "网吧"),
                                                              fixtureText(fixture, "catId", "101"), fixtureText(fixture, "typeCode"),
                                                              fixtureText(fixture, "city", "上海"), nullptr, favorites(fixture));
    });
    screens.add("ChoosePOIViewController", [](const nlohmann::json& fixture) {
        return std::make_shared<ChoosePOIViewController>(fixtureText(fixture, "keyword", "商务楼"));
    });
    // { "type": 0, 1 or 2, "name", "address", "lat", "lng" }
    screens.add("SimpleMapViewController", [](const nlohmann::json& fixture) {
        const int type = fixture.is_object() && fixture.value("type", nlohmann::json()).is_number_integer() ? fixture["type"].get<int>() : 1;
        return std::make_shared<SimpleMapViewController>(type, fixtureText(fixture, "name"), fixtureText(fixture, "address"),
                                                         fixtureText(fixture, "lat"), fixtureText(fixture, "lng"));
    });
    // { "favorites": [...] }
    screens.add("SelectFavoritePOIViewController",
                [](const nlohmann::json& fixture) { return std::make_shared<SelectFavoritePOIViewController>(*favorites(fixture), nullptr); });
    screens.add("NearUsersViewController", [](const nlohmann::json&) { return std::make_shared<NearUsersViewController>(); });
    // The map's search button that opens the god filter comes with the map ordering screen.
    screens.add("SearchGodViewController", [](const nlohmann::json&) {
        auto filter = std::make_shared<SearchGodViewController>();
        filter->hidesBottomBarWhenPushed = true;
        return filter;
    });
}

void registerPlaceRows(ViewRegistry& views)
{
    // A favourite place as the server sends it, plus "recommended" and "distance".
    views.add("CommonChoosePOITableViewCell", [](const nlohmann::json& fixture) {
        auto place = KvrModelMapper::modelFromJson<KVRMapPOIViewModel>(fixture);
        auto cell = std::make_shared<CommonChoosePOITableViewCell>(ui::TableViewCellStyle::Default,
                                                                   CommonChoosePOITableViewCell::kReuseIdentifier);
        if (place) {
            place->isRecommendedShop = fixture.value("recommended", false);
            place->isSelected = !place->id.value_or("").empty();
            place->vurnShopDistanceText = fixtureText(fixture, "distance", "0.0km");
            cell->configWithKVRMapPOIViewModel(*place);
        }
        return cell;
    });
    views.add("OrderGenderCell", [](const nlohmann::json&) {
        return std::make_shared<OrderGenderCell>(ui::TableViewCellStyle::Default, OrderGenderCell::kReuseIdentifier);
    });
}

/// The recharge screen: the app account by default; {"isKVRBalance": false} for the member
/// account; {"price": "150", "customerConfirmResponseArg": {...}} to cover an order's total.
std::shared_ptr<ui::ViewController> rechargeScreen(const nlohmann::json& given)
{
    const auto fixture = given.is_object() ? given : nlohmann::json::object();
    const auto price = fixture.find("price");
    if (price == fixture.end() || !price->is_string())
        return std::make_shared<AccountBalanceViewController>(!fixture.contains("isKVRBalance") ||
                                                              fixture["isKVRBalance"] != false);
    auto screen = AccountBalanceViewController::initWithOrder(true, price->get<std::string>(), "SelectGod");
    screen->isFromCustomerConfirmResponse = true;
    const auto arguments = fixture.find("customerConfirmResponseArg");
    if (arguments != fixture.end() && arguments->is_object())
        screen->customerConfirmResponseArg = *arguments;
    return screen;
}

} // namespace

// Every screen or row that nothing in the app reaches yet joins here, with a factory that fills
// it from its fixture: screens.add("ClassName", [](const nlohmann::json& fixture) { ... });
void registerUnreachedScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    // The Me tab's "Notify Friend" row opens it once that tab has its rows.
    screens.add("TellFriendsViewController", [](const nlohmann::json&) { return std::make_shared<TellFriendsViewController>(); });
    // The more sheet of one style, over a small screen that opens it.
    screens.add("KvrMoreViewController", [](const nlohmann::json& fixture) { return std::make_shared<MoreSheetOpener>(fixture); });
    registerPlaceScreens(screens);
    registerPlaceRows(views);
    registerAptitudeScreens(screens, views);
    // The photo picker, as the feed, chat, profile and aptitude screens present it.
    screens.add("SLAssetPickerController", [](const nlohmann::json& fixture) { return std::make_shared<PhotoPickerLauncher>(fixture); });
    // Pictures that open the photo browser: {"photos": ["/upload/a.jpg", ...]} on the image host.
    screens.add("PvwPhotoBrowser", [](const nlohmann::json& fixture) {
        std::vector<std::string> urls;
        const auto settings = KvrSettings::current();
        for (const auto& path : fixture.value("photos", nlohmann::json::array())) {
            if (path.is_string())
                urls.push_back((settings ? settings->imageHost : std::string()) + path.get<std::string>());
        }
        return std::make_shared<PhotoWallViewController>(std::move(urls));
    });
    // The trimming screen on a video file: {"video": "/path/clip.mp4"}.
    screens.add("KvrEditVideoViewController", [](const nlohmann::json& fixture) {
        return KvrEditVideoViewController::initWithVideoPath(fixture.value("video", std::string()));
    });
    screens.add("AccountBalanceViewController", rechargeScreen);
    // The service's public notices, and all order and system notices in one list; no screen of
    // the client opens them.
    screens.add("KvrPublicNoticeViewController", [](const nlohmann::json&) {
        auto notices = std::make_shared<KvrPublicNoticeViewController>();
        notices->hidesBottomBarWhenPushed = true;
        return notices;
    });
    screens.add("KvrMessageViewController", [](const nlohmann::json&) {
        auto notices = std::make_shared<KvrMessageViewController>();
        notices->hidesBottomBarWhenPushed = true;
        return notices;
    });
    screens.add("CouponListViewController",
                [](const nlohmann::json&) { return std::make_shared<CouponListViewController>(); });
    // The Me tab's settings and help rows open them once that tab has its rows.
    screens.add("SettingsViewController", [](const nlohmann::json&) {
        auto settings = std::make_shared<SettingsViewController>();
        settings->hidesBottomBarWhenPushed = true;
        return settings;
    });
    screens.add("AssistViewController", [](const nlohmann::json&) {
        auto help = std::make_shared<AssistViewController>();
        help->hidesBottomBarWhenPushed = true;
        return help;
    });
    registerSharedControls(screens, views);
    registerProfileScreens(screens, views);
    registerFeedScreens(screens, views);
    registerWalletScreens(screens, views);
    registerChatInputHost(views);
    registerChatBubblesHost(views);
    registerChatOrderHeadersHost(views);
    registerGodScreens(screens, views);
    registerRatingScreens(screens, views);
    registerSpareComponents(screens, views);
    registerStoreScreens(screens, views);
    registerEventScreens(screens);
    registerGroupEditScreens(screens, views);
}

} // namespace kvr::shell
