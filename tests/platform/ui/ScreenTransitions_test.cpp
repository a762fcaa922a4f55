/*
 * Checks animated changes of screens by drawing the window at chosen moments and reading the
 * colour of a few points. The view tree takes its final state as soon as a change is asked for,
 * while the drawing catches up as the test advances the clock; a TransitionSnapshot stands in the
 * tree for the screen that left until the move is over. kMoves lists pushes, pops, presentations
 * and dismissals, and one loop runs them on freshly built screens. Other tests cover picture
 * scale, completions, early release, alerts and action sheets, the last two through
 * ui::presentationOf instead of pixels.
 */
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/Outline.h"
#include "ui/Presentation.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/ScreenTransitions.h"

#include "support/DrawnPixels.h"
#include "support/UiTest.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

using ui::Color;

// Searches depth first and returns the first picture found, or null. The view passed in is not
// tested itself, just what lies below it.
std::shared_ptr<ui::TransitionSnapshot> pictureIn(const ui::View& view)
{
    for (const auto& subview : view.subviews()) {
        if (auto picture = std::dynamic_pointer_cast<ui::TransitionSnapshot>(subview))
            return picture;
        if (auto picture = pictureIn(*subview))
            return picture;
    }
    return nullptr;
}

bool holdsAPicture(const ui::View& view) { return pictureIn(view) != nullptr; }

/// Pictures of leaving screens taken at `scale` while it lives (at the screen's scale again after).
struct PictureScale {
    explicit PictureScale(double scale) { ui::TransitionSnapshot::setPictureScale(scale); }
    ~PictureScale() { ui::TransitionSnapshot::setPictureScale(0); }
    // A copy's destructor would set the scale back while the first object is still in use.
    PictureScale(const PictureScale&) = delete;
    PictureScale& operator=(const PictureScale&) = delete;
};

/// A screen whose view is all one colour.
std::shared_ptr<ui::ViewController> screenOf(Color colour)
{
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(colour);
    return screen;
}

class ScreenTransitionsTest : public kvr::test::UiTest {
public:  // the table of moves below acts on the fixture
    void SetUp() override
    {
        UiTest::SetUp();
        // Kept apart from SetUp so that tests which loop can call start() again and give each
        // round new screens and a new window.
        start();
    }

    /// A red screen at the root of a navigation controller in a window of its own, a blue one
    /// beside it.
    void start()
    {
        red = screenOf(Color::redColor());
        blue = screenOf(Color::blueColor());
        navigation = std::make_shared<ui::NavigationController>(red);
        window = show(navigation);
    }

    /// 'r' or 'b' for the red or blue screen drawn at the point, '?' for anything else.
    char drawnAt(ui::Point point) const
    {
        // Draws the whole window anew on each call, so the answer belongs to the current moment of
        // the clock. The thresholds leave a wide gap, so a blend of red and blue gives '?' and not
        // a wrong letter.
        const auto colour = kvr::test::drawnColourAt(*ui::renderImage(*window), point.x, point.y);
        if (colour[0] > 200 && colour[2] < 60)
            return 'r';
        if (colour[2] > 200 && colour[0] < 60)
            return 'b';
        return '?';
    }

    std::shared_ptr<ui::ViewController> red;
    std::shared_ptr<ui::ViewController> blue;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// A change of screens from red to blue or back, and what two points of the drawing show half way
// through the move and once it is over. The curve is symmetric, so half the time is half the way.
struct Move {
    const char* name;
    // Brings the screens to where the change begins, without animation; null where the fresh red
    // screen is already the start. Both functions receive the fixture because its screens are
    // replaced for every move.
    std::function<void(ScreenTransitionsTest&)> before;
    std::function<void(ScreenTransitionsTest&)> change;
    double duration;
    // One point on either side of the moving edge at half time: x = 100 and 300 around 187.5, or y
    // = 300 and 600 around 333.5.
    std::array<ui::Point, 2> points;
    std::array<char, 2> halfWay;
    std::array<char, 2> atTheEnd;
};

const Move kMoves[] = {
    // Half way the new screen's left edge is at 187.5 and the covered one draws back by 62.5.
    {"a push slides the new screen in from the right", nullptr,
     [](ScreenTransitionsTest& t) { t.navigation->pushViewController(t.blue, true); }, 0.35, {{{100, 400}, {300, 400}}},
     {'r', 'b'}, {'b', 'b'}},
    {"a pop slides the top screen out to the right", [](ScreenTransitionsTest& t) { t.navigation->pushViewController(t.blue, false); },
     [](ScreenTransitionsTest& t) { t.navigation->popViewController(true); }, 0.35, {{{100, 400}, {300, 400}}}, {'r', 'b'},
     {'r', 'r'}},
    // Half way the presented screen's top edge is at 333.5.
    {"a presented screen rises from the bottom", nullptr,
     [](ScreenTransitionsTest& t) { t.navigation->presentViewController(t.blue, true); }, 0.4, {{{100, 300}, {100, 600}}},
     {'r', 'b'}, {'b', 'b'}},
    {"a dismissed screen falls away", [](ScreenTransitionsTest& t) { t.navigation->presentViewController(t.blue, false); },
     [](ScreenTransitionsTest& t) { t.blue->dismissViewController(true); }, 0.4, {{{100, 300}, {100, 600}}}, {'r', 'b'},
     {'r', 'r'}},
};

TEST_F(ScreenTransitionsTest, AnimatedChangesOfScreensAreDrawnMovingWhileTheModelIsAtItsEnd)
{
    for (const auto& move : kMoves) {
        start();
        if (move.before)
            move.before(*this);
        runUntilIdle();
        move.change(*this);
        // Read before any time has passed: blue must already be in the window after a push or
        // presentation, and out of it after a pop or dismissal.
        const bool blueShows = blue->isViewLoaded() && blue->view()->window();
        EXPECT_EQ(blueShows, move.atTheEnd[0] == 'b') << move.name << ": the tree is at its end at once";
        // The picture is a real subview, which pictureIn can find, but the outline describes the
        // model and must not list it.
        EXPECT_EQ(ui::Outline::ofView(*window).find("TransitionSnapshot"), std::string::npos) << move.name;
        advance(move.duration / 2);
        EXPECT_EQ((std::array<char, 2>{drawnAt(move.points[0]), drawnAt(move.points[1])}), move.halfWay) << move.name << " half way";
        // The extra 0.01 carries the clock safely past the end, whatever rounding the two halves
        // bring.
        advance(move.duration / 2 + 0.01);
        EXPECT_EQ((std::array<char, 2>{drawnAt(move.points[0]), drawnAt(move.points[1])}), move.atTheEnd) << move.name << " at the end";
        EXPECT_FALSE(holdsAPicture(*window)) << move.name << ": the picture of what left is gone";
    }
}

TEST_F(ScreenTransitionsTest, APictureTakenSmallerThanTheScreenStillDrawsWhatLeftWhereItWas)
{
    // Zero asks for the screen's own scale, as the expectation below spells out; 0.5 takes a
    // smaller picture that must still cover the same points.
    for (const double scale : {0.0, 0.5}) {
        start();
        // Has to be in place before the push, which takes the picture, and lasts until the end of
        // this round.
        const PictureScale taken(scale);
        navigation->pushViewController(blue, true);
        advance(0.35 / 2);
        const auto picture = pictureIn(*window);
        ASSERT_TRUE(picture) << scale;
        EXPECT_DOUBLE_EQ(picture->picture().scale(), scale > 0 ? scale : ui::Screen::main().scale());
        EXPECT_EQ((std::array<char, 2>{drawnAt({100, 400}), drawnAt({300, 400})}), (std::array<char, 2>{'r', 'b'})) << scale;
        // Lets the move finish before the next round replaces the screens.
        advance(1);
    }
}

TEST_F(ScreenTransitionsTest, PresentationsCompleteWhenTheirMoveEndsAndAtOnceWithoutOne)
{
    std::vector<std::string> done;
    navigation->presentViewController(blue, true, [&] { done.push_back("presented"); });
    EXPECT_TRUE(blue->view()->window()) << "the presented screen is in its window at once";
    // Just short of the 0.4 seconds a presentation takes; the next 0.01 completes it and runs the
    // callback.
    advance(0.39);
    EXPECT_TRUE(done.empty());
    advance(0.01);
    EXPECT_EQ(done, std::vector<std::string>{"presented"});
    blue->dismissViewController(true, [&] { done.push_back("dismissed"); });
    EXPECT_FALSE(blue->view()->window()) << "it leaves the tree at once";
    advance(0.4);
    EXPECT_EQ(done, (std::vector<std::string>{"presented", "dismissed"}));
    // Without animation the callback runs inside the call, so no time is advanced before the
    // check.
    navigation->presentViewController(blue, false, [&] { done.push_back("shown at once"); });
    EXPECT_EQ(done.back(), "shown at once");
}

TEST_F(ScreenTransitionsTest, AScreenReleasedWhileItSlidesLeavesNothingBehind)
{
    navigation->pushViewController(blue, true);
    advance(0.1);
    // The pop comes 0.1 seconds into the push, so one move interrupts another. Then the test gives
    // up its own references and empties the window, and the clock runs past the end of both moves:
    // what they still had to do must cope with screens that may be gone.
    navigation->popViewController(true);
    navigation.reset();
    blue.reset();
    window->setRootViewController(nullptr);
    advance(1);
    EXPECT_FALSE(holdsAPicture(*window));
}

TEST_F(ScreenTransitionsTest, AnAlertFadesAndShrinksInAndASheetRisesWhileTheirButtonsAreInPlace)
{
    auto alert = std::make_shared<ui::AlertView>("提示", "确定要退出吗？", std::weak_ptr<ui::AlertViewDelegate>{}, "取消",
                                                 std::vector<std::string>{"确定"});
    alert->show();
    const auto panel = alert->subviews().front(); // the panel, over the dimmed screen
    EXPECT_NEAR(ui::presentationOf(*alert).alpha, 0, 1e-9) << "it begins unseen";
    advance(0.1);
    const auto shown = ui::presentationOf(*alert);
    // With no rotation, the transform's a is the horizontal scale: the panel starts larger than
    // its final size and shrinks to 1.
    const double scale = ui::presentationOf(*panel).transform.a;
    EXPECT_GT(shown.alpha, 0.2);
    EXPECT_LT(shown.alpha, 1);
    EXPECT_GT(scale, 1);
    EXPECT_LT(scale, 1.2);
    EXPECT_EQ(alert->alpha(), 1) << "the model is at its end";
    // Together with the 0.1 above this makes 0.26 seconds, by which the alert must have settled.
    advance(0.16);
    EXPECT_DOUBLE_EQ(ui::presentationOf(*alert).alpha, 1);
    EXPECT_EQ(ui::presentationOf(*panel).transform, ui::Transform::identity());
    alert->pressButton(0);

    auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>{}, "取消", std::nullopt,
                                                   std::vector<std::string>{"拍照"});
    sheet->showInView(*window);
    const auto sheetPanel = sheet->subviews().front();
    const double resting = sheetPanel->center().y;
    // The centre starts one panel height below its resting place, so the panel's top edge begins
    // where its bottom edge will rest. center() on the model already gives the resting value.
    EXPECT_DOUBLE_EQ(ui::presentationOf(*sheetPanel).center.y, resting + sheetPanel->bounds().height()) << "it begins below the screen";
    advance(0.15);
    EXPECT_GT(ui::presentationOf(*sheetPanel).center.y, resting);
    advance(0.16);
    EXPECT_DOUBLE_EQ(ui::presentationOf(*sheetPanel).center.y, resting);
}

} // namespace
