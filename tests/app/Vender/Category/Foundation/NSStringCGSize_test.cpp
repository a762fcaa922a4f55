/*
 * Checks the text measuring helpers against fixed font metrics, so that the expected sizes can be
 * worked out by hand. One test limits the width and lets the text wrap, the other limits the
 * height and drops the lines that do not fit. In both, the function that returns one dimension
 * must agree with the matching field of the full size.
 */
#include "Vender/Category/Foundation/NSString/NSString+CGSize.h"

#include "support/UiTest.h"
#include "ui/TextMeasurer.h"

#include <limits>

namespace kvr::test {
namespace {

// Fixed metrics: a Latin letter is half the point size wide, a line 1.2 times the point size high.
class StringSizeTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }
};

TEST_F(StringSizeTest, WrappedAtAWidthAndRoundedUpToWholePoints)
{
    struct Case {
        const char* text;
        std::optional<ui::Font> font;
        double width;
        ui::Size size;
    };
    // Ten letters of 5 points wrap at 20 into lines of 4, 4 and 2, so 3 lines of 12 give 36. At 11
    // points, 16.5 x 13.2 becomes 17 x 14.
    const Case cases[] = {
        {"abcdefghij", ui::Font::systemFont(10), 20, {20, 36}},
        {"abc", ui::Font::systemFont(11), 100, {17, 14}},
        {"ab", std::nullopt, 100, {14, 17}}, // the system font of 14 points
        {"", ui::Font::systemFont(10), 100, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stringsize::sizeWithFont(c.text, c.font, c.width), c.size);
        EXPECT_EQ(stringsize::heightWithFont(c.text, c.font, c.width), c.size.height);
    }
}

TEST_F(StringSizeTest, WithinAHeightOnlyTheLinesThatFitCount)
{
    struct Case {
        const char* text;
        double height;
        ui::Size size;
    };
    // A line is 12 high. Zero, negative and NaN heights still count the first line, and a dropped
    // line adds nothing to the width.
    const Case cases[] = {
        {"abcdefghij", 12, {50, 12}},
        {"a\nbbbbbb", 12, {5, 12}},
        {"a\nbbbbbb", 30, {30, 24}},
        {"a\nbbbbbb", 0, {5, 12}},
        {"a\nbbbbbb", -5, {5, 12}},
        {"a\nbbbbbb", std::numeric_limits<double>::quiet_NaN(), {5, 12}},
        {"a\nbbbbbb", std::numeric_limits<double>::infinity(), {30, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(stringsize::sizeWithFontConstrainedToHeight(c.text, ui::Font::systemFont(10), c.height), c.size);
        EXPECT_EQ(stringsize::widthWithFont(c.text, ui::Font::systemFont(10), c.height), c.size.width);
    }
}

} // namespace
} // namespace kvr::test
