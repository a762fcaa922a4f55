/*
 * Checks how a view is shown over a window on behalf of a presenter and taken away again, with and
 * without animation. Presenting adds the picture to the presenter's window and links the two;
 * dismissing removes both the picture and the link. Animated changes end only when the test
 * advances the clock by 0.25 seconds, and the completions note their names in the order they are
 * called. The picture has one visible and one hidden part, because the animation hides the parts
 * for a time and must then restore each to its former state.
 */
#include "support/UiTest.h"

#include "Vender/CloudMessage/KvrMessage/Category/UIView+ZIZEPresent.h"

#include "ui/LayerAnimation.h"
#include "ui/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvr::test {
namespace {

namespace present = zizepresent;

class ZIZEPresentTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        window_ = std::make_shared<ui::Window>();
        // Its centre is (20 + 50, 300 + 30) = (70, 330), the point the animations below start from
        // and return to.
        presenter_ = std::make_shared<ui::View>(ui::Rect{20, 300, 100, 60});
        window_->addSubview(presenter_);
        picture_ = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 150});
        picture_->setBackgroundColor(ui::Color::blackColor());
        for (const ui::Rect frame : {ui::Rect{10, 10, 80, 40}, ui::Rect{110, 10, 80, 40}}) {
            auto part = std::make_shared<ui::View>(frame);
            part->setBackgroundColor(ui::Color::whiteColor());
            picture_->addSubview(part);
        }
        // Hidden before anything is presented, so a test can tell restoring the earlier state from
        // simply showing every part.
        hiddenPart()->setHidden(true);
    }

    /// A completion that notes `name` when called.
    present::Completion noting(std::string name)
    {
        // The completion captures the fixture, so it must not be called after the test has ended.
        return [this, name = std::move(name)] { completions_.push_back(name); };
    }

    // The parts are found by the order in which SetUp added them: the visible one first, the
    // hidden one second.
    const std::shared_ptr<ui::View>& shownPart() const { return picture_->subviews()[0]; }
    const std::shared_ptr<ui::View>& hiddenPart() const { return picture_->subviews()[1]; }
    ui::Point windowCentre() const { return window_->bounds().center(); }

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::View> presenter_;
    std::shared_ptr<ui::View> picture_;
    std::vector<std::string> completions_;
};

// Lists what the members of an animation group animate, in group order.
std::vector<std::string> memberKeyPaths(const ui::LayerAnimation& group)
{
    std::vector<std::string> paths;
    for (const auto& member : group.animations)
        paths.push_back(member->keyPath);
    return paths;
}

TEST_F(ZIZEPresentTest, AViewOutsideAnyWindowPresentsNothingAndCallsNoCompletion)
{
    // Never added to a window, so there is nothing to present over, whichever value `animated`
    // has.
    const auto lone = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 60});
    for (const bool animated : {true, false})
        present::presentView(*lone, picture_, animated, noting("presented"));
    // Longer than the 0.25 seconds of the animation, so a completion that merely came late would
    // show up here.
    advance(1);
    EXPECT_FALSE(present::presentedView(*lone));
    EXPECT_FALSE(picture_->superview());
    EXPECT_TRUE(picture_->animationKeys().empty());
    EXPECT_TRUE(completions_.empty());
}

// Follows one full cycle: growing from the presenter to the centre of the window, then shrinking
// back into it.
TEST_F(ZIZEPresentTest, AnimationsRunOnTheClockAndLeaveSubviewsHiddenBeforeThemHidden)
{
    present::presentView(*presenter_, picture_, true, noting("presented"));
    EXPECT_EQ(picture_->superview(), window_.get());
    EXPECT_EQ(present::presentedView(*presenter_), picture_);
    const auto alert = picture_->animationForKey("groupAnimationAlert");
    ASSERT_TRUE(alert);
    EXPECT_DOUBLE_EQ(alert->duration, 0.25);
    // A finished animation is not taken off by itself here, so its end has to be handled by the
    // presenting code.
    EXPECT_FALSE(alert->removedOnCompletion);
    ASSERT_EQ(memberKeyPaths(*alert), (std::vector<std::string>{"bounds", "position"}));
    // The bounds grow from 1 by 1 to the picture's full 200 by 150 while the position moves to the
    // centre.
    EXPECT_EQ(std::get<ui::Rect>(alert->animations[0]->values.front()), (ui::Rect{0, 0, 1, 1}));
    EXPECT_EQ(std::get<ui::Rect>(alert->animations[0]->values.back()), (ui::Rect{0, 0, 200, 150}));
    EXPECT_EQ(std::get<ui::Point>(alert->animations[1]->values.front()), (ui::Point{70, 330})) << "from the presenter's centre";
    EXPECT_EQ(std::get<ui::Point>(alert->animations[1]->values.back()), windowCentre());
    EXPECT_TRUE(shownPart()->isHidden()) << "the parts hide while the view grows";

    // Stops just short of the end: 0.24 must not call the completion yet, and the further 0.01
    // makes up the 0.25.
    advance(0.24);
    EXPECT_TRUE(completions_.empty());
    advance(0.01);
    EXPECT_EQ(completions_, std::vector<std::string>{"presented"});
    EXPECT_EQ(picture_->center(), windowCentre());
    EXPECT_EQ(picture_->bounds().size, (ui::Size{200, 150}));
    EXPECT_FALSE(shownPart()->isHidden());
    EXPECT_TRUE(hiddenPart()->isHidden()) << "hidden before the animation, hidden after it";
    EXPECT_TRUE(ui::render(*window_, dataRoot() / "presented.png"));

    present::dismissPresentedView(*presenter_, true, noting("dismissed"));
    EXPECT_TRUE(picture_->animationForKey("groupAnimationHide"));
    EXPECT_TRUE(shownPart()->isHidden());
    // The view's own centre is already the final one, although the animation toward it has only
    // begun.
    EXPECT_EQ(picture_->center(), (ui::Point{70, 330})) << "it shrinks back into the presenter";
    EXPECT_EQ(present::presentedView(*presenter_), picture_) << "presented until the animation ends";
    advance(0.25);
    EXPECT_EQ(completions_, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_FALSE(picture_->superview());
    EXPECT_FALSE(present::presentedView(*presenter_));
    // The parts are restored even though the view has left the window, so it can be presented
    // again intact.
    EXPECT_FALSE(shownPart()->isHidden());
    EXPECT_TRUE(hiddenPart()->isHidden());
}

// Without animation everything is done when the call returns, so no clock is advanced here.
TEST_F(ZIZEPresentTest, WithoutAnimationTheViewIsCentredOrRemovedAndTheCompletionCalledAtOnce)
{
    present::presentView(*presenter_, picture_, false, noting("presented"));
    EXPECT_EQ(completions_, std::vector<std::string>{"presented"});
    EXPECT_EQ(picture_->center(), windowCentre());
    EXPECT_TRUE(picture_->animationKeys().empty());

    present::hideSelf(*picture_, false, noting("hidden"));
    EXPECT_EQ(completions_, (std::vector<std::string>{"presented", "hidden"}));
    EXPECT_FALSE(picture_->superview());
    EXPECT_FALSE(present::presentedView(*presenter_));
    // The first call cut the link to the presenter; a second one has to do nothing, and its
    // completion is not called.
    present::hideSelf(*picture_, false, noting("hidden again"));
    EXPECT_EQ(completions_.size(), 2U) << "a view that was taken away has no presenter to ask";
}

TEST_F(ZIZEPresentTest, APresenterIsNotKeptAliveByItsViewAndItsCompletionsStillCome)
{
    present::presentView(*presenter_, picture_, false);
    // A weak pointer watches the presenter without keeping it alive itself.
    std::weak_ptr<ui::View> gone = presenter_;
    present::onPressBkg(*presenter_);
    EXPECT_TRUE(picture_->animationForKey("groupAnimationHide")) << "the background dismisses with the animation";
    advance(0.25);
    EXPECT_FALSE(picture_->superview());

    present::presentView(*presenter_, picture_, false);
    present::dismissPresentedView(*presenter_, true, noting("dismissed"));
    // The window and the fixture each hold the presenter, so both references must go before it can
    // be destroyed, here in the middle of the animation.
    presenter_->removeFromSuperview();
    presenter_.reset();
    EXPECT_TRUE(gone.expired()) << "the presented view holds its presenter weakly";
    // The animation still runs to its end: the picture is removed and the completion called
    // although the presenter is gone.
    advance(0.25);
    EXPECT_EQ(completions_, std::vector<std::string>{"dismissed"});
    EXPECT_FALSE(picture_->superview());
}

} // namespace
} // namespace kvr::test
