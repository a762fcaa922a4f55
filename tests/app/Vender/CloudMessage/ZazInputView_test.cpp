/*
 * Drives the chat input bar and its parts the way a user would, by taps, typing, drags and answers
 * to the microphone question, and checks frames, modes and what the delegates were told. The
 * panels are first tested alone, built directly with a frame and a configuration; the later tests
 * put a whole ZazInputView on a screen. User actions go through the input view to a recording
 * delegate, which keeps them as strings in the order they came. Animations, timers and queued
 * answers run only when a test advances the clock or runs the queue, so checks on them must follow
 * such a call.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "foundation/Files.h"
#include "media/AudioSession.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/Keyboard.h"
#include "ui/MessageView.h"

#include <gmock/gmock.h>

#include <thread>

namespace kvr::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

std::string plistString(const std::string& name, const std::string& value)
{
    return "<key>" + name + "</key><string>" + value + "</string>";
}

/// A catalog file: "default" with `count` emoticons tagged "[t00]" to "[t<count-1>]", then "extra"
/// holding the six-character tag "[abcd]".
std::string emoticonCatalogFile(int count)
{
    std::string defaults;
    for (int index = 0; index < count; ++index) {
        // Pads to two digits, so tags keep five characters up to a count of 100. The delete cases
        // in the text editing test rely on that length.
        const auto number = (index < 10 ? "0" : "") + std::to_string(index);
        defaults += "<dict>" + plistString("id", "e" + number) + plistString("tag", "[t" + number + "]") +
                    plistString("file", "emoji_00.png") + "</dict>";
    }
    const auto info = [](const std::string& id) {
        return "<key>info</key><dict>" + plistString("id", id) + plistString("title", id) + plistString("normal", "emoji_00.png") +
               plistString("pressed", "emoji_01.png") + "</dict>";
    };
    // The std::string around the first dict tag is needed: two plain literals can't be joined with
    // +.
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array>)" + std::string("<dict>") + info("default") +
           "<key>data</key><array>" + defaults + "</array></dict><dict>" + info("extra") + "<key>data</key><array><dict>" +
           plistString("id", "x1") + plistString("tag", "[abcd]") + "</dict></array></dict></array></plist>";
}

// Plays both delegates of the input view and writes their calls into one list, so a test can check
// the order across kinds of action. Heights are kept apart, because layout changes would otherwise
// mix with what the user did.
struct RecordedActions : ZazInputActionDelegate, ZazInputDelegate {
    void onTapMediaItem(const ZazMediaItem& item) override { heard.push_back("item " + std::to_string(item.tag) + " " + item.title); }
    void onSendText(const std::string& text) override { heard.push_back("send " + text); }
    void chooseGroupMember() override { heard.push_back("member"); }
    void onSelectChartlet(const std::string& chartletId, const std::string& catalogId) override
    {
        heard.push_back("sticker " + chartletId + " " + catalogId);
    }
    void onStartRecording() override { heard.push_back("start"); }
    void onStopRecording() override { heard.push_back("stop"); }
    void onCancelRecording() override { heard.push_back("cancel"); }
    void inputViewSizeToHeight(double height, bool shown) override { heights.push_back({height, shown}); }

    std::vector<std::string> heard;
    std::vector<std::pair<double, bool>> heights;
};

/// A configuration with the given items, for the more panel.
struct ItemConfig : ZazSessionConfig {
    explicit ItemConfig(std::vector<ZazMediaItem> shown) : items(std::move(shown)) {}
    std::optional<std::vector<ZazMediaItem>> mediaItems() const override { return items; }
    std::vector<ZazMediaItem> items;
};

// Tag, title number and position agree, so a heard "item 1 item1" points to one position unless a
// test changes a tag.
std::vector<ZazMediaItem> numberedItems(int count)
{
    std::vector<ZazMediaItem> items;
    for (int tag = 0; tag < count; ++tag)
        items.push_back(ZazMediaItem::item(tag, nullptr, nullptr, "item" + std::to_string(tag)));
    return items;
}

// Shared setup for the panels and the full input view: a catalog of 50 emoticons, one sticker
// folder with three pictures, and a recorder for delegate calls. The input view itself is made
// only by tests that call showInputView.
class ZazInputViewTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Drops permission answers and open requests from earlier tests, since the session is
        // shared by the process.
        media::AudioSession::resetSharedInstance();
        // 50 is chosen for the page arithmetic at width 375, where 23 emoticons fit a page: 23 +
        // 23 + 4.
        installCatalog(50);
        const auto png = ui::Image::filled(ui::Color::redColor(), {10, 10})->pngData();
        const auto stickers = dataRoot() / "App" / "ZazKitResouce.bundle" / "Emoticon" / "Chartlet" / "ajmd";
        for (const auto* name : {"ajmd001.png", "ajmd002.png", "ajmd003.png"})
            write(stickers / "content" / name, png);
        write(stickers / "icon" / "icon_normal.png", png);
    }

    void TearDown() override
    {
        ZazKit::setMainBundlePath({});
        ZazInputEmoticonManager::resetSharedManager();
        media::AudioSession::resetSharedInstance();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    // May be called again in a test to change the count. The reset makes the manager read the new
    // file, but a keyboard already built has its pages, so call this before creating one.
    void installCatalog(int count)
    {
        ZazKit::setMainBundlePath(dataRoot() / "App");
        write(dataRoot() / "App" / "ZazKitResouce.bundle" / "Emoticon" / "Emoji" / "emoji.plist", emoticonCatalogFile(count));
        ZazInputEmoticonManager::resetSharedManager();
    }

    static void write(const fs::path& file, const std::string& bytes)
    {
        ns::Files::makePrivateFolder(file.parent_path());
        ASSERT_TRUE(ns::Files::writeAtomically(file, bytes));
    }

    /// An input bar at the bottom of a full screen, over a one-to-one chat's configuration.
    std::shared_ptr<ZazInputView> showInputView(svc::im::SessionType kind = svc::im::SessionType::P2P)
    {
        // The screen, window and input view are kept as members, which keeps them alive for the
        // whole test.
        screen = std::make_shared<ui::ViewController>();
        window = show(screen);
        const double width = screen->view()->bounds().width();
        input = ZazInputView::initWithFrame({0, screen->view()->bounds().height() - 46, width, 46});
        // Ties the bar to the bottom edge: when the screen's view changes height, the space above
        // the bar gives way.
        input->setAutoresizingMask(ui::Autoresizing::FlexibleTopMargin);
        config = std::make_shared<ZIZESessionConfig>();
        config->setSession({"peer", kind});
        // The configuration is set before the bar goes on screen; the more panel takes its items
        // from it, so the kind of session must be known by now.
        input->setInputConfig(config);
        input->setInputActionDelegate(actions);
        input->setInputDelegate(actions);
        screen->view()->addSubview(input);
        // Lets the first layout finish, so that tests start from a bar at rest.
        driver.settle();
        return input;
    }

    // The lower edge in the screen's coordinates. It must not move when panels open, because the
    // view grows upwards.
    double bottom() const { return input->frame().maxY(); }
    ui::TextView& text() const { return *input->toolBar()->inputTextView(); }

    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ZazInputView> input;
    std::shared_ptr<ZIZESessionConfig> config;
    std::shared_ptr<RecordedActions> actions = std::make_shared<RecordedActions>();
    ui::Driver driver;
};

// ---- More panel and page view ----

TEST_F(ZazInputViewTest, MorePanelPagesAndPlacesItsButtons)
{
    struct Case {
        int items;
        long pages;
        std::vector<ui::Point> firstPageOrigins;
    };
    // Buttons are 61 by 81. The grid has four columns 76 apart and two rows 96 apart, eight
    // buttons to a page. Two or three items are spread over one row instead: for two the gap is
    // (320 - 2 * 61) / 3 = 66, so the second starts at 66 + 61 + 66 = 193; for three it is 137 /
    // 4, cut to 34. A single item stays in the first grid cell, and no items still give one empty
    // page.
    const Case cases[] = {
        {0, 1, {}},
        {1, 1, {{15, 11}}},
        {2, 1, {{66, 58}, {193, 58}}},
        {3, 1, {{34, 58}, {129, 58}, {224, 58}}},
        {4, 1, {{15, 11}, {91, 11}, {167, 11}, {243, 11}}},
        {7, 1, {{15, 11}, {91, 11}, {167, 11}, {243, 11}, {15, 107}, {91, 107}, {167, 107}}},
        {9, 2, {{15, 11}, {91, 11}, {167, 11}, {243, 11}, {15, 107}, {91, 107}, {167, 107}, {243, 107}}},
    };
    for (const auto& [items, pages, origins] : cases) {
        auto panel = std::make_shared<ZazInputMoreContainerView>(ui::Rect{0, 0, 320, 216});
        const auto itemConfig = std::make_shared<ItemConfig>(numberedItems(items));
        panel->setConfig(itemConfig);
        const auto& pageView = *panel->pageView();
        EXPECT_EQ(pageView.pageCount(), pages) << items;
        std::vector<ui::Point> placed;
        for (const auto& button : pageView.viewAtIndex(0)->subviews())
            placed.push_back(button->frame().origin);
        EXPECT_EQ(placed, origins) << items;
        // The ninth item opens the second page in the first grid cell. That page can be examined
        // without scrolling because neighbours of the current page are loaded too.
        if (items == 9) {
            ASSERT_TRUE(pageView.viewAtIndex(1));
            ASSERT_EQ(pageView.viewAtIndex(1)->subviews().size(), 1u);
            EXPECT_EQ(pageView.viewAtIndex(1)->subviews()[0]->frame(), (ui::Rect{15, 11, 61, 81}));
        }
    }
}

TEST_F(ZazInputViewTest, MorePanelReportsTheFirstItemOfATagAndRebuildsCleanly)
{
    auto panel = std::make_shared<ZazInputMoreContainerView>(ui::Rect{0, 0, 320, 216});
    auto items = numberedItems(4);
    // Makes the last item share its tag with the second. A tap is resolved through the tag, and
    // the first item with that tag wins, so button 3 reports item1. Configurations therefore need
    // distinct tags.
    items[3].tag = 1;
    const auto first = std::make_shared<ItemConfig>(items);
    panel->setConfig(first);
    panel->setActionDelegate(actions);
    panel->mediaButtons()[3]->tap();
    panel->mediaButtons()[1]->tap();
    EXPECT_THAT(actions->heard, ElementsAre("item 1 item1", "item 1 item1"));

    // A second configuration must replace the first completely: one page view among the subviews,
    // and two buttons rather than six.
    const auto second = std::make_shared<ItemConfig>(numberedItems(2));
    panel->setConfig(second);
    long pageViews = 0;
    for (const auto& child : panel->subviews())
        pageViews += std::dynamic_pointer_cast<ZazPageView>(child) ? 1 : 0;
    EXPECT_EQ(pageViews, 1);
    EXPECT_EQ(panel->mediaButtons().size(), 2u);
}

TEST_F(ZazInputViewTest, MorePanelItemsAnswerATapOnTheirPictureAndOnTheirTitle)
{
    showInputView();
    ASSERT_TRUE(driver.tap(*input->toolBar()->moreMediaBtn()));
    // Lets the opening animation end, so the buttons are at their final places when they are
    // tapped.
    advance(0.3);
    const auto& panel = *input->moreContainer();
    ASSERT_EQ(panel.mediaButtons().size(), 6u);
    std::vector<std::string> expected;
    for (size_t index = 0; index < panel.mediaButtons().size(); ++index) {
        auto& button = *panel.mediaButtons()[index];
        const auto& item = panel.mediaItems()[index];
        const auto heard = "item " + std::to_string(item.tag) + " " + item.title;
        // The title sits under the picture, its middle below the button's own bounds.
        EXPECT_GT(button.titleLabel()->center().y, button.bounds().height()) << item.title;
        // A hit test on the button's bounds alone would miss this tap, so the button has to accept
        // touches on its title as well.
        EXPECT_TRUE(driver.tap(*button.titleLabel())) << item.title;
        EXPECT_TRUE(driver.tap(button)) << item.title;
        // Two identical lines per item, one for the title tap and one for the picture tap.
        expected.insert(expected.end(), {heard, heard});
    }
    EXPECT_EQ(actions->heard, expected);
}

// Supplies three blank pages and notes the page and total reported at each scroll end, so a test
// can tell a real page change from a call that did nothing.
struct CountingPages : ZazPageViewDataSource, ZazPageViewDelegate {
    long numberOfPages(ZazPageView&) override { return 3; }
    std::shared_ptr<ui::View> pageView(ZazPageView&, long) override
    {
        ++made;
        return std::make_shared<ui::View>();
    }
    void pageViewScrollEnd(ZazPageView&, long currentIndex, long totolPages) override { ends.push_back({currentIndex, totolPages}); }
    long made = 0;
    std::vector<std::pair<long, long>> ends;
};

TEST_F(ZazInputViewTest, PageViewClampsKeepsThreePagesAndReloadsAChangedPageOnly)
{
    auto pages = std::make_shared<CountingPages>();
    auto pageView = std::make_shared<ZazPageView>(ui::Rect{0, 0, 320, 216});
    pageView->setDataSource(pages);
    pageView->setPageViewDelegate(pages);
    // With three pages the last index is 2, so 5 is cut down to 2 instead of being refused.
    pageView->scrollToPage(5);
    EXPECT_EQ(pageView->currentPage(), 2);
    EXPECT_FALSE(pageView->viewAtIndex(0)) << "only the current page and its neighbours are loaded";
    EXPECT_TRUE(pageView->viewAtIndex(1) && pageView->viewAtIndex(2));
    pageView->scrollToPage(2);
    EXPECT_THAT(pages->ends, ElementsAre(std::pair<long, long>{2, 3})) << "the same page does not reload";
    // Two calls add two reports to the one already there, three in all. Page 0 is the exception to
    // the rule that going to the current page does nothing.
    pageView->scrollToPage(0);
    pageView->scrollToPage(0);
    EXPECT_EQ(pages->ends.size(), 3u) << "page 0 always reloads";
    pageView->layoutIfNeeded();
    // The drag of 330 is a little more than the page width of 320 and ends on page 1; the delegate
    // hears of it just as for a call in code.
    pageView->scrollView()->drag({330, 0});
    EXPECT_EQ(pageView->currentPage(), 1);
    EXPECT_EQ(pages->ends.back(), (std::pair<long, long>{1, 3}));
    // An index past the end gives null rather than failing.
    EXPECT_FALSE(pageView->viewAtIndex(7));
}

// ---- Emoticon keyboard ----

/// The emoticon buttons and the delete key of a keyboard page.
struct PageButtons {
    std::vector<std::shared_ptr<ZazInputEmoticonButton>> emoticons;
    std::shared_ptr<ZazInputEmoticonButton> deleteKey;
};

// Sorts the buttons of a page by whether they carry emoticon data; the delete key is the one
// without. A page that is not loaded gives an empty result, so scroll to it or to a neighbour
// first.
PageButtons pageButtons(const ZazInputEmoticonContainerView& keyboard, long page)
{
    PageButtons found;
    const auto view = keyboard.emoticonPageView()->viewAtIndex(page);
    if (!view)
        return found;
    for (const auto& child : view->subviews()) {
        auto button = std::dynamic_pointer_cast<ZazInputEmoticonButton>(child);
        if (button && button->emoticonData())
            found.emoticons.push_back(button);
        else if (button)
            found.deleteKey = button;
    }
    return found;
}

TEST_F(ZazInputViewTest, EmoticonPagesEndWithTheDeleteKeyAndStickersFollow)
{
    auto keyboard = std::make_shared<ZazInputEmoticonContainerView>(ui::Rect{0, 0, 375, 216});
    keyboard->setConfig(config);
    const auto& catalogs = keyboard->tabView()->emoticonCatalogs();
    // Two catalogs: "default" and the sticker folder. The "extra" catalog of the file gets no tab,
    // though its tag still exists for the manager.
    ASSERT_EQ(catalogs.size(), 2u);
    // At width 375 a page holds 23 emoticons, so 50 need three pages; the three stickers fit on
    // one. The page view counts them all in a row, which makes the sticker page number 3.
    EXPECT_EQ(catalogs[0]->pagesCount, 3);
    EXPECT_EQ(catalogs[1]->pagesCount, 1);
    EXPECT_EQ(keyboard->emoticonPageView()->pageCount(), 4);

    const auto first = pageButtons(*keyboard, 0);
    ASSERT_EQ(first.emoticons.size(), 23u);
    // A key of 43 is centred in a cell 44.875 wide after a margin of 8: 8 + 1.875 / 2 = 8.9375.
    EXPECT_EQ(first.emoticons[0]->frame(), (ui::Rect{8.9375, 15.5, 43, 43}));
    ASSERT_TRUE(first.deleteKey);
    // The last cell of the last row: seven columns to the right is 8.9375 + 7 * 44.875 = 323.0625,
    // and two rows of 46 down is 15.5 + 92 = 107.5.
    EXPECT_EQ(first.deleteKey->frame(), (ui::Rect{323.0625, 107.5, 43, 43}));

    // Scrolling to page 2 also loads page 3, so the sticker page can be read below without a
    // further scroll.
    keyboard->emoticonPageView()->scrollToPage(2);
    const auto last = pageButtons(*keyboard, 2);
    EXPECT_EQ(last.emoticons.size(), 4u);
    ASSERT_TRUE(last.deleteKey);
    // On a page that is not full, the delete key follows the last emoticon directly: four
    // emoticons, so the fifth cell of the first row.
    EXPECT_EQ(last.deleteKey->frame().origin, (ui::Point{8.9375 + 4 * 44.875, 15.5}));
    const auto stickers = pageButtons(*keyboard, 3);
    EXPECT_EQ(stickers.emoticons.size(), 3u);
    EXPECT_FALSE(stickers.deleteKey);

    std::vector<std::string> heard;
    struct Listener : ZazInputEmoticonProtocol {
        explicit Listener(std::vector<std::string>& sink) : heard(sink) {}
        void selectedEmoticon(const std::optional<std::string>& id, const std::optional<std::string>& catalog,
                              const std::optional<std::string>& tag) override
        {
            // Writes a dash for a value that was not given. This tells the three kinds of key
            // apart: the delete key gives none of the three values, and a sticker has no tag.
            heard.push_back(id.value_or("-") + " " + catalog.value_or("-") + " " + tag.value_or("-"));
        }
        void didPressSend() override { heard.push_back("send"); }
        std::vector<std::string>& heard;
    };
    const auto listener = std::make_shared<Listener>(heard);
    keyboard->setDelegate(listener);
    last.emoticons[0]->tap();
    last.deleteKey->tap();
    stickers.emoticons[1]->tap();
    keyboard->tabView()->sendButton()->tap();
    // The first key on page 2 is number 2 * 23 = 46, counted from zero, hence e46.
    EXPECT_THAT(heard, ElementsAre("e46 default [t46]", "- - -", "ajmd002 ajmd -", "send"));
}

TEST_F(ZazInputViewTest, AFullLastRowColumnPutsTheDeleteKeyOnTheNextRow)
{
    // 54 = 23 + 23 + 8, so the last page fills its first row of eight exactly. The delete key must
    // wrap to column 0 of the next row, at 15.5 + 46 = 61.5, and not run off the right edge.
    installCatalog(54);
    auto keyboard = std::make_shared<ZazInputEmoticonContainerView>(ui::Rect{0, 0, 375, 216});
    keyboard->setConfig(config);
    keyboard->emoticonPageView()->scrollToPage(2);
    const auto last = pageButtons(*keyboard, 2);
    ASSERT_EQ(last.emoticons.size(), 8u);
    EXPECT_EQ(last.deleteKey->frame().origin, (ui::Point{8.9375, 61.5}));
}

TEST_F(ZazInputViewTest, TabsAndSwipesMoveTheDotsAndTheTabTogether)
{
    auto keyboard = std::make_shared<ZazInputEmoticonContainerView>(ui::Rect{0, 0, 375, 216});
    keyboard->setConfig(config);
    const auto& dots = *keyboard->emotPageController();
    const auto& tabs = keyboard->tabView()->tabs();
    // The dots show the pages of the current catalog only: three for "default", not the four pages
    // of the whole keyboard.
    EXPECT_EQ(std::make_pair(dots.numberOfPages(), dots.currentPage()), std::make_pair(3L, 0L));
    EXPECT_TRUE(tabs[0]->isSelected());

    // The tab jumps to its catalog's first page, which is 3 in the overall count and 0 in the
    // catalog's own.
    tabs[1]->tap();
    EXPECT_EQ(keyboard->emoticonPageView()->currentPage(), 3);
    EXPECT_EQ(std::make_pair(dots.numberOfPages(), dots.currentPage()), std::make_pair(1L, 0L));
    EXPECT_TRUE(tabs[1]->isSelected());
    EXPECT_FALSE(tabs[0]->isSelected());

    tabs[0]->tap();
    keyboard->layoutIfNeeded();
    keyboard->emoticonPageView()->scrollToPage(2);
    keyboard->layoutIfNeeded();
    EXPECT_EQ(dots.currentPage(), 2);
    // The drag crosses from the last emoticon page into the stickers, so the selected tab and the
    // number of dots have to change without a tab being tapped.
    keyboard->emoticonPageView()->scrollView()->drag({380, 0});
    EXPECT_EQ(keyboard->emoticonPageView()->currentPage(), 3);
    EXPECT_TRUE(tabs[1]->isSelected());
    EXPECT_EQ(std::make_pair(dots.numberOfPages(), dots.currentPage()), std::make_pair(1L, 0L));
    EXPECT_EQ(keyboard->tabView()->sendButton()->frame(), (ui::Rect{325, 0, 50, 35}));
}

TEST_F(ZazInputViewTest, AKeyboardNarrowerThanOneColumnShowsEmptyPages)
{
    // After the margins of 16 only 24 points remain, too few for one key of 43. With no column
    // there can be no page, and the page count must come out as zero without a division by the
    // empty page size. The layout call then has to run through with nothing to place.
    auto keyboard = std::make_shared<ZazInputEmoticonContainerView>(ui::Rect{0, 0, 40, 216});
    keyboard->setConfig(config);
    EXPECT_EQ(keyboard->emoticonPageView()->pageCount(), 0);
    keyboard->layoutIfNeeded();
}

// ---- Tool bar and record indicator ----

TEST_F(ZazInputViewTest, ToolBarGivesTheTextSlotWhatTheButtonsLeave)
{
    auto barView = std::make_shared<ZazInputToolBar>(ui::Rect{0, 0, 320, 46});
    auto& bar = *barView;
    bar.layoutIfNeeded();
    // The button widths come from the bar itself, so the check holds for other pictures too; only
    // the six gaps of 5 are fixed.
    const double buttons = bar.voiceBtn()->frame().width() + bar.emoticonBtn()->frame().width() + bar.moreMediaBtn()->frame().width();
    EXPECT_EQ(bar.inputTextBkgImage()->frame().width(), 320 - buttons - 6 * 5);
    EXPECT_EQ(bar.inputTextView()->frame(), bar.inputTextBkgImage()->frame().insetBy(2, 2));
    // The record button covers the same place as the text slot, as the two are shown in turn.
    EXPECT_EQ(bar.recordButton()->frame(), bar.inputTextBkgImage()->frame());
    EXPECT_EQ(bar.sep()->frame(), (ui::Rect{0, 45, 320, 0.5}));

    auto textOnly = std::make_shared<ZazInputToolBar>(ui::Rect{0, 0, 320, 46});
    textOnly->setInputBarItemTypes({1});
    textOnly->layoutIfNeeded();
    // With the text slot alone, 6 points stay free on each side: 320 - 12 = 308 wide and 46 - 12 =
    // 34 high.
    EXPECT_EQ(textOnly->inputTextBkgImage()->frame(), (ui::Rect{6, 6, 308, 34}));
    EXPECT_EQ(textOnly->voiceBtn()->superview(), nullptr);

    auto buttonsOnly = std::make_shared<ZazInputToolBar>(ui::Rect{0, 0, 320, 46});
    // Without type 1 the text view is taken out, and the record button goes with it. Parts left
    // out have no superview; they are not just hidden.
    buttonsOnly->setInputBarItemTypes({0, 2, 3});
    buttonsOnly->layoutIfNeeded();
    EXPECT_EQ(buttonsOnly->inputTextView()->superview(), nullptr);
    EXPECT_EQ(buttonsOnly->recordButton()->superview(), nullptr);
}

TEST_F(ZazInputViewTest, IndicatorPicturesFollowTheRecordersLoudness)
{
    // The upper limits belong to the lower picture: 0.15 is still 001 and 0.30 still 002, while
    // 0.31 moves on to 003.
    const std::pair<double, const char*> levels[] = {
        {0.0, "VoiceSearchFeedback001"}, {0.15, "VoiceSearchFeedback001"}, {0.30, "VoiceSearchFeedback002"},
        {0.31, "VoiceSearchFeedback003"}, {0.55, "VoiceSearchFeedback004"}, {0.6, "VoiceSearchFeedback005"},
        {0.75, "VoiceSearchFeedback006"}, {0.76, "VoiceSearchFeedback007"},
    };
    for (const auto& [level, name] : levels)
        EXPECT_STREQ(ZazInputAudioRecordIndicatorView::voiceImageName(level), name) << level;

    auto indicator = std::make_shared<ZazInputAudioRecordIndicatorView>();
    svc::im::ChatServer server(svc::im::ChatClient::sharedClient());
    const auto picture = [&] { return indicator->recordAnimationView()->image(); };
    indicator->setPhase(0);
    // Decibels become an amplitude of 10 to the power dB / 20: 0 gives 1.0, the loudest picture,
    // and -10.46 gives about 0.2999, just inside the limit of 0.30 for picture 002.
    const std::pair<float, const char*> powers[] = {
        {0, "VoiceSearchFeedback007"}, {-40, "VoiceSearchFeedback001"}, {-10.46f, "VoiceSearchFeedback002"}, {-160, "VoiceSearchFeedback001"}};
    for (const auto& [decibels, name] : powers) {
        server.setRecordPeakPower(decibels);
        // The indicator polls the recorder with a timer, so a new power shows only after the clock
        // has moved.
        advance(0.05);
        EXPECT_EQ(picture(), ui::Image::named(name)) << decibels;
    }
    // Sets full loudness before the phase changes. If the timer still drove the picture, the
    // second of waiting below would replace the cancel picture with 007.
    server.setRecordPeakPower(0);
    indicator->setPhase(2);
    EXPECT_EQ(picture(), ui::Image::named("chat_mic_cancel"));
    EXPECT_EQ(indicator->tipLabel()->backgroundColor(), ui::Color::redColor());
    advance(1);
    EXPECT_EQ(picture(), ui::Image::named("chat_mic_cancel")) << "leaving the button freezes the picture";
    // Going back to phase 1 starts the polling again, and the loudness set earlier appears.
    indicator->setPhase(1);
    advance(0.05);
    EXPECT_EQ(picture(), ui::Image::named("VoiceSearchFeedback007"));
    indicator->setPhase(3);
    // A quiet level that would switch to picture 001 if the timer were still running after phase
    // 3.
    server.setRecordPeakPower(-40);
    advance(1);
    EXPECT_EQ(picture(), ui::Image::named("VoiceSearchFeedback007")) << "the timer ended";
}

// ---- Input view ----

TEST_F(ZazInputViewTest, PanelsShareTheirSpaceAndTheKeyboardTakesOver)
{
    showInputView();
    // Remembered at rest, to show that the lower edge stays put through each change of panel.
    const double base = bottom();
    const auto& bar = *input->toolBar();
    ASSERT_TRUE(driver.tap(*bar.emoticonBtn()));
    advance(0.3);
    EXPECT_EQ(input->inputType(), ZazInputView::kInputTypeEmot);
    // The view itself grows by the panel's 216 points; the bar keeps its 46.
    EXPECT_EQ(input->frame().height(), 46 + 216);
    EXPECT_EQ(bottom(), base);
    EXPECT_FALSE(input->emoticonContainer()->isHidden());

    ASSERT_TRUE(driver.tap(*bar.moreMediaBtn()));
    advance(0.3);
    EXPECT_EQ(input->inputType(), ZazInputView::kInputTypeMedia);
    EXPECT_EQ(input->frame().height(), 262) << "emoticon then more: no collapse";
    EXPECT_TRUE(input->emoticonContainer()->isHidden());
    EXPECT_FALSE(input->moreContainer()->isHidden());
    EXPECT_EQ(bar.moreMediaBtn()->image(ui::ControlState::Normal), ui::Image::named("chatBar_keyboard"));

    // The same button now shows the keyboard picture, and a second tap on it leaves the panel for
    // text entry.
    ASSERT_TRUE(driver.tap(*bar.moreMediaBtn()));
    advance(0.3);
    EXPECT_EQ(input->inputType(), ZazInputView::kInputTypeText);
    EXPECT_TRUE(text().isFirstResponder());
    // The view also stretches over the keyboard's area, so the bar sits right above the keys while
    // the lower edge stays.
    EXPECT_EQ(input->frame().height(), 46 + ui::Keyboard::height());
    EXPECT_EQ(bottom(), base);

    input->endEditing(true);
    advance(0.3);
    EXPECT_EQ(input->frame().height(), 46);
    EXPECT_EQ(bottom(), base);
    // The delegate hears the closing as well, with the bare bar height and false, so a chat screen
    // can give the space back.
    EXPECT_EQ(actions->heights.back(), (std::pair<double, bool>{46, false}));
}

TEST_F(ZazInputViewTest, VoiceModeAsksForTheMicrophoneAndKeepsTheTextForLater)
{
    showInputView();
    ASSERT_TRUE(driver.tap(text()));
    ASSERT_TRUE(driver.type(text(), "一"));
    driver.pressReturn(text());
    EXPECT_THAT(actions->heard, ElementsAre("send 一"));
    EXPECT_EQ(text().text(), "");
    text().setText("第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行");
    // Text set by code does not go through typing, so the change is reported by hand to make the
    // bar measure its height again.
    input->textViewDidChange(text());
    const double typedHeight = input->toolBar()->frame().height();
    EXPECT_GT(typedHeight, 46);

    auto& session = media::AudioSession::sharedInstance();
    ASSERT_TRUE(driver.tap(*input->toolBar()->voiceBtn()));
    EXPECT_EQ(session.pendingRecordPermissionRequests(), 1u);
    // Answers from another thread, as the system may. The view has to carry the answer to the main
    // thread before it shows an alert; the join makes sure the answer was given before the queue
    // is run.
    std::thread person([&session] { session.answerRecordPermission(false); });
    person.join();
    runUntilIdle();
    const auto shown = ui::visibleMessages();
    ASSERT_EQ(shown.size(), 1u);
    const auto alert = std::dynamic_pointer_cast<ui::AlertView>(shown.front());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "没有麦克风权限");
    // A refusal leaves the bar in text mode; the mode changes only once permission is there.
    EXPECT_EQ(input->inputType(), ZazInputView::kInputTypeText);
    driver.pressAlertButton("确定");

    // Clears the refusal, so the next tap asks anew.
    media::AudioSession::resetSharedInstance();
    ASSERT_TRUE(driver.tap(*input->toolBar()->voiceBtn()));
    // Fetches the session again instead of using the reference above, which was taken before the
    // reset.
    media::AudioSession::sharedInstance().answerRecordPermission(true);
    runUntilIdle();
    advance(0.3);
    EXPECT_EQ(input->inputType(), ZazInputView::kInputTypeAudio);
    EXPECT_EQ(input->frame().height(), 46) << "voice shrinks the bar to one line";
    EXPECT_FALSE(input->toolBar()->recordButton()->isHidden());
    EXPECT_TRUE(text().isHidden());
    input->endEditing(true);
    EXPECT_EQ(input->inputType(), ZazInputView::kInputTypeAudio) << "voice stays voice";

    // Back in text mode the long text is still there, so the bar must return to the height it had
    // before, not to one line.
    ASSERT_TRUE(driver.tap(*input->toolBar()->voiceBtn()));
    advance(0.3);
    EXPECT_EQ(input->inputType(), ZazInputView::kInputTypeText);
    EXPECT_EQ(input->toolBar()->frame().height(), typedHeight);
}

TEST_F(ZazInputViewTest, AnAnswerAfterTheBarWentAwayTouchesNothing)
{
    showInputView();
    ASSERT_TRUE(driver.tap(*input->toolBar()->voiceBtn()));
    // Taking the view off the screen and dropping the test's own pointer lets it be destroyed
    // while the question is still open. The late answer must then find no view to act on, neither
    // crashing nor showing an alert.
    input->removeFromSuperview();
    input.reset();
    media::AudioSession::sharedInstance().answerRecordPermission(true);
    runUntilIdle();
    EXPECT_TRUE(ui::visibleMessages().empty());
}

TEST_F(ZazInputViewTest, LongTextGrowsTheBarUpToItsLimitAndShowsTheLastLine)
{
    showInputView();
    ASSERT_TRUE(driver.tap(text()));
    // Twelve short lines are more than the bar can show, so its height stops at 216 and the text
    // has to scroll.
    std::string lines = "1";
    for (int line = 2; line <= 12; ++line)
        lines += "\n" + std::to_string(line);
    text().setText(lines);
    input->textViewDidChange(text());
    advance(0.3);
    EXPECT_EQ(input->toolBar()->frame().height(), 216);
    EXPECT_EQ(input->frame().height(), 216 + ui::Keyboard::height());
    // Content height less visible height is the largest scroll offset, which means the last line
    // is in view.
    EXPECT_EQ(text().contentOffset().y, text().contentSize().height - text().bounds().height());
    EXPECT_EQ(input->moreContainer()->frame().y(), 216) << "the panels hang below the bar";
}

TEST_F(ZazInputViewTest, TextEditsSendMentionLimitAndDelete)
{
    showInputView();
    ASSERT_TRUE(driver.tap(text()));
    auto& field = text();

    // Return is used as the send key and is never inserted, hence false even when there is nothing
    // to send.
    EXPECT_FALSE(driver.type(field, "\n"));
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(actions->heard.empty()) << "an empty bar sends nothing";
    // The sign is inserted and the member chooser is asked for as well; one does not replace the
    // other.
    EXPECT_TRUE(driver.type(field, "@"));
    EXPECT_EQ(field.text(), "@");
    EXPECT_THAT(actions->heard, ElementsAre("member"));

    // 999 + 1 makes 1000 characters, the limit: one more is refused. The check counts the length
    // after the edit, so replacing one selected character passes and 5000 in its place do not.
    field.setText(std::string(999, 'x') + "y");
    EXPECT_FALSE(field.insertText("z"));
    field.setSelectedRange({999, 1});
    EXPECT_TRUE(field.insertText("z")) << "replacing a selection at the limit keeps the length";
    EXPECT_EQ(field.text(), std::string(999, 'x') + "z");
    EXPECT_FALSE(field.insertText(std::string(5000, 'p')));

    struct Case {
        std::string text;
        ui::TextRange selection;
        std::string after;
    };
    // Positions count UTF-16 units, so the text with the emoji has its end at 1 + 2 = 3. A known
    // tag goes in one piece only if it has at most five characters and ends at the cursor: "[t01]"
    // does, while "[abcd]" is in the catalog but has six and loses just its bracket.
    const Case cases[] = {
        {"hi[t01]", {7, 0}, "hi"},            // a known tag of five characters
        {"hi[abcd]", {8, 0}, "hi[abcd"},      // six characters: only "]"
        {"hi[xyz]", {7, 0}, "hi[xyz"},        // no tag
        {"a[t01]b", {6, 0}, "ab"},            // a tag right before the cursor in mid-text
        {"abc", {2, 0}, "ac"},
        {"abc", {0, 1}, "bc"},                // the selection
        {"abc", {0, 0}, "abc"},               // nothing before the cursor
        {"笑😀", {3, 0}, "笑"},               // a surrogate pair as one character
    };
    for (const auto& [before, selection, after] : cases) {
        field.setText(before);
        field.setSelectedRange(selection);
        // Three missing values are what the delete key of the emoticon keyboard sends.
        input->selectedEmoticon(std::nullopt, std::nullopt, std::nullopt);
        EXPECT_EQ(field.text(), after) << before;
    }

    field.setText("ab");
    field.setSelectedRange({1, 0});
    input->selectedEmoticon("e02", "default", "[t02]");
    EXPECT_EQ(field.text(), "a[t02]b");
    // The tag goes in at the cursor, which moves behind it: 1 + 5 = 6.
    EXPECT_EQ(field.selectedRange(), (ui::TextRange{6, 0}));
    // A sticker has no tag and is sent at once; the text being written stays as it is.
    input->selectedEmoticon("ajmd001", "ajmd", std::nullopt);
    input->didPressSend();
    // The list was never cleared, so "member" from the typed sign comes first.
    EXPECT_THAT(actions->heard, ElementsAre("member", "sticker ajmd001 ajmd", "send a[t02]b"));
    EXPECT_EQ(field.text(), "");
}

TEST_F(ZazInputViewTest, RecordingPhasesFollowTheFingerOnTheRecordButton)
{
    showInputView();
    // Swaps the two views by hand, which brings up the record button without going through voice
    // mode and the microphone question.
    input->toolBar()->recordButton()->setHidden(false);
    input->toolBar()->inputTextView()->setHidden(true);
    auto& record = *input->toolBar()->recordButton();
    // Stands in for the chat screen: the view only reports that recording should start, and its
    // owner must call setRecording for the indicator to appear.
    const auto recordingScreen = [this] {
        // The chat screen shows the indicator when told to start.
        if (actions->heard.back() == "start")
            input->setRecording(true);
    };

    ASSERT_TRUE(driver.pressDown(record));
    recordingScreen();
    const auto& indicator = input->audioRecordIndicator();
    // The indicator belongs to the screen's view and not to the bar, so it can sit in the middle
    // of the screen.
    EXPECT_EQ(indicator->superview(), screen->view().get());
    EXPECT_EQ(indicator->center(), screen->view()->center());
    ASSERT_TRUE(driver.dragOutside());
    EXPECT_EQ(input->recordPhase(), ZazInputView::kRecordPhaseCancelling);
    // Where the finger is on release decides the outcome: outside means cancel, inside means stop.
    ASSERT_TRUE(driver.release());
    EXPECT_THAT(actions->heard, ElementsAre("start", "cancel"));
    input->setRecording(false);
    EXPECT_EQ(indicator->superview(), nullptr);

    actions->heard.clear();
    ASSERT_TRUE(driver.pressDown(record));
    // Leaving and coming back before the release takes the cancelling back, so the recording ends
    // normally with "stop".
    ASSERT_TRUE(driver.dragOutside());
    ASSERT_TRUE(driver.dragInside());
    ASSERT_TRUE(driver.release());
    EXPECT_THAT(actions->heard, ElementsAre("start", "stop"));
    EXPECT_EQ(input->recordPhase(), ZazInputView::kRecordPhaseEnd);
}

TEST_F(ZazInputViewTest, TheGroupPanelAndTheOrderItem)
{
    // A team chat offers four items; the one-to-one chat has six, and the order item makes seven.
    showInputView(svc::im::SessionType::Team);
    std::vector<std::string> titles;
    for (const auto& item : input->moreContainer()->mediaItems())
        titles.push_back(item.title);
    EXPECT_THAT(titles, ElementsAre("相册", "相机", "位置", "名片"));

    config->setSession({"peer", svc::im::SessionType::P2P});
    config->setShowOrderBtn(true);
    // The configuration is the same object with new values, so it has to be handed over again for
    // the panel to rebuild its items.
    input->setInputConfig(config);
    EXPECT_EQ(input->moreContainer()->mediaItems().size(), 7u);
    // The order item comes last, at index 6, and its tag is 6 too.
    input->moreContainer()->mediaButtons()[6]->tap();
    EXPECT_THAT(actions->heard, ElementsAre("item 6 下单"));
}

} // namespace
} // namespace kvr::test
