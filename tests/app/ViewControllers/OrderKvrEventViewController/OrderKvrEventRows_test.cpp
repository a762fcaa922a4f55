// The event order form's rows: kinds and values read from the item's fields, their grouping and
// order, and the field, picture and total rows.
#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventAvatarTableViewCell.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventTableViewCell.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventTotalFeeTableViewCell.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewModel.h"

#include "app/AppTest.h"

#include "ui/Driver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Fills the name, both types and the value. Unit, color, section and row index stay unset, so a
// test that needs one sets it on the returned object.
std::shared_ptr<KvrEventCellInfo> field(const std::string& inputType, const std::string& valueType, const std::string& value)
{
    auto info = std::make_shared<KvrEventCellInfo>();
    info->name = "时长";
    info->input_type = inputType;
    info->value_type = valueType;
    info->value = value;
    return info;
}

// The latitude is a JSON number and the longitude a string, so reading this place covers both
// forms.
const char kPlaceWithAddress[] = R"({"poi_name":"星耀网咖","poi_address":"长宁路 1018 号 3 楼","poi_lat":31.22,"poi_lng":"121.41"})";

class OrderKvrEventRowsTest : public AppTest {};

TEST_F(OrderKvrEventRowsTest, EachFieldBecomesTheRowItsInputAndValueTypesName)
{
    using Row = OrderKvrEventCellViewModel;
    // `shown` and `options` are optional so that "nothing there" can be told from "there but
    // empty".
    struct Case {
        std::string inputType, valueType, value;
        int kind, held;
        std::optional<std::string> shown;
        std::optional<std::vector<std::string>> options;
        unsigned long maxCount;
    };
    const std::vector<std::string> ab{"A", "B"};
    // Unparsable text and valid JSON that is no array both give no list, while "[]" gives an empty
    // one. In the mixed array the number 1 becomes "1", and the object, the null and the nested
    // array are dropped. A count shows "1" even where its maximum is unreadable or negative and
    // therefore 0. A price shows its value in a display row but not in an input row.
    const Case cases[] = {
        {"select", "array_string", R"(["A","B"])", Row::kSelectRow, Row::kOptionList, "A", ab, 0},
        {"select", "array_string", "oops", Row::kSelectRow, Row::kOptionList, std::nullopt, std::nullopt, 0},
        {"select", "array_string", "[]", Row::kSelectRow, Row::kOptionList, std::nullopt, std::vector<std::string>{}, 0},
        {"select", "array_string", R"([1,"B",{},null,[2]])", Row::kSelectRow, Row::kOptionList, "1",
         std::vector<std::string>{"1", "B"}, 0},
        {"select", "array_string", R"("A")", Row::kSelectRow, Row::kOptionList, std::nullopt, std::nullopt, 0},
        {"select", "string", "A", Row::kSelectRow, Row::kPlainText, std::nullopt, std::nullopt, 0},
        {"input", "count", "5", Row::kInputRow, Row::kCount, "1", std::nullopt, 5},
        {"input", "count", "x", Row::kInputRow, Row::kCount, "1", std::nullopt, 0},
        {"input", "count", "-3", Row::kInputRow, Row::kCount, "1", std::nullopt, 0},
        {"input", "price", "5", Row::kInputRow, Row::kPlainText, std::nullopt, std::nullopt, 0},
        {"", "price", "9.9", Row::kDisplayOnly, Row::kPlainText, "9.9", std::nullopt, 0},
        {"show", "string", "周六晚", Row::kDisplayOnly, Row::kPlainText, "周六晚", std::nullopt, 0},
        {"", "other", "9.9", Row::kDisplayOnly, Row::kPlainText, std::nullopt, std::nullopt, 0},
        {"", "address_model", "{broken", Row::kDisplayOnly, Row::kAddress, std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputType + " / " + c.valueType + " / " + c.value);
        const Row row(field(c.inputType, c.valueType, c.value));
        EXPECT_EQ(row.orderKvrEventCellType, c.kind);
        EXPECT_EQ(row.valueType, c.held);
        EXPECT_EQ(row.detailText, c.shown);
        EXPECT_EQ(row.selectionList, c.options);
        EXPECT_EQ(row.maxCount, c.maxCount);
    }
}

// The height is computed from the measured texts and not fixed, so a long address gets the room it
// needs. Places without an address fall back to 45.
TEST_F(OrderKvrEventRowsTest, APlaceRowReadsItsTextsAndIsAsHighAsItsTwoLines)
{
    const OrderKvrEventCellViewModel place(field("", "address_model", kPlaceWithAddress));
    EXPECT_EQ(place.detailText, "星耀网咖");
    EXPECT_EQ(place.addressDetailText, "长宁路 1018 号 3 楼");
    EXPECT_EQ(place.addressLatitude, "31.22");
    EXPECT_EQ(place.addressLongitude, "121.41");
    const double width = kvrEventFieldValueWidth();
    // Pinned because both text heights below are measured at this width; another width could wrap
    // the address differently.
    EXPECT_EQ(width, 275);
    // 10 above the name, 8 between the two lines and 10 below the address. The name is measured in
    // the device's font size, the address in size 12.
    const double expected = 10 + KvrNestUtility::sizeForString("星耀网咖", width, KvrNestUtility::getFontForDeviceSize()).height + 8 +
                            KvrNestUtility::sizeForString("长宁路 1018 号 3 楼", width, 12).height + 10;
    EXPECT_DOUBLE_EQ(place.addressCellHeight, expected);
    EXPECT_GT(place.addressCellHeight, 45);

    const OrderKvrEventCellViewModel nameOnly(field("", "address_model", R"({"poi_name":"星耀网咖"})"));
    EXPECT_EQ(nameOnly.detailText, "星耀网咖");
    EXPECT_EQ(nameOnly.addressCellHeight, 45);
    // "[1]" is valid JSON but no object, so the row has neither text and keeps the plain height.
    const OrderKvrEventCellViewModel broken(field("", "address_model", "[1]"));
    EXPECT_FALSE(broken.detailText);
    EXPECT_FALSE(broken.addressDetailText);
    EXPECT_EQ(broken.addressCellHeight, 45);
}

// The section picks the group and the row index sorts within it. Equal indexes keep the order of
// the list, so the sort has to be stable.
TEST_F(OrderKvrEventRowsTest, FieldsAreGroupedBySectionAndSortedByRowKeepingTheServersOrderAmongEquals)
{
    auto item = std::make_shared<KvrEvent>();
    // "d" has no section and "e" an unreadable one; both count as section 0. "f" has no row index
    // and counts as 0, which puts it first. "b" and "e" share index 1 and stay in list order,
    // giving f, b, e, d. "c" names section 2 and disappears.
    const std::vector<std::tuple<const char*, std::optional<std::string>, std::optional<std::string>>> fields{
        {"a", "1", "3"}, {"b", "0", "1"}, {"c", "2", "0"}, {"d", std::nullopt, "10"},
        {"e", "x", "1"}, {"f", "0", std::nullopt}, {"g", "1", "1"},
    };
    for (const auto& [name, section, rowIndex] : fields) {
        auto info = field("", "string", name);
        // Replaces the fixed name from `field`, so the rows can be recognised by letter
        // afterwards.
        info->name = name;
        info->section = section;
        info->row_index = rowIndex;
        item->huodong_ext.push_back(info);
    }
    // A null entry in the list must be skipped, not read.
    item->huodong_ext.push_back(nullptr);
    const OrderKvrEventViewModel model(item);
    std::vector<std::vector<std::string>> names(2);
    for (size_t group = 0; group < 2; ++group)
        for (const auto& row : model.dataSource()[group])
            names[group].push_back(row->nameText);
    EXPECT_EQ(names[0], (std::vector<std::string>{"f", "b", "e", "d"}));
    EXPECT_EQ(names[1], (std::vector<std::string>{"g", "a"}));
    // Row and section are the field's own numbers plus one, not the place within the group. "f"
    // with 0 and 0 gives row 1 in section 1; "a" with index 3 and section 1 gives row 4 in section
    // 2, although it is second in its group.
    EXPECT_EQ(model.dataSource()[0][0]->indexPath, ui::IndexPath::forRow(1, 1));
    EXPECT_EQ(model.dataSource()[1][1]->indexPath, ui::IndexPath::forRow(4, 2));

    // An item without fields still yields both groups, so indexing them stays valid, and the count
    // starts at 1.
    const OrderKvrEventViewModel empty(std::make_shared<KvrEvent>());
    EXPECT_TRUE(empty.dataSource()[0].empty());
    EXPECT_TRUE(empty.dataSource()[1].empty());
    EXPECT_EQ(empty.count(), 1u);
}

TEST_F(OrderKvrEventRowsTest, TheFormsTotalIsThePriceTimesTheCountInExactDecimal)
{
    OrderKvrEventTotalFeeTableViewCell cell;
    EXPECT_EQ(cell.nameLabel()->text(), "合计");
    // 0.995 is the case that tells decimal from binary arithmetic: a double holds slightly less
    // than 0.995 and would round to 0.99, whereas the exact value rounds up to 1.00. A price that
    // is no number makes the total 0.00.
    const std::tuple<const char*, unsigned long, const char*> cases[] = {
        {"9.9", 3, "29.70 元"}, {"0.995", 1, "1.00 元"}, {"12.5", 3, "37.50 元"}, {"abc", 2, "0.00 元"}, {"0.1", 3, "0.30 元"},
    };
    for (const auto& [price, count, shown] : cases) {
        auto item = std::make_shared<KvrEvent>();
        item->huodong_price = price;
        OrderKvrEventViewModel model(item);
        model.updateCount(count);
        cell.configWithOrderKvrEventViewModel(model);
        EXPECT_EQ(cell.detailLabel()->text(), shown) << price;
    }
}

// The arrow belongs to rows that can be tapped for more: counts, options and places. An option row
// keeps it even when its list is empty and it shows no text.
TEST_F(OrderKvrEventRowsTest, AFieldRowShowsItsValueArrowAndAddressByItsKind)
{
    struct Case {
        std::shared_ptr<KvrEventCellInfo> info;
        std::string shown;
        bool arrow;
        bool address;
    };
    auto count = field("input", "count", "5");
    count->unit = "小时";
    auto colored = field("", "price", "12.50");
    colored->color = "#F00";
    // The order matters. The colored row follows the place row, which shows that the address label
    // and the arrow are taken away again, and it comes last because its color is read after the
    // loop.
    const Case cases[] = {
        {count, "1 小时", true, false},
        {field("input", "count", "5"), "1", true, false},
        {field("select", "array_string", R"(["黄金","白银"])"), "黄金", true, false},
        {field("select", "array_string", "[]"), "", true, false},
        {field("", "address_model", kPlaceWithAddress), "星耀网咖", true, true},
        {colored, "12.50", false, false},
    };
    // One cell serves all cases, as a table reuses its cells, so anything left over from the
    // previous row would be seen here.
    auto cell = std::make_shared<OrderKvrEventTableViewCell>();
    cell->setFrame({0, 0, 375, 60});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const OrderKvrEventCellViewModel row(c.info);
        cell->configWithOrderKvrEventCellViewModel(row);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->detailLabel()->text(), c.shown);
        EXPECT_EQ(cell->accessoryView() != nullptr, c.arrow);
        EXPECT_EQ(!cell->addressDetailLabel()->isHidden(), c.address);
        // With an address below it, the name is fixed 10 points from the top. Otherwise it is
        // centred, and half a point is allowed for rounding to pixels.
        if (c.address) {
            EXPECT_EQ(cell->detailLabel()->frame().y(), 10);
        } else {
            EXPECT_NEAR(cell->detailLabel()->frame().midY(), cell->contentView()->bounds().midY(), 0.5);
        }
    }
    EXPECT_EQ(cell->detailLabel()->textColor(), ui::Color::redColor());
}

TEST_F(OrderKvrEventRowsTest, ThePictureRowShowsTheNameInRedAndHandsTapsOn)
{
    auto item = std::make_shared<KvrEvent>();
    item->huodong_name = "陪玩一小时";
    // Text that gives no image URL, so the picture has to fall back to the bundled default image.
    item->huodong_logo = "not an address";
    const OrderKvrEventViewModel model(item);
    EXPECT_FALSE(model.kvrEventAvatarImageURL());
    auto cell = std::make_shared<OrderKvrEventAvatarTableViewCell>();
    cell->setFrame({0, 0, 375, 130});
    cell->configWithOrderKvrEventViewModel(model);
    auto window = show(std::make_shared<ui::ViewController>());
    window->rootViewController()->view()->addSubview(cell);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->kvrEventNameLabel()->text(), "陪玩一小时");
    EXPECT_EQ(cell->kvrEventNameLabel()->textColor(), ui::Color::redColor());
    // 78 points wide and centred in the 375 of the cell: (375 − 78) / 2 = 148.5.
    EXPECT_EQ(cell->avatarImageView()->frame(), (ui::Rect{148.5, 9, 78, 78}));
    EXPECT_EQ(cell->avatarImageView()->image(), ui::Image::named("touxiang_moren.png"));
    ui::ImageView* tapped = nullptr;
    // The block keeps a reference to the local `tapped`, so it may only run while this test does.
    // Comparing pointers afterwards shows that the tapped view itself is handed on.
    cell->avatarImageViewTapBlock = [&tapped](ui::ImageView& view) { tapped = &view; };
    EXPECT_TRUE(ui::Driver().tap(*cell->avatarImageView()));
    EXPECT_EQ(tapped, cell->avatarImageView().get());
}

} // namespace
} // namespace kvr::test
