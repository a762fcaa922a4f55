/*
 * Drives the comment input bar and its emoji keyboard through text entry, keyboard swaps, paging,
 * recent emoji and sending. The bar owns the text view and the emoji keyboard: keys on a page
 * report to the keyboard, which records the emoji as recent, and the bar types what the keyboard
 * passes on. Return and the keyboard's send button both end in the bar's sendBlock with trimmed
 * text. Recent emoji live in the user defaults and the emoji list comes from the main bundle path,
 * so a test that changes either must do so before it builds the keyboard.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/ZazKit/ZazKit.h"
#include "Views/KvrCommentInputBar/KvrCommentInputBar.h"

#include "foundation/DataRoot.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "ui/Driver.h"
#include "ui/Keyboard.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include "support/DrawnPixels.h"

#include <fstream>

namespace kvr::test {
namespace {

class KvrCommentInputBarTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        // Counting hide notifications lets a test tell a direct swap of keyboards from a hide
        // followed by a new show.
        hides = ns::NotificationCenter::defaultCenter().addObserver(ui::Keyboard::WillHideNotification, [this](const ns::Notification&) { ++hidden; });
    }
    void TearDown() override
    {
        // The bundle path is global, and one test points it at the documents folder. Without this
        // reset later tests would find no emoji list.
        ZazKit::setMainBundlePath({});
        AppTest::TearDown();
    }

    std::shared_ptr<KvrCommentInputBar> placedBar()
    {
        // The lower edge lands at 600 + kDefaultHeight, which the growth test uses as its fixed
        // point.
        auto placed = KvrCommentInputBar::initWithFrame({0, 600, 375, KvrCommentInputBar::kDefaultHeight});
        window->addSubview(placed);
        placed->layoutIfNeeded();
        return placed;
    }
    /// A keyboard laid out at `width` points.
    std::shared_ptr<EjkEmojiKeyboardView> emojiKeyboard(double width)
    {
        // The bar stays 375 wide whatever the argument, so the requested width reaches the
        // keyboard through the screen alone. It therefore has to be set before the bar is built.
        ui::Screen::main().set({width, 667}, 2);
        // Kept in the fixture so that the bar outlives this call, since the caller receives only
        // the keyboard.
        bar = placedBar();
        auto keyboard = bar->ejkEmojiKeyboardView();
        keyboard->layoutIfNeeded();
        return keyboard;
    }
    // Writes "r0", "r1" and so on, newest first: with a count of 50, "r0" is the newest and "r49"
    // the oldest.
    static void storeRecent(long count)
    {
        auto list = nlohmann::json::array();
        for (long i = 0; i < count; ++i)
            list.push_back("r" + std::to_string(i));
        ns::UserDefaults::standardUserDefaults().setObject(list, EjkEmojiKeyboardView::kRecentUsedEmojiCharactersKey);
    }
    // Reads the raw stored value, past the keyboard's own checks. The key must already hold a list
    // of strings, otherwise the conversion throws.
    static std::vector<std::string> storedRecent()
    {
        return ns::UserDefaults::standardUserDefaults().objectForKey(EjkEmojiKeyboardView::kRecentUsedEmojiCharactersKey)->get<std::vector<std::string>>();
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<KvrCommentInputBar> bar;
    ns::ObserverToken hides;
    int hidden = 0;
};

TEST_F(KvrCommentInputBarTest, ReturnSendsTheTrimmedTextAndTypesNothing)
{
    auto input = placedBar();
    std::vector<std::string> sent;
    auto& text = *input->inputCommentTextView();
    text.pressReturn(); // no block: nothing, and no line break
    EXPECT_EQ(text.text(), "");
    input->sendBlock = [&](const std::string& trimmed) { sent.push_back(trimmed); };
    text.insertText(" \n ");
    text.pressReturn();
    text.setText("  hi ");
    text.pressReturn();
    // Text made only of blanks is still sent, as an empty string, so it is up to the block to
    // ignore it. Sending does not clear the field either: the untrimmed text is still there
    // afterwards.
    EXPECT_EQ(sent, (std::vector<std::string>{"", "hi"}));
    EXPECT_EQ(text.text(), "  hi ");
    // Pasted line breaks stay.
    text.setText("");
    text.insertText("a\nb");
    EXPECT_EQ(text.text(), "a\nb");
}

TEST_F(KvrCommentInputBarTest, TheBarGrowsWithItsTextWithoutLimit)
{
    auto input = placedBar();
    auto& text = *input->inputCommentTextView();
    // Brings the bar to its one-line height first, so that the later comparisons do not depend on
    // kDefaultHeight being that height.
    input->resetInputBar();
    const double oneLine = input->frame().height();
    text.insertText(std::string(300, 'a'));
    advance(0.2);
    EXPECT_GT(input->frame().height(), oneLine + 40);
    // The lower edge stays where it was, so the bar grows upwards.
    EXPECT_DOUBLE_EQ(input->frame().maxY(), 600 + KvrCommentInputBar::kDefaultHeight);
    text.setText("");
    input->resetInputBar();
    advance(0.2);
    EXPECT_DOUBLE_EQ(input->frame().height(), oneLine);
}

TEST_F(KvrCommentInputBarTest, TheFaceButtonSwapsKeyboardsWithoutAHide)
{
    auto input = placedBar();
    auto& text = *input->inputCommentTextView();
    input->faceButtonAction(); // opens the emoji keyboard even without focus
    EXPECT_TRUE(text.isFirstResponder());
    EXPECT_EQ(text.inputView, input->ejkEmojiKeyboardView());
    input->faceButtonAction();
    // An empty inputView means the system keyboard is in use.
    EXPECT_FALSE(text.inputView);
    input->faceButtonAction();
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(ui::Keyboard::isVisible());
    text.resignFirstResponder();
    // Losing focus also drops the emoji keyboard, so the next focus starts with the system one.
    EXPECT_FALSE(text.inputView);
    // Emoji and backspace type into the text view.
    input->emojiKeyBoardViewDidUseEmoji(*input->ejkEmojiKeyboardView(), "😀");
    input->emojiKeyBoardViewDidUseEmoji(*input->ejkEmojiKeyboardView(), "🐱");
    // One backspace removes the whole cat emoji, although it takes four bytes in UTF-8.
    input->emojiKeyBoardViewDidPressBackSpace(*input->ejkEmojiKeyboardView());
    EXPECT_EQ(text.text(), "😀");
}

TEST_F(KvrCommentInputBarTest, TheEmojiKeyboardShowsInTheKeyboardsFrameAndTypesByTaps)
{
    auto input = placedBar();
    auto& text = *input->inputCommentTextView();
    input->faceButtonAction();
    ui::Driver driver;
    driver.settle();
    const auto keyboard = ui::Keyboard::window();
    ASSERT_TRUE(keyboard);
    const auto& emoji = input->ejkEmojiKeyboardView();
    EXPECT_EQ(emoji->window(), keyboard.get());
    EXPECT_EQ(keyboard->frame(), ui::Keyboard::frame());
    EXPECT_EQ(emoji->frame().size, ui::Keyboard::frame().size);
    // The expected grey is 0xEB, 0xED, 0xEF in decimal, the same colour that marks the selected
    // segment.
    EXPECT_EQ(drawnColourAt(*ui::renderImage(*keyboard), 2, 2), (std::array<int, 4>{235, 237, 239, 255}))
        << "the keyboard's own grey is drawn in its frame";

    // The first emoji of the page in front, then the page's delete key, by taps.
    const auto& pages = emoji->pageViews();
    // The page views also include neighbours outside the visible area, so the page in front is the
    // one whose x equals the scroll offset.
    const auto shown = std::find_if(pages.begin(), pages.end(),
                                    [&](const auto& page) { return page->frame().x() == emoji->emojiPagesScrollView()->bounds().x(); });
    ASSERT_NE(shown, pages.end());
    const auto& page = *shown;
    std::vector<std::shared_ptr<ui::Button>> keys;
    // Only the buttons count as keys. They come in cell order, so the first is an emoji and the
    // last is the delete key.
    for (const auto& view : page->subviews()) {
        if (auto key = std::dynamic_pointer_cast<ui::Button>(view))
            keys.push_back(key);
    }
    ASSERT_GE(keys.size(), 2U);
    const std::string first = keys.front()->currentTitle();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(driver.tapText(first));
    EXPECT_TRUE(driver.tapText(first));
    EXPECT_EQ(text.text(), first + first);
    EXPECT_TRUE(driver.tap(*keys.back())) << "the delete key";
    EXPECT_EQ(text.text(), first);
}

TEST_F(KvrCommentInputBarTest, GridsByScreenWidth)
{
    // Cells are 45 points wide and as many as fit are used: 320 / 45 gives 7, 375 / 45 gives 8 and
    // 414 / 45 gives 9.
    const std::pair<double, unsigned> cases[] = {{320, 7}, {375, 8}, {414, 9}};
    for (const auto& [width, columns] : cases) {
        const auto keyboard = emojiKeyboard(width);
        // With no recent emoji stored the keyboard opens on People; with some stored it opens on
        // Recent.
        EXPECT_EQ(keyboard->category(), "People") << width;
        ASSERT_FALSE(keyboard->pageViews().empty());
        const auto& page = *keyboard->pageViews().front();
        EXPECT_EQ(page.columns(), columns) << width;
        EXPECT_EQ(page.rows(), 3U);
        // The last cell, bottom right, is the backspace.
        const auto& backSpace = page.buttons().back();
        EXPECT_EQ(backSpace->tag(), EjkEmojiPageView::kBackSpaceTag);
        // The leftover width is shared equally between the columns, half of it on each side of a
        // cell. At 375 that is (375 - 360) / 8 = 1.875, so the last cell starts at 0.9375 + 7 ×
        // 46.875 = 329.06, rounded to 329.
        const double margin = (width - columns * 45) / columns;
        EXPECT_DOUBLE_EQ(backSpace->frame().x(), std::round(margin / 2 + (columns - 1) * (margin + 45))) << width;
    }
}

TEST_F(KvrCommentInputBarTest, PagesAreFilledAroundTheCurrentOneAndReused)
{
    const auto keyboard = emojiKeyboard(375);
    const long pages = keyboard->pageControl()->numberOfPages();
    ASSERT_GE(pages, 4);
    // Despite its name, this is the number of emoji in the whole category.
    const auto perPage = keyboard->emojiListForCategory("People").size();
    // A page has 8 × 3 = 24 cells, one of them the backspace, which leaves 23 emoji. Adding 22
    // rounds the division up: 23 emoji need 45 / 23 = 1 page and 24 need 46 / 23 = 2.
    EXPECT_EQ(pages, static_cast<long>((perPage + 22) / 23));
    auto& scroll = *keyboard->emojiPagesScrollView();
    for (long page = 1; page < pages; ++page) {
        scroll.setContentOffset({375.0 * static_cast<double>(page), 0});
        EXPECT_EQ(keyboard->pageControl()->currentPage(), page);
        // Three views are enough for the current page and its two neighbours, however many pages
        // the category has.
        EXPECT_LE(keyboard->pageViews().size(), 3U);
    }
    // The last page holds what is left and still ends in the backspace.
    const auto last = std::find_if(keyboard->pageViews().begin(), keyboard->pageViews().end(),
                                   [&](const auto& view) { return std::lround(view->frame().x() / 375) == pages - 1; });
    ASSERT_NE(last, keyboard->pageViews().end());
    // For example, 100 emoji make 5 pages and leave 100 - 4 × 23 = 8 for the last one, which then
    // has 9 buttons.
    const auto left = perPage - static_cast<std::size_t>(pages - 1) * 23;
    EXPECT_EQ((*last)->buttons().size(), left + 1);
    EXPECT_EQ((*last)->buttons().back()->tag(), EjkEmojiPageView::kBackSpaceTag);
}

TEST_F(KvrCommentInputBarTest, RecentEmojiNewestFirstWithoutRepeatsAtMostFifty)
{
    // Has to be stored before the keyboard is built, because the opening category depends on it.
    storeRecent(50);
    const auto keyboard = emojiKeyboard(375);
    EXPECT_EQ(keyboard->category(), "Recent");
    EXPECT_EQ(keyboard->pageControl()->numberOfPages(), 1);
    EXPECT_EQ(keyboard->pageViews().front()->buttons().size(), 24U); // the newest 23 and the backspace
    keyboard->emojiPageViewDidUseEmoji(*keyboard->pageViews().front(), "😀");
    auto recent = storedRecent();
    ASSERT_EQ(recent.size(), 50U);
    EXPECT_EQ(recent.front(), "😀");
    // The new emoji makes 51 entries, so the oldest, "r49", falls off the end.
    EXPECT_EQ(recent.back(), "r48");
    keyboard->emojiPageViewDidUseEmoji(*keyboard->pageViews().front(), "r10");
    recent = storedRecent();
    EXPECT_EQ(recent[0], "r10");
    EXPECT_EQ(recent[1], "😀");
    // Using an emoji that is already listed moves it to the front and leaves no second copy
    // behind.
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "r10"), 1);
    // A stored value that is no list reads as none.
    ns::UserDefaults::standardUserDefaults().setObject("😀", EjkEmojiKeyboardView::kRecentUsedEmojiCharactersKey);
    EXPECT_TRUE(keyboard->recentEmojis().empty());
    EXPECT_EQ(keyboard->recentEmojiCount(), 0U);
}

TEST_F(KvrCommentInputBarTest, CategoryChangeShowsPageZeroAndMovesTheHiddenDivider)
{
    const auto keyboard = emojiKeyboard(375);
    keyboard->emojiPagesScrollView()->setContentOffset({375 * 2, 0});
    ASSERT_EQ(keyboard->pageControl()->currentPage(), 2);
    // Starting from page 2 makes the return to page 0 visible. Segment 0 is Recent, 1 is People
    // and 3 is Nature.
    keyboard->segmentsBar()->selectSegment(3);
    keyboard->layoutIfNeeded();
    EXPECT_EQ(keyboard->category(), "Nature");
    EXPECT_EQ(keyboard->pageControl()->currentPage(), 0);
    const auto& segments = keyboard->segmentSubviewsArray();
    // The divider is the last subview of its segment. The hidden one belongs to the segment just
    // before the selected one: choosing 3 hides divider 2, and choosing 1 brings that back and
    // hides divider 0.
    const auto divider = [&](std::size_t segment) { return segments[segment]->subviews().back(); };
    EXPECT_TRUE(divider(2)->isHidden());
    EXPECT_FALSE(divider(0)->isHidden());
    EXPECT_EQ(segments[3]->backgroundColor(), ui::Color::rgb(0xEB, 0xED, 0xEF));
    EXPECT_EQ(segments[1]->backgroundColor(), ui::Color::whiteColor());
    keyboard->segmentsBar()->selectSegment(1);
    EXPECT_FALSE(divider(2)->isHidden());
    EXPECT_TRUE(divider(0)->isHidden());
}

TEST_F(KvrCommentInputBarTest, WithoutTheEmojiListOnlyRecentHasAPage)
{
    // The documents folder holds no emoji list, so People comes out empty and has no pages at all.
    ZazKit::setMainBundlePath(ns::DataRoot::documents());
    const auto keyboard = emojiKeyboard(375);
    EXPECT_EQ(keyboard->pageControl()->numberOfPages(), 0);
    EXPECT_TRUE(keyboard->pageViews().empty());
    keyboard->segmentsBar()->selectSegment(0);
    keyboard->layoutIfNeeded();
    // Recent keeps one page even when it is empty, unlike the other categories, so the backspace
    // stays within reach.
    EXPECT_EQ(keyboard->pageControl()->numberOfPages(), 1);
    EXPECT_EQ(keyboard->pageViews().front()->buttons().size(), 1U); // the backspace alone
}

TEST_F(KvrCommentInputBarTest, TheKeyboardsSendButtonSendsTheTrimmedText)
{
    const auto keyboard = emojiKeyboard(375);
    std::vector<std::string> sent;
    bar->sendBlock = [&](const std::string& trimmed) { sent.push_back(trimmed); };
    bar->inputCommentTextView()->setText(" 好 ");
    // The button belongs to the keyboard, yet the text and the block are the bar's, so this covers
    // the way from one to the other.
    keyboard->sendButtonAction();
    EXPECT_EQ(sent, std::vector<std::string>{"好"});
    EXPECT_EQ(keyboard->sendButton()->currentTitle(), "发送");
}

} // namespace
} // namespace kvr::test
