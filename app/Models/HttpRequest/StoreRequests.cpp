/*
 * Assembles the JSON bodies on demand from the optional texts the request objects hold, leaving
 * out absent ones. The base classes supply one body for several remote methods, whose subclasses
 * add only methodName(), so changing a key in a base changes it for all of them.
 */
#include "Models/HttpRequest/StoreRequests.h"

#include "Models/HttpRequest/RequestBody.h"

namespace kvr {

nlohmann::json ReserveIdRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("reserveid", reserveId_);
}

nlohmann::json StorePageRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("store_id", storeId_).add("pageno", pageNo_).add("pagesize", pageSize_);
}

nlohmann::json LastUpdateTimeRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("lastupdatetime", lastUpdateTime_);
}

// An unused key stays in the body only if its field holds empty text: "" gives "cityid": "", while
// std::nullopt removes "cityid".
nlohmann::json GetShopListRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("type", type_)
        .add("pageno", pageIndex_)
        .add("pagesize", pageSize_)
        .add("keyword", keyWord_)
        .add("cityid", cityId_)
        .add("areaid", areaId_)
        .add("circleid", circleId_)
        .add("lat", latitude_)
        .add("lng", longitude_)
        .add("can_reserve", canReserve_);
}

nlohmann::json GetShopSeatRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("shopid", shopId_);
}

nlohmann::json ReserveSeatRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("store_id", storeId_).add("region_id", regionId_);
}

nlohmann::json GetReserveListRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("pageno", pageNo_).add("pagesize", pageSize_);
}

} // namespace kvr
