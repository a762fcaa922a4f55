/*
 * Checks the wallet requests by building them with fixed arguments and reading back the method
 * name and JSON body; the tests send nothing themselves. One table-driven test compares names and
 * key sets, so it can't tell two swapped arguments apart. A second test closes that gap by giving
 * the arguments distinct values and comparing the values in the body.
 */
#include "Models/HttpRequest/WalletRequests.h"

#include "support/PlatformTest.h"
#include "support/JsonKeys.h"

#include <gmock/gmock.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace kvr;
using nlohmann::json;
using kvr::test::keysOf;
using Keys = std::set<std::string>;

class WalletRequestsTest : public kvr::test::PlatformTest {};

TEST_F(WalletRequestsTest, EveryMethodSendsItsNameAndExactlyItsKeys)
{
    // Filler for arguments whose value doesn't matter here, since this test looks only at names
    // and keys.
    const std::string v = "v";
    const struct {
        // Held through the base class so that unrelated request types fit in one table.
        std::shared_ptr<KVRZPRRequest> request;
        const char* method;
        // A set, so the order of keys in the body is irrelevant. Rows with empty arguments still
        // list those keys: an empty value is sent, not dropped.
        Keys keys;
    } cases[] = {
        {std::make_shared<GetUserCouponListRequest>(v, "", "1", 0, "", "", ""), "GetUserCouponList",
         {"token", "coupon_type", "coupon_status", "pageno", "limit_city_name", "limit_cat_id", "charge_type"}},
        {std::make_shared<ExchangeCouponRequest>(v, v), "ExchangeCoupon", {"token", "coupon_code"}},
        {std::make_shared<CouponToChargeRequest>(v, v), "CouponToCharge", {"token", "coupon_id"}},
        {std::make_shared<GetRechargePromotionV2Request>(v, "2"), "GetRechargePromotionV2", {"token", "account_type"}},
        {std::make_shared<GetKvrToVurnaRateRequest>(v), "GetKvrToVurnaRate", {"token"}},
        {std::make_shared<RechargeRequest>(v, "100", "0", "weixin", "", ""), "Recharge",
         {"token", "money", "zsmoney", "paytype", "reduce_money", "coupon_id"}},
        {std::make_shared<KvrLocalAccountRechargeRequest>(v, "100", "0", "alipay", "", ""), "KvrLocalAccountRecharge",
         {"token", "money", "paytype", "zsmoney", "reduce_money", "coupon_id"}},
        {std::make_shared<GetRechargeListRequest>(v, "0", "20", "1"), "GetRechargeList",
         {"token", "pageno", "pagesize", "account_type"}},
        {std::make_shared<GetKvrLocalAccountJournalRequest>(v, "0", "20", "1"), "GetKvrLocalAccountJournal",
         {"token", "pageno", "pagesize", "clientType"}},
        {std::make_shared<ChatRedEnvelopeRequest>(v, v, "8.88", "1", "1"), "CreateCashGive",
         {"token", "total_count", "total_money", "give_type", "to_user_token"}},
        {std::make_shared<GetCashGiveDetailRequest>(v, v), "GetCashGiveDetail", {"token", "cash_give_id"}},
        {std::make_shared<GetCashGiveRequest>(v, v), "GetCashGive", {"token", "cash_give_id"}},
        {std::make_shared<ChatDashangRequest>(v, v, v), "ChatDaShang", {"token", "to_token", "money"}},
        {std::make_shared<GetBankListRequest>(v), "GetBankList", {"token"}},
        {std::make_shared<BankAccountSettingRequest>(v, v, v, v, v, v), "BankAccountSetting",
         {"token", "bank_name", "bank_username", "bank_card_no", "bank_city", "branch_bank"}},
        {std::make_shared<ApplyGetCashRequest>(v, "100"), "ApplyGetCash", {"token", "apply_money"}},
        {std::make_shared<BindCustomerCardRequest>(v, v, v, v, "4321"), "BindCustomerCard",
         {"token", "cardno", "idcard", "truename", "vericode"}},
        {std::make_shared<UpdateBindCardRequest>(v, v, "4321"), "UpdateBindCard", {"token", "new_cardno", "vericode"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->methodName(), c.method);
        // Set equality fails on an extra key as well as on a missing one. The method name is
        // printed because the loop would otherwise not say which row failed.
        EXPECT_EQ(keysOf(c.request->requestBody()), c.keys) << c.method;
    }
}

TEST_F(WalletRequestsTest, ArgumentsLandUnderTheirOwnKeys)
{
    // The constructor takes money before count, so "8.88" must land in total_money and "1" in
    // total_count. Count and give type differ here, unlike in the table above.
    EXPECT_EQ(ChatRedEnvelopeRequest("t", "partner", "8.88", "1", "2").requestBody(),
              (json{{"token", "t"}, {"total_count", "1"}, {"total_money", "8.88"}, {"give_type", "2"},
                    {"to_user_token", "partner"}}));
    // The branch is passed before the city, the reverse of the pairs in the expected body.
    EXPECT_EQ(BankAccountSettingRequest("t", "招商银行", "张三", "6225", "陆家嘴支行", "上海").requestBody(),
              (json{{"token", "t"}, {"bank_name", "招商银行"}, {"bank_username", "张三"}, {"bank_card_no", "6225"},
                    {"bank_city", "上海"}, {"branch_bank", "陆家嘴支行"}}));
    // The page number is passed as an integer but travels as text.
    EXPECT_EQ(GetUserCouponListRequest("t", "1", "1", 3, "上海", "12", "").requestBody()["pageno"], "3");
    // The amount is rounded to two decimals, with the trailing 5 going up. Single precision steps
    // by 1/64 at this size and could not yield 200000.01.
    EXPECT_EQ(ApplyGetCashRequest("t", "200000.005").requestBody()["apply_money"], "200000.01");
    EXPECT_EQ(RechargeRequest("t", "100", "0", "kvr", "", "").requestBody()["coupon_id"], "");
}

} // namespace
