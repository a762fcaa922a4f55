#pragma once
// What every store list sends and takes: one "GetShopList" page of reservable stores around the
// device's last position, and the store rows of its reply.
//
// The first page writes the position in its shortest decimal form ("31.2", "0" for 0); later pages
// with six decimals ("31.200000"), as the service has always been asked, except for the store
// search, whose pages all write the shortest form.
#include "Models/HttpRequest/StoreRequests.h"
#include "Models/VURNShopViewModel.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kvr {

/// The filter of a store list page: its kind ("often", "city", "area", "bizcircle", ...) and ids.
struct StoreListFilter {
    std::string type;
    std::string keyword;
    std::string cityId;
    std::string areaId;
    std::string circleId;
};

/// How a page writes the position: by its page (shortest on the first, six decimals after), or
/// always in the shortest form.
enum class StoreListCoordinates { ByPage, Shortest };

/// "GetShopList" for page `page` of the list `filter` names, twenty to a page, reservable stores only.
std::shared_ptr<GetShopListRequest> storeListRequest(const StoreListFilter& filter, int page,
                                                     StoreListCoordinates coordinates = StoreListCoordinates::ByPage);
/// The store rows of a page's rows, in order; elements that are not objects are skipped.
std::vector<std::shared_ptr<VURNShopViewModel>> storeViewModels(const nlohmann::json& rows);

} // namespace kvr
