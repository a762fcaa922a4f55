#include "Models/WalletModels.h"

#include "Models/KvrModelMapper.h"

#include "devserver/World.h"
#include "foundation/DataRoot.h"
#include "foundation/DateFormatter.h"
#include "foundation/KeyedArchiver.h"

#include "support/PlatformTest.h"

#include <gmock/gmock.h>

namespace {

using kvr::Coupon;
using kvr::CouponHistoryReason;
using kvr::KvrModelMapper;
using nlohmann::json;
using testing::ElementsAre;

class WalletModelsTest : public kvr::test::PlatformTest {
protected:
    // The mapped pointer is dereferenced unchecked, so the argument has to be a JSON object.
    static Coupon couponFrom(const json& keyValues) { return *KvrModelMapper::modelFromJson<Coupon>(keyValues); }

    static ns::Date at(const char* localTime)
    {
        // Parsing uses local time, as the coupon's end date does. A mistyped time throws here
        // instead of passing as some other moment.
        return ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(localTime).value();
    }
};

TEST_F(WalletModelsTest, CouponIsValidThroughItsLastDay)
{
    // The end date is inclusive: the coupon lasts through 23:59:59 on May 20 and expires at
    // midnight, the first second of May 21.
    const Coupon coupon = couponFrom({{"status", 1}, {"end_time", "2024-05-20"}});
    EXPECT_TRUE(coupon.isActive(at("2024-05-20 23:59:00")));
    EXPECT_FALSE(coupon.isExpired(at("2024-05-20 23:59:59")));
    EXPECT_TRUE(coupon.isExpired(at("2024-05-21 00:00:00")));
    EXPECT_FALSE(coupon.isActive(at("2024-05-21 00:00:00")));

    // The date is still good here, so status "2" alone makes the coupon inactive.
    EXPECT_FALSE(couponFrom({{"status", "2"}, {"end_time", "2024-05-20"}}).isActive(at("2024-05-01 10:00:00")));
    // An impossible date, plain words and null all count as expired, so a coupon whose end can't
    // be read is never offered as valid by its date.
    for (const json& endTime : {json("2024-13-40"), json("soon"), json()}) {
        const Coupon unreadable = couponFrom({{"status", "1"}, {"end_time", endTime}});
        EXPECT_TRUE(unreadable.isExpired(at("2024-05-01 10:00:00"))) << endTime.dump();
    }

    EXPECT_EQ(couponFrom({{"status", "2"}}).historyReason(), CouponHistoryReason::used);
    EXPECT_EQ(couponFrom({{"status", "3"}}).historyReason(), CouponHistoryReason::expired);
    // Without a status the reason falls back to expired; "2" is what marks a coupon as used.
    EXPECT_EQ(couponFrom(json::object()).historyReason(), CouponHistoryReason::expired);
}

TEST_F(WalletModelsTest, CouponAmountTexts)
{
    const struct {
        json keyValues;
        const char* amount;
        bool giftOnly;
        std::optional<std::string> gift;
        std::optional<std::string> limit;
    } cases[] = {
        {{{"money", "0"}, {"give_money", "20"}, {"limit_money", "0"}}, "20元", true, std::nullopt, std::nullopt},
        {{{"money", "10"}, {"give_money", "5"}, {"limit_money", "99"}}, "15元", false, "含5元赠送金", "满99元使用"},
        {{{"money", "0.1"}, {"give_money", "0.2"}}, "0.3元", false, "含0.2元赠送金", std::nullopt},
        {{{"money", 12.5}, {"limit_money", "49.5"}}, "12.5元", false, std::nullopt, "满49.5元使用"},
        {{{"money", "-1"}, {"give_money", "8.80"}}, "8.8元", true, std::nullopt, std::nullopt},
        {json::object(), "0元", true, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const Coupon coupon = couponFrom(c.keyValues);
        EXPECT_EQ(coupon.amountText(), c.amount) << c.keyValues.dump();
        EXPECT_EQ(coupon.isGiftMoneyOnly(), c.giftOnly) << c.keyValues.dump();
        EXPECT_EQ(coupon.giftMoneyText(), c.gift) << c.keyValues.dump();
        EXPECT_EQ(coupon.limitMoneyText(), c.limit) << c.keyValues.dump();
    }
    EXPECT_EQ(couponFrom({{"coupon_code", "A7K2"}}).exchangeCodeText(), "兑换码:A7K2");
}

TEST_F(WalletModelsTest, StandInCouponsReadOnTheMainRoad)
{
    // The world's clock returns the pinned time, the same moment that isActive is asked about
    // below.
    devserver::World world(devserver::defaultFixturesFolder(), std::nullopt, false,
                           [] { return static_cast<std::time_t>(kPinnedNow.timeIntervalSince1970()); });
    const json body = {{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"coupon_status", "1"}, {"pageno", "0"}};
    const auto coupons = KvrModelMapper::modelsFromJson<Coupon>(world.answer("GetUserCouponList", body)["result"]);
    // ASSERT stops the test on a short list, because the lines below index into it.
    ASSERT_EQ(coupons.size(), 13u) << "every coupon of the account's usable now";
    EXPECT_TRUE(coupons[0]->isActive(kPinnedNow));
    EXPECT_EQ(coupons[0]->limitMoneyText(), "满30元使用");
    EXPECT_TRUE(coupons[1]->isGiftMoneyOnly());
    EXPECT_EQ(coupons[1]->amountText(), "20元");
    EXPECT_EQ(coupons[2]->exchangeCodeText(), "兑换码:DK7Q2M");
    EXPECT_EQ(coupons[3]->coupon_type, "4");
}

TEST_F(WalletModelsTest, CouponArchiveRoundTrip)
{
    const auto path = ns::DataRoot::documents() / ".couponArchive";
    // The stray "x" is not an object and is dropped, which leaves one coupon.
    const auto coupons = KvrModelMapper::modelsFromJson<Coupon>(json::parse(R"([
        {"id": 71, "coupon_id": "9", "coupon_name": "新人券", "money": "10.00", "end_time": "2024-06-30",
         "status": "1", "coupon_type": "1", "limit_city_name": "", "give_money": null}, "x"])"));
    ASSERT_EQ(coupons.size(), 1u);
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(coupons, path));

    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<Coupon>>>(path);
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->size(), 1u);
    const Coupon& coupon = *restored->front();
    EXPECT_EQ(coupon.id, "71");
    EXPECT_EQ(coupon.coupon_name, "新人券");
    // Empty text and null must stay distinct through the archive: the city name comes back as "",
    // give_money as unset.
    EXPECT_EQ(coupon.limit_city_name, "");
    EXPECT_FALSE(coupon.give_money);
}

TEST_F(WalletModelsTest, RechargePromotionKeepsTextTitles)
{
    // The object among the titles is dropped and the number 200 becomes text, so the two remaining
    // titles close up in their order.
    const auto promotion = KvrModelMapper::modelFromJson<kvr::RechargePromotion>(json::parse(R"({
        "recharge_titles": ["充100送10", {"bad": 1}, 200], "kvr_to_vn": 1.2, "weixin_color": "#ff7093"})"));
    ASSERT_TRUE(promotion);
    EXPECT_THAT(promotion->recharge_titles, ElementsAre("充100送10", "200"));
    EXPECT_EQ(promotion->kvr_to_vn, "1.2");
    EXPECT_FALSE(promotion->promotion_title);
}

} // namespace
