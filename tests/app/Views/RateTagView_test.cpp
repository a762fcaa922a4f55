// The rating tags: toggling, the chosen list, the two-row layout and repeated displays.
#include "Views/RateTagView/RateTagView.h"

#include "KvrNestUtility.h"
#include "app/AppTest.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Drives one 303-point-wide tag view, calling tagChoose directly instead of tapping, and counts in
// told how often the owner's block runs.
class RateTagViewTest : public AppTest {
protected:
    // Relies on the tag view's subviews being just its buttons, in tag order. An index past the
    // end throws from at(), and a subview of another type would come back as null.
    std::shared_ptr<RateTagButton> button(size_t index) const
    {
        return std::dynamic_pointer_cast<RateTagButton>(tags->subviews().at(index));
    }

    std::shared_ptr<RateTagView> tags = std::make_shared<RateTagView>(ui::Rect{0, 0, 303, 50});
    int told = 0;
};

TEST_F(RateTagViewTest, ChoosingKeepsTheOrderOfChoiceAndTellsTheOwnerEachTime)
{
    tags->setChooseTagBlock([this] { ++told; });
    tags->configWithTags({"技术好", "声音好听", "准时", "技术好"});
    EXPECT_EQ(told, 1) << "once at the start";
    EXPECT_TRUE(tags->selectArr.empty());

    tags->tagChoose(*button(2));
    tags->tagChoose(*button(0));
    EXPECT_EQ(tags->selectArr, (std::vector<std::string>{"准时", "技术好"}));
    tags->tagChoose(*button(2));
    EXPECT_EQ(tags->selectArr, std::vector<std::string>{"技术好"});
    // One call from the configuration and one for each of the three tagChoose calls, whether they
    // chose or unchose.
    EXPECT_EQ(told, 4);

    // Two tags of one text: unchoosing one drops both entries, the other still looks chosen.
    tags->tagChoose(*button(3));
    // The list holds texts, not buttons, so the same text can stand in it twice.
    EXPECT_EQ(tags->selectArr, (std::vector<std::string>{"技术好", "技术好"}));
    tags->tagChoose(*button(3));
    EXPECT_TRUE(tags->selectArr.empty());
    EXPECT_TRUE(button(0)->isSelected());

    tags->configWithTags({});
    EXPECT_TRUE(tags->subviews().empty());
    EXPECT_TRUE(tags->selectArr.empty());
    // Two more toggles make 6, and configuring with no tags still tells the owner, which makes 7.
    EXPECT_EQ(told, 7);
}

TEST_F(RateTagViewTest, TagsStandInTwoRowsOfThreeAndMoreThanSixAreDropped)
{
    tags->configWithTags({"技术好", "声音好听", "准时", "幽默"});
    const auto font = ui::Font::systemFont(13);
    // The width is measured on the bare text plus 20, although the title carries two leading
    // spaces.
    EXPECT_DOUBLE_EQ(button(0)->frame().width(), KvrNestUtility::widthForString("技术好", font) + 20);
    EXPECT_EQ(button(0)->currentTitle(), "  技术好");
    EXPECT_DOUBLE_EQ(button(0)->frame().height(), 19);
    EXPECT_EQ(button(0)->frame().origin, (ui::Point{25, 0}));
    EXPECT_DOUBLE_EQ(button(1)->frame().minX(), button(0)->frame().maxX() + 20);
    EXPECT_DOUBLE_EQ(button(2)->frame().minX(), button(1)->frame().maxX() + 20);
    // The fourth tag opens the second row at the same left edge of 25; its top is the 19-point
    // height plus a 12-point gap, 31.
    EXPECT_EQ(button(3)->frame().origin, (ui::Point{25, 31}));

    tags->configWithTags({"1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(tags->subviews().size(), RateTagView::kMaxTags);
    // The stored list is cut as well as the buttons, so the two stay the same length.
    EXPECT_EQ(tags->tagList.size(), RateTagView::kMaxTags);
}

TEST_F(RateTagViewTest, TheDisplayShowsEveryTagChosenAndInertAndReplacesAnEarlierDisplay)
{
    tags->setChooseTagBlock([this] { ++told; });
    tags->configUIShow({"技术好", "准时"});
    tags->configUIShow({"技术好", "准时", "幽默", "耐心"});
    ASSERT_EQ(tags->subviews().size(), 4u) << "a second display replaces the first";
    for (size_t index = 0; index < 4; ++index) {
        EXPECT_TRUE(button(index)->isSelected());
        EXPECT_FALSE(button(index)->isUserInteractionEnabled());
    }
    EXPECT_EQ(button(3)->frame().origin, (ui::Point{25, 31}));
    EXPECT_TRUE(tags->selectArr.empty());
    // Unlike configWithTags, the display does not call the block even once, and its selected
    // buttons leave selectArr empty.
    EXPECT_EQ(told, 0);
}

} // namespace
} // namespace kvr::test
