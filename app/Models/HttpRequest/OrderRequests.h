#pragma once
// Remote methods of play orders: publishing a play request and its responses, direct orders and
// their lifecycle, the order lists, ratings and appeals, and the places an order is placed at.
// Every field is text (std::nullopt is left out of the body, empty text is sent); the result codes
// that callers tell apart stand beside their methods.
#include "Models/HttpRequest/KVRZPRRequest.h"
#include "Models/OrderModels.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

// Published orders, responses and grabbing.

/// Publishes a play request to the gods of a category. "result" is an `Order` holding the published
/// order's id. An online category without a chosen place sends the four place fields as empty text.
class CustomerRequestGodRequest final : public KVRZPRRequest {
public:
    /// A published order is still pending; "msg" holds its id.
    static constexpr char kCodeOrderPending[] = "8071";
    /// The pending published order no longer exists.
    static constexpr char kCodeOrderGone[] = "8072";
    /// Publishing is refused now; "result" is a `BannedTip`.
    static constexpr char kCodePublishingRefused[] = "8073";

    CustomerRequestGodRequest(std::optional<std::string> token, std::optional<std::string> playCategory,
        std::optional<std::string> gameName, std::optional<std::string> godGender, std::optional<std::string> godPrice,
        std::optional<std::string> playCity, std::optional<std::string> playPoiName,
        std::optional<std::string> beginTime, std::optional<std::string> hours, std::optional<std::string> playPoiLat,
        std::optional<std::string> playPoiLng, std::optional<std::string> playPoiAddress,
        std::optional<std::string> memo, std::optional<std::string> level);

    std::string methodName() const override { return "CustomerRequestGod"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> playCategory_;
    std::optional<std::string> gameName_;
    std::optional<std::string> godGender_;
    std::optional<std::string> godPrice_;
    std::optional<std::string> playCity_;
    std::optional<std::string> playPoiName_;
    std::optional<std::string> beginTime_;
    std::optional<std::string> hours_;
    std::optional<std::string> playPoiLat_;
    std::optional<std::string> playPoiLng_;
    std::optional<std::string> playPoiAddress_;
    std::optional<std::string> memo_;
    std::optional<std::string> level_;
};

/// The gods' responses to a published order: "result" is a `GodResponseInfo`.
class CustomerGetResponseListRequest final : public KVRZPRRequest {
public:
    /// The published order no longer exists.
    static constexpr char kCodeOrderGone[] = "8072";

    CustomerGetResponseListRequest(std::optional<std::string> token, std::optional<std::string> requestId);

    std::string methodName() const override { return "CustomerGetResponseList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> requestId_;
};

/// The detail of a published order: "result" is a `PublicOrder`.
class GetRequestOrderDetailRequest final : public KVRZPRRequest {
public:
    GetRequestOrderDetailRequest(std::optional<std::string> token, std::optional<std::string> requestId);

    std::string methodName() const override { return "GetRequestOrderDetail"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> requestId_;
};

/// Cancels the buyer's pending published order.
class CancelRidIroRequest final : public KVRZPRRequest {
public:
    CancelRidIroRequest(std::optional<std::string> token, std::optional<std::string> requestId);

    std::string methodName() const override { return "CancelRidIro"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> requestId_;
};

/// Confirms a god's response and pays. With pay type "3" "result" is the new play order's id;
/// with "4" or "5" it is the payment order for the pay app.
class CustomerConfirmResponseV3Request final : public KVRZPRRequest {
public:
    /// The order was not created; "msg" says why.
    static constexpr char kCodeNotCreated[] = "8020";
    /// The balance does not cover the order.
    static constexpr char kCodeBalanceTooLow[] = "8050";
    /// The order of this published order exists already.
    static constexpr char kCodeOrderExists[] = "8087";

    CustomerConfirmResponseV3Request(std::optional<std::string> token, std::optional<std::string> godPrice,
        std::optional<std::string> responseId, std::optional<std::string> couponId, std::optional<std::string> hours,
        std::optional<std::string> payType);

    std::string methodName() const override { return "CustomerConfirmResponseV3"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> godPrice_;
    std::optional<std::string> responseId_;
    std::optional<std::string> couponId_;
    std::optional<std::string> hours_;
    std::optional<std::string> payType_;
};

/// The same confirmation, sending the pay type under "paytype".
class CustomerConfirmResponseRequest final : public KVRZPRRequest {
public:
    CustomerConfirmResponseRequest(std::optional<std::string> token, std::optional<std::string> godPrice,
        std::optional<std::string> responseId, std::optional<std::string> couponId, std::optional<std::string> hours,
        std::optional<std::string> payType);

    std::string methodName() const override { return "CustomerConfirmResponseV3"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> godPrice_;
    std::optional<std::string> responseId_;
    std::optional<std::string> couponId_;
    std::optional<std::string> hours_;
    std::optional<std::string> payType_;
};

/// A page of the published orders a god may grab: "result" is a list of `CompeteOrder`.
class GodGetRequestListRequest final : public KVRZPRRequest {
public:
    GodGetRequestListRequest(std::optional<std::string> token, std::optional<std::string> godId,
        std::int64_t pageNumber, std::optional<std::string> pageSize);

    std::string methodName() const override { return "GodGetRequestList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> godId_;
    std::optional<std::string> pageNumber_;
    std::optional<std::string> pageSize_;
};

/// A god grabs a published order; "result" (as text) is the grab's new state.
class GodConfirmRequest final : public KVRZPRRequest {
public:
    GodConfirmRequest(
        std::optional<std::string> token, std::optional<std::string> godId, std::optional<std::string> playOrderId);

    std::string methodName() const override { return "GodConfrirmRequst"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> godId_;
    std::optional<std::string> playOrderId_;
};

// Play orders.

/// Places a direct order with one god. With pay type "3" "result" is the new order's id; with "4"
/// or "5" "result"."pay_result" is the payment order for the pay app.
class CreatePlayOrderV3Request final : public KVRZPRRequest {
public:
    /// The balance does not cover the order.
    static constexpr char kCodeBalanceTooLow[] = "8050";

    struct OrderTimes {
        std::string beginTime; // "yyyy-MM-dd HH:mm"
        std::string endTime;   // "yyyy-MM-dd HH:mm:ss"
    };
    /// The "begin_time" and "end_time" of an order starting at `start` ("yyyy-MM-dd HH:mm:ss") for
    /// `hours` units of an hour ("1.5" is 5400 s); none when `start` cannot be read.
    static std::optional<OrderTimes> orderTimes(std::string_view start, std::string_view hours);

    CreatePlayOrderV3Request(std::optional<std::string> token, std::optional<std::string> godId,
        std::optional<std::string> beginTime, std::optional<std::string> endTime,
        std::optional<std::string> reduceMoney, std::optional<std::string> payType, std::optional<std::string> couponId,
        std::optional<std::string> playCategory, std::optional<std::string> playPoiName,
        std::optional<std::string> playPoiLat, std::optional<std::string> playPoiLng,
        std::optional<std::string> playPoiAddress);

    std::string methodName() const override { return "CreatePlayOrderV3"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> godId_;
    std::optional<std::string> beginTime_;
    std::optional<std::string> endTime_;
    std::optional<std::string> reduceMoney_;
    std::optional<std::string> payType_;
    std::optional<std::string> couponId_;
    std::optional<std::string> playCategory_;
    std::optional<std::string> playPoiName_;
    std::optional<std::string> playPoiLat_;
    std::optional<std::string> playPoiLng_;
    std::optional<std::string> playPoiAddress_;
};

/// Places a direct order at a store's region.
class CreatePlayOrderRequest final : public KVRZPRRequest {
public:
    CreatePlayOrderRequest(std::optional<std::string> token, std::optional<std::string> godId,
        std::optional<std::string> beginTime, std::optional<std::string> endTime,
        std::optional<std::string> storeRegionId, std::optional<std::string> reduceMoney,
        std::optional<std::string> payType, std::optional<std::string> couponId,
        std::optional<std::string> playCategory, std::optional<std::string> playPoiName,
        std::optional<std::string> playPoiLat, std::optional<std::string> playPoiLng,
        std::optional<std::string> playPoiAddress);

    std::string methodName() const override { return "CreatePlayOrder"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> godId_;
    std::optional<std::string> beginTime_;
    std::optional<std::string> endTime_;
    std::optional<std::string> storeRegionId_;
    std::optional<std::string> reduceMoney_;
    std::optional<std::string> payType_;
    std::optional<std::string> couponId_;
    std::optional<std::string> playCategory_;
    std::optional<std::string> playPoiName_;
    std::optional<std::string> playPoiLat_;
    std::optional<std::string> playPoiLng_;
    std::optional<std::string> playPoiAddress_;
};

/// Places a VIP order with one god.
class CreateVipPlayOrderRequest final : public KVRZPRRequest {
public:
    CreateVipPlayOrderRequest(std::optional<std::string> token, std::optional<std::string> god_id,
        std::optional<std::string> begin_time, std::optional<std::string> pay_type,
        std::optional<std::string> play_category, std::optional<std::string> play_poi_name,
        std::optional<std::string> hours, std::optional<std::string> memo);

    std::string methodName() const override { return "CreateVipPlayOrder"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> godId_;
    std::optional<std::string> beginTime_;
    std::optional<std::string> payType_;
    std::optional<std::string> playCategory_;
    std::optional<std::string> playPoiName_;
    std::optional<std::string> hours_;
    std::optional<std::string> memo_;
};

/// The discount the user gets on a play order.
class GetPlayOrderReduceMoneyRequest final : public KVRZPRRequest {
public:
    explicit GetPlayOrderReduceMoneyRequest(std::optional<std::string> token);

    std::string methodName() const override { return "GetPlayOrderReduceMoney"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
};

/// One play order: "result" is a `PlayOrder` with "god_model" and "buyer_model".
class GetPlayOrderDetailRequest final : public KVRZPRRequest {
public:
    GetPlayOrderDetailRequest(std::optional<std::string> token, std::optional<std::string> playOrderId);

    std::string methodName() const override { return "GetPlayOrderDetail"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> playOrderId_;
};

/// The god accepts ("1") or refuses ("0") a direct order; a refusal carries the chosen reason.
class ApprovePlayOrderRequest final : public KVRZPRRequest {
public:
    /// The order ran out of time.
    static constexpr char kCodeTimedOut[] = "8083";
    /// The order was cancelled meanwhile.
    static constexpr char kCodeCancelledMeanwhile[] = "8084";
    /// The order is confirmed already.
    static constexpr char kCodeAlreadyConfirmed[] = "8085";
    /// The order was refused meanwhile.
    static constexpr char kCodeRefusedMeanwhile[] = "9003";

    ApprovePlayOrderRequest(std::optional<std::string> token, std::optional<std::string> playOrderId,
        std::optional<std::string> agree, std::optional<std::string> reason);

    std::string methodName() const override { return "ApprovePlayOrder"; }
    nlohmann::json requestBody() const override;

    /// What the reply's code says became of the order; none for a code that leaves it as it was.
    std::optional<PlayOrderApproval> approvalOfCode(std::string_view code) const;

private:
    std::optional<std::string> token_;
    std::optional<std::string> playOrderId_;
    std::optional<std::string> agree_;
    std::optional<std::string> reason_;
};

/// The buyer cancels a play order, with a reason or (the shorter form) without one.
class CancelPlayOrderRequest final : public KVRZPRRequest {
public:
    CancelPlayOrderRequest(std::optional<std::string> token, std::optional<std::string> playOrderId,
        std::optional<std::string> cancelReason);
    CancelPlayOrderRequest(std::optional<std::string> token, std::optional<std::string> playOrderId)
        : CancelPlayOrderRequest(std::move(token), std::move(playOrderId), std::nullopt)
    {
    }

    std::string methodName() const override { return "CancelPlayOrder"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> playOrderId_;
    std::optional<std::string> cancelReason_;
};

/// The buyer completes a play order.
class BuyerConfirmPlayOrderRequest final : public KVRZPRRequest {
public:
    /// The order is completed already.
    static constexpr char kCodeAlreadyCompleted[] = "9002";

    BuyerConfirmPlayOrderRequest(std::optional<std::string> token, std::optional<std::string> playOrderId);

    std::string methodName() const override { return "BuyerConfirmPlayOrder"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> playOrderId_;
};

/// Removes one order from the user's list; the id travels as a list of one.
class UserDeletePlayOrderRequest final : public KVRZPRRequest {
public:
    UserDeletePlayOrderRequest(std::optional<std::string> token, std::optional<std::string> orderId);

    std::string methodName() const override { return "UserDeletePlayOrder"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> orderId_;
};

// Order lists.

/// A page of the buyer's orders: "result"."order_list" is a list of `PlayOrder`.
class GetBuyerOrderListRequest final : public KVRZPRRequest {
public:
    GetBuyerOrderListRequest(std::optional<std::string> token, std::optional<std::string> orderStatus,
        std::optional<std::string> pageNo, std::optional<std::string> pageSize);

    std::string methodName() const override { return "GetBuyerOrderList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> orderStatus_;
    std::optional<std::string> pageNo_;
    std::optional<std::string> pageSize_;
};

/// A page of the god's orders: "result" is a list of `PlayOrder`.
class GetSellerOrderListRequest final : public KVRZPRRequest {
public:
    GetSellerOrderListRequest(std::optional<std::string> token, std::optional<std::string> pageNo,
        std::optional<std::string> pageSize, std::optional<std::string> orderStatus);

    std::string methodName() const override { return "GetSellerOrderList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> pageNo_;
    std::optional<std::string> pageSize_;
    std::optional<std::string> orderStatus_;
};

/// The buyer's orders of the last two weeks.
class GetBuyerOrderListTwoWeek305Request final : public KVRZPRRequest {
public:
    explicit GetBuyerOrderListTwoWeek305Request(std::optional<std::string> token);

    std::string methodName() const override { return "GetBuyerOrderList305"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
};

/// The god's orders of the last two weeks.
class GetSellerOrderListTwoWeek305Request final : public KVRZPRRequest {
public:
    explicit GetSellerOrderListTwoWeek305Request(std::optional<std::string> token);

    std::string methodName() const override { return "GetSellerOrderList305"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
};

/// A page of the buyer's older orders.
class GetBuyerOrderListHistory305Request final : public KVRZPRRequest {
public:
    GetBuyerOrderListHistory305Request(std::optional<std::string> token, std::optional<std::string> orderStatus,
        std::optional<std::string> pageNo, std::optional<std::string> pageSize);

    std::string methodName() const override { return "GetBuyerOrderListClick"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> orderStatus_;
    std::optional<std::string> pageNo_;
    std::optional<std::string> pageSize_;
};

/// A page of the god's older orders.
class GetSellerOrderListHistory305Request final : public KVRZPRRequest {
public:
    GetSellerOrderListHistory305Request(std::optional<std::string> token, std::optional<std::string> orderStatus,
        std::optional<std::string> pageNo, std::optional<std::string> pageSize);

    std::string methodName() const override { return "GetSellerOrderListClick"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> orderStatus_;
    std::optional<std::string> pageNo_;
    std::optional<std::string> pageSize_;
};

// Ratings and appeals.

/// The buyer rates the god of an order (anonymously: "is_hidden" "1").
class CreatePlayOrderRateRequest final : public KVRZPRRequest {
public:
    CreatePlayOrderRateRequest(std::optional<std::string> token, std::optional<std::string> context,
        std::optional<std::string> rate_score, std::optional<std::string> playOrderId,
        std::optional<std::string> isHidden, std::optional<std::vector<std::string>> rate_tag);

    std::string methodName() const override { return "CreatePlayOrderRate"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> context_;
    std::optional<std::string> rateScore_;
    std::optional<std::string> playOrderId_;
    std::optional<std::string> isHidden_;
    std::optional<std::vector<std::string>> rateTag_;
};

/// The god rates the buyer of an order.
class GodRateBuyerRequest final : public KVRZPRRequest {
public:
    GodRateBuyerRequest(std::optional<std::string> token, std::optional<std::string> context,
        std::optional<std::string> rateScore, std::optional<std::string> playOrderId,
        std::optional<std::string> isHidden, std::optional<std::vector<std::string>> rate_tag);

    std::string methodName() const override { return "GodRateBuyer"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> context_;
    std::optional<std::string> rateScore_;
    std::optional<std::string> playOrderId_;
    std::optional<std::string> isHidden_;
    std::optional<std::vector<std::string>> rateTag_;
};

/// A page of the ratings a buyer received: a list of `BuyerRate`.
class GetBuyerRateListRequest final : public KVRZPRRequest {
public:
    GetBuyerRateListRequest(std::optional<std::string> token, std::optional<std::string> orderUserId,
        std::optional<std::string> pageNumber, std::optional<std::string> pageSize);

    std::string methodName() const override { return "GetBuyerRateList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> orderUserId_;
    std::optional<std::string> pageNumber_;
    std::optional<std::string> pageSize_;
};

/// The buyer appeals an order ("content": reason and text).
class BuyerPlayOrderShenSuRequest final : public KVRZPRRequest {
public:
    BuyerPlayOrderShenSuRequest(
        std::optional<std::string> token, std::optional<std::string> playOrderId, std::optional<std::string> content);

    std::string methodName() const override { return "BuyerPlayOrderShenSu"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> playOrderId_;
    std::optional<std::string> content_;
};

// Places used when an order is placed.

/// The user's favourite places in a city: a list of `KVRMapPOIViewModel`.
class GetUserFavoritePoiRequest final : public KVRZPRRequest {
public:
    GetUserFavoritePoiRequest(std::optional<std::string> token, std::optional<std::string> cityName);

    std::string methodName() const override { return "GetUserFavoritePoi"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> cityName_;
};

/// Adds a favourite place; "result" is its id.
class AddUserFavouritePOIRequest final : public KVRZPRRequest {
public:
    AddUserFavouritePOIRequest(std::optional<std::string> userToken, std::optional<std::string> cat_id,
        std::optional<std::string> city_name, std::optional<std::string> poi_name, std::optional<std::string> poi_lat,
        std::optional<std::string> poi_lng, std::optional<std::string> poi_address);

    std::string methodName() const override { return "AddUserFavouritePOI"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> userToken_;
    std::optional<std::string> catId_;
    std::optional<std::string> cityName_;
    std::optional<std::string> poiName_;
    std::optional<std::string> poiLat_;
    std::optional<std::string> poiLng_;
    std::optional<std::string> poiAddress_;
};

/// Removes a favourite place.
class DeleteUserFavouritePOIRequest final : public KVRZPRRequest {
public:
    DeleteUserFavouritePOIRequest(std::optional<std::string> userToken, std::optional<std::string> poi_id);

    std::string methodName() const override { return "DeleteUserFavouritePOI"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> userToken_;
    std::optional<std::string> poiId_;
};

/// Replaces the favourite places of a category (a JSON list).
class UserSetFavoritePoiRequest final : public KVRZPRRequest {
public:
    UserSetFavoritePoiRequest(std::optional<std::string> token, std::optional<std::string> catID,
        nlohmann::json poiList, std::optional<std::string> cityName);

    std::string methodName() const override { return "UserSetFavoritePoi"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> catID_;
    nlohmann::json poiList_;
    std::optional<std::string> cityName_;
};

/// Stores near the map's centre: "result"."recommand_store_list" is a list of `VURNShop`.
class GetCityCatStoreListRequest final : public KVRZPRRequest {
public:
    GetCityCatStoreListRequest(std::optional<std::string> token, std::optional<std::string> cityId,
        std::optional<std::string> catId, std::optional<std::string> lat, std::optional<std::string> lng,
        std::optional<std::string> searchWord);

    std::string methodName() const override { return "GetCityCatStoreList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> cityId_;
    std::optional<std::string> catId_;
    std::optional<std::string> lat_;
    std::optional<std::string> lng_;
    std::optional<std::string> searchWord_;
};

} // namespace kvr
