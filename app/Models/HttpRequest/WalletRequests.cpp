/*
 * Each class here freezes the arguments of one wallet call as optional text and turns them into a
 * JSON object when requestBody() is called. The constructors take their arguments by value and
 * move them into the members, so a request shares no state with its caller. requestBody() is const
 * and builds a new object from those members each time, so repeated calls on one request give the
 * same fields. Most values pass through unchanged; the coupon page number and the withdrawal
 * amount are converted while the request is constructed.
 */
#include "Models/HttpRequest/WalletRequests.h"

#include "Models/HttpRequest/RequestBody.h"
#include "Money.h"

namespace kvr {

// The page is the one argument that arrives as a number. It becomes decimal text with no offset
// added, so 0 is stored as "0" and 3 as "3"; the caller must already count pages the way the
// server does. Since it is not optional, pageIndex_ holds a value in each request, unlike the
// filters around it.
GetUserCouponListRequest::GetUserCouponListRequest(std::optional<std::string> token,
    std::optional<std::string> couponType, std::optional<std::string> couponStatus, std::uint64_t pageIndex,
    std::optional<std::string> limit_city_name, std::optional<std::string> limit_cat_id,
    std::optional<std::string> charge_type)
    : token_(std::move(token)),
      couponType_(std::move(couponType)),
      couponStatus_(std::move(couponStatus)),
      pageIndex_(std::to_string(pageIndex)),
      limitCityName_(std::move(limit_city_name)),
      limitCatId_(std::move(limit_cat_id)),
      chargeType_(std::move(charge_type))
{
}

nlohmann::json GetUserCouponListRequest::requestBody() const
{
    // The chain works on a temporary RequestBody, and its last result is converted to the
    // nlohmann::json return type. The key strings are the wire names and differ from the member
    // names, as with pageIndex_ under "pageno", so renaming a member must leave its key alone.
    return RequestBody()
        .add("token", token_)
        .add("coupon_type", couponType_)
        .add("coupon_status", couponStatus_)
        .add("pageno", pageIndex_)
        .add("limit_city_name", limitCityName_)
        .add("limit_cat_id", limitCatId_)
        .add("charge_type", chargeType_);
}

ExchangeCouponRequest::ExchangeCouponRequest(std::optional<std::string> token, std::optional<std::string> couponCode)
    : token_(std::move(token)), couponCode_(std::move(couponCode))
{
}

nlohmann::json ExchangeCouponRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("coupon_code", couponCode_);
}

CouponToChargeRequest::CouponToChargeRequest(std::optional<std::string> token, std::optional<std::string> coupon_id)
    : token_(std::move(token)), couponId_(std::move(coupon_id))
{
}

nlohmann::json CouponToChargeRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("coupon_id", couponId_);
}

// The account kind is passed on as given, with no check against a list of known values.
GetRechargePromotionV2Request::GetRechargePromotionV2Request(
    std::optional<std::string> token, std::optional<std::string> account_type)
    : token_(std::move(token)), accountType_(std::move(account_type))
{
}

nlohmann::json GetRechargePromotionV2Request::requestBody() const
{
    return RequestBody().add("token", token_).add("account_type", accountType_);
}

GetKvrToVurnaRateRequest::GetKvrToVurnaRateRequest(std::optional<std::string> token) : token_(std::move(token)) { }

nlohmann::json GetKvrToVurnaRateRequest::requestBody() const
{
    return RequestBody().add("token", token_);
}

// All six parameters have the same type, so the compiler accepts swapped arguments. The order to
// keep is token, money, zsMoney, payType, reduceMoney, couponId. Amounts are stored as the text
// received, without the two-decimal formatting that ApplyGetCashRequest applies.
RechargeRequest::RechargeRequest(std::optional<std::string> token, std::optional<std::string> money,
    std::optional<std::string> zsMoney, std::optional<std::string> payType, std::optional<std::string> reduceMoney,
    std::optional<std::string> couponId)
    : token_(std::move(token)),
      money_(std::move(money)),
      zsMoney_(std::move(zsMoney)),
      payType_(std::move(payType)),
      reduceMoney_(std::move(reduceMoney)),
      couponId_(std::move(couponId))
{
}

nlohmann::json RechargeRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("money", money_)
        .add("zsmoney", zsMoney_)
        .add("paytype", payType_)
        .add("reduce_money", reduceMoney_)
        .add("coupon_id", couponId_);
}

// The parameter list is identical to that of RechargeRequest, so replacing one class with the
// other still compiles but calls a different remote method.
KvrLocalAccountRechargeRequest::KvrLocalAccountRechargeRequest(std::optional<std::string> token,
    std::optional<std::string> money, std::optional<std::string> zsMoney, std::optional<std::string> payType,
    std::optional<std::string> reduceMoney, std::optional<std::string> couponId)
    : token_(std::move(token)),
      money_(std::move(money)),
      zsMoney_(std::move(zsMoney)),
      payType_(std::move(payType)),
      reduceMoney_(std::move(reduceMoney)),
      couponId_(std::move(couponId))
{
}

nlohmann::json KvrLocalAccountRechargeRequest::requestBody() const
{
    // "paytype" comes before "zsmoney" here and after it in RechargeRequest. This makes no
    // difference to the object, because nlohmann::json keeps its keys sorted by default; the key
    // set is the same in both.
    return RequestBody()
        .add("token", token_)
        .add("money", money_)
        .add("paytype", payType_)
        .add("zsmoney", zsMoney_)
        .add("reduce_money", reduceMoney_)
        .add("coupon_id", couponId_);
}

// Unlike the coupon list, paging arrives here as ready text, so the caller formats the numbers and
// also chooses the page size.
GetRechargeListRequest::GetRechargeListRequest(std::optional<std::string> token, std::optional<std::string> pageNo,
    std::optional<std::string> pageSize, std::optional<std::string> account_type)
    : token_(std::move(token)),
      pageNo_(std::move(pageNo)),
      pageSize_(std::move(pageSize)),
      accountType_(std::move(account_type))
{
}

nlohmann::json GetRechargeListRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("pageno", pageNo_)
        .add("pagesize", pageSize_)
        .add("account_type", accountType_);
}

GetKvrLocalAccountJournalRequest::GetKvrLocalAccountJournalRequest(std::optional<std::string> token,
    std::optional<std::string> pageNo, std::optional<std::string> pageSize, std::optional<std::string> type)
    : token_(std::move(token)), pageNo_(std::move(pageNo)), pageSize_(std::move(pageSize)), type_(std::move(type))
{
}

nlohmann::json GetKvrLocalAccountJournalRequest::requestBody() const
{
    // type_ travels as "clientType", the one key in these bodies with a capital letter. JSON keys
    // are case-sensitive, so the spelling has to stay as it is.
    return RequestBody()
        .add("token", token_)
        .add("pageno", pageNo_)
        .add("pagesize", pageSize_)
        .add("clientType", type_);
}

// The receiver comes second and the total before the count. Total and count are both plain text,
// so a swap would go unnoticed until the server reads them.
ChatRedEnvelopeRequest::ChatRedEnvelopeRequest(std::optional<std::string> token, std::optional<std::string> to_token,
    std::optional<std::string> totalMoney, std::optional<std::string> count, std::optional<std::string> type)
    : token_(std::move(token)),
      toToken_(std::move(to_token)),
      totalMoney_(std::move(totalMoney)),
      count_(std::move(count)),
      type_(std::move(type))
{
}

nlohmann::json ChatRedEnvelopeRequest::requestBody() const
{
    // The receiver's key is "to_user_token" here, while ChatDashangRequest sends its receiver as
    // "to_token". The two are not interchangeable.
    return RequestBody()
        .add("token", token_)
        .add("total_count", count_)
        .add("total_money", totalMoney_)
        .add("give_type", type_)
        .add("to_user_token", toToken_);
}

GetCashGiveDetailRequest::GetCashGiveDetailRequest(
    std::optional<std::string> token, std::optional<std::string> cashGiveId)
    : token_(std::move(token)), cashGiveId_(std::move(cashGiveId))
{
}

nlohmann::json GetCashGiveDetailRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("cash_give_id", cashGiveId_);
}

// The body matches that of GetCashGiveDetailRequest key for key. Only methodName() separates
// looking at an envelope from opening it, so take care over which class is constructed.
GetCashGiveRequest::GetCashGiveRequest(std::optional<std::string> token, std::optional<std::string> cashGiveId)
    : token_(std::move(token)), cashGiveId_(std::move(cashGiveId))
{
}

nlohmann::json GetCashGiveRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("cash_give_id", cashGiveId_);
}

ChatDashangRequest::ChatDashangRequest(
    std::optional<std::string> token, std::optional<std::string> to_token, std::optional<std::string> money)
    : token_(std::move(token)), toToken_(std::move(to_token)), money_(std::move(money))
{
}

nlohmann::json ChatDashangRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("to_token", toToken_).add("money", money_);
}

GetBankListRequest::GetBankListRequest(std::optional<std::string> token) : token_(std::move(token)) { }

nlohmann::json GetBankListRequest::requestBody() const
{
    return RequestBody().add("token", token_);
}

// The branch comes before the city in the parameters, though the body adds the city first. Follow
// this signature when calling, not the order of the keys.
BankAccountSettingRequest::BankAccountSettingRequest(std::optional<std::string> token,
    std::optional<std::string> bankName, std::optional<std::string> bankUserName, std::optional<std::string> bankCardNO,
    std::optional<std::string> branch_bank, std::optional<std::string> bankCity)
    : token_(std::move(token)),
      bankName_(std::move(bankName)),
      bankUserName_(std::move(bankUserName)),
      bankCardNO_(std::move(bankCardNO)),
      branchBank_(std::move(branch_bank)),
      bankCity_(std::move(bankCity))
{
}

nlohmann::json BankAccountSettingRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("bank_name", bankName_)
        .add("bank_username", bankUserName_)
        .add("bank_card_no", bankCardNO_)
        .add("bank_city", bankCity_)
        .add("branch_bank", branchBank_);
}

// The amount is parsed and rewritten with two decimals at construction, so "12.5" is kept as
// "12.50" and requestBody() only copies it. The test comes first because dereferencing an empty
// optional is undefined; a missing amount stays std::nullopt. The explicit std::optional gives
// both branches of the conditional a common type. The string_view refers to the parameter, which
// outlives the expression.
ApplyGetCashRequest::ApplyGetCashRequest(std::optional<std::string> token, std::optional<std::string> applyMoney)
    : token_(std::move(token)),
      applyMoney_(applyMoney ? std::optional(Money::fromText(std::string_view(*applyMoney)).fixedText(2)) : std::nullopt)
{
}

nlohmann::json ApplyGetCashRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("apply_money", applyMoney_);
}

BindCustomerCardRequest::BindCustomerCardRequest(std::optional<std::string> token, std::optional<std::string> cardNo,
    std::optional<std::string> idCard, std::optional<std::string> trueName, std::optional<std::string> vericode)
    : token_(std::move(token)),
      cardNo_(std::move(cardNo)),
      idCard_(std::move(idCard)),
      trueName_(std::move(trueName)),
      vericode_(std::move(vericode))
{
}

nlohmann::json BindCustomerCardRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("cardno", cardNo_)
        .add("idcard", idCard_)
        .add("truename", trueName_)
        .add("vericode", vericode_);
}

// Only the new number is sent; the body has no field for the card being replaced.
UpdateBindCardRequest::UpdateBindCardRequest(
    std::optional<std::string> token, std::optional<std::string> newCardNo, std::optional<std::string> vericode)
    : token_(std::move(token)), newCardNo_(std::move(newCardNo)), vericode_(std::move(vericode))
{
}

nlohmann::json UpdateBindCardRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("new_cardno", newCardNo_).add("vericode", vericode_);
}

} // namespace kvr
