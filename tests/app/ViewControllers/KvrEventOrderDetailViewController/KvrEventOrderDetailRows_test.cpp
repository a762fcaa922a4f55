// The event order detail's view model and rows: groups in the server's order, the place row's
// height, values with their units and colours, and the total.
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailTableViewCell.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewModel.h"
#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventTotalFeeTableViewCell.h"

#include "app/AppTest.h"

#include "Models/KvrModelMapper.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Checks how an event order's JSON turns into table rows and a total. Each test maps a JSON
// literal to a model through detailFrom, builds a KvrEventOrderDetailViewModel over it, and then
// either reads the view model directly or hands it to a cell and reads the cell's labels. The view
// model holds two groups, filled from "section0" and "section1" at indexes 0 and 1. The cells are
// asked by table section, which is one higher, so group 1 is section 2.
std::shared_ptr<KvrEventOrderDetail> detailFrom(const nlohmann::json& json)
{
    return KvrModelMapper::modelFromJson<KvrEventOrderDetail>(json);
}

class KvrEventOrderDetailRowsTest : public AppTest {};

TEST_F(KvrEventOrderDetailRowsTest, TheGroupsKeepTheServersOrderAndThePlaceRowHasOneHeight)
{
    // The key marks this as the place row. It has no value, because its text comes from the
    // play_poi fields in base.
    const nlohmann::json place = {{"key", "post_address"}, {"name", "地点"}};
    const nlohmann::json base = {{"play_poi_name", "星耀网咖"}, {"play_poi_address", "长宁路 1018 号 3 楼"}};
    // The height is 10 above, the name at the device font, a gap of 8, the address at size 12, and
    // 10 below. Measuring with the same helper keeps the expectation right under whichever
    // measurer is in use.
    const double expected = 10 + KvrNestUtility::sizeForString("星耀网咖", kvrEventFieldValueWidth(), KvrNestUtility::getFontForDeviceSize()).height +
                            8 + KvrNestUtility::sizeForString("长宁路 1018 号 3 楼", kvrEventFieldValueWidth(), 12).height + 10;
    // The place row is tried in either group, since its height must not depend on where the server
    // puts it.
    for (const char* group : {"section0", "section1"}) {
        auto json = base;
        // The place row stands in the middle, so finding it at index 1 shows that the order was
        // kept. The last row has a name but no value and still counts as a row.
        json["activity_ext"][group] = {{{"name", "时长"}, {"value", "2"}}, place, {{"name", "段位"}}};
        const KvrEventOrderDetailViewModel model(detailFrom(json));
        const auto& rows = model.dataSource()[std::string(group) == "section0" ? 0 : 1];
        ASSERT_EQ(rows.size(), 3u) << group;
        EXPECT_EQ(rows[0]->nameText, "时长");
        EXPECT_TRUE(rows[1]->isPlaceRow());
        EXPECT_DOUBLE_EQ(model.addressCellHeight(), expected) << group;
        // The group the JSON leaves out is present but empty.
        EXPECT_EQ(model.dataSource()[std::string(group) == "section0" ? 1 : 0].size(), 0u);
    }
    // Without the address there is no second line to make room for, and the height falls back to
    // 45, that of an ordinary row.
    auto noAddress = base;
    noAddress.erase("play_poi_address");
    EXPECT_EQ(KvrEventOrderDetailViewModel(detailFrom(noAddress)).addressCellHeight(), 45);
}

TEST_F(KvrEventOrderDetailRowsTest, MissingOrMalformedGroupsAreEmpty)
{
    // In turn: no groups at all, a string in place of the groups, a string and an object in place
    // of the row lists, and an empty row list.
    const nlohmann::json cases[] = {
        nlohmann::json::object(),
        {{"activity_ext", "groups"}},
        {{"activity_ext", {{"section0", "rows"}, {"section1", {{"name", "x"}}}}}},
        {{"activity_ext", {{"section0", nlohmann::json::array()}}}},
    };
    for (const auto& json : cases) {
        const KvrEventOrderDetailViewModel model(detailFrom(json));
        EXPECT_TRUE(model.dataSource()[0].empty()) << json;
        EXPECT_TRUE(model.dataSource()[1].empty()) << json;
        // A lookup in an empty group must give an empty result, not read past the end.
        EXPECT_FALSE(model.rowAt(1, 0)) << json;
    }
    // The number and the string are dropped, so the one object moves from position 1 in the JSON
    // to index 0 in the group.
    const KvrEventOrderDetailViewModel mixed(detailFrom({{"activity_ext", {{"section0", {1, {{"name", "时长"}}, "x"}}}}}));
    ASSERT_EQ(mixed.dataSource()[0].size(), 1u) << "rows that are no object are skipped";
    EXPECT_EQ(mixed.dataSource()[0][0]->nameText, "时长");
}

TEST_F(KvrEventOrderDetailRowsTest, AValueIsFollowedByItsUnitInItsColourOrBlack)
{
    struct Case {
        std::string value, unit, color;
        std::string shown;
        ui::Color textColor;
    };
    // Three digits are doubled, so F00 reads as FF0000, and a leading # is optional. Eight digits
    // put alpha first: FFFF0000 is opaque red, while with alpha last it would be a transparent
    // yellow. A colour name, a wrong digit count or an empty text gives black.
    const Case cases[] = {
        {"2", "h", "F00", "2h", ui::Color::redColor()},
        {"2", "", "#F00", "2", ui::Color::redColor()},
        {"2", "", "FF0000", "2", ui::Color::redColor()},
        {"2", "", "FFFF0000", "2", ui::Color::redColor()},
        {"2", "", "red", "2", ui::Color::blackColor()},
        {"2", "", "12345", "2", ui::Color::blackColor()},
        {"2", "", "", "2", ui::Color::blackColor()},
    };
    // One cell serves the cases in turn, so a unit or colour left from the case before would show
    // up: the "h" of the first must be gone in the second.
    auto cell = std::make_shared<KvrEventOrderDetailTableViewCell>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        const KvrEventOrderDetailViewModel model(detailFrom(
            {{"activity_ext", {{"section1", {{{"name", "时长"}, {"value", c.value}, {"unit", c.unit}, {"color", c.color}}}}}}}));
        // Row 0 of table section 2 is the first row of group 1.
        cell->configWithKvrEventOrderDetailViewModel(model, ui::IndexPath::forRow(0, 2));
        EXPECT_EQ(cell->nameLabel()->text(), "时长");
        EXPECT_EQ(cell->detailLabel()->text(), c.shown);
        EXPECT_EQ(cell->detailLabel()->textColor(), c.textColor);
    }
}

TEST_F(KvrEventOrderDetailRowsTest, AReusedPlaceRowTurnsPlain)
{
    // The place row carries a value of its own to show that the venue's name is displayed in its
    // stead.
    const KvrEventOrderDetailViewModel model(detailFrom({{"play_poi_name", "星耀网咖"},
                                                         {"play_poi_address", "长宁路 1018 号 3 楼"},
                                                         {"activity_ext",
                                                          {{"section0",
                                                            {{{"key", "post_address"}, {"name", "地点"}, {"value", "ignored"}},
                                                             {{"key", "post_hours"}, {"name", "时长"}, {"value", "2"}}}}}}}));
    auto cell = std::make_shared<KvrEventOrderDetailTableViewCell>();
    // The frame takes the view model's height, and the layout is forced before the label frames
    // are read.
    cell->setFrame({0, 0, 375, model.addressCellHeight()});
    cell->configWithKvrEventOrderDetailViewModel(model, ui::IndexPath::forRow(0, 1));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->detailLabel()->text(), "星耀网咖");
    EXPECT_EQ(cell->addressDetailLabel()->text(), "长宁路 1018 号 3 楼");
    EXPECT_FALSE(cell->addressDetailLabel()->isHidden());
    EXPECT_TRUE(cell->accessoryView());
    EXPECT_EQ(cell->detailLabel()->frame().y(), 10);
    // The top margin of 10 and the gap of 8 are the same numbers the row height is built from;
    // changing one side alone would clip or misplace the address.
    EXPECT_EQ(cell->addressDetailLabel()->frame().y(), cell->detailLabel()->frame().maxY() + 8);

    // The same cell now serves an ordinary row. The address label and the accessory must be taken
    // away, or the old address would stay under the new value.
    cell->setFrame({0, 0, 375, 45});
    cell->configWithKvrEventOrderDetailViewModel(model, ui::IndexPath::forRow(1, 1));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->detailLabel()->text(), "2");
    EXPECT_TRUE(cell->addressDetailLabel()->isHidden());
    EXPECT_FALSE(cell->accessoryView());
    // The value returns to the vertical centre; half a point is allowed for rounding.
    EXPECT_NEAR(cell->detailLabel()->frame().midY(), cell->contentView()->bounds().midY(), 0.5);
}

TEST_F(KvrEventOrderDetailRowsTest, TheDetailsTotalIsItsLeadingNumberInYuan)
{
    OrderKvrEventTotalFeeTableViewCell cell;
    // The first text is the fee and the unit joined by a space, which stays even when one or both
    // are missing. The cell reads the leading number from it, so "12.5 h" becomes "12.50 元" and
    // the server's unit is dropped; no number reads as 0. The fee 200000.01 needs double
    // precision: a float holds 200000.015625, which would print as 200000.02.
    const std::tuple<nlohmann::json, const char*, const char*> cases[] = {
        {{{"total_fee", "12.5"}, {"total_unit", "h"}}, "12.5 h", "12.50 元"},
        {{{"total_fee", "128"}, {"total_unit", "元"}}, "128 元", "128.00 元"},
        {{{"total_fee", 200000.01}}, "200000.01 ", "200000.01 元"},
        {nlohmann::json::object(), " ", "0.00 元"},
    };
    for (const auto& [json, withUnit, shown] : cases) {
        const KvrEventOrderDetailViewModel model(detailFrom(json));
        EXPECT_EQ(model.totalFeeWithUnit(), withUnit);
        cell.configWithKvrEventOrderDetailViewModel(model);
        EXPECT_EQ(cell.detailLabel()->text(), shown) << json;
    }
}

} // namespace
} // namespace kvr::test
