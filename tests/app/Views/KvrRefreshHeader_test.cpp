/*
 * Covers two small list decorations: the pull-to-refresh header and the view shown at the end of a
 * list. The header is a state machine in which pulling turns the arrow and refreshing swaps it for
 * the spinner and runs the callback once. Ending the refresh restores the resting look. The end
 * view has two looks, one tappable with an arrow and one with text only, and can change from one
 * to the other.
 */
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/RemindNoMoreView/RemindNoMoreView.h"

#include "support/UiTest.h"

#include "ui/Driver.h"
#include "ui/GestureRecognizer.h"
#include "ui/ScrollView.h"
#include "ui/TextMeasurer.h"

namespace kvr::test {
namespace {

using State = ui::RefreshControl::State;

class KvrRefreshHeaderTest : public UiTest {
protected:
    void reload() { ++reloads; }

    std::shared_ptr<KvrRefreshHeader> attachedHeader()
    {
        // The block holds the fixture's address, so the header must not be used after the test
        // object is gone.
        auto header = KvrRefreshHeader::headerWithRefreshingBlock([this] { reload(); });
        scroll->setRefreshHeader(header);
        scroll->layoutIfNeeded();
        return header;
    }

    int reloads = 0;
    std::shared_ptr<ui::ScrollView> scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 375, 603});
};

TEST_F(KvrRefreshHeaderTest, PreparedWithArrowAndSpinnerInTheMiddle)
{
    const auto header = attachedHeader();
    const auto logo = header->logo();
    const auto spinner = header->loading();
    ASSERT_TRUE(logo && spinner && logo->image());
    // The header sits just above the content, from -50 to 0, and so stays out of sight until the
    // list is pulled down. Arrow and spinner share its centre, 375 / 2 and 50 / 2, because only
    // one of them is visible at a time.
    EXPECT_EQ(header->frame(), (ui::Rect{0, -50, 375, 50}));
    EXPECT_EQ(logo->image()->name(), ui::Image::canonicalName("iconfont-xiala.png"));
    EXPECT_EQ(logo->center(), (ui::Point{187.5, 25}));
    EXPECT_EQ(spinner->center(), (ui::Point{187.5, 25}));
    EXPECT_EQ(spinner->style(), ui::ActivityIndicatorView::Style::Gray);
    EXPECT_FALSE(spinner->isAnimating());
}

TEST_F(KvrRefreshHeaderTest, StatesTurnTheArrowAndRunTheSpinner)
{
    const auto header = attachedHeader();
    const auto logo = header->logo();
    const auto spinner = header->loading();
    ASSERT_TRUE(logo && spinner);
    header->setState(State::Pulling);
    // A half turn, given as minus pi. Plus pi would look the same at rest but fail this
    // comparison.
    EXPECT_DOUBLE_EQ(logo->transform().angle(), -3.141591653589793);
    EXPECT_FALSE(logo->isHidden());

    header->setState(State::Idle);
    EXPECT_EQ(logo->transform(), ui::Transform::identity());

    header->setState(State::Pulling);
    header->setState(State::Refreshing);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_TRUE(logo->isHidden());
    // Setting the current state again must not run the callback, otherwise one pull could load
    // twice.
    header->setState(State::Refreshing);  // the same state again: nothing
    EXPECT_EQ(reloads, 1);

    header->endRefreshing();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_FALSE(logo->isHidden());
    EXPECT_EQ(logo->transform(), ui::Transform::identity());
}

TEST_F(KvrRefreshHeaderTest, TargetActionReachesALiveTargetOnly)
{
    struct Screen : ui::View {
        void loadNewData() { ++calls; }
        int calls = 0;
    };
    auto screen = std::make_shared<Screen>();
    // The header receives a bare pointer and does not keep the screen alive, as the reset below
    // relies on.
    const auto header = KvrRefreshHeader::headerWithRefreshingTarget(screen.get(), &Screen::loadNewData);
    scroll->setRefreshHeader(header);
    ui::Driver driver;
    driver.pullToRefresh(*scroll);
    EXPECT_EQ(screen->calls, 1);
    // Needed before the second pull: a header still in Refreshing would ignore it, and the case of
    // the lost target would not be reached.
    header->endRefreshing();
    screen.reset();
    // The counter went away with the screen, so the check is simply that the pull finishes without
    // touching it.
    driver.pullToRefresh(*scroll);  // the target has gone: nothing runs
}

TEST_F(KvrRefreshHeaderTest, ListEndViewLooks)
{
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    const auto view = RemindNoMoreView::initWithFrame({0, 0, 375, 40});
    int taps = 0;
    view->setTitleTapBlock([&] { ++taps; });

    view->confighWithArrowAndText(" 没有更多了,去全部分类查看更多大神");
    view->layoutIfNeeded();
    const auto& pill = view->titleLabel();
    // The text gains two spaces in front and five behind, where the arrow has its place. The
    // text-only look below adds just two behind.
    EXPECT_EQ(pill->text(), "   没有更多了,去全部分类查看更多大神     ");
    EXPECT_DOUBLE_EQ(pill->frame().height(), 19);
    EXPECT_DOUBLE_EQ(pill->frame().midX(), 187.5);
    EXPECT_DOUBLE_EQ(pill->frame().midY(), 20);
    // Half of the height of 19, which makes the ends fully round.
    EXPECT_DOUBLE_EQ(pill->cornerRadius(), 9.5);
    // The arrow's right edge lies 9.5 inside the pill, and its 10 points of height from 15 to 25
    // centre it on the pill's middle at 20.
    EXPECT_EQ(view->arrowImageView()->frame(), (ui::Rect{pill->frame().maxX() - 9.5 - 7, 15, 7, 10}));
    EXPECT_FALSE(view->arrowImageView()->isHidden());
    EXPECT_TRUE(pill->isUserInteractionEnabled());
    pill->gestureRecognizers().front()->recognize();
    EXPECT_EQ(taps, 1);

    // Reusing the view must undo the first look completely, so the arrow is hidden and the label
    // no longer takes taps.
    view->confighWithOnlyText(" 没有更多啦~");
    EXPECT_EQ(pill->text(), "   没有更多啦~  ");
    EXPECT_TRUE(view->arrowImageView()->isHidden());
    EXPECT_FALSE(pill->isUserInteractionEnabled());
}

} // namespace
} // namespace kvr::test
