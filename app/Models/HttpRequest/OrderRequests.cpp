/*
 * Builds the JSON bodies of the order, rating and favourite-place methods. A constructor moves its
 * arguments into members, and requestBody() later writes them under the server's key names, when
 * KVRZPRRequest::requestArgument() asks for the body to put in the posted form. Building a body
 * leaves the members unchanged, so it can be repeated. A few members do more than carry values:
 * orderTimes() computes a pair of time texts, and approvalOfCode() reads a reply's code in the
 * light of the answer that was sent. Nearly all parameters share one type, so the compiler accepts
 * swapped arguments and callers must follow each constructor's own order.
 */
#include "Models/HttpRequest/OrderRequests.h"

#include "Models/HttpRequest/RequestBody.h"

#include "foundation/DateFormatter.h"
#include "foundation/TextValue.h"

#include <cmath>

namespace kvr {

// All fourteen parameters are optional texts, numbers and coordinates included. Neighbours such as
// playPoiLat and playPoiLng can be exchanged without a compile error, so check a call against this
// list position by position.
CustomerRequestGodRequest::CustomerRequestGodRequest(std::optional<std::string> token,
    std::optional<std::string> playCategory, std::optional<std::string> gameName, std::optional<std::string> godGender,
    std::optional<std::string> godPrice, std::optional<std::string> playCity, std::optional<std::string> playPoiName,
    std::optional<std::string> beginTime, std::optional<std::string> hours, std::optional<std::string> playPoiLat,
    std::optional<std::string> playPoiLng, std::optional<std::string> playPoiAddress, std::optional<std::string> memo,
    std::optional<std::string> level)
    : token_(std::move(token)),
      playCategory_(std::move(playCategory)),
      gameName_(std::move(gameName)),
      godGender_(std::move(godGender)),
      godPrice_(std::move(godPrice)),
      playCity_(std::move(playCity)),
      playPoiName_(std::move(playPoiName)),
      beginTime_(std::move(beginTime)),
      hours_(std::move(hours)),
      playPoiLat_(std::move(playPoiLat)),
      playPoiLng_(std::move(playPoiLng)),
      playPoiAddress_(std::move(playPoiAddress)),
      memo_(std::move(memo)),
      level_(std::move(level))
{
}

nlohmann::json CustomerRequestGodRequest::requestBody() const
{
    // nlohmann::json keeps an object's keys sorted, so the order of these add() calls does not
    // shape the body that is returned; the key spelling does. The length of the play goes out as
    // "hours" beside "begin_time", with no end time, unlike in CreatePlayOrderV3Request.
    return RequestBody()
        .add("token", token_)
        .add("play_category", playCategory_)
        .add("game_name", gameName_)
        .add("god_gender", godGender_)
        .add("god_price", godPrice_)
        .add("play_city", playCity_)
        .add("play_poi_name", playPoiName_)
        .add("begin_time", beginTime_)
        .add("hours", hours_)
        .add("play_poi_lat", playPoiLat_)
        .add("play_poi_lng", playPoiLng_)
        .add("play_poi_address", playPoiAddress_)
        .add("memo", memo_)
        .add("level", level_);
}

CustomerGetResponseListRequest::CustomerGetResponseListRequest(
    std::optional<std::string> token, std::optional<std::string> requestId)
    : token_(std::move(token)), requestId_(std::move(requestId))
{
}

nlohmann::json CustomerGetResponseListRequest::requestBody() const
{
    // The same two fields make up the bodies of GetRequestOrderDetailRequest and
    // CancelRidIroRequest. What tells the three calls apart is methodName(), which
    // requestArgument() passes along with the body.
    return RequestBody().add("token", token_).add("request_id", requestId_);
}

GetRequestOrderDetailRequest::GetRequestOrderDetailRequest(
    std::optional<std::string> token, std::optional<std::string> requestId)
    : token_(std::move(token)), requestId_(std::move(requestId))
{
}

nlohmann::json GetRequestOrderDetailRequest::requestBody() const
{
    // The request is named by "request_id"; orders are named by "play_order_id" in
    // GetPlayOrderDetailRequest, so the two ids are not interchangeable.
    return RequestBody().add("token", token_).add("request_id", requestId_);
}

CancelRidIroRequest::CancelRidIroRequest(std::optional<std::string> token, std::optional<std::string> requestId)
    : token_(std::move(token)), requestId_(std::move(requestId))
{
}

nlohmann::json CancelRidIroRequest::requestBody() const
{
    // This body carries no reason for the cancellation, unlike CancelPlayOrderRequest, which sends
    // "cancel_reason".
    return RequestBody().add("token", token_).add("request_id", requestId_);
}

// The parameter order is the same as in CustomerConfirmResponseRequest, so a call can move between
// the two classes without rearranging its arguments.
CustomerConfirmResponseV3Request::CustomerConfirmResponseV3Request(std::optional<std::string> token,
    std::optional<std::string> godPrice, std::optional<std::string> responseId, std::optional<std::string> couponId,
    std::optional<std::string> hours, std::optional<std::string> payType)
    : token_(std::move(token)),
      godPrice_(std::move(godPrice)),
      responseId_(std::move(responseId)),
      couponId_(std::move(couponId)),
      hours_(std::move(hours)),
      payType_(std::move(payType))
{
}

nlohmann::json CustomerConfirmResponseV3Request::requestBody() const
{
    // The chosen response is named by "response_id" alone; no "request_id" goes with it. Price,
    // hours, coupon and payment type are sent beside it as the caller gave them.
    return RequestBody()
        .add("token", token_)
        .add("god_price", godPrice_)
        .add("response_id", responseId_)
        .add("coupon_id", couponId_)
        .add("hours", hours_)
        .add("pay_type", payType_);
}

CustomerConfirmResponseRequest::CustomerConfirmResponseRequest(std::optional<std::string> token,
    std::optional<std::string> godPrice, std::optional<std::string> responseId, std::optional<std::string> couponId,
    std::optional<std::string> hours, std::optional<std::string> payType)
    : token_(std::move(token)),
      godPrice_(std::move(godPrice)),
      responseId_(std::move(responseId)),
      couponId_(std::move(couponId)),
      hours_(std::move(hours)),
      payType_(std::move(payType))
{
}

nlohmann::json CustomerConfirmResponseRequest::requestBody() const
{
    // This differs from the V3 body in one key: the payment type is "paytype" here and "pay_type"
    // there. Sharing one builder between the two classes would change what one of them sends.
    return RequestBody()
        .add("token", token_)
        .add("god_price", godPrice_)
        .add("response_id", responseId_)
        .add("coupon_id", couponId_)
        .add("hours", hours_)
        .add("paytype", payType_);
}

// The page number comes in as an integer and is stored as text, so 2 is sent as "2", in the same
// form as the other lists' page numbers. It therefore cannot be absent, while the page size still
// can. The number's range is not checked: -1 would go out as "-1".
GodGetRequestListRequest::GodGetRequestListRequest(std::optional<std::string> token, std::optional<std::string> godId,
    std::int64_t pageNumber, std::optional<std::string> pageSize)
    : token_(std::move(token)),
      godId_(std::move(godId)),
      pageNumber_(std::to_string(pageNumber)),
      pageSize_(std::move(pageSize))
{
}

nlohmann::json GodGetRequestListRequest::requestBody() const
{
    // The list is asked for with a "god_id" in addition to the session token, and it has no status
    // filter, unlike the buyer and seller order lists below.
    return RequestBody()
        .add("token", token_)
        .add("god_id", godId_)
        .add("pageno", pageNumber_)
        .add("pagesize", pageSize_);
}

GodConfirmRequest::GodConfirmRequest(
    std::optional<std::string> token, std::optional<std::string> godId, std::optional<std::string> playOrderId)
    : token_(std::move(token)), godId_(std::move(godId)), playOrderId_(std::move(playOrderId))
{
}

nlohmann::json GodConfirmRequest::requestBody() const
{
    // Both the "god_id" and the order's id go out here, while ApprovePlayOrderRequest names the
    // order without a "god_id".
    return RequestBody().add("token", token_).add("god_id", godId_).add("play_order_id", playOrderId_);
}

// beginTime and endTime are stored exactly as given; nothing here calls orderTimes(). A caller
// that starts from a start time and a number of hours has to run that first and pass both
// resulting texts.
CreatePlayOrderV3Request::CreatePlayOrderV3Request(std::optional<std::string> token, std::optional<std::string> godId,
    std::optional<std::string> beginTime, std::optional<std::string> endTime, std::optional<std::string> reduceMoney,
    std::optional<std::string> payType, std::optional<std::string> couponId, std::optional<std::string> playCategory,
    std::optional<std::string> playPoiName, std::optional<std::string> playPoiLat,
    std::optional<std::string> playPoiLng, std::optional<std::string> playPoiAddress)
    : token_(std::move(token)),
      godId_(std::move(godId)),
      beginTime_(std::move(beginTime)),
      endTime_(std::move(endTime)),
      reduceMoney_(std::move(reduceMoney)),
      payType_(std::move(payType)),
      couponId_(std::move(couponId)),
      playCategory_(std::move(playCategory)),
      playPoiName_(std::move(playPoiName)),
      playPoiLat_(std::move(playPoiLat)),
      playPoiLng_(std::move(playPoiLng)),
      playPoiAddress_(std::move(playPoiAddress))
{
}

nlohmann::json CreatePlayOrderV3Request::requestBody() const
{
    // The end of the play is sent as a time of its own, not as a number of hours. The place goes
    // out in full: name, both coordinates and address.
    return RequestBody()
        .add("token", token_)
        .add("god_id", godId_)
        .add("begin_time", beginTime_)
        .add("end_time", endTime_)
        .add("reduce_money", reduceMoney_)
        .add("pay_type", payType_)
        .add("coupon_id", couponId_)
        .add("play_category", playCategory_)
        .add("play_poi_name", playPoiName_)
        .add("play_poi_lat", playPoiLat_)
        .add("play_poi_lng", playPoiLng_)
        .add("play_poi_address", playPoiAddress_);
}

// Turns a start and a number of hours into the begin and end texts of an order. With a start at
// 20:00:00 and hours that read as 2.5, 9000 seconds are added, giving a begin that ends in "20:00"
// and an end that ends in "22:30:00", both with their date in front. Returns nullopt when no pair
// can be computed, so the caller must check before using the texts.
std::optional<CreatePlayOrderV3Request::OrderTimes> CreatePlayOrderV3Request::orderTimes(
    std::string_view start, std::string_view hours)
{
    // In these patterns "MM" is the month and "mm" the minutes, and "HH" counts hours from 0 to
    // 23; changing the case of a letter changes its meaning.
    const ns::DateFormatter withSeconds("yyyy-MM-dd HH:mm:ss");
    const auto begin = withSeconds.dateFromString(start);
    // The product is a double, so fractions of an hour survive: 0.5 gives 1800 seconds. A huge
    // number of hours can overflow to infinity, which the next check catches.
    const double seconds = ns::TextValue::doubleValue(hours) * 3600;
    // The start is tested before it is dereferenced below, and infinity or NaN must not enter the
    // date arithmetic. A finite zero passes, and the end then equals the start.
    if (!begin || !std::isfinite(seconds)) // a start that cannot be read, or hours beyond any range
        return std::nullopt;
    const auto end = begin->dateByAddingTimeInterval(seconds);
    // The two texts differ in form: the begin has no seconds, the end has them. The end is
    // computed from the full start, so a start at 20:00:30 plus one hour gives "20:00" and
    // "21:00:30".
    return OrderTimes{ns::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(*begin), withSeconds.stringFromDate(end)};
}

// storeRegionId sits in fifth place, so reduceMoney and everything after it stand one position
// later than in CreatePlayOrderV3Request. Adapt a call copied from that class accordingly.
CreatePlayOrderRequest::CreatePlayOrderRequest(std::optional<std::string> token, std::optional<std::string> godId,
    std::optional<std::string> beginTime, std::optional<std::string> endTime, std::optional<std::string> storeRegionId,
    std::optional<std::string> reduceMoney, std::optional<std::string> payType, std::optional<std::string> couponId,
    std::optional<std::string> playCategory, std::optional<std::string> playPoiName,
    std::optional<std::string> playPoiLat, std::optional<std::string> playPoiLng,
    std::optional<std::string> playPoiAddress)
    : token_(std::move(token)),
      godId_(std::move(godId)),
      beginTime_(std::move(beginTime)),
      endTime_(std::move(endTime)),
      storeRegionId_(std::move(storeRegionId)),
      reduceMoney_(std::move(reduceMoney)),
      payType_(std::move(payType)),
      couponId_(std::move(couponId)),
      playCategory_(std::move(playCategory)),
      playPoiName_(std::move(playPoiName)),
      playPoiLat_(std::move(playPoiLat)),
      playPoiLng_(std::move(playPoiLng)),
      playPoiAddress_(std::move(playPoiAddress))
{
}

nlohmann::json CreatePlayOrderRequest::requestBody() const
{
    // The body has the V3 fields plus "store_region_id". A key that both methods should carry has
    // to be added in both places, as the two classes build their bodies separately.
    return RequestBody()
        .add("token", token_)
        .add("god_id", godId_)
        .add("begin_time", beginTime_)
        .add("end_time", endTime_)
        .add("store_region_id", storeRegionId_)
        .add("reduce_money", reduceMoney_)
        .add("pay_type", payType_)
        .add("coupon_id", couponId_)
        .add("play_category", playCategory_)
        .add("play_poi_name", playPoiName_)
        .add("play_poi_lat", playPoiLat_)
        .add("play_poi_lng", playPoiLng_)
        .add("play_poi_address", playPoiAddress_);
}

// Hours and memo come last here, after the place name, whereas CustomerRequestGodRequest takes the
// hours right after the begin time.
CreateVipPlayOrderRequest::CreateVipPlayOrderRequest(std::optional<std::string> token,
    std::optional<std::string> god_id, std::optional<std::string> begin_time, std::optional<std::string> pay_type,
    std::optional<std::string> play_category, std::optional<std::string> play_poi_name,
    std::optional<std::string> hours, std::optional<std::string> memo)
    : token_(std::move(token)),
      godId_(std::move(god_id)),
      beginTime_(std::move(begin_time)),
      payType_(std::move(pay_type)),
      playCategory_(std::move(play_category)),
      playPoiName_(std::move(play_poi_name)),
      hours_(std::move(hours)),
      memo_(std::move(memo))
{
}

nlohmann::json CreateVipPlayOrderRequest::requestBody() const
{
    // Unlike the two order bodies above, this one sends "hours" instead of "end_time", names the
    // place without coordinates or address, and has neither a coupon nor a "reduce_money" field.
    return RequestBody()
        .add("token", token_)
        .add("god_id", godId_)
        .add("begin_time", beginTime_)
        .add("pay_type", payType_)
        .add("play_category", playCategory_)
        .add("play_poi_name", playPoiName_)
        .add("hours", hours_)
        .add("memo", memo_);
}

GetPlayOrderReduceMoneyRequest::GetPlayOrderReduceMoneyRequest(std::optional<std::string> token)
    : token_(std::move(token))
{
}

nlohmann::json GetPlayOrderReduceMoneyRequest::requestBody() const
{
    // The session token is the whole body: the call names no order, price or coupon.
    return RequestBody().add("token", token_);
}

GetPlayOrderDetailRequest::GetPlayOrderDetailRequest(
    std::optional<std::string> token, std::optional<std::string> playOrderId)
    : token_(std::move(token)), playOrderId_(std::move(playOrderId))
{
}

nlohmann::json GetPlayOrderDetailRequest::requestBody() const
{
    // BuyerConfirmPlayOrderRequest builds the same body, so the method name alone decides whether
    // an order is read or confirmed.
    return RequestBody().add("token", token_).add("play_order_id", playOrderId_);
}

// agree is needed beyond the body: approvalOfCode() consults it when the reply arrives, so the
// request object has to be kept until then.
ApprovePlayOrderRequest::ApprovePlayOrderRequest(std::optional<std::string> token,
    std::optional<std::string> playOrderId, std::optional<std::string> agree, std::optional<std::string> reason)
    : token_(std::move(token)),
      playOrderId_(std::move(playOrderId)),
      agree_(std::move(agree)),
      reason_(std::move(reason))
{
}

nlohmann::json ApprovePlayOrderRequest::requestBody() const
{
    // The reason travels as "cancel_reason", the same key that CancelPlayOrderRequest uses, though
    // the member is named reason_. It is added whatever agree_ holds, so leaving it out on
    // acceptance is up to the caller.
    return RequestBody()
        .add("token", token_)
        .add("play_order_id", playOrderId_)
        .add("agree", agree_)
        .add("cancel_reason", reason_);
}

// Maps the reply's code to the state the order ended in, which need not be the answer that was
// sent: a user may agree and still get `refused` back through kCodeRefusedMeanwhile. The code must
// be text, as KvrResult::code gives it.
std::optional<PlayOrderApproval> ApprovePlayOrderRequest::approvalOfCode(std::string_view code) const
{
    // Success just says that the answer was taken, so the outcome comes from the answer itself.
    // "1" means accepted; anything else, an absent agree_ included, counts as refused, because an
    // empty optional never equals "1".
    if (code == "8000")
        return agree_ == "1" ? PlayOrderApproval::accepted : PlayOrderApproval::refused;
    // From here on the code alone decides and agree_ plays no part: a refusal sent for an order
    // that is already confirmed reads as accepted.
    if (code == kCodeAlreadyConfirmed)
        return PlayOrderApproval::accepted;
    if (code == kCodeRefusedMeanwhile)
        return PlayOrderApproval::refused;
    if (code == kCodeCancelledMeanwhile)
        return PlayOrderApproval::cancelledMeanwhile;
    if (code == kCodeTimedOut)
        return PlayOrderApproval::timedOut;
    // Any other code, an empty one included, says nothing about the order's state. Callers must
    // treat this as an unknown outcome and not as a refusal.
    return std::nullopt;
}

CancelPlayOrderRequest::CancelPlayOrderRequest(
    std::optional<std::string> token, std::optional<std::string> playOrderId, std::optional<std::string> cancelReason)
    : token_(std::move(token)), playOrderId_(std::move(playOrderId)), cancelReason_(std::move(cancelReason))
{
}

nlohmann::json CancelPlayOrderRequest::requestBody() const
{
    // The order's id and the reason use the same keys as in ApprovePlayOrderRequest; the absence
    // of "agree" is what separates the two bodies.
    return RequestBody().add("token", token_).add("play_order_id", playOrderId_).add("cancel_reason", cancelReason_);
}

BuyerConfirmPlayOrderRequest::BuyerConfirmPlayOrderRequest(
    std::optional<std::string> token, std::optional<std::string> playOrderId)
    : token_(std::move(token)), playOrderId_(std::move(playOrderId))
{
}

nlohmann::json BuyerConfirmPlayOrderRequest::requestBody() const
{
    // Nothing but the order's id goes with the token, so price and payment type cannot be changed
    // through this call.
    return RequestBody().add("token", token_).add("play_order_id", playOrderId_);
}

UserDeletePlayOrderRequest::UserDeletePlayOrderRequest(
    std::optional<std::string> token, std::optional<std::string> orderId)
    : token_(std::move(token)), orderId_(std::move(orderId))
{
}

nlohmann::json UserDeletePlayOrderRequest::requestBody() const
{
    // The server's key takes a list, while this class holds one id, so "42" becomes ["42"].
    // Without an id the builder gets an absent list, not an empty one or one holding an empty
    // text. Both branches must yield an optional list for the conditional to compile, hence the
    // explicit std::optional, and the id is dereferenced only when present.
    return RequestBody()
        .add("token", token_)
        .add("play_order_id_list", orderId_ ? std::optional(std::vector{*orderId_}) : std::nullopt);
}

// The status comes before the paging here, while GetSellerOrderListRequest takes it last. The
// arguments (token, "1", "2", "20") mean status 1, page 2, size 20 here, but page 1, size 2,
// status 20 there, and both compile.
GetBuyerOrderListRequest::GetBuyerOrderListRequest(std::optional<std::string> token,
    std::optional<std::string> orderStatus, std::optional<std::string> pageNo, std::optional<std::string> pageSize)
    : token_(std::move(token)),
      orderStatus_(std::move(orderStatus)),
      pageNo_(std::move(pageNo)),
      pageSize_(std::move(pageSize))
{
}

nlohmann::json GetBuyerOrderListRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("order_status", orderStatus_)
        .add("pageno", pageNo_)
        .add("pagesize", pageSize_);
}

// The status is the last parameter, unlike in the buyer's list and in both history lists, where it
// follows the token.
GetSellerOrderListRequest::GetSellerOrderListRequest(std::optional<std::string> token,
    std::optional<std::string> pageNo, std::optional<std::string> pageSize, std::optional<std::string> orderStatus)
    : token_(std::move(token)),
      pageNo_(std::move(pageNo)),
      pageSize_(std::move(pageSize)),
      orderStatus_(std::move(orderStatus))
{
}

nlohmann::json GetSellerOrderListRequest::requestBody() const
{
    // The keys are the same as in the buyer's list, so the difference in constructor order does
    // not show in the body.
    return RequestBody()
        .add("token", token_)
        .add("pageno", pageNo_)
        .add("pagesize", pageSize_)
        .add("order_status", orderStatus_);
}

GetBuyerOrderListTwoWeek305Request::GetBuyerOrderListTwoWeek305Request(std::optional<std::string> token)
    : token_(std::move(token))
{
}

nlohmann::json GetBuyerOrderListTwoWeek305Request::requestBody() const
{
    // No status and no page can be given, so a caller cannot narrow or page this list;
    // GetBuyerOrderListHistory305Request accepts both.
    return RequestBody().add("token", token_);
}

GetSellerOrderListTwoWeek305Request::GetSellerOrderListTwoWeek305Request(std::optional<std::string> token)
    : token_(std::move(token))
{
}

nlohmann::json GetSellerOrderListTwoWeek305Request::requestBody() const
{
    // As for the buyer's counterpart, the token is all that is sent; status and paging belong to
    // GetSellerOrderListHistory305Request.
    return RequestBody().add("token", token_);
}

GetBuyerOrderListHistory305Request::GetBuyerOrderListHistory305Request(std::optional<std::string> token,
    std::optional<std::string> orderStatus, std::optional<std::string> pageNo, std::optional<std::string> pageSize)
    : token_(std::move(token)),
      orderStatus_(std::move(orderStatus)),
      pageNo_(std::move(pageNo)),
      pageSize_(std::move(pageSize))
{
}

nlohmann::json GetBuyerOrderListHistory305Request::requestBody() const
{
    // The body matches that of GetBuyerOrderListRequest field for field, so the method name is
    // what selects the history.
    return RequestBody()
        .add("token", token_)
        .add("order_status", orderStatus_)
        .add("pageno", pageNo_)
        .add("pagesize", pageSize_);
}

// This follows the buyer's order of parameters, with the status second. A call taken over from
// GetSellerOrderListRequest needs its last argument moved forward, or the page number is sent as
// the status.
GetSellerOrderListHistory305Request::GetSellerOrderListHistory305Request(std::optional<std::string> token,
    std::optional<std::string> orderStatus, std::optional<std::string> pageNo, std::optional<std::string> pageSize)
    : token_(std::move(token)),
      orderStatus_(std::move(orderStatus)),
      pageNo_(std::move(pageNo)),
      pageSize_(std::move(pageSize))
{
}

nlohmann::json GetSellerOrderListHistory305Request::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("order_status", orderStatus_)
        .add("pageno", pageNo_)
        .add("pagesize", pageSize_);
}

// The tags are a list of texts, the one parameter here that the compiler would not let a caller
// swap with the others.
CreatePlayOrderRateRequest::CreatePlayOrderRateRequest(std::optional<std::string> token,
    std::optional<std::string> context, std::optional<std::string> rate_score, std::optional<std::string> playOrderId,
    std::optional<std::string> isHidden, std::optional<std::vector<std::string>> rate_tag)
    : token_(std::move(token)),
      context_(std::move(context)),
      rateScore_(std::move(rate_score)),
      playOrderId_(std::move(playOrderId)),
      isHidden_(std::move(isHidden)),
      rateTag_(std::move(rate_tag))
{
}

nlohmann::json CreatePlayOrderRateRequest::requestBody() const
{
    // The text goes under "context", not "content" as in BuyerPlayOrderShenSuRequest. The score
    // and the hidden flag are sent as the texts the caller passed, without a range check.
    return RequestBody()
        .add("token", token_)
        .add("context", context_)
        .add("rate_score", rateScore_)
        .add("play_order_id", playOrderId_)
        .add("is_hidden", isHidden_)
        .add("rate_tag", rateTag_);
}

GodRateBuyerRequest::GodRateBuyerRequest(std::optional<std::string> token, std::optional<std::string> context,
    std::optional<std::string> rateScore, std::optional<std::string> playOrderId, std::optional<std::string> isHidden,
    std::optional<std::vector<std::string>> rate_tag)
    : token_(std::move(token)),
      context_(std::move(context)),
      rateScore_(std::move(rateScore)),
      playOrderId_(std::move(playOrderId)),
      isHidden_(std::move(isHidden)),
      rateTag_(std::move(rate_tag))
{
}

nlohmann::json GodRateBuyerRequest::requestBody() const
{
    // The fields are those of CreatePlayOrderRateRequest, and the constructors agree in order too.
    // With identical bodies, the choice of class is what decides which rating method is called.
    return RequestBody()
        .add("token", token_)
        .add("context", context_)
        .add("rate_score", rateScore_)
        .add("play_order_id", playOrderId_)
        .add("is_hidden", isHidden_)
        .add("rate_tag", rateTag_);
}

GetBuyerRateListRequest::GetBuyerRateListRequest(std::optional<std::string> token,
    std::optional<std::string> orderUserId, std::optional<std::string> pageNumber, std::optional<std::string> pageSize)
    : token_(std::move(token)),
      orderUserId_(std::move(orderUserId)),
      pageNumber_(std::move(pageNumber)),
      pageSize_(std::move(pageSize))
{
}

nlohmann::json GetBuyerRateListRequest::requestBody() const
{
    // The body carries an "order_user_id" next to the session token, so the caller has to supply
    // both; one is not derived from the other here.
    return RequestBody()
        .add("token", token_)
        .add("order_user_id", orderUserId_)
        .add("pageno", pageNumber_)
        .add("pagesize", pageSize_);
}

BuyerPlayOrderShenSuRequest::BuyerPlayOrderShenSuRequest(
    std::optional<std::string> token, std::optional<std::string> playOrderId, std::optional<std::string> content)
    : token_(std::move(token)), playOrderId_(std::move(playOrderId)), content_(std::move(content))
{
}

nlohmann::json BuyerPlayOrderShenSuRequest::requestBody() const
{
    // The key is "content" here, while the two rating requests send "context"; the spellings are
    // easily confused and nothing in this code would report a mix-up.
    return RequestBody().add("token", token_).add("play_order_id", playOrderId_).add("content", content_);
}

GetUserFavoritePoiRequest::GetUserFavoritePoiRequest(
    std::optional<std::string> token, std::optional<std::string> cityName)
    : token_(std::move(token)), cityName_(std::move(cityName))
{
}

nlohmann::json GetUserFavoritePoiRequest::requestBody() const
{
    // The city is given by name, as in the other favourite-place requests that carry one, whereas
    // GetCityCatStoreListRequest identifies it by "city_id".
    return RequestBody().add("token", token_).add("city_name", cityName_);
}

AddUserFavouritePOIRequest::AddUserFavouritePOIRequest(std::optional<std::string> userToken,
    std::optional<std::string> cat_id, std::optional<std::string> city_name, std::optional<std::string> poi_name,
    std::optional<std::string> poi_lat, std::optional<std::string> poi_lng, std::optional<std::string> poi_address)
    : userToken_(std::move(userToken)),
      catId_(std::move(cat_id)),
      cityName_(std::move(city_name)),
      poiName_(std::move(poi_name)),
      poiLat_(std::move(poi_lat)),
      poiLng_(std::move(poi_lng)),
      poiAddress_(std::move(poi_address))
{
}

nlohmann::json AddUserFavouritePOIRequest::requestBody() const
{
    // The member is called userToken_, but it goes out as "token" like the session token of the
    // other requests. The coordinates are "poi_lat" and "poi_lng" here, not the "play_poi_lat" and
    // "play_poi_lng" of the orders.
    return RequestBody()
        .add("token", userToken_)
        .add("cat_id", catId_)
        .add("city_name", cityName_)
        .add("poi_name", poiName_)
        .add("poi_lat", poiLat_)
        .add("poi_lng", poiLng_)
        .add("poi_address", poiAddress_);
}

DeleteUserFavouritePOIRequest::DeleteUserFavouritePOIRequest(
    std::optional<std::string> userToken, std::optional<std::string> poi_id)
    : userToken_(std::move(userToken)), poiId_(std::move(poi_id))
{
}

nlohmann::json DeleteUserFavouritePOIRequest::requestBody() const
{
    // The place is identified by its id alone, so the caller needs the "poi_id"; the name and
    // coordinates used when adding a place do not serve here.
    return RequestBody().add("token", userToken_).add("poi_id", poiId_);
}

// The list is ready-made JSON and not optional: a null value stands for "no list". Keep the
// parentheses around std::move(poiList), since brace initialisation of an nlohmann::json from
// another one can wrap it in a one-element array.
UserSetFavoritePoiRequest::UserSetFavoritePoiRequest(std::optional<std::string> token, std::optional<std::string> catID,
    nlohmann::json poiList, std::optional<std::string> cityName)
    : token_(std::move(token)), catID_(std::move(catID)), poiList_(std::move(poiList)), cityName_(std::move(cityName))
{
}

nlohmann::json UserSetFavoritePoiRequest::requestBody() const
{
    // Naming the type turns the builder into plain JSON at this point, so that the list can be set
    // by key below.
    nlohmann::json body = RequestBody().add("token", token_).add("cat_id", catID_).add("city_name", cityName_);
    // A null list leaves the key out instead of sending "poi_list": null. An empty array is not
    // null, so it is sent as [], and a caller must choose between the two deliberately.
    if (!poiList_.is_null())
        body["poi_list"] = poiList_;
    return body;
}

GetCityCatStoreListRequest::GetCityCatStoreListRequest(std::optional<std::string> token,
    std::optional<std::string> cityId, std::optional<std::string> catId, std::optional<std::string> lat,
    std::optional<std::string> lng, std::optional<std::string> searchWord)
    : token_(std::move(token)),
      cityId_(std::move(cityId)),
      catId_(std::move(catId)),
      lat_(std::move(lat)),
      lng_(std::move(lng)),
      searchWord_(std::move(searchWord))
{
}

nlohmann::json GetCityCatStoreListRequest::requestBody() const
{
    // City and category are ids, while the position uses the short keys "lat" and "lng". The
    // search word is one more field of the same call, so searching and browsing share this body.
    return RequestBody()
        .add("token", token_)
        .add("city_id", cityId_)
        .add("cat_id", catId_)
        .add("lat", lat_)
        .add("lng", lng_)
        .add("search_word", searchWord_);
}

} // namespace kvr
