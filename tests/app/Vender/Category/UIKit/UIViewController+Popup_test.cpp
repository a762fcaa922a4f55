/*
 * Presents a card-sized child controller as a pop-up over a 375 x 667 screen and checks its frame,
 * background, completions and ownership. The fixture puts the presenter in a window first, and
 * each test then presents or dismisses through the `popup` functions. Frames and alphas take their
 * final values at once, while completions and removals wait for the 0.25 second animation, so
 * tests check before and after `advance`.
 */
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"

#include "support/UiTest.h"

#include "ui/Application.h"
#include "ui/GestureRecognizer.h"

namespace kvr::test {
namespace {

class PopupTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        window = show(presenter);
    }

    std::shared_ptr<ui::ViewController> card(ui::Size size = {300, 200})
    {
        auto child = std::make_shared<ui::ViewController>();
        // Only the size matters, as presenting works out the position.
        child->view()->setFrame({0, 0, size.width, size.height});
        return child;
    }

    std::shared_ptr<ui::ViewController> presenter = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
};

TEST_F(PopupTest, SlidesUpToTheCentreOverADimmedBackground)
{
    const auto child = card();
    int done = 0;
    popup::presentPopupViewController(*presenter, child, true, [&] { ++done; });
    // Centred on the screen: (375 - 300) / 2 = 37.5 and (667 - 200) / 2 = 233.5.
    EXPECT_EQ(child->view()->frame(), (ui::Rect{37.5, 233.5, 300, 200}));
    EXPECT_EQ(child->parentViewController(), presenter.get());
    const auto background = popup::popupBackgroundView(*presenter);
    EXPECT_EQ(background->frame(), (ui::Rect{0, 0, 375, 667}));
    EXPECT_EQ(background->alpha(), 0.4);
    EXPECT_EQ(done, 0);
    advance(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(child->isVisible());

    // Tapping the card itself does nothing; the dimmed background closes it.
    background->gestureRecognizers().front()->recognize();
    advance(0.25);
    EXPECT_EQ(popup::popupViewController(*presenter), nullptr);
    EXPECT_EQ(child->view()->superview(), nullptr);
    EXPECT_EQ(background->superview(), nullptr);
    EXPECT_EQ(child->parentViewController(), nullptr);
}

TEST_F(PopupTest, StartsBelowTheScreenAndRespectsTheOffset)
{
    const auto child = card();
    // The offset is added to the centred position, so y is 233.5 - 50 = 183.5. It is set before
    // presenting, which uses the same frame.
    popup::setPopupViewOffset(*child, {0, -50});
    EXPECT_EQ(popup::getPopupFrameForViewController(*child), (ui::Rect{37.5, 183.5, 300, 200}));
    popup::presentPopupViewController(*presenter, child, false, nullptr);
    EXPECT_EQ(child->view()->frame().y(), 183.5);
    popup::dismissPopupViewControllerAnimated(*presenter, true, nullptr);
    EXPECT_EQ(child->view()->frame().y(), 767);  // 667 + 200 / 2
    advance(0.25);
}

TEST_F(PopupTest, ASecondPresentIsIgnoredAndDismissWithoutPopupDoesNothing)
{
    int dismissed = 0;
    // With no pop-up showing, the completion is not called either; the final count of 1 comes from
    // the later dismissal alone.
    popup::dismissPopupViewControllerAnimated(*presenter, true, [&] { ++dismissed; });
    const auto first = card();
    popup::presentPopupViewController(*presenter, first, false, nullptr);
    popup::presentPopupViewController(*presenter, card(), true, [] { FAIL() << "a second pop-up never completes"; });
    // Gives the ignored presentation ample time to run its completion, which would fail the test.
    advance(1);
    EXPECT_EQ(popup::popupViewController(*presenter), first);
    popup::dismissPopupViewControllerAnimated(*presenter, false, [&] { ++dismissed; });
    EXPECT_EQ(dismissed, 1);
}

TEST_F(PopupTest, CrossDissolveFadesInPlace)
{
    // The style is read from the presenter, not from the child. Dismissing then changes the alpha
    // to 0 and leaves the frame where it was, unlike the slide.
    presenter->modalTransitionStyle = ui::ModalTransitionStyle::CrossDissolve;
    const auto child = card();
    popup::presentPopupViewController(*presenter, child, true, nullptr);
    EXPECT_EQ(child->view()->frame(), (ui::Rect{37.5, 233.5, 300, 200}));
    EXPECT_EQ(child->view()->alpha(), 1);
    advance(0.25);
    popup::dismissPopupViewControllerAnimated(*presenter, true, nullptr);
    EXPECT_EQ(child->view()->frame(), (ui::Rect{37.5, 233.5, 300, 200}));
    EXPECT_EQ(child->view()->alpha(), 0);
    advance(0.25);
}

TEST_F(PopupTest, BlurredBackgroundIgnoresTapsAndIsRebuiltAfterARotation)
{
    popup::setUseBlurForPopup(*presenter, true);
    const auto child = card();
    popup::presentPopupViewController(*presenter, child, false, nullptr);
    const auto blur = popup::popupBackgroundView(*presenter);
    // Without a recognizer a tap cannot close the pop-up, unlike the dimmed background.
    EXPECT_TRUE(blur->gestureRecognizers().empty());
    EXPECT_EQ(blur->alpha(), 1);
    ASSERT_NE(blur->image(), nullptr);

    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
    // Width and height swap, so the card is centred again at (667 - 300) / 2 = 183.5 and (375 -
    // 200) / 2 = 87.5. The old blur is only resized for now.
    EXPECT_EQ(child->view()->frame(), (ui::Rect{183.5, 87.5, 300, 200}));
    EXPECT_EQ(blur->frame(), (ui::Rect{0, 0, 667, 375}));
    // The replacement comes a full second after the rotation: at 0.99 the old view is still there.
    // Holding `blur` keeps it alive, so the new view cannot reuse its address and compare equal.
    advance(0.99);
    EXPECT_EQ(popup::popupBackgroundView(*presenter), blur);
    advance(0.01);
    const auto rebuilt = popup::popupBackgroundView(*presenter);
    EXPECT_NE(rebuilt, blur);
    EXPECT_EQ(blur->superview(), nullptr);
    EXPECT_EQ(rebuilt->alpha(), 1);
    EXPECT_EQ(child->view()->alpha(), 1);
}

TEST_F(PopupTest, ValuesGoWithTheirScreen)
{
    auto other = std::make_shared<ui::ViewController>();
    auto child = card();
    std::weak_ptr<ui::ViewController> weakChild = child;
    popup::setPopupViewController(*other, child);
    // The presenter now holds the only strong reference, so the child must survive this reset and
    // go when `other` does.
    child.reset();
    EXPECT_FALSE(weakChild.expired());
    other.reset();
    EXPECT_TRUE(weakChild.expired());
}

} // namespace
} // namespace kvr::test
