// The seat reservation's view models: the reservation, the store row's texts, the seat area's price
// of the hour and tile measures, and the seat area grid.
#include "Models/ReserveViewModel.h"
#include "Models/ShopSeatViewModel.h"
#include "Models/VURNShopViewModel.h"
#include "ViewControllers/OccupySeatViewController/AreaTableViewCell.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include "foundation/Locale.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class SeatReservationModelsTest : public AppTest {
protected:
    void TearDown() override
    {
        // Reset before the base tears down: the price test ends with en_US set as the current
        // locale, and a later test that depends on the week's first day would otherwise inherit
        // it.
        ns::Locale::resetCurrentLocale();
        AppTest::TearDown();
    }

    static std::shared_ptr<ShopSeatViewModel> area(const std::string& kind, const std::string& count, const std::string& regionId)
    {
        // The record passes through the mapper as text, so a count such as "x" can be given as
        // well as a number. Region r2 gets the name 区r2.
        return std::make_shared<ShopSeatViewModel>(KvrModelMapper::modelFromJson<ShopSeat>(
            {{"id", kind}, {"machine_count", count}, {"region_id", regionId}, {"region_name", "区" + regionId}, {"work_price", "8"}}));
    }

    /// The views of the content view carrying `tag`.
    static std::vector<std::shared_ptr<ui::View>> tagged(const AreaTableViewCell& cell, long tag)
    {
        std::vector<std::shared_ptr<ui::View>> found;
        // Looks at direct subviews and returns all matches, where viewWithTag gives a single view,
        // so a test can tell one mark from two.
        for (const auto& view : cell.contentView()->subviews())
            if (view->tag() == tag)
                found.push_back(view);
        return found;
    }
};

TEST_F(SeatReservationModelsTest, AReservationCopiesItsFieldsAndAbsentKeysStayEmpty)
{
    // The device clock is one hour ahead of the record's server_current_time, so the last check
    // can pass only if receivedAt comes from the clock and not from the record.
    setNow(localTime("2024-05-20 10:00:00"));
    const auto record = KvrModelMapper::modelFromJson<Reserve>(
        {{"id", "9"}, {"region_name", "休闲区"}, {"xiaofei", "12.5"}, {"server_current_time", "2024-05-20 09:00:00"}, {"view_time", "1小时"}});
    const ReserveViewModel reserve(record);
    EXPECT_EQ(reserve.id, "9");
    EXPECT_EQ(reserve.regioName, "休闲区");
    EXPECT_EQ(reserve.xiaoFei, "12.5");
    EXPECT_EQ(reserve.serverCurrentime, "2024-05-20 09:00:00");
    EXPECT_EQ(reserve.view_time, "1小时");
    EXPECT_FALSE(reserve.storeName.has_value());
    EXPECT_FALSE(reserve.createTime.has_value());
    EXPECT_EQ(reserve.receivedAt.timeIntervalSince1970(), localTime("2024-05-20 10:00:00").timeIntervalSince1970());
}

TEST_F(SeatReservationModelsTest, AStoreShowsItsOwnFieldsAndAPlaceItsPoiFieldsWithTheDistanceInKilometres)
{
    struct Case {
        nlohmann::json record;
        std::string name, distance, tel, image, lat;
    };
    const auto store = [](nlohmann::json changed) {
        // update() replaces just the keys it is given, so an empty "name" leaves poi_name in
        // place. That case shows that a present but empty name still makes the record a store.
        nlohmann::json record{{"name", "店"}, {"poi_name", "地点"}, {"tel", "021-1"}, {"image", "http://s/i.jpg"}, {"lat", "31.2"}, {"poi_lat", "30"}};
        record.update(changed);
        return record;
    };
    // Distances are metres shown as kilometres with one decimal: 1234 gives 1.2, 50 gives 0.05 and
    // so 0.1, 999 gives 1.0; an empty or absent one counts as 0. The last record has no name key,
    // so name and latitude come from the poi fields, and tel and image come out empty although the
    // record holds them.
    const Case cases[] = {
        {store({{"distance", "1234"}}), "店", "1.2km", "021-1", "http://s/i.jpg", "31.2"},
        {store({{"distance", "50"}}), "店", "0.1km", "021-1", "http://s/i.jpg", "31.2"},
        {store({{"distance", "999"}}), "店", "1.0km", "021-1", "http://s/i.jpg", "31.2"},
        {store({{"distance", ""}}), "店", "0.0km", "021-1", "http://s/i.jpg", "31.2"},
        {store({{"name", ""}}), "", "0.0km", "021-1", "http://s/i.jpg", "31.2"},
        {{{"poi_name", "地点"}, {"poi_lat", "30"}, {"tel", "021-1"}, {"image", "http://s/i.jpg"}, {"distance", "2000"}}, "地点", "2.0km", "", "", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.dump());
        const VURNShopViewModel shop(KvrModelMapper::modelFromJson<VURNShop>(c.record));
        EXPECT_EQ(shop.vurnShopNameText, c.name);
        EXPECT_EQ(shop.vurnShopDistanceText, c.distance);
        EXPECT_EQ(shop.tel, c.tel);
        EXPECT_EQ(shop.image, c.image);
        EXPECT_EQ(shop.lat, c.lat);
    }
}

TEST_F(SeatReservationModelsTest, ThePriceFollowsTheHourAndTheRegionsWeekAndRoundsHalvesToEven)
{
    struct Case {
        const char* locale;
        const char* time;
        const char* expected;
    };
    // 2024-05-24 is a Friday, 2024-05-20 a Monday: day 6 and 2 where weeks begin on Sunday, 5 and 1
    // where they begin on Monday.
    const Case cases[] = {
        {"en_US", "2024-05-20 22:59:00", "2元/小时"}, {"en_US", "2024-05-20 23:00:00", "1元/小时"},
        {"en_US", "2024-05-20 07:59:00", "1元/小时"}, {"en_US", "2024-05-20 08:00:00", "2元/小时"},
        {"en_US", "2024-05-24 12:00:00", "3元/小时"}, {"de_DE", "2024-05-24 12:00:00", "2元/小时"},
        {"de_DE", "2024-05-20 12:00:00", "3元/小时"},
    };
    // Three different prices make the text show which one was picked. Night runs from 23:00 up to,
    // but not including, 08:00. By day, day numbers 2 and 5 take the work price and 1 and 6 the
    // holiday price, so the same Friday noon costs 3 under en_US and 2 under de_DE.
    const auto seat = KvrModelMapper::modelFromJson<ShopSeat>({{"night_price", "1"}, {"work_price", "2"}, {"holiday_price", "3"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.time);
        // priceTextAt takes no locale; the week's first day reaches it through the current locale,
        // which must therefore be set before the call.
        ns::Locale::setCurrentLocale(ns::Locale(c.locale));
        EXPECT_EQ(ShopSeatViewModel::priceTextAt(*seat, localTime(c.time)), c.expected);
    }
    const auto noon = localTime("2024-05-20 12:00:00");
    // The loop leaves de_DE set, where this Monday is day 1 and would take the holiday price,
    // which the records below do not have.
    ns::Locale::setCurrentLocale(ns::Locale("en_US"));
    // 12.5 goes down to 12 and 13.5 up to 14, the even neighbour in both cases; text that is no
    // number counts as 0.
    for (const auto& [price, text] : {std::pair{"12.5", "12元/小时"}, {"13.5", "14元/小时"}, {"8", "8元/小时"}, {"abc", "0元/小时"}})
        EXPECT_EQ(ShopSeatViewModel::priceTextAt(*KvrModelMapper::modelFromJson<ShopSeat>({{"work_price", price}}), noon), text) << price;
}

TEST_F(SeatReservationModelsTest, TilesAreSizedByTheScreenClassAndTheAreaRowAlwaysHoldsEveryTileRow)
{
    struct Case {
        ui::Size screen;
        double scale;
        double size, gap, heightOf8, heightOf9;
    };
    // Four tiles and five gaps fill the width: (375 - 4 × 53) / 5 = 32.6. Eight areas need two
    // rows and nine a third, which adds a tile and 50 points: 252.5 + 53 + 50 = 355.5. Eight areas
    // on the other two screens stay at the minimum height.
    const Case cases[] = {
        {{375, 667}, 2, 53, 32.6, 252.5, 355.5},
        {{414, 736}, 3, 60, 34.8, 280, 378},
        {{320, 568}, 2, 45, 28, 250, 332.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width);
        ui::Screen::main().set(c.screen, c.scale);
        const auto tiles = AreaTileMetrics::forMainScreen();
        EXPECT_EQ(tiles.areaSize, c.size);
        EXPECT_NEAR(tiles.areaGap, c.gap, 1e-9);
        // The caller supplies the minimum: 280 goes with the 60-point tiles, 250 with the smaller
        // ones. With no areas it is the whole height.
        const double minimum = c.size == 60 ? 280 : 250;
        EXPECT_EQ(AreaTableViewCell::fittingHeight(8, tiles, minimum), c.heightOf8);
        EXPECT_EQ(AreaTableViewCell::fittingHeight(9, tiles, minimum), c.heightOf9);
        EXPECT_EQ(AreaTableViewCell::fittingHeight(0, tiles, minimum), minimum);
    }
}

TEST_F(SeatReservationModelsTest, TheGridMarksFullAreasPreselectsTheFirstFreeOneAndMovesTheMarkOnATap)
{
    AreaTableViewCell cell;
    std::vector<std::string> reported;
    cell.chooseSeatAreaBlock = [&](const std::string& regionId) { reported.push_back(regionId); };
    cell.configWithDataSource({area("A001", "0", "r1"), area("A002", "3", "r2"), area("A003", "5", "r3"), area("A004", "1", "r4"),
                               area("A005", "2", "r5")});
    EXPECT_EQ(cell.current_region_id, "r2");
    EXPECT_TRUE(reported.empty()) << "the pre-selection is not reported";
    // Tile buttons are tagged 1234 plus their index in the list, so 1234 is the full A001 and 1238
    // the fifth area.
    const auto first = std::dynamic_pointer_cast<ui::Button>(cell.contentView()->viewWithTag(1234));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isEnabled());
    const double gap = AreaTileMetrics::forMainScreen().areaGap;
    EXPECT_EQ(first->frame(), (ui::Rect{gap, 50, 53, 53}));
    EXPECT_EQ(cell.contentView()->viewWithTag(1238)->frame().origin, (ui::Point{gap, 50 + 53 + 50})) << "the fifth area starts row 2";
    ASSERT_EQ(tagged(cell, AreaTableViewCell::kFullMarkTag).size(), 1u);
    ASSERT_EQ(tagged(cell, AreaTableViewCell::kChosenMarkTag).size(), 1u);
    EXPECT_EQ(tagged(cell, AreaTableViewCell::kChosenMarkTag)[0]->center(), cell.contentView()->viewWithTag(1235)->center());

    // The tap handler is called directly with the third tile's button. The mark must move, not be
    // added, so the count of chosen marks stays at one.
    cell.areaButtonClick(*std::static_pointer_cast<ui::Button>(cell.contentView()->viewWithTag(1236)));
    EXPECT_EQ(cell.current_region_id, "r3");
    EXPECT_EQ(reported, std::vector<std::string>{"r3"});
    ASSERT_EQ(tagged(cell, AreaTableViewCell::kChosenMarkTag).size(), 1u);
    EXPECT_EQ(tagged(cell, AreaTableViewCell::kChosenMarkTag)[0]->center(), cell.contentView()->viewWithTag(1236)->center());
    EXPECT_EQ(tagged(cell, AreaTableViewCell::kFullMarkTag).size(), 1u) << "full marks stay";

    // A count that is no number is treated like 0, so both areas are full and no tile gets the
    // chosen mark. The new grid has the tags 1234 and 1235; a view tagged 1236 would be left over
    // from the old one.
    cell.configWithDataSource({area("A001", "0", "f1"), area("A002", "x", "f2")});
    EXPECT_EQ(cell.current_region_id, "r3") << "nothing free: the last choice stays";
    EXPECT_TRUE(tagged(cell, AreaTableViewCell::kChosenMarkTag).empty());
    EXPECT_EQ(tagged(cell, AreaTableViewCell::kFullMarkTag).size(), 2u);
    EXPECT_EQ(tagged(cell, 1236).size(), 0u) << "the previous grid is gone";
    cell.configWithDataSource({});
    EXPECT_EQ(cell.contentView()->subviews().size(), 2u) << "only the caption and the line";
}

TEST_F(SeatReservationModelsTest, AnAreasKindIsTheNumberAfterA00AndOnlyKindsOneToNineHaveMarks)
{
    // A0010 gives 10, so more than one digit is read; an id without A00 gives 0, as does no id at
    // all, and a repeated A00 does not disturb the number.
    for (const auto& [id, kind] : {std::pair{"A001", 1}, {"A009", 9}, {"A0010", 10}, {"x", 0}, {"A00A003", 3}})
        EXPECT_EQ(AreaTableViewCell::getSeatIndexWithSeatID(std::string(id)), kind) << id;
    EXPECT_EQ(AreaTableViewCell::getSeatIndexWithSeatID(std::nullopt), 0);
    AreaTableViewCell cell;
    // One full and one free area, so both sorts of mark would be due here; kinds 10 and 0 get
    // neither.
    cell.configWithDataSource({area("A0010", "0", "a"), area("x", "2", "b")});
    for (const auto& view : cell.contentView()->subviews())
        EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(view), nullptr) << "no mark for kinds outside 1 to 9";
    EXPECT_EQ(cell.current_region_id, "b") << "the area is still chosen";
}

} // namespace
} // namespace kvr::test
