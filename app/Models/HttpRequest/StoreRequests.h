#pragma once
// Remote methods of the café chain's stores: store lists, business circles and cities, seat areas,
// seat reservations, and the lists of a store's manager.
#include "Models/HttpRequest/KVRZPRRequest.h"

#include <optional>
#include <string>

namespace kvr {

/// A method whose body is the session token and one reservation's id ("reserveid").
class ReserveIdRequest : public KVRZPRRequest {
public:
    ReserveIdRequest(std::optional<std::string> token, std::optional<std::string> reserveId)
        : token_(std::move(token)), reserveId_(std::move(reserveId)) {}

    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> reserveId_;
};

/// A page of one of a managed store's lists: token, "store_id", "pageno", "pagesize".
class StorePageRequest : public KVRZPRRequest {
public:
    StorePageRequest(std::optional<std::string> token, std::optional<std::string> storeId,
                     std::optional<std::string> pageNo, std::optional<std::string> pageSize)
        : token_(std::move(token)), storeId_(std::move(storeId)), pageNo_(std::move(pageNo)),
          pageSize_(std::move(pageSize)) {}

    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> storeId_;
    std::optional<std::string> pageNo_;
    std::optional<std::string> pageSize_;
};

/// A method whose body is the session token and a "lastupdatetime".
class LastUpdateTimeRequest : public KVRZPRRequest {
public:
    LastUpdateTimeRequest(std::optional<std::string> token, std::optional<std::string> lastUpdateTime)
        : token_(std::move(token)), lastUpdateTime_(std::move(lastUpdateTime)) {}

    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> lastUpdateTime_;
};

/// "GetShopList": a page of stores of one kind ("type": "often", "near", "search", "city", "area",
/// "bizcircle"). Every key is sent; the ones a kind does not use are empty texts.
class GetShopListRequest final : public KVRZPRRequest {
public:
    GetShopListRequest(std::optional<std::string> token, std::optional<std::string> type,
                       std::optional<std::string> pageIndex, std::optional<std::string> pageSize,
                       std::optional<std::string> keyWord, std::optional<std::string> cityId,
                       std::optional<std::string> areaId, std::optional<std::string> circleId,
                       std::optional<std::string> latitude, std::optional<std::string> longitude,
                       std::optional<std::string> can_reserve)
        : token_(std::move(token)), type_(std::move(type)), pageIndex_(std::move(pageIndex)),
          pageSize_(std::move(pageSize)), keyWord_(std::move(keyWord)), cityId_(std::move(cityId)),
          areaId_(std::move(areaId)), circleId_(std::move(circleId)), latitude_(std::move(latitude)),
          longitude_(std::move(longitude)), canReserve_(std::move(can_reserve)) {}

    std::string methodName() const override { return "GetShopList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> type_;
    std::optional<std::string> pageIndex_;
    std::optional<std::string> pageSize_;
    std::optional<std::string> keyWord_;
    std::optional<std::string> cityId_;
    std::optional<std::string> areaId_;
    std::optional<std::string> circleId_;
    std::optional<std::string> latitude_;
    std::optional<std::string> longitude_;
    std::optional<std::string> canReserve_;
};

/// "GetCircleList": the business circles; callers send the current local time "yyyy-MM-dd HH:mm".
class GetCircleListRequest final : public LastUpdateTimeRequest {
public:
    using LastUpdateTimeRequest::LastUpdateTimeRequest;

    std::string methodName() const override { return "GetCircleList"; }
};

/// "GetCityList": the store cities; callers ask for the whole list with kWholeListTime.
class GetVURNCityListRequest final : public LastUpdateTimeRequest {
public:
    static constexpr char kWholeListTime[] = "1970-01-01 00:00:00";

    using LastUpdateTimeRequest::LastUpdateTimeRequest;

    std::string methodName() const override { return "GetCityList"; }
};

/// "GetShopSeat": the seat areas of a store.
class GetShopSeatRequest final : public KVRZPRRequest {
public:
    GetShopSeatRequest(std::optional<std::string> token, std::optional<std::string> shopId)
        : token_(std::move(token)), shopId_(std::move(shopId)) {}

    std::string methodName() const override { return "GetShopSeat"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> shopId_;
};

/// "ReserveSeat": reserves a seat in a store's seat area.
class ReserveSeatRequest final : public KVRZPRRequest {
public:
    ReserveSeatRequest(std::optional<std::string> token, std::optional<std::string> storeId,
                       std::optional<std::string> regionId)
        : token_(std::move(token)), storeId_(std::move(storeId)), regionId_(std::move(regionId)) {}

    std::string methodName() const override { return "ReserveSeat"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> storeId_;
    std::optional<std::string> regionId_;
};

/// "GetReserveOrder": one reservation, under "result"."reserve".
class GetReserveOrderRequest final : public ReserveIdRequest {
public:
    using ReserveIdRequest::ReserveIdRequest;

    std::string methodName() const override { return "GetReserveOrder"; }
};

/// "GetReserveList": a page of the user's reservations, under "result"."reserve_list".
class GetReserveListRequest final : public KVRZPRRequest {
public:
    GetReserveListRequest(std::optional<std::string> token, std::optional<std::string> pageNo,
                          std::optional<std::string> pageSize)
        : token_(std::move(token)), pageNo_(std::move(pageNo)), pageSize_(std::move(pageSize)) {}

    std::string methodName() const override { return "GetReserveList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> pageNo_;
    std::optional<std::string> pageSize_;
};

/// "ReserveCancel": cancels a reservation.
class ReserveCancelRequest final : public ReserveIdRequest {
public:
    using ReserveIdRequest::ReserveIdRequest;

    std::string methodName() const override { return "ReserveCancel"; }
};

/// "GetStoreReserveOrderList": a page of the seat reservations of a store the user manages.
class GetStoreReserveOrderListRequest final : public StorePageRequest {
public:
    using StorePageRequest::StorePageRequest;

    std::string methodName() const override { return "GetStoreReserveOrderList"; }
};

/// "GetStorePlayOrderList": a page of the play orders made in a store the user manages.
class GetStorePlayOrderListRequest final : public StorePageRequest {
public:
    using StorePageRequest::StorePageRequest;

    std::string methodName() const override { return "GetStorePlayOrderList"; }
};

} // namespace kvr
