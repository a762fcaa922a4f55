/*
 * Checks a list that lays text tags out in rows, reports taps and offers a copy and delete menu.
 * Setting the tags creates the tag views, which the tests then look up by index to read frames,
 * colours and buttons. A tap is passed to the delegate and does not select the tag, since
 * selection is set by the owner in a separate call. A fixed text measurer keeps widths
 * predictable, and layout settings are made before the tags they should affect.
 */
#include "Views/SelectTagList/SelectTagList.h"

#include "support/UiTest.h"

#include "ui/MenuController.h"
#include "ui/Pasteboard.h"
#include "ui/TextMeasurer.h"

namespace kvr::test {
namespace {

// Both selectedTag overloads are recorded in one list, so a single tap leaves two entries, the one
// with the index first.
class Listener : public SelectTagListDelegate {
public:
    void selectedTag(const std::string& name, long index) override { events.push_back(name + "@" + std::to_string(index)); }
    void selectedTag(const std::string& name) override { events.push_back(name); }
    void tagListTagsChanged(SelectTagList& list) override { events.push_back("changed " + std::to_string(list.textArray().size())); }
    std::vector<std::string> events;
};

class SelectTagListTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The measurer is shared by the whole process, so it is set before a list is built and
        // measured.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    std::shared_ptr<SelectTagList> list(double width)
    {
        auto tags = std::make_shared<SelectTagList>(ui::Rect{0, 0, width, 0});
        // Turns on equal widths with three tags to a row, which the tests keep unless they call
        // this again.
        tags->updateViewAverage(true, 3);
        return tags;
    }

    // Finds a tag by its index among the subviews, skipping views of other types, and gives null
    // when there is none. The tests use the result directly, so they must ask for an index that
    // was filled in.
    std::shared_ptr<SelectTagView> tagAt(const SelectTagList& tags, long index)
    {
        for (const auto& subview : tags.subviews())
            if (auto tag = std::dynamic_pointer_cast<SelectTagView>(subview); tag && tag->tag() == index)
                return tag;
        return nullptr;
    }
};

TEST_F(SelectTagListTest, EmptyListMeasuresItsBottomMargin)
{
    const auto tags = list(345);
    tags->setTags(std::vector<std::string>{});
    // With no rows, the height is just the 8 points that otherwise follow the last row.
    EXPECT_EQ(tags->fittedSize(), (ui::Size{345, 8}));
}

TEST_F(SelectTagListTest, ThreeEqualTagsFillARowAndTheFourthWraps)
{
    for (const double width : {345.0, 384.0}) {
        SCOPED_TRACE(width);
        const auto tags = list(width);
        tags->setTags(std::vector<std::string>{"10元", "20元", "30元", "50元"});
        EXPECT_EQ(tagAt(*tags, 0)->frame().x(), 0);
        EXPECT_DOUBLE_EQ(tagAt(*tags, 2)->frame().maxX(), width);
        EXPECT_EQ(tagAt(*tags, 2)->frame().y(), 0);
        EXPECT_EQ(tagAt(*tags, 3)->frame().x(), 0);
        const double row = tagAt(*tags, 0)->frame().height();
        EXPECT_DOUBLE_EQ(tagAt(*tags, 3)->frame().y(), row + 8);
        // Two rows, the 8 points between them and the 8 below the last one.
        EXPECT_DOUBLE_EQ(tags->fittedSize().height, 2 * row + 16);
    }
    // Plain doubles would put the third tag at 384.00000000000006 and wrap it.
    EXPECT_TRUE(SelectTagList::fitsOnLine(256.00000000000006, 8, 120, 384));
    EXPECT_FALSE(SelectTagList::fitsOnLine(256, 8, 120.02, 384));
}

TEST_F(SelectTagListTest, LongTextIsCutToTheCellAndFreeTagsKeepTheirText)
{
    const auto tags = list(345);
    tags->setTags(std::vector<std::string>{"一段比格子宽得多的很长很长的标签文字"});
    const auto tag = tagAt(*tags, 0);
    // Two gaps of 8 and three paddings of 30 leave 239 points for text, about 79.67 per tag.
    // Adding the padding back gives 109.67, and three of those plus 16 make 345.
    const double cell = (345 - 16 - 90) / 3.0;
    EXPECT_DOUBLE_EQ(tag->frame().width(), cell + 30);
    EXPECT_DOUBLE_EQ(tag->label()->frame().width(), cell);

    tags->updateViewAverage(false, 3);
    tags->minimumWidth = 40;
    tags->setTags(std::vector<std::string>{"a", "一二三四"});
    // The minimum applies to the text part, before the padding of 30 is added. The four-character
    // tag measures 4 * 14 = 56 and is left at that width.
    EXPECT_DOUBLE_EQ(tagAt(*tags, 0)->frame().width(), 40 + 30);
    EXPECT_DOUBLE_EQ(tagAt(*tags, 1)->frame().width(), 56 + 30);
}

TEST_F(SelectTagListTest, TapsReportAndSelectionComesFromTheOwner)
{
    auto window = show(std::make_shared<ui::ViewController>());
    const auto tags = list(345);
    window->addSubview(tags);
    auto listener = std::make_shared<Listener>();
    tags->tagDelegate = listener;
    tags->setTags(std::vector<std::string>{"男", "女", "不限"});
    ASSERT_TRUE(tagAt(*tags, 1)->button()->tap());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"女@1", "女"}));
    EXPECT_EQ(tagAt(*tags, 1)->backgroundColor(), ui::Color::whiteColor());

    // Keys are tag indexes written as text. "x" is not a number and "7" is past the last tag, and
    // both are passed over without disturbing the others.
    tags->updateSelectedTags(std::map<std::string, std::string>{{"1", "1"}, {"x", "1"}, {"7", "1"}});
    EXPECT_EQ(tagAt(*tags, 1)->backgroundColor(), SelectTagList::themeColor());
    EXPECT_EQ(tagAt(*tags, 1)->label()->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(tagAt(*tags, 0)->backgroundColor(), ui::Color::whiteColor());

    tags->setViewOnly(true);
    EXPECT_FALSE(tagAt(*tags, 0)->button()->isUserInteractionEnabled());
    EXPECT_FALSE(tagAt(*tags, 0)->button()->hasActions(ui::ControlEvent::TouchUpInside));
}

TEST_F(SelectTagListTest, MenuCopiesAndDeletesEveryTagOfThatText)
{
    auto window = show(std::make_shared<ui::ViewController>());
    const auto tags = list(345);
    window->addSubview(tags);
    auto listener = std::make_shared<Listener>();
    tags->tagDelegate = listener;
    tags->showTagMenu = true;
    tags->setTags(std::vector<std::string>{"王者", "吃鸡", "王者"});

    auto& menu = ui::MenuController::sharedMenuController();
    // With the menu enabled, the tap opens it over the tapped tag, so its target must match that
    // tag's place and width.
    tagAt(*tags, 2)->button()->tap();
    ASSERT_TRUE(menu.isMenuVisible());
    EXPECT_EQ(menu.visibleActions(), (std::vector{ui::EditAction::Copy, ui::EditAction::Delete}));
    EXPECT_NEAR(menu.targetRect().x(), tagAt(*tags, 2)->frame().x(), 1e-9);
    EXPECT_NEAR(menu.targetRect().width(), tagAt(*tags, 2)->frame().width(), 1e-9);
    EXPECT_TRUE(menu.perform(ui::EditAction::Copy));
    EXPECT_EQ(ui::Pasteboard::generalPasteboard().string(), "王者");
    EXPECT_FALSE(menu.isMenuVisible());

    tagAt(*tags, 0)->button()->tap();
    // Deletion goes by text and not by index: the menu belongs to tag 0, yet the equal tag at
    // index 2 goes as well and one tag remains.
    EXPECT_TRUE(menu.perform(ui::EditAction::Delete));
    ASSERT_EQ(tags->textArray().size(), 1U);
    EXPECT_EQ(std::get<std::string>(tags->textArray()[0]), "吃鸡");
    EXPECT_EQ(listener->events.back(), "changed 1");
}

TEST_F(SelectTagListTest, ReusedTagsAreCleanAndCountsBelowOneMeanOne)
{
    const auto tags = list(300);
    // A count of 0 is taken as 1, so a tag gets the full width: 300 - 30 for text, plus the
    // padding of 30.
    tags->updateViewAverage(true, 0);
    tags->setTags(std::vector<std::string>{"a", "b"});
    EXPECT_DOUBLE_EQ(tagAt(*tags, 0)->frame().width(), 300);
    EXPECT_DOUBLE_EQ(tagAt(*tags, 1)->frame().x(), 0);
    // A second layout must reuse or replace the tag views, as leftovers would raise the subview
    // count above 2.
    tags->display();
    EXPECT_EQ(tags->subviews().size(), 2U);
    int taps = 0;
    auto listener = std::make_shared<Listener>();
    tags->tagDelegate = listener;
    tagAt(*tags, 0)->button()->tap();
    taps = static_cast<int>(listener->events.size());
    // One tap makes two delegate calls. An action added twice to the same button would make four.
    EXPECT_EQ(taps, 2);  // one action per tag after the relayout
}

} // namespace
} // namespace kvr::test
