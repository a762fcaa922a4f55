/*
 * Fills the two registries with factories that build store and seat reservation screens and cells
 * on demand. Where a factory needs data, its JSON fixture is laid over a complete default store or
 * reservation, mapped to a model and wrapped in a view model, so the caller names only the fields
 * that should differ. Three of the screens take no data and ignore the fixture. Nothing is built
 * at registration, and each factory call makes a new object.
 */
#include "shell/StoreScreens.h"

#include "Models/KvrModelMapper.h"
#include "Models/ReserveViewModel.h"
#include "Models/VURNShopViewModel.h"
#include "ViewControllers/AccountedRecordViewController/AccountedRecordTableViewCell.h"
#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AreaSelectionViewController/AreaSelectionViewController.h"
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"
#include "ViewControllers/OftenStoreViewController/OftenStoreViewController.h"
#include "ViewControllers/PlaceDetailedViewController/PlaceDetailedViewController.h"
#include "Views/ForthwithPlaceholderTableViewCell/ForthwithPlaceholderTableViewCell.h"

namespace kvr::shell {
namespace {

/// The stand-in service's first store, with the fixture's fields over it.
std::shared_ptr<const VURNShopViewModel> fixtureStore(const nlohmann::json& fixture)
{
    nlohmann::json store{{"id", "5"},
                         {"name", "万达网咖（南京东路店）"},
                         {"address", "上海市黄浦区南京东路300号3楼"},
                         {"tel", "021-63210000"},
                         {"lat", "31.238068"},
                         {"lng", "121.480237"},
                         {"distance", "1260"},
                         {"image", "http://127.0.0.1:8035/files/upload/store-5.jpg"}};
    // update() throws on anything but an object, so a null or other fixture leaves the defaults
    // untouched. The merge replaces whole top-level values: {"id": "6"} changes the id alone and
    // keeps the name, address and coordinates given above.
    if (fixture.is_object())
        store.update(fixture);
    return std::make_shared<const VURNShopViewModel>(KvrModelMapper::modelFromJson<VURNShop>(store));
}

/// A reservation as "GetReserveOrder" answers it: the fixture over a seat held at the first store.
std::shared_ptr<ReserveViewModel> fixtureReservation(const nlohmann::json& fixture)
{
    nlohmann::json reserve{{"id", "9001"},
                           {"storename", "万达网咖（南京东路店）"},
                           {"storeaddress", "上海市黄浦区南京东路300号3楼"},
                           {"store_tel", "021-63210000"},
                           {"lat", "31.238068"},
                           {"lng", "121.480237"},
                           {"region_name", "休闲区"},
                           {"seat_no", "12"},
                           {"status", "1"}};
    // Keys missing from the defaults are added as well: with {"status": "2", "xiaofei": "12.5"}
    // the status goes from "1" to "2", xiaofei is new, and the store and seat_no "12" stay.
    if (fixture.is_object())
        reserve.update(fixture);
    // The reservation is handed out mutable, unlike the store; as each call makes its own, a
    // change made through one screen does not show in another.
    return std::make_shared<ReserveViewModel>(KvrModelMapper::modelFromJson<Reserve>(reserve));
}

} // namespace

// The factories capture nothing, so they stay valid for as long as the registries hold them.
void registerStoreScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    // A store as "GetShopList" lists it ({"id": "6"} for one whose areas are all full).
    screens.add("OccupySeatViewController", [](const nlohmann::json& fixture) {
        auto seats = std::make_shared<OccupySeatViewController>(fixtureStore(fixture));
        // Set before the factory returns, so the screen already carries the flag when it is
        // pushed.
        seats->hidesBottomBarWhenPushed = true;
        return seats;
    });
    // A reservation record ({"status": "2", "xiaofei": "12.5", "view_time": "2小时5分"} completed).
    screens.add("PlaceDetailedViewController", [](const nlohmann::json& fixture) {
        auto detail = std::make_shared<PlaceDetailedViewController>(fixtureReservation(fixture), nullptr, nullptr);
        detail->hidesBottomBarWhenPushed = true;
        return detail;
    });
    // The pages of the seat reservation home, each on its own until the home holds them.
    screens.add("OftenStoreViewController", [](const nlohmann::json&) {
        auto often = std::make_shared<OftenStoreViewController>();
        // One localized text serves as both the tab's title and the screen's own; setTitle reads
        // it back from the tab field, so the two cannot differ.
        often->pagerTabStripTitle = localizedString("OftenStore");
        often->setTitle(often->pagerTabStripTitle);
        often->hidesBottomBarWhenPushed = true;
        return often;
    });
    screens.add("AreaSelectionViewController", [](const nlohmann::json&) {
        auto areas = std::make_shared<AreaSelectionViewController>();
        areas->pagerTabStripTitle = localizedString("AreaSelection");
        areas->setTitle(areas->pagerTabStripTitle);
        areas->hidesBottomBarWhenPushed = true;
        return areas;
    });
    screens.add("AccountedRecordViewController", [](const nlohmann::json&) {
        auto records = std::make_shared<AccountedRecordViewController>();
        records->hidesBottomBarWhenPushed = true;
        return records;
    });
    views.add("ForthwithPlaceholderTableViewCell", [](const nlohmann::json& fixture) {
        auto cell = std::make_shared<ForthwithPlaceholderTableViewCell>();
        // The view model belongs to a temporary pointer, which guarantees the reference only until
        // this call ends.
        cell->configWithReserveModel(*fixtureStore(fixture));
        return cell;
    });
    views.add("AccountedRecordTableViewCell", [](const nlohmann::json& fixture) {
        auto cell = std::make_shared<AccountedRecordTableViewCell>();
        cell->configWithReserveViewModel(*fixtureReservation(fixture));
        return cell;
    });
}

} // namespace kvr::shell
