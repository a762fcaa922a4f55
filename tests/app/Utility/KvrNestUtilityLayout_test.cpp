/*
 * Pins down the numbers behind layout helpers: text sizes, body font, rating stars, cell
 * separators, grid columns and badges. Text is measured by a fixed measurer and the screen is set
 * by hand, so the results do not depend on installed fonts or a real device. Expected frames are
 * in points and follow from simple arithmetic on the arguments.
 */
#include "KvrNestUtility.h"
#include "support/UiTest.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr::test {
namespace {

class KvrNestUtilityLayoutTest : public UiTest {};

TEST_F(KvrNestUtilityLayoutTest, StringSizesComeFromTheSharedMeasurer)
{
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    struct Case {
        std::string text;
        double maxWidth;
        double fontSize;
        ui::Size size;
    };
    // Ten letters of 5 points need 50, but only four fit into 20, which makes three lines of 12
    // and a height of 36.
    const Case cases[] = {
        {"abcd", 100, 10, {20, 12}},
        {"abcdefghij", 20, 10, {20, 36}},
        {"你好", 100, 14, {28, 16.8}},
        {"", 100, 10, {0, 0}},
    };
    for (const auto& [text, maxWidth, fontSize, size] : cases) {
        SCOPED_TRACE(text);
        const auto measured = KvrNestUtility::sizeForString(text, maxWidth, fontSize);
        EXPECT_DOUBLE_EQ(measured.width, size.width);
        EXPECT_DOUBLE_EQ(measured.height, size.height);
    }
    EXPECT_DOUBLE_EQ(KvrNestUtility::widthForString("abcdefghij你好", ui::Font::systemFont(10)), 70);
}

TEST_F(KvrNestUtilityLayoutTest, BodyFontFollowsTheScreenSizeClass)
{
    struct Case {
        ui::Size size;
        double scale;
        int points;
    };
    // Size alone does not decide: 375 x 667 gives 16 points at scale 2 and 17 at scale 3.
    for (const auto& [size, scale, points] : {Case{{375, 667}, 2, 16}, Case{{375, 667}, 3, 17}, Case{{414, 736}, 3, 17},
                                              Case{{320, 568}, 2, 15}, Case{{320, 480}, 2, 15}}) {
        ui::Screen::main().set(size, scale);
        EXPECT_EQ(KvrNestUtility::getFontOfSizeNumber(), points) << size.height << "@" << scale;
        EXPECT_EQ(KvrNestUtility::getFontForDeviceSize(), ui::Font::systemFont(points));
    }
}

TEST_F(KvrNestUtilityLayoutTest, StarsCountWholePointsUpToFive)
{
    struct Case {
        double score;
        int stars;
    };
    // Fractions are dropped, so 4.99 earns four stars, and 7 is capped at five. The list has five
    // entries for each of these scores, with empty names for the unearned stars.
    for (const auto& [score, stars] : {Case{0.9, 0}, Case{1.0, 1}, Case{3.5, 3}, Case{4.99, 4}, Case{5.0, 5}, Case{7, 5}}) {
        const auto names = KvrNestUtility::rateStarArrayWithCustomerRateScore(score);
        ASSERT_EQ(names.size(), 5U) << score;
        EXPECT_EQ(std::count(names.begin(), names.end(), "star_f"), stars) << score;
        EXPECT_EQ(std::count(names.begin(), names.end(), ""), 5 - stars) << score;
    }
    EXPECT_TRUE(KvrNestUtility::rateStarArrayWithCustomerRateScore(-1).empty());

    const auto rowPtr = std::make_shared<ui::View>();
    auto& row = *rowPtr;
    // This earlier child is gone after the call: exactly five subviews remain, so the rating
    // replaces the row's content. The fifth starts at 4 x 20 = 80.
    row.addSubview(std::make_shared<ui::View>());
    KvrNestUtility::addRateViewWithCustomerRateScore(2, row);
    ASSERT_EQ(row.subviews().size(), 5U);
    EXPECT_EQ(row.subviews()[4]->frame(), (ui::Rect{80, 0, 20, 18}));
}

TEST_F(KvrNestUtilityLayoutTest, SeparatorsAreMovedNotAddedAgain)
{
    const auto cellPtr = std::make_shared<ui::TableViewCell>();
    auto& cell = *cellPtr;
    KvrNestUtility::addCellSepLine(cell, 60, 15, false);
    KvrNestUtility::addCellSepLine(cell, 80, 10, false);
    KvrNestUtility::addCellHeadSepLine(cell, 80, 12);
    // This one view is checked after each later call, which shows that the separator tagged 9001
    // is reused. After the second call it sits at 80 - 0.5 = 79.5 and is 375 - 10 = 365 wide. The
    // head line has its own tag, 9002, so both can be in a cell.
    auto line = cell.contentView()->viewWithTag(9001);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frame(), (ui::Rect{10, 79.5, 365, 0.5}));
    EXPECT_EQ(cell.contentView()->viewWithTag(9002)->frame(), (ui::Rect{12, 0, 363, 0.5}));
    // With true the line goes to the top at full width, and the height and inset passed here do
    // not show in its frame.
    KvrNestUtility::addCellSepLine(cell, 80, 10, true);
    EXPECT_EQ(line->frame(), (ui::Rect{0, 0, 375, 0.5}));
    // The thick separator takes over the same view: 10 high, ending at 80, hence y = 70.
    KvrNestUtility::addCellSepView(cell, 80, 0, 10);
    EXPECT_EQ(line->frame(), (ui::Rect{0, 70, 375, 10}));
    EXPECT_EQ(line->backgroundColor(), ui::Color::rgb(235, 235, 235));
    EXPECT_EQ(cell.contentView()->subviews().size(), 2U);
}

TEST_F(KvrNestUtilityLayoutTest, GridFitting)
{
    // Four items of 76 with three gaps of 2 take 310 of 316, and a fifth would need 388. The spare
    // room is shared out: (316 - 6) / 4 = 77.5.
    const auto fit = KvrNestUtility::suitableCountFitRect(316, 76, 2);
    EXPECT_EQ(fit.count, 4);
    EXPECT_DOUBLE_EQ(fit.itemWidth, 77.5);
    EXPECT_EQ(KvrNestUtility::suitableCountFitRect(10, 76, 2).count, 0);
    // Zero width and zero gap give a count of 0 rather than a division by zero.
    EXPECT_EQ(KvrNestUtility::suitableCountFitRect(100, 0, 0).count, 0);
}

TEST_F(KvrNestUtilityLayoutTest, BadgeLabels)
{
    const auto dot = KvrNestUtility::getRedPointRedPoint();
    const auto count = KvrNestUtility::getUIRedCountLabel();
    EXPECT_EQ(dot->cornerRadius(), 4);
    EXPECT_EQ(count->cornerRadius(), 9);
    EXPECT_EQ(count->font(), ui::Font::systemFont(11));
    EXPECT_TRUE(count->clipsToBounds());
    // The count label comes without a frame, so its user has to place and size it.
    EXPECT_EQ(count->frame(), ui::Rect{});
}

} // namespace
} // namespace kvr::test
