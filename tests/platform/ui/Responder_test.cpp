/*
 * Follows touches along the responder chain and checks what scroll views do with touches, offsets
 * and animated moves. Most tests build a small tree of views, act on it and read what a recorder
 * noted: TouchedScreen for touches, ScrollRecorder for finished animations, a lambda for offsets.
 * Time passes when a test calls advance or runUntilIdle, so the state in the middle of a move can
 * be read exactly.
 */
#include "ui/ScrollView.h"
#include "ui/ViewController.h"

#include "support/UiTest.h"

#include <any>
#include <string>
#include <vector>

namespace {

using ui::Rect;
using ui::View;

class ResponderTest : public kvr::test::UiTest {
protected:
    void TearDown() override
    {
        // The setting is static and shared by every scroll view, so a test that turned it on would
        // otherwise change the tests that run after it.
        ui::ScrollView::setPassesTouchesToNextResponder(false);
        UiTest::TearDown();
    }
};

/// A screen that notes the touches that reach it.
class TouchedScreen : public ui::ViewController {
public:
    void touchesBegan(const ui::Touches&) override { heard.push_back("began"); }
    void touchesMoved(const ui::Touches&) override { heard.push_back("moved"); }
    void touchesEnded(const ui::Touches&) override { heard.push_back("ended"); }
    std::vector<std::string> heard;
};

TEST_F(ResponderTest, TheChainRunsFromViewToControllerToTheSuperviewAndParent)
{
    auto parent = std::make_shared<ui::ViewController>();
    auto screen = std::make_shared<TouchedScreen>();
    parent->addChildViewController(screen);
    auto leaf = std::make_shared<View>(Rect{0, 0, 10, 10});
    screen->view()->addSubview(leaf);

    EXPECT_EQ(leaf->nextResponder(), screen->view().get());
    EXPECT_EQ(screen->view()->nextResponder(), screen.get());
    // The parent is reached here through the child relation alone; once the screen's view has a
    // superview, that superview comes first, as the next lines show.
    EXPECT_EQ(screen->nextResponder(), parent.get()) << "a root view without superview: the parent";
    parent->view()->addSubview(screen->view());
    EXPECT_EQ(screen->nextResponder(), parent->view().get());
    EXPECT_EQ(parent->nextResponder(), nullptr);

    // A plain view does not handle touches, so they climb from the leaf through the root view to
    // the controller, which notes them and passes nothing further.
    leaf->touchesBegan({{{1, 1}}});
    leaf->touchesMoved({{{2, 1}}});
    leaf->touchesEnded({{{2, 1}}});
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"began", "moved", "ended"}));
    View().touchesBegan({}); // the end of the chain takes it quietly
}

TEST_F(ResponderTest, ScrollViewsKeepTheirTouchesUnlessToldToPassThemOn)
{
    auto screen = std::make_shared<TouchedScreen>();
    auto list = std::make_shared<ui::ScrollView>(Rect{0, 0, 100, 100});
    screen->view()->addSubview(list);
    list->touchesBegan({{{5, 5}}});
    EXPECT_TRUE(screen->heard.empty());

    ui::ScrollView::setPassesTouchesToNextResponder(true);
    list->touchesBegan({{{5, 5}}});
    list->touchesEnded({{{5, 5}}});
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"began", "ended"}));
    ui::ScrollView(Rect{0, 0, 10, 10}).touchesMoved({}); // no next responder
}

TEST_F(ResponderTest, ContentOffsetObserversHearEachChangeUntilRemoved)
{
    auto list = std::make_shared<ui::ScrollView>(Rect{0, 0, 100, 100});
    list->setContentSize({100, 1000});
    std::vector<double> seen;
    const auto id = list->addContentOffsetObserver([&](ui::ScrollView& view) { seen.push_back(view.contentOffset().y); });
    list->setContentOffset({0, 50});
    // Setting the offset it already has is no change, so the observer stays silent and 50 is noted
    // once. The 70 comes after the removal and is missing as well.
    list->setContentOffset({0, 50});
    list->setContentOffset({0, 20});
    list->removeContentOffsetObserver(id);
    list->setContentOffset({0, 70});
    EXPECT_EQ(seen, (std::vector<double>{50, 20}));
}

TEST_F(ResponderTest, AnimatedScrollsRunOnTheClockWhenGivenADuration)
{
    struct ScrollRecorder : ui::ScrollViewDelegate {
        void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override { ++ends; }
        int ends = 0;
    };
    auto recorder = std::make_shared<ScrollRecorder>();
    auto pages = std::make_shared<ui::ScrollView>(Rect{0, 0, 100, 100});
    pages->setContentSize({400, 100});
    pages->setScrollDelegate(recorder);
    // scrollAnimationDuration is still at its default here, yet the delegate is told of the end of
    // the scroll just as after a timed one.
    pages->setContentOffset({100, 0}, true);
    runUntilIdle();
    EXPECT_EQ(pages->contentOffset().x, 100) << "without a duration the move is at once";
    EXPECT_EQ(recorder->ends, 1);

    pages->scrollAnimationDuration = 0.3;
    pages->setContentOffset({300, 0}, true);
    EXPECT_EQ(pages->contentOffset().x, 100);
    // From 100 to 300 in 0.3 seconds: at 0.15 the offset is near 200. The tolerance of 10 leaves
    // room for the timing curve.
    advance(0.15);
    EXPECT_NEAR(pages->contentOffset().x, 200, 10) << "half-way at half the time";
    EXPECT_EQ(recorder->ends, 1);
    // The total is now 0.35, past the 0.3 of the move, so the offset rests exactly on its target
    // and the end is told once.
    advance(0.2);
    EXPECT_EQ(pages->contentOffset().x, 300);
    EXPECT_EQ(recorder->ends, 2);

    pages->setContentOffset({0, 0}, true);
    advance(0.1);
    pages->setContentOffset({50, 0}, false);
    // Far longer than the cancelled move had left: were it still running, it would pull the offset
    // to 0 and raise the count of ends. A move cut short is not reported as ended.
    advance(1);
    EXPECT_EQ(pages->contentOffset().x, 50) << "a new offset ends the running move";
    EXPECT_EQ(recorder->ends, 2);
}

TEST_F(ResponderTest, ViewsKeepAssociatedValuesByKey)
{
    View view;
    EXPECT_EQ(view.associatedObject("limit"), nullptr);
    view.setAssociatedObject("limit", 20);
    view.setAssociatedObject("limit", 30);
    ASSERT_NE(view.associatedObject("limit"), nullptr);
    // any_cast needs the exact stored type; the literal 30 was stored as an int.
    EXPECT_EQ(std::any_cast<int>(*view.associatedObject("limit")), 30);
}

} // namespace
