/*
 * Exercises the pop-up sheet of share and action buttons through simulated taps and a
 * hand-advanced clock, checking both its layout and which callbacks run. Most tests open the sheet
 * over a bare host with a cancel callback that only counts, so a cancel leaves the sheet up and
 * can be repeated. The test of the ready-made WeChat share sheet goes through its own opener
 * instead, and there cancelling really closes the sheet. Slides are timed, so the clock must move
 * past one before its end state is checked.
 */
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "app/AppTest.h"
#include "ui/Driver.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class KvrMoreViewControllerTest : public AppTest {
protected:
    /// How long the pop-up takes to slide in or out.
    static constexpr double kSlideSeconds = 0.25;

    /// Presents a sheet of `style` over a plain screen, as the openers do.
    std::shared_ptr<KvrMoreViewController> present(unsigned long style, std::shared_ptr<UserProfile> profile = nullptr)
    {
        // A fresh host and window for each call let a loop present one style after another without
        // an earlier sheet in the way.
        host = std::make_shared<ui::ViewController>();
        window = show(host);
        // Tests that loop call this repeatedly, so the count restarts with each sheet.
        cancels = 0;
        // The callback captures the fixture and only counts. It does not dismiss, so tests that
        // loop close the sheet themselves.
        auto sheet = std::make_shared<KvrMoreViewController>(style, std::move(profile), std::make_shared<Feed>(), [this] { ++cancels; });
        popup::presentPopupViewController(*host, sheet, true, nullptr);
        ui::Driver().settle();
        // Moves past the slide so that taps and frame checks meet the sheet at rest.
        advance(kSlideSeconds);
        return sheet;
    }

    /// The left edges of the strip's visible buttons, left to right.
    static std::vector<double> visibleButtonLefts(const KvrMoreButtonStrip& strip)
    {
        std::vector<double> lefts;
        for (const auto& view : strip.scrollView()->subviews()) {
            // Buttons a style does not use may sit hidden in the strip, so they are skipped here
            // and the result reflects only what the user sees.
            if (std::dynamic_pointer_cast<ui::Button>(view) && !view->isHidden())
                lefts.push_back(view->frame().origin.x);
        }
        // Subview order need not match position, so sorting makes the result comparable with a
        // left-to-right list.
        std::sort(lefts.begin(), lefts.end());
        return lefts;
    }

    // Keeps a missing star value (nullopt) distinct from an empty one, since the sheet must treat
    // both as not starred.
    static std::shared_ptr<UserProfile> profileStarred(std::optional<std::string> isStar)
    {
        auto profile = std::make_shared<UserProfile>();
        profile->is_star = std::move(isStar);
        return profile;
    }

    // Held by the fixture because the host must outlive present(): later popup calls use it to
    // find or dismiss the sheet.
    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<ui::Window> window;
    int cancels = 0;
};

TEST_F(KvrMoreViewControllerTest, EachStyleLinesUpItsButtonsAndSizesItsTable)
{
    // What one style should show. With a single row there is no actions row, so actionLefts and
    // actionsContentWidth are then not compared.
    struct Case {
        unsigned long style;
        long rows;
        std::vector<double> shareLefts;
        std::vector<double> actionLefts;
        double shareContentWidth;
        double actionsContentWidth;
        bool keepsShareRowWithoutThumbnail;
    };
    // Lefts start at 16 and step by 76. A strip that needs no scrolling reports a content width of
    // 0, as with four buttons; a longer one reports 16 + 76 per button, so six give 472 and seven
    // give 548.
    const Case cases[] = {
        {0, 1, {16, 92}, {}, 0, 0, false},
        {1, 2, {16, 92, 168}, {16, 92, 168, 244, 320, 396}, 0, 472, false},
        {2, 2, {16, 92, 168}, {16, 92, 168}, 0, 0, false},
        {3, 2, {16, 92}, {16, 92, 168}, 0, 0, false},
        {4, 2, {16, 92}, {16, 92, 168}, 0, 0, false},
        {5, 1, {16, 92, 168, 244}, {}, 0, 0, true},
        {6, 1, {16, 92, 168, 244, 320, 396, 472}, {}, 548, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        auto sheet = present(c.style, std::make_shared<UserProfile>());
        auto& table = *sheet->tableView();
        EXPECT_EQ(table.numberOfRows(0), c.rows);
        EXPECT_EQ(table.numberOfRows(1), 1);
        EXPECT_EQ(visibleButtonLefts(sheet->kvrMoreShareCell()->strip()), c.shareLefts);
        EXPECT_EQ(sheet->kvrMoreShareCell()->strip().scrollView()->contentSize().width, c.shareContentWidth);
        if (c.rows == 2) {
            EXPECT_EQ(visibleButtonLefts(sheet->kvrMoreActionsCell()->strip()), c.actionLefts);
            EXPECT_EQ(sheet->kvrMoreActionsCell()->strip().scrollView()->contentSize().width, c.actionsContentWidth);
        }

        const auto& model = *sheet->kvrMoreViewModel();
        // One-row styles add nothing for actions, so their table is just the share row plus the
        // fixed 50.
        const double actions = c.rows == 2 ? model.moreActionCellHeight() : 0;
        EXPECT_DOUBLE_EQ(table.frame().size.height, model.shareCellHeight() + actions + 50);
        EXPECT_DOUBLE_EQ(table.frame().origin.y + table.frame().size.height, sheet->view()->bounds().size.height);

        // Without a thumbnail, styles 0 to 4 collapse the share row to zero height while 5 and 6
        // keep it. A two-row table then shrinks to the actions height plus 50.
        sheet->reloadTableViewWithImageIsNil(true);
        ui::Driver().settle();
        const double share = c.keepsShareRowWithoutThumbnail ? model.shareCellHeight() : 0;
        EXPECT_DOUBLE_EQ(table.frame().size.height, share + actions + 50);
        EXPECT_DOUBLE_EQ(table.rectForRow({0, 0}).size.height, share);
        // Configures the cell directly with the same model, which has to carry the no-thumbnail
        // state, as nothing else passed here does.
        sheet->kvrMoreShareCell()->configWithKvrMoreViewModel(model, {});
        EXPECT_EQ(sheet->kvrMoreShareCell()->shareToStaticLabel()->isHidden(), !c.keepsShareRowWithoutThumbnail);

        // The collapse must be reversible: once an image exists, the full height returns.
        sheet->reloadTableViewWithImageIsNil(false);
        ui::Driver().settle();
        EXPECT_DOUBLE_EQ(table.frame().size.height, model.shareCellHeight() + actions + 50);
        popup::dismissPopupViewControllerAnimated(*host, false, nullptr);
    }
}

TEST_F(KvrMoreViewControllerTest, HeightsAreMeasuredOnceFromTheCaptionAndTitleLines)
{
    const KvrMoreViewModel model({}, nullptr, nullptr);
    EXPECT_GT(model.shareCellTitleHeight(), 28);
    // Beyond the title, the share row is 80 plus a remainder, and the actions row is 94 plus that
    // same remainder. If the remainder were 17, the two sides would be 97 and 111 - 94 + 80 = 97.
    EXPECT_DOUBLE_EQ(model.shareCellHeight() - model.shareCellTitleHeight(), model.moreActionCellHeight() - 94 + 80);
    EXPECT_DOUBLE_EQ(model.tableViewHeight(), model.shareCellHeight() + model.moreActionCellHeight() + 50);
    // With no profile the state is unknown, which is kept apart from "not collected".
    EXPECT_EQ(model.isCollected(), std::nullopt);
}

TEST_F(KvrMoreViewControllerTest, TheStarShowsTheProfileStateAndSendsTheOtherValue)
{
    struct Case {
        unsigned long style;
        std::optional<std::string> isStar;
        const char* image;
        const char* sent;
    };
    // Only "1" counts as starred and sends "0"; "0", an empty string and a missing value all send
    // "1".
    const Case cases[] = {
        {1, "1", "collect", "0"}, {1, "0", "uncollect", "1"}, {1, "", "uncollect", "1"}, {1, std::nullopt, "uncollect", "1"},
        {6, "1", "collect", "0"}, {6, std::nullopt, "uncollect", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " is_star " << c.isStar.value_or("nil"));
        auto sheet = present(c.style, profileStarred(c.isStar));
        std::vector<std::string> sent;
        sheet->blocks.collectFriendBlock = [&sent](const std::string& value) { sent.push_back(value); };
        const auto& star = c.style == 1 ? sheet->kvrMoreActionsCell()->strip().item(KvrMoreActionsCell::CollectFriend)
                                        : sheet->kvrMoreShareCell()->strip().item(KvrMoreShareCell::CollectFriend);
        EXPECT_EQ(star.button->currentImage()->name(), c.image);
        ASSERT_TRUE(ui::Driver().tap(*star.button));
        ASSERT_TRUE(ui::Driver().tap(*star.button));
        EXPECT_EQ(sent, (std::vector<std::string>{c.sent, c.sent})); // a tap never changes the row
        EXPECT_EQ(cancels, 0);

        // The sheet changes only when told the new value. Starting from "1", both taps send "0";
        // this call then stores "0" in the profile and swaps the image, so the next tap sends "1".
        sheet->changeCollectButton(c.sent);
        ui::Driver().settle();
        EXPECT_EQ(sheet->userProfile()->is_star, c.sent);
        EXPECT_NE(star.button->currentImage()->name(), c.image);
        ASSERT_TRUE(ui::Driver().tap(*star.button));
        EXPECT_NE(sent.back(), c.sent);
        popup::dismissPopupViewControllerAnimated(*host, false, nullptr);
    }
}

TEST_F(KvrMoreViewControllerTest, ButtonsRunTheBlockSetAtTapTimeAndOtherTapsCancel)
{
    auto sheet = present(3);
    const auto& actions = sheet->kvrMoreActionsCell()->strip();
    ASSERT_TRUE(ui::Driver().tap(*actions.item(KvrMoreActionsCell::DeleteFeed).button)); // no block yet: inert
    EXPECT_EQ(cancels, 0);

    std::vector<std::string> ran;
    // Set after the sheet is on screen and already tapped once, so the buttons must look their
    // block up at each tap rather than keep the one they started with.
    sheet->blocks.deleteFeedBlock = [&ran] { ran.push_back("delete"); };
    sheet->blocks.shareToWeixinTimelineBlock = [&ran] { ran.push_back("timeline"); };
    ASSERT_TRUE(ui::Driver().tap(*actions.item(KvrMoreActionsCell::DeleteFeed).button));
    ASSERT_TRUE(ui::Driver().tap(*sheet->kvrMoreShareCell()->strip().item(KvrMoreShareCell::WeixinTimeLine).button));
    EXPECT_EQ(ran, (std::vector<std::string>{"delete", "timeline"}));
    // A button tap must not also count as a tap on the background behind it.
    EXPECT_EQ(cancels, 0);

    ASSERT_TRUE(ui::Driver().selectRow(*sheet->tableView(), {1, 0}));
    EXPECT_EQ(cancels, 1);
    ASSERT_TRUE(ui::Driver().tap(*sheet->view())); // above the table
    EXPECT_EQ(cancels, 2);
    // A caption passes its tap to the icon above it; the cancel row reaches the sheet's background tap.
    ASSERT_TRUE(ui::Driver().tap(*sheet->kvrMoreShareCell()->strip().item(KvrMoreShareCell::WeixinTimeLine).caption));
    EXPECT_EQ(ran, (std::vector<std::string>{"delete", "timeline", "timeline"}));
    EXPECT_EQ(cancels, 2);
    ASSERT_TRUE(ui::Driver().tapText(localizedString("Cancel")));
    EXPECT_EQ(cancels, 3);

    // Closing is left to the cancel block, so with none set the row does nothing and the sheet
    // stays.
    sheet->kvrMoreCancelBlock = nullptr;
    ASSERT_TRUE(ui::Driver().selectRow(*sheet->tableView(), {1, 0}));
    EXPECT_EQ(popup::popupViewController(*host), sheet); // nothing closes it
}

TEST_F(KvrMoreViewControllerTest, TheShareSheetSlidesUpAndClosesBeforeItShares)
{
    host = std::make_shared<ui::ViewController>();
    window = show(host);
    std::vector<int> scenes;
    presentWeixinShareSheet(*host, [&scenes](int scene) { scenes.push_back(scene); });
    ui::Driver().settle();
    const auto sheet = std::dynamic_pointer_cast<KvrMoreViewController>(popup::popupViewController(*host));
    ASSERT_NE(sheet, nullptr);
    // Checked before the clock moves: the frame and the dimming already hold their final values
    // while the slide is still to run.
    EXPECT_EQ(sheet->view()->frame(), ui::Screen::main().bounds());
    EXPECT_EQ(popup::popupBackgroundView(*host)->alpha(), 0.4);
    advance(kSlideSeconds);
    EXPECT_EQ(sheet->parentViewController(), host.get());

    // The cancel row closes it: it slides away and leaves the screen when the slide ends.
    ASSERT_TRUE(ui::Driver().tapText(localizedString("Cancel")));
    EXPECT_EQ(popup::popupViewController(*host), sheet);
    advance(kSlideSeconds);
    EXPECT_EQ(popup::popupViewController(*host), nullptr);
    EXPECT_EQ(sheet->view()->superview(), nullptr);
    EXPECT_EQ(popup::popupBackgroundView(*host)->superview(), nullptr);

    // Opened again, a WeChat button closes it and shares to its scene.
    presentWeixinShareSheet(*host, [&scenes](int scene) { scenes.push_back(scene); });
    ui::Driver().settle();
    const auto again = std::dynamic_pointer_cast<KvrMoreViewController>(popup::popupViewController(*host));
    ASSERT_NE(again, nullptr);
    // The first sheet is still held above, so its address cannot be reused and differing pointers
    // prove that a new sheet was built.
    ASSERT_NE(again, sheet);
    advance(kSlideSeconds);
    ASSERT_TRUE(ui::Driver().tap(*again->kvrMoreShareCell()->strip().item(KvrMoreShareCell::WeixinTimeLine).button));
    advance(kSlideSeconds);
    EXPECT_EQ(popup::popupViewController(*host), nullptr);
    // A single entry shows that the cancelled sheet shared nothing and that the timeline button
    // passes scene 1.
    EXPECT_EQ(scenes, (std::vector<int>{1}));
}

TEST_F(KvrMoreViewControllerTest, AStyleAboveSixShowsNothingAndATapAnywhereCancels)
{
    // Style 7 gets a starred profile, so the missing view model comes from the style and not from
    // absent data.
    auto sheet = present(7, profileStarred("1"));
    EXPECT_EQ(sheet->kvrMoreViewModel(), nullptr);
    EXPECT_EQ(sheet->tableView()->frame().size.height, 0);
    // Both calls must cope with there being no view model, and leave the sheet able to take the
    // tap below.
    sheet->changeCollectButton("0");
    sheet->reloadTableViewWithImageIsNil(true);
    ASSERT_TRUE(ui::Driver().tap(*sheet->view()));
    EXPECT_EQ(cancels, 1);
}

TEST_F(KvrMoreViewControllerTest, TheFriendCaptionNamesAGodWithCategories)
{
    auto god = std::make_shared<UserProfile>();
    god->is_god = "1";
    god->god_model = std::make_shared<GodProfile>();
    auto sheet = present(2, god);
    const auto& caption = *sheet->kvrMoreShareCell()->strip().item(KvrMoreShareCell::KvrFriend).caption;
    EXPECT_EQ(caption.text(), localizedString("Share To Friend"));
    // The sheet shares this profile object, so the new category reaches it without being passed
    // again. The caption is written when the cell is configured, hence the reload: no categories
    // reads "Share To Friend", one reads "Kvr Friend".
    god->god_model->cat_list.push_back(std::make_shared<GodCategory>());
    sheet->tableView()->reloadData();
    EXPECT_EQ(caption.text(), localizedString("Kvr Friend"));
}

} // namespace
} // namespace kvr::test
