/*
 * Builds the request for one page of a store list and turns the rows of a reply into view models.
 * The filter and page come from the caller, while the session token and the position are read from
 * the shared objects at each call. Pages of one list can therefore carry different positions if
 * the device moves in between.
 */
#include "Models/StoreListPage.h"

#include "AppDelegate.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr char kStoreListPageSize[] = "20";
constexpr char kStoreListReservableOnly[] = "1";

std::string storeListCoordinateText(double degrees, bool shortest)
{
    // For 31.2 the shortest form is "31.2", while "{:f}" always writes six decimals, "31.200000".
    return shortest ? ns::TextValue::decimalText(degrees) : fmt::format("{:f}", degrees);
}

} // namespace

std::shared_ptr<GetShopListRequest> storeListRequest(const StoreListFilter& filter, int page, StoreListCoordinates coordinates)
{
    const auto& position = AppDelegate::shared().locationCoordinate2D();
    // Pages count from 0, so page 0 is the first and takes the short form whatever `coordinates`
    // says.
    const bool shortest = page == 0 || coordinates == StoreListCoordinates::Shortest;
    return std::make_shared<GetShopListRequest>(MySelfSingleton::sharedInstance().token(), filter.type, std::to_string(page),
                                                kStoreListPageSize, filter.keyword, filter.cityId, filter.areaId, filter.circleId,
                                                storeListCoordinateText(position.latitude, shortest),
                                                storeListCoordinateText(position.longitude, shortest), kStoreListReservableOnly);
}

std::vector<std::shared_ptr<VURNShopViewModel>> storeViewModels(const nlohmann::json& rows)
{
    std::vector<std::shared_ptr<VURNShopViewModel>> stores;
    for (const auto& shop : KvrModelMapper::modelsFromJson<VURNShop>(rows))
        stores.push_back(std::make_shared<VURNShopViewModel>(shop));
    return stores;
}

} // namespace kvr
