/*
 * Builds action sheets of several shapes and checks their geometry, their timing and the callbacks
 * they fire. Time moves only as a test calls advance(), so each animation is checked just before
 * and just after its end. Rows are found by tag: 100 is the cancel row and 101 onwards are the
 * titles in order, and a tapped row reports its tag minus 100. The tests that show a sheet need
 * the window put up in SetUp, since the sheet hangs itself in that window.
 */
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "KvrNestUtility.h"
#include "support/UiTest.h"

#include "ui/GestureRecognizer.h"
#include "ui/TextMeasurer.h"

namespace kvr::test {
namespace {

class KvrActionSheetTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Fixed text metrics keep the title height the same on every machine. The expected heights
        // below rely on a 12 pt line measuring 12 × 1.2 = 14.4.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        window = std::make_shared<ui::Window>();
        ui::Application::shared().showWindow(window);
    }

    std::shared_ptr<KvrActionSheet> shown(std::shared_ptr<KvrActionSheet> sheet)
    {
        KvrNestUtility::showKvrActionSheet(sheet);
        return sheet;
    }

    // The tag must belong to an existing row, because the lookup result is dereferenced at once. A
    // view of another type makes the reference cast throw std::bad_cast.
    static ui::Button& row(KvrActionSheet& sheet, long tag)
    {
        return dynamic_cast<ui::Button&>(*sheet.bottomView()->viewWithTag(tag));
    }

    /// A tap on the sheet at a point of the window, through its background recogniser if it has one.
    static bool tapAt(KvrActionSheet& sheet, ui::Point point)
    {
        // The loop returns on its first pass, so only the first recogniser is tried. A sheet
        // without recognisers gives false.
        for (const auto& recognizer : sheet.gestureRecognizers()) {
            recognizer->setLocationInWindow(point);
            return recognizer->recognize();
        }
        return false;
    }

    std::shared_ptr<ui::Window> window;
    const std::vector<std::string> two{"Photo Album", "Take Photo"};
};

TEST_F(KvrActionSheetTest, PanelAndRowsFollowTheTitlesAndImage)
{
    struct Case {
        const char* name;
        std::vector<std::string> titles;
        std::optional<std::string> title;
        ui::ImagePtr image;
        // Height of the whole panel: 50 per title row plus 58 for the cancel row and the gap above
        // it, so two titles give 2 × 50 + 58 = 158. A title adds its text height plus 50, and an
        // image of height 100 adds 100 + 2 × 8 = 116.
        double height;
        double firstRow;
    };
    const double t = 14.4;  // one line of 12 pt
    const Case cases[] = {
        {"no titles", {}, std::nullopt, nullptr, 58, 0},
        {"two titles", two, std::nullopt, nullptr, 158, 0},
        {"blank title", two, " \t ", nullptr, 158, 0},
        {"title", two, "是否确定提交认证", nullptr, 208 + t, t + 50},
        {"image", two, std::nullopt, ui::Image::filled(ui::Color::redColor(), {60, 100}), 274, 116},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null image selects the overload that takes a title. These sheets are never passed to
        // shown(), so the panel is measured without showKvrActionSheet.
        const auto sheet = c.image ? KvrActionSheet::initWithCancelButtonTitle("Cancel", c.titles, c.image)
                                   : KvrActionSheet::initWithCancelButtonTitle("Cancel", c.titles, c.title);
        advance(0.3);
        const auto panel = sheet->bottomView();
        EXPECT_DOUBLE_EQ(panel->frame().y(), 667 - c.height);
        EXPECT_DOUBLE_EQ(panel->frame().height(), c.height);
        EXPECT_DOUBLE_EQ(row(*sheet, 100).frame().y(), c.height - 50);
        for (size_t i = 0; i < c.titles.size(); ++i) {
            // Rows are stacked 50 apart below the title or image. With the image, the second row
            // sits at 116 + 50 = 166.
            EXPECT_DOUBLE_EQ(row(*sheet, 101 + static_cast<long>(i)).frame().y(), c.firstRow + 50.0 * static_cast<double>(i));
            EXPECT_EQ(row(*sheet, 101 + static_cast<long>(i)).currentTitle(), c.titles[i]);
        }
        if (c.image) {
            EXPECT_EQ(sheet->titleImageView()->frame(), (ui::Rect{8, 8, 359, 100}));
        }
    }
}

TEST_F(KvrActionSheetTest, ShowSpringsUpAndOnlyThenListensToTheBackground)
{
    const auto sheet = shown(KvrActionSheet::initWithCancelButtonTitle("Cancel", two, std::nullopt));
    EXPECT_EQ(sheet->superview(), window.get());
    // Right after the show the panel already has its final top, 667 - 158 = 509, but is 10 taller
    // than its content. The extra strip lies below the window's edge and is gone once the spring
    // settles.
    EXPECT_EQ(sheet->bottomView()->frame(), (ui::Rect{0, 509, 375, 168}));
    EXPECT_EQ(sheet->backgroundColor(), ui::Color::blackColor().withAlpha(0.4));
    int closed = 0;
    sheet->setTapBackgroundDismissBlock([&] { ++closed; });
    EXPECT_FALSE(tapAt(*sheet, {100, 100}));  // during the show: no recogniser yet
    advance(0.3);
    EXPECT_EQ(sheet->bottomView()->frame(), (ui::Rect{0, 509, 375, 158}));

    tapAt(*sheet, {100, 600});  // on the panel
    advance(1);
    EXPECT_EQ(sheet->superview(), window.get());
    tapAt(*sheet, {100, 100});
    // The hide takes 0.4 s: nothing is reported at 0.39, and by 0.41 the block has run and the
    // sheet has left the window.
    advance(0.39);
    EXPECT_EQ(closed, 0);
    advance(0.02);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(KvrActionSheetTest, RowsReportTheirIndexAfterTheHideAndBeforeRemoval)
{
    for (const long tag : {100L, 102L}) {
        SCOPED_TRACE(tag);
        // Both titles are equal on purpose, so only the index can tell the rows apart.
        const auto sheet = shown(KvrActionSheet::initWithCancelButtonTitle("Cancel", {"Male", "Male"}, std::nullopt));
        std::vector<long> reported;
        bool inTreeWhenReported = false;
        // The block is stored in the sheet, so it captures a raw pointer. Capturing the shared
        // pointer would make the sheet own itself.
        sheet->setSelectedButtonIndex([&, raw = sheet.get()](long index) {
            reported.push_back(index);
            inTreeWhenReported = raw->superview() != nullptr;
        });
        advance(0.3);
        ASSERT_TRUE(row(*sheet, tag).tap());
        // The frame jumps to its end value as soon as the row is tapped, with the top at the
        // window's lower edge, while the report waits for the animation.
        EXPECT_EQ(sheet->bottomView()->frame(), (ui::Rect{0, 667, 375, 50.5 * 2 + 58.5 + 178}));
        advance(0.39);
        EXPECT_TRUE(reported.empty());
        advance(0.02);
        EXPECT_EQ(reported, std::vector<long>{tag - 100});
        EXPECT_TRUE(inTreeWhenReported);
        EXPECT_EQ(sheet->superview(), nullptr);
    }
}

TEST_F(KvrActionSheetTest, UnsetBlocksStillCloseAndTitleColoursFollowTheIndex)
{
    const auto sheet = shown(KvrActionSheet::initWithCancelButtonTitle("Cancel", two, std::nullopt));
    sheet->changeTitleColor(ui::Color::redColor(), 2);
    sheet->changeTitleColor(ui::Color::redColor(), 7);  // no such row
    EXPECT_EQ(row(*sheet, 102).titleColor(ui::ControlState::Normal), ui::Color::redColor());
    EXPECT_EQ(row(*sheet, 101).titleColor(ui::ControlState::Normal), ui::Color::blackColor());
    row(*sheet, 101).tap();
    advance(0.4);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(KvrActionSheetTest, WithoutANormalWindowTheSheetStaysOutOfTheTree)
{
    // Dropping the shared application also drops the window shown in SetUp, which leaves the sheet
    // no window to join.
    ui::Application::resetShared();
    const auto sheet = shown(KvrActionSheet::initWithCancelButtonTitle("Cancel", two, std::nullopt));
    advance(1);
    EXPECT_EQ(sheet->superview(), nullptr);
}

} // namespace
} // namespace kvr::test
