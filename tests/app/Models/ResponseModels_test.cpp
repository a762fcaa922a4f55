// The response window and the response rows as the waiting screen draws them.
#include "Models/SelectGodViewModel.h"

#include "AliasManagerMethod.h"
#include "AppDelegate.h"
#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Builds one response in the server's shape. The god's id is "30" followed by the response id, so
// response "1" comes from god "301". Hours are passed as JSON so that a case can send text, a
// number or null.
nlohmann::json response(const std::string& id, nlohmann::json god, nlohmann::json hours = "2")
{
    return {{"response_id", id}, {"hours", std::move(hours)}, {"god_id", "30" + id}, {"god_info_in_response", std::move(god)}};
}

// Maps a single response with the fixed id "1", for tests in which the id plays no part.
std::shared_ptr<ResponseGod> responseGod(nlohmann::json god, nlohmann::json hours = "2")
{
    return KvrModelMapper::modelFromJson<ResponseGod>(response("1", std::move(god), std::move(hours)));
}

class ResponseModelsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        MySelfSingleton::sharedInstance().setToken("owner-token");
        MySelfSingleton::sharedInstance().setUser_token("owner-token");
        // The device stands at the same point as the god of the name test below, so the first
        // distance there is zero.
        AppDelegate::shared().setLocationCoordinate2D({31.2, 121.4});
    }
};

TEST_F(ResponseModelsTest, TheWindowLeftIsExpiryMinusNowAndNeverNegative)
{
    struct Case {
        nlohmann::json expiry;
        nlohmann::json now;
        uint64_t remaining;
    };
    // Text and numbers are read alike, and "abc" or null counts as 0, so "abc" minus 10 is
    // negative and gives 0. The last case takes the largest signed value minus the smallest, 2^64
    // − 1. That fits the unsigned result, but a signed subtraction would overflow on the way.
    const std::vector<Case> cases{
        {"1000", "400", 600},  {1000, 400, 600},        {"400", "400", 0},         {"400", "1000", 0},
        {"abc", "10", 0},      {nullptr, nullptr, 0},   {"9223372036854775807", "-9223372036854775808", 0xFFFFFFFFFFFFFFFFull},
    };
    for (const auto& c : cases) {
        // There is no response_list here, so the model must start with no rows and not fail on the
        // missing key.
        const auto info = KvrModelMapper::modelFromJson<GodResponseInfo>(
            {{"exprise_time", c.expiry}, {"now_time", c.now}, {"request_id", 77}, {"exprise_minutes", "15"}});
        const SelectGodViewModel model(info);
        EXPECT_EQ(model.orderRemainSeconds, c.remaining) << c.expiry << " - " << c.now;
        EXPECT_EQ(model.orderId, "77");
        EXPECT_TRUE(model.dataSource.empty());
    }
}

TEST_F(ResponseModelsTest, RowsShowTheGodAsTheResponseDescribesThem)
{
    struct Case {
        nlohmann::json god;
        nlohmann::json hours;
        std::string total;
        uint64_t gender;
        const char* colour;
        std::string priceInfo;
    };
    // The total is cat_price times hours: 12.5 × 3 = 37.5, and 0.1 × 3 shows as 0.3 with no stray
    // digits. Large sums are shortened, so 200000.01 loses its cents. Gender "0" gives 0 and the
    // other values here give 1, but the male colour needs exactly "1": "x" gives 1 with the female
    // colour. A missing price, hours, count or unit adds nothing to the texts.
    const std::vector<Case> cases{
        {{{"cat_price", "30"}, {"gender", "0"}, {"cat_order_count", "12"}}, "2", "60元", 0, ResponseGodViewModel::kFemaleColor, "接单12"},
        {{{"cat_price", "12.5"}, {"gender", "1"}, {"cat_order_count", 5}, {"unit", "局"}}, 3, "37.5元", 1, ResponseGodViewModel::kMaleColor, "接单5局"},
        {{{"cat_price", "0.1"}, {"gender", "x"}}, "3", "0.3元", 1, ResponseGodViewModel::kFemaleColor, "接单"},
        {{{"cat_price", "200000.01"}}, "1", "200000元", 1, ResponseGodViewModel::kFemaleColor, "接单"},
        {nlohmann::json::object(), nullptr, "0元", 1, ResponseGodViewModel::kFemaleColor, "接单"},
    };
    for (const auto& c : cases) {
        const ResponseGodViewModel row(responseGod(c.god, c.hours));
        EXPECT_EQ(row.totalPriceText, c.total) << c.god;
        EXPECT_EQ(row.totalPriceUnitText, "元");
        EXPECT_EQ(row.gender, c.gender) << c.god;
        EXPECT_EQ(row.genderColor, zv::toColor(c.colour)) << c.god;
        EXPECT_EQ(row.priceInfoText, c.priceInfo) << c.god;
    }
}

TEST_F(ResponseModelsTest, TheNameIsTheRemarkWhenOneIsSetAndIconsThatAreNoUrlAreLeftOut)
{
    // The second and third icons cannot be URLs, one for its spaces and the other for the broken
    // escape %zz. The valid ones must keep their order once these are dropped.
    const nlohmann::json god{{"god_token", "god-1"}, {"nickname", "小鹿"}, {"lat", "31.2"}, {"lng", "121.4"},
                             {"is_show_distance", "1"}, {"birthday", "1998-04-12"}, {"cat_score", "88"},
                             {"god_icons", {"http://x/a.png", "not a url", "http://x/%zz.png", "http://x/b.png"}}};
    // The distance is worked out when the row is built, from the device's position at that moment.
    // That is why a new row is built after each move below.
    const ResponseGodViewModel plain(responseGod(god));
    EXPECT_EQ(plain.nickNameText, "小鹿");
    EXPECT_EQ(plain.distanceText, "0.0km");
    EXPECT_TRUE(plain.isShowDistance);
    AppDelegate::shared().setLocationCoordinate2D({0, 0}); // no position fix yet
    EXPECT_EQ(ResponseGodViewModel(responseGod(god)).distanceText, "") << "no distance from latitude 0, longitude 0";
    // A hundredth of a degree of latitude is about 1.11 km, which shows as 1.1km.
    AppDelegate::shared().setLocationCoordinate2D({31.21, 121.4});
    EXPECT_EQ(ResponseGodViewModel(responseGod(god)).distanceText, "1.1km");
    EXPECT_EQ(plain.hotText, "88");
    EXPECT_FALSE(plain.ageText.empty());
    EXPECT_EQ(plain.godCategoryIconsArray, (std::vector<std::string>{"http://x/a.png", "http://x/b.png"}));

    // A remark that exists but is empty counts as none, so the nickname still shows.
    AliasManagerMethod::addAliasToAliasPlistFile("owner-token", {{"god-1", ""}});
    EXPECT_EQ(ResponseGodViewModel(responseGod(god)).nickNameText, "小鹿");
    AliasManagerMethod::updateAliasToAliasPlistFile("owner-token", {{"god-1", "鹿鹿"}});
    EXPECT_EQ(ResponseGodViewModel(responseGod(god)).nickNameText, "鹿鹿");
}

TEST_F(ResponseModelsTest, AnArchivedWindowComesBackAsItWasAndLiveResponsesAppend)
{
    // The window is 1900 − 1000 = 900 seconds, the value expected again after the archive is read.
    // The list brings the first two rows.
    const auto info = KvrModelMapper::modelFromJson<GodResponseInfo>(
        {{"request_id", "881"}, {"exprise_minutes", "15"}, {"exprise_time", "1900"}, {"now_time", "1000"},
         {"response_list", {response("a", {{"nickname", "甲"}, {"cat_price", "30"}, {"gender", "0"}}),
                            response("b", {{"nickname", "乙"}, {"cat_price", "45"}})}}});
    SelectGodViewModel model(info);
    // A live response is added at the end with no look at its id, so "a" now stands twice and the
    // model has three rows.
    model.addNewResponseGod(KvrModelMapper::modelFromJson<ResponseGod>(response("a", {{"nickname", "甲"}})));
    ASSERT_EQ(model.dataSource.size(), 3u); // duplicates are the screen's to drop
    EXPECT_TRUE(model.hasResponse("b"));
    EXPECT_FALSE(model.hasResponse("c"));

    // The device moves and a remark is set: a restored model still shows what it showed.
    const auto archived = ns::ArchiveCoding<SelectGodViewModel>::encode(model);
    ASSERT_TRUE(archived);
    // The move comes between writing and reading so that a decode which worked its texts out again
    // would do so from another position.
    AppDelegate::shared().setLocationCoordinate2D({39.9, 116.4});
    SelectGodViewModel restored;
    // Decoding fills an existing model and reports success, so a default one is made first and the
    // result is checked before its fields are read.
    ASSERT_TRUE(ns::ArchiveCoding<SelectGodViewModel>::decode(*archived, restored));
    EXPECT_EQ(restored.orderId, "881");
    EXPECT_EQ(restored.orderRemainSeconds, 900u);
    EXPECT_EQ(restored.expireTimeMinutes, "15");
    ASSERT_EQ(restored.dataSource.size(), 3u);
    // Rows are compared one by one with the model that was archived, so their order has to survive
    // too, including the live row at the end.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(restored.dataSource[i]->nickNameText, model.dataSource[i]->nickNameText);
        EXPECT_EQ(restored.dataSource[i]->totalPriceText, model.dataSource[i]->totalPriceText);
        EXPECT_EQ(restored.dataSource[i]->distanceText, model.dataSource[i]->distanceText);
        EXPECT_EQ(restored.dataSource[i]->genderColor, model.dataSource[i]->genderColor);
        EXPECT_EQ(restored.dataSource[i]->responseGod->response_id, model.dataSource[i]->responseGod->response_id);
    }
    // The live response went into dataSource alone. The stored server answer keeps its two
    // responses, so its count differs from the three rows above.
    EXPECT_EQ(restored.godResponseInfo->response_list.size(), 2u);
}

} // namespace
} // namespace kvr::test
