/*
 * Checks the view tree, layout by frames, autoresizing and constraints, and the labels, buttons
 * and gestures built on top of it. Trees are put together by hand and compared through tags,
 * frames or counted layout passes. Where a tree is shown in a window, marking a view is enough and
 * runUntilIdle() carries out the layout; views outside a window are laid out by calling
 * layoutIfNeeded() or layoutSubviews() directly.
 */
#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/Label.h"
#include "ui/TextMeasurer.h"

#include "support/UiTest.h"

#include <vector>

namespace {

using ui::Rect;
using ui::View;

class ViewsTest : public kvr::test::UiTest {};

// Reads the subviews from back to front as a list of tags, so that an order can be compared in one
// expectation.
std::vector<long> tags(const View& view)
{
    std::vector<long> out;
    for (const auto& subview : view.subviews())
        out.push_back(subview->tag());
    return out;
}

std::shared_ptr<View> tagged(long tag)
{
    auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
    view->setTag(tag);
    return view;
}

TEST_F(ViewsTest, SubviewsKeepTheirOrderAndRefuseCycles)
{
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto a = tagged(1), b = tagged(2), c = tagged(3);
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubview(c, 0);
    EXPECT_EQ(tags(*root), (std::vector<long>{3, 1, 2}));
    // From 3, 1, 2 the first call gives 1, 2, 3 and the second takes 2 to the back, which is index
    // 0.
    root->bringSubviewToFront(c.get());
    root->sendSubviewToBack(b.get());
    EXPECT_EQ(tags(*root), (std::vector<long>{2, 1, 3}));
    // The view is already a subview of root. Inserting it again moves it and must not leave a
    // second entry behind.
    root->insertSubviewAbove(b, a.get());
    EXPECT_EQ(tags(*root), (std::vector<long>{1, 2, 3}));

    auto inner = tagged(7);
    a->addSubview(inner);
    // The match lies two levels down, so the search has to go into the subviews of subviews; a tag
    // nobody has gives null.
    EXPECT_EQ(root->viewWithTag(7), inner);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
    // Root holds a, and a holds inner, so accepting root here would close a ring, and any walk up
    // or down the tree would not end.
    inner->addSubview(root);  // a view never becomes its own ancestor's subview
    EXPECT_EQ(root->superview(), nullptr);

    // The view still belongs to a. Adding it elsewhere takes it out of the old superview first, so
    // it has one parent at a time.
    b->addSubview(inner);
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(inner->superview(), b.get());
    inner->removeFromSuperview();
    EXPECT_EQ(inner->superview(), nullptr);
}

TEST_F(ViewsTest, FramesBadSizesAndCoordinates)
{
    auto root = std::make_shared<View>(Rect{0, 0, 200, 200});
    // A negative width is brought to 0 while the origin and the valid height are kept.
    auto child = std::make_shared<View>(Rect{10, 20, -5, 30});
    EXPECT_EQ(child->frame(), (Rect{10, 20, 0, 30}));
    child->setFrame({50, 60, 40, 20});
    // A frame with a value that is not a number is refused as a whole; none of its parts replaces
    // the earlier frame.
    child->setFrame({NAN, 0, 1, 1});
    EXPECT_EQ(child->frame(), (Rect{50, 60, 40, 20}));
    root->addSubview(child);
    EXPECT_EQ(child->convertPoint({5, 5}, root.get()), (ui::Point{55, 65}));
    EXPECT_EQ(root->hitTest({55, 65}), child.get());
    // A hidden view takes no touches, so the same point now falls through to the view behind it.
    child->setHidden(true);
    EXPECT_EQ(root->hitTest({55, 65}), root.get());

    child->setHidden(false);
    // Scaling keeps the centre in place. The frame at 50, 60 of 40 by 20 has its centre at 70, 70;
    // doubled to 80 by 40 it begins at 30, 50.
    child->setTransform(ui::Transform::scale(2, 2));
    EXPECT_EQ(child->frame(), (Rect{30, 50, 80, 40}));
}

class CountingView : public View {
public:
    using View::View;
    // Runs the ordinary layout before counting, so a counted view behaves like any other view in
    // the tree.
    void layoutSubviews() override
    {
        View::layoutSubviews();
        ++passes;
    }
    int passes = 0;
};

/// Marks `marked` for layout whenever it is laid out itself.
class MarkingView : public CountingView {
public:
    using CountingView::CountingView;
    // The mark is set while a pass is running, after this view's own layout, which is the case
    // where a view further down could be missed.
    void layoutSubviews() override
    {
        CountingView::layoutSubviews();
        if (marked)
            marked->setNeedsLayout();
    }
    std::shared_ptr<View> marked;
};

TEST_F(ViewsTest, ALayoutPassReachesEveryMarkedViewHoweverDeepAndWhenEverMarked)
{
    // Outside any window: views made and added before the pass, below one that is not marked.
    auto outer = std::make_shared<MarkingView>(Rect{0, 0, 100, 100});
    auto middle = std::make_shared<View>(Rect{0, 0, 50, 50});
    auto inner = std::make_shared<CountingView>(Rect{0, 0, 10, 10});
    middle->addSubview(inner);
    outer->addSubview(middle);
    outer->layoutIfNeeded();
    // New views start out marked, so the first pass lays out each of them once without a
    // setNeedsLayout() call.
    EXPECT_EQ(outer->passes, 1);
    EXPECT_EQ(inner->passes, 1);

    inner->setNeedsLayout();
    outer->layoutIfNeeded();
    // The walk goes through outer to reach inner but does not lay out outer again, since it was
    // not marked itself.
    EXPECT_EQ(outer->passes, 1);
    EXPECT_EQ(inner->passes, 2);

    // Marked by a view above it while the pass runs.
    outer->marked = inner;
    outer->setNeedsLayout();
    outer->layoutIfNeeded();
    EXPECT_EQ(outer->passes, 2);
    // The mark set during the pass is served by that same pass, and once only, although inner was
    // not marked when it began.
    EXPECT_EQ(inner->passes, 3);

    // In a window, marked while its branch was out of the tree, then put under another view.
    outer->marked = nullptr;
    auto root = std::make_shared<ui::ViewController>();
    auto window = show(root);
    auto other = std::make_shared<View>(Rect{0, 0, 50, 50});
    root->view()->addSubview(other);
    root->view()->addSubview(outer);
    runUntilIdle();
    // The branch leaves the tree before the mark is set, so no window hears of it. The mark has to
    // stay with the views and be found again when middle joins another superview.
    middle->removeFromSuperview();
    inner->setNeedsLayout();
    other->addSubview(middle);
    runUntilIdle();
    // One more than the three before. Putting outer into the window has cost inner no extra pass;
    // the mark set outside the tree accounts for the fourth.
    EXPECT_EQ(inner->passes, 4);
}

TEST_F(ViewsTest, LayoutRunsOncePerTurnAndAutoresizingFollowsTheSuperview)
{
    auto root = std::make_shared<ui::ViewController>();
    auto window = show(root);
    auto box = std::make_shared<CountingView>(Rect{0, 0, 100, 100});
    root->view()->addSubview(box);
    runUntilIdle();
    EXPECT_EQ(box->passes, 1);
    box->setNeedsLayout();
    // Two marks in the same turn make a single pass, and that pass runs when the queue does, not
    // inside the call.
    box->setNeedsLayout();
    EXPECT_EQ(box->passes, 1);
    runUntilIdle();
    EXPECT_EQ(box->passes, 2);

    auto stretchy = std::make_shared<View>(Rect{10, 10, 80, 20});
    stretchy->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin);
    box->addSubview(stretchy);
    // The box grows by 100 in width and 50 in height. The flexible width takes all of the first,
    // 80 to 180, and the flexible top margin all of the second, 10 to 60; the fixed left margin
    // and height stay.
    box->setFrame({0, 0, 200, 150});
    EXPECT_EQ(stretchy->frame(), (Rect{10, 60, 180, 20}));
}

TEST_F(ViewsTest, MadeLabelsTakeTheirLookAndStartLikeAnyLabel)
{
    const auto plain = ui::Label::make(ui::Font::systemFont(12));
    // The defaults are read from a plainly constructed label rather than written out, so the test
    // holds if the default look changes.
    const ui::Label fresh;
    EXPECT_EQ(plain->font(), ui::Font::systemFont(12));
    EXPECT_EQ(plain->textColor(), fresh.textColor());
    EXPECT_EQ(plain->textAlignment(), fresh.textAlignment());
    EXPECT_FALSE(plain->isUserInteractionEnabled());

    const auto styled = ui::Label::make(ui::Font::boldSystemFont(15), ui::Color::redColor(), ui::TextAlignment::Center);
    EXPECT_EQ(styled->font(), ui::Font::boldSystemFont(15));
    EXPECT_EQ(styled->textColor(), ui::Color::redColor());
    EXPECT_EQ(styled->textAlignment(), ui::TextAlignment::Center);
}

TEST_F(ViewsTest, ConstraintsLayOutASmallScreen)
{
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    const auto& root = screen->view();
    auto avatar = std::make_shared<View>();
    auto name = std::make_shared<ui::Label>();
    auto bio = std::make_shared<ui::Label>();
    auto button = std::make_shared<View>();
    // An initializer list needs one element type, so the two labels are cast to the base view's
    // pointer.
    for (const auto& view : {avatar, std::static_pointer_cast<View>(name), std::static_pointer_cast<View>(bio), button})
        root->addSubview(view);
    name->setFont(ui::Font::systemFont(10));
    name->setText("abcd");
    bio->setFont(ui::Font::systemFont(10));
    bio->setNumberOfLines(0);
    bio->setText(std::string(100, 'x'));

    avatar->makeConstraints([&](ui::ConstraintMaker& make) {
        make.left().top().equalToSuperview().offset(15);
        make.size().equalTo(ui::Size{60, 60});
    });
    name->makeConstraints([&](ui::ConstraintMaker& make) {
        // Only position is constrained here; the size comes from the text. Four characters give 20
        // by 12, the left edge is 75 + 10 = 85, and the avatar's centre at 45 less half of 12
        // gives 39.
        make.left().equalTo(avatar, ui::LayoutAttribute::Right).offset(10);
        make.centerY().equalTo(avatar);
    });
    bio->makeConstraints([&](ui::ConstraintMaker& make) {
        // An inset moves each edge inwards, so the left goes to 15 and the right to 360, whereas
        // an offset would shift both the same way.
        make.left().right().equalTo(root).inset(15);
        make.top().equalTo(avatar, ui::LayoutAttribute::Bottom).offset(8);
    });
    button->makeConstraints([&](ui::ConstraintMaker& make) {
        make.centerX().equalTo(root);
        make.width().equalTo(root).multipliedBy(0.5);
        make.height().equalTo(44);
        make.bottom().equalTo(root).offset(-20);
    });
    runUntilIdle();
    EXPECT_EQ(avatar->frame(), (Rect{15, 15, 60, 60}));
    EXPECT_EQ(name->frame(), (Rect{85, 39, 20, 12}));
    // 345 points of 5-point characters hold 69 a line: 100 characters take two lines.
    EXPECT_EQ(bio->frame(), (Rect{15, 83, 345, 24}));
    // Half of 375 is 187.5, centred at 187.5 it begins at 93.75. The bottom is 667 - 20 = 647, and
    // 44 points above it is 603.
    EXPECT_EQ(button->frame(), (Rect{93.75, 603, 187.5, 44}));

    // Remaking replaces every earlier constraint of the view.
    button->remakeConstraints([&](ui::ConstraintMaker& make) { make.edges().equalTo(avatar); });
    // A new text changes the label's own size, and the next turn follows it with no mark from the
    // test: eight characters of 5 points make 40.
    name->setText("abcdefgh");
    runUntilIdle();
    EXPECT_EQ(button->frame(), avatar->frame());
    EXPECT_EQ(name->frame().width(), 40);
}

TEST_F(ViewsTest, TheHigherPriorityConstraintWinsInEitherOrder)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    const auto& root = screen->view();
    // Both widths cannot hold at once. Running the two orders shows that the priority settles it
    // and not which constraint came first or last.
    for (const bool higherFirst : {false, true}) {
        SCOPED_TRACE(higherFirst ? "higher made first" : "higher made last");
        auto view = std::make_shared<View>();
        root->addSubview(view);
        view->makeConstraints([&](ui::ConstraintMaker& make) {
            make.left().top().equalToSuperview();
            make.height().equalTo(10);
            if (higherFirst)
                make.width().equalTo(80);
            // The lowered priority lets this width give way to the 80 points made without one.
            make.width().equalTo(30).priority(250);
            if (!higherFirst)
                make.width().equalTo(80);
        });
        runUntilIdle();
        EXPECT_EQ(view->frame(), (Rect{0, 0, 80, 10}));
        view->removeFromSuperview();
    }
}

TEST_F(ViewsTest, ButtonsShowTheirStateAndRunTheirActions)
{
    auto button = std::make_shared<ui::Button>(Rect{0, 0, 100, 40});
    button->setTitle("关注");
    button->setTitle("已关注", ui::ControlState::Selected);
    std::vector<uint32_t> events;
    button->addAction(ui::ControlEvent::TouchDown, [&](ui::Control&) { events.push_back(ui::ControlEvent::TouchDown); });
    // The returned token is kept so that this one action can be taken off later while the
    // touch-down action stays.
    const auto upInside = button->addAction(ui::ControlEvent::TouchUpInside, [&](ui::Control& sender) {
        events.push_back(ui::ControlEvent::TouchUpInside);
        // Each tap toggles the selection from inside the action, so the title has to follow a
        // state changed in the middle of event handling.
        sender.setSelected(!sender.isSelected());
    });
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(events, (std::vector<uint32_t>{ui::ControlEvent::TouchDown, ui::ControlEvent::TouchUpInside}));
    EXPECT_EQ(button->currentTitle(), "已关注");
    EXPECT_EQ(button->titleLabel()->text(), "已关注");
    // No title was set for highlighted and selected together; the button must fall back on the
    // selected title rather than the normal one.
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "已关注");
    button->setHighlighted(false);

    button->removeAction(upInside);
    button->setEnabled(false);
    EXPECT_FALSE(button->tap());
    button->setEnabled(true);
    button->tap();
    // The disabled tap adds nothing. The last one adds a touch-down alone, as the other action is
    // gone, so two events become three.
    EXPECT_EQ(events.size(), 3U);
}

TEST_F(ViewsTest, AButtonShowsAnImageLargerThanItselfWithinItsBounds)
{
    auto button = std::make_shared<ui::Button>(Rect{0, 0, 48, 32});
    button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    button->setImage(ui::Image::filled(ui::Color::redColor(), {320, 320}));
    // The button is in no window, so no turn of the queue would lay it out; the call is made by
    // hand after each new image.
    button->layoutSubviews();
    EXPECT_EQ(button->imageView()->frame(), (Rect{0, 0, 48, 32}));
    button->setImage(ui::Image::filled(ui::Color::redColor(), {20, 10}));
    button->layoutSubviews();
    // An image smaller than the button keeps its size and is centred: (48 - 20) / 2 = 14 and (32 -
    // 10) / 2 = 11.
    EXPECT_EQ(button->imageView()->frame(), (Rect{14, 11, 20, 10}));
}

TEST_F(ViewsTest, AButtonsPictureMovedBeyondItsBoundsStillTakesTheTouch)
{
    auto bar = std::make_shared<ui::View>(Rect{0, 0, 375, 44});
    auto back = std::make_shared<ui::Button>(Rect{40, 7, 30, 30});
    back->setImage(ui::Image::filled(ui::Color::whiteColor(), {12, 20}));
    // The negative inset widens the content area on one side only, which carries the picture to
    // the left past the button's edge while the button's frame stays.
    back->setImageEdgeInsets({0, -33, 0, 0});
    bar->addSubview(back);
    back->layoutSubviews();
    const Rect picture = back->imageView()->convertRect(back->imageView()->bounds(), bar.get());
    ASSERT_LT(picture.minX(), back->frame().minX()) << "the insets move the picture out of the bounds";
    // The hit must be the button and not its image view, even where the picture reaches outside
    // the button's own frame.
    EXPECT_EQ(bar->hitTest({picture.minX() + 1, picture.midY()}), back.get());
    EXPECT_EQ(bar->hitTest({back->frame().midX(), back->frame().midY()}), back.get());
    EXPECT_EQ(bar->hitTest({picture.minX() - 2, picture.midY()}), bar.get()) << "nothing beyond the picture";
}

TEST_F(ViewsTest, ASystemButtonsTitleTakesTheTintItComesUnder)
{
    auto bar = std::make_shared<ui::View>(Rect{0, 0, 375, 44});
    bar->setTintColor(ui::Color::whiteColor());
    auto item = std::make_shared<ui::Button>(ui::Button::Type::System);
    item->setTitle("切换");
    // On its own the button shows some other tint, which makes sure the white seen next comes from
    // the bar.
    EXPECT_NE(item->titleLabel()->textColor(), ui::Color::whiteColor());
    bar->addSubview(item);
    EXPECT_EQ(item->titleLabel()->textColor(), ui::Color::whiteColor());
    // The button was not touched since it was added, so a later change of tint has to travel down
    // to the title by itself.
    bar->setTintColor(ui::Color::redColor());
    EXPECT_EQ(item->titleLabel()->textColor(), ui::Color::redColor());
}

TEST_F(ViewsTest, TheFillAlignmentsStretchAButtonsImageOverItsContent)
{
    auto button = std::make_shared<ui::Button>(Rect{0, 0, 80, 60});
    button->setImage(ui::Image::filled(ui::Color::redColor(), {1, 1}));
    struct Case {
        ui::ContentHorizontalAlignment horizontal;
        ui::ContentVerticalAlignment vertical;
        Rect image;
    };
    using H = ui::ContentHorizontalAlignment;
    using V = ui::ContentVerticalAlignment;
    // The image is 1 by 1 in a button of 80 by 60. A filled axis takes the whole side, a centred
    // one keeps 1 point: (60 - 1) / 2 = 29.5 and (80 - 1) / 2 = 39.5.
    for (const auto& c : {Case{H::Fill, V::Fill, {0, 0, 80, 60}}, Case{H::Fill, V::Center, {0, 29.5, 80, 1}},
                          Case{H::Center, V::Fill, {39.5, 0, 1, 60}}}) {
        button->setContentHorizontalAlignment(c.horizontal);
        button->setContentVerticalAlignment(c.vertical);
        button->layoutSubviews();
        EXPECT_EQ(button->imageView()->frame(), c.image);
    }
}

TEST_F(ViewsTest, GesturesRunTheirActionsThroughTheirStates)
{
    auto view = std::make_shared<View>(Rect{0, 0, 50, 50});
    std::vector<ui::GestureRecognizer::State> seen;
    auto press = std::make_shared<ui::LongPressGestureRecognizer>([&](ui::GestureRecognizer& g) { seen.push_back(g.state()); });
    EXPECT_FALSE(press->recognize());  // not on a view yet
    view->addGestureRecognizer(press);
    // One recognize() call goes through the whole press, and the action runs once per state, which
    // gives the two entries below.
    EXPECT_TRUE(press->recognize());
    EXPECT_EQ(seen, (std::vector{ui::GestureRecognizer::State::Began, ui::GestureRecognizer::State::Ended}));
    // A refusal here comes before the first state, so the action does not run and the list keeps
    // its two entries.
    press->shouldBegin = [](ui::GestureRecognizer&) { return false; };
    EXPECT_FALSE(press->recognize());
    EXPECT_EQ(seen.size(), 2U);
}

} // namespace
