#pragma once
// Remote methods of the wallet: coupons, recharges of the app's balance and of the café chain's
// member account, their records, red envelopes and rewards, bank data, withdrawals and the member
// card. Every field is text (std::nullopt is left out of the body, empty text is sent); the result
// codes that callers tell apart stand beside their methods.
#include "Models/HttpRequest/KVRZPRRequest.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace kvr {

// Coupons.

/// A page of the user's coupons: "result" is a list of `Coupon`. Types, limits and the merchant are
/// empty text when the caller sets none.
class GetUserCouponListRequest final : public KVRZPRRequest {
public:
    GetUserCouponListRequest(std::optional<std::string> token, std::optional<std::string> couponType,
        std::optional<std::string> couponStatus, std::uint64_t pageIndex, std::optional<std::string> limit_city_name,
        std::optional<std::string> limit_cat_id, std::optional<std::string> charge_type);

    std::string methodName() const override { return "GetUserCouponList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> couponType_;
    std::optional<std::string> couponStatus_;
    std::optional<std::string> pageIndex_;
    std::optional<std::string> limitCityName_;
    std::optional<std::string> limitCatId_;
    std::optional<std::string> chargeType_;
};

/// Redeems an exchange code: "result" is the new `Coupon`.
class ExchangeCouponRequest final : public KVRZPRRequest {
public:
    ExchangeCouponRequest(std::optional<std::string> token, std::optional<std::string> couponCode);

    std::string methodName() const override { return "ExchangeCoupon"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> couponCode_;
};

/// Turns a member-account coupon into money on the member account (sends the offer's "coupon_id").
class CouponToChargeRequest final : public KVRZPRRequest {
public:
    /// The coupon was not turned into money.
    static constexpr char kCodeRechargeFailed[] = "8010";

    CouponToChargeRequest(std::optional<std::string> token, std::optional<std::string> coupon_id);

    std::string methodName() const override { return "CouponToCharge"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> couponId_;
};

// Recharge, promotions and records.

/// The recharge screen's promotions for one account: "result" is a `RechargePromotion`.
class GetRechargePromotionV2Request final : public KVRZPRRequest {
public:
    GetRechargePromotionV2Request(std::optional<std::string> token, std::optional<std::string> account_type);

    std::string methodName() const override { return "GetRechargePromotionV2"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> accountType_;
};

/// The exchange rate of the app's balance into the member account: "result" is a `RechargePromotion`.
class GetKvrToVurnaRateRequest final : public KVRZPRRequest {
public:
    explicit GetKvrToVurnaRateRequest(std::optional<std::string> token);

    std::string methodName() const override { return "GetKvrToVurnaRate"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
};

/// Recharges the member account by WeChat Pay, Alipay or the app's balance ("paytype").
class RechargeRequest final : public KVRZPRRequest {
public:
    RechargeRequest(std::optional<std::string> token, std::optional<std::string> money,
        std::optional<std::string> zsMoney, std::optional<std::string> payType, std::optional<std::string> reduceMoney,
        std::optional<std::string> couponId);

    std::string methodName() const override { return "Recharge"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> money_;
    std::optional<std::string> zsMoney_;
    std::optional<std::string> payType_;
    std::optional<std::string> reduceMoney_;
    std::optional<std::string> couponId_;
};

/// Recharges the app's balance by WeChat Pay or Alipay; "result" is the payment order.
class KvrLocalAccountRechargeRequest final : public KVRZPRRequest {
public:
    KvrLocalAccountRechargeRequest(std::optional<std::string> token, std::optional<std::string> money,
        std::optional<std::string> zsMoney, std::optional<std::string> payType, std::optional<std::string> reduceMoney,
        std::optional<std::string> couponId);

    std::string methodName() const override { return "KvrLocalAccountRecharge"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> money_;
    std::optional<std::string> zsMoney_;
    std::optional<std::string> payType_;
    std::optional<std::string> reduceMoney_;
    std::optional<std::string> couponId_;
};

/// A page of the member account's payment records: a list of `RechargeRecord`.
class GetRechargeListRequest final : public KVRZPRRequest {
public:
    GetRechargeListRequest(std::optional<std::string> token, std::optional<std::string> pageNo,
        std::optional<std::string> pageSize, std::optional<std::string> account_type);

    std::string methodName() const override { return "GetRechargeList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> pageNo_;
    std::optional<std::string> pageSize_;
    std::optional<std::string> accountType_;
};

/// A page of the app balance's records of one kind ("clientType"): a list of `KvrAccountList`.
class GetKvrLocalAccountJournalRequest final : public KVRZPRRequest {
public:
    GetKvrLocalAccountJournalRequest(std::optional<std::string> token, std::optional<std::string> pageNo,
        std::optional<std::string> pageSize, std::optional<std::string> type);

    std::string methodName() const override { return "GetKvrLocalAccountJournal"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> pageNo_;
    std::optional<std::string> pageSize_;
    std::optional<std::string> type_;
};

// Red envelopes and rewards.

/// Gives a red envelope to a chat partner; "result" is the envelope's id.
class ChatRedEnvelopeRequest final : public KVRZPRRequest {
public:
    /// The balance does not cover the red envelope.
    static constexpr char kCodeBalanceTooLow[] = "8050";

    ChatRedEnvelopeRequest(std::optional<std::string> token, std::optional<std::string> to_token,
        std::optional<std::string> totalMoney, std::optional<std::string> count, std::optional<std::string> type);

    std::string methodName() const override { return "CreateCashGive"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> toToken_;
    std::optional<std::string> totalMoney_;
    std::optional<std::string> count_;
    std::optional<std::string> type_;
};

/// A red envelope: "result" is a `CashGive`.
class GetCashGiveDetailRequest final : public KVRZPRRequest {
public:
    GetCashGiveDetailRequest(std::optional<std::string> token, std::optional<std::string> cashGiveId);

    std::string methodName() const override { return "GetCashGiveDetail"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> cashGiveId_;
};

/// Opens a red envelope for its receiver.
class GetCashGiveRequest final : public KVRZPRRequest {
public:
    GetCashGiveRequest(std::optional<std::string> token, std::optional<std::string> cashGiveId);

    std::string methodName() const override { return "GetCashGive"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> cashGiveId_;
};

/// Rewards a chat partner with money.
class ChatDashangRequest final : public KVRZPRRequest {
public:
    ChatDashangRequest(
        std::optional<std::string> token, std::optional<std::string> to_token, std::optional<std::string> money);

    std::string methodName() const override { return "ChatDaShang"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> toToken_;
    std::optional<std::string> money_;
};

// Bank data, withdrawals and the member card.

/// The banks a withdrawal can go to ("bankname" of each entry).
class GetBankListRequest final : public KVRZPRRequest {
public:
    explicit GetBankListRequest(std::optional<std::string> token);

    std::string methodName() const override { return "GetBankList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
};

/// Sets the bank account that withdrawals go to.
class BankAccountSettingRequest final : public KVRZPRRequest {
public:
    BankAccountSettingRequest(std::optional<std::string> token, std::optional<std::string> bankName,
        std::optional<std::string> bankUserName, std::optional<std::string> bankCardNO,
        std::optional<std::string> branch_bank, std::optional<std::string> bankCity);

    std::string methodName() const override { return "BankAccountSetting"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> bankName_;
    std::optional<std::string> bankUserName_;
    std::optional<std::string> bankCardNO_;
    std::optional<std::string> branchBank_;
    std::optional<std::string> bankCity_;
};

/// Applies for a withdrawal; the amount is sent with two decimals.
class ApplyGetCashRequest final : public KVRZPRRequest {
public:
    /// The withdrawal was refused; "msg" says why.
    static constexpr char kCodeRefused[] = "8020";

    ApplyGetCashRequest(std::optional<std::string> token, std::optional<std::string> applyMoney);

    std::string methodName() const override { return "ApplyGetCash"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> applyMoney_;
};

/// Binds a member card of the café chain, with the code the user typed for the phone number.
class BindCustomerCardRequest final : public KVRZPRRequest {
public:
    BindCustomerCardRequest(std::optional<std::string> token, std::optional<std::string> cardNo,
        std::optional<std::string> idCard, std::optional<std::string> trueName, std::optional<std::string> vericode);

    std::string methodName() const override { return "BindCustomerCard"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> cardNo_;
    std::optional<std::string> idCard_;
    std::optional<std::string> trueName_;
    std::optional<std::string> vericode_;
};

/// Changes the bound member card, with the code the user typed for the phone number.
class UpdateBindCardRequest final : public KVRZPRRequest {
public:
    UpdateBindCardRequest(
        std::optional<std::string> token, std::optional<std::string> newCardNo, std::optional<std::string> vericode);

    std::string methodName() const override { return "UpdateBindCard"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> newCardNo_;
    std::optional<std::string> vericode_;
};

} // namespace kvr
