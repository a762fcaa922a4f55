/*
 * Checks how a star rating control places, fills, draws and reports its stars, partly by asking
 * its geometry and fill methods and partly by rendering it to pixels. In the default 200-point
 * control the 20-point stars lie 40 points apart, with left edges at 10, 50, 90, 130 and 170, and
 * several later expectations rest on those numbers. Touches are turned into a star count that goes
 * out through a delegate or a return block, and setting one of these drops the other. Settings
 * changed midway through a test stay in force for the checks below them.
 */
#include "Views/RtStarRating/RtStarRating.h"

#include "support/UiTest.h"

#include "ui/Renderer.h"

namespace kvr::test {
namespace {

class Owner : public RtStarRatingProtocol {
public:
    // The text form of 2 is "2.000000", so its first three characters give "2.0". This suits
    // ratings with one digit before the point.
    void starsSelectionChanged(RtStarRating&, float rating) override { events.push_back("rating " + std::to_string(rating).substr(0, 3)); }
    void setSwipeEnabled(bool enabled) override { events.push_back(enabled ? "swipe on" : "swipe off"); }
    std::vector<std::string> events;
};

class RtStarRatingTest : public UiTest {
protected:
    // Both pictures are 20 points square, so lit and unlit places agree. Red has a full red
    // channel and gray does not, which lets the pixel test tell them apart.
    std::shared_ptr<RtStarRating> stars(ui::Rect frame = {0, 0, 200, 30})
    {
        auto control = std::make_shared<RtStarRating>(frame);
        control->setStarImage(ui::Image::filled(ui::Color::grayColor(), {20, 20}));
        control->setStarHighlightedImage(ui::Image::filled(ui::Color::redColor(), {20, 20}));
        return control;
    }
};

TEST_F(RtStarRatingTest, StarsSpreadOverTheWidthWithTruncatedGaps)
{
    const auto control = stars({0, 0, 201.7, 30});
    // (trunc(201.7 - 20) - 100) / 4 = 20.25, truncated to 20.
    EXPECT_EQ(control->pointOfStarAtPosition(0, false), (ui::Point{10, 5}));
    EXPECT_EQ(control->pointOfStarAtPosition(2, false), (ui::Point{90, 5}));
    // The places run on past the right edge instead of overlapping: 10 + 4 * 20 = 90 in a view 80
    // wide.
    control->setFrame({0, 0, 80, 30});  // too narrow: the gap is 0
    EXPECT_DOUBLE_EQ(control->pointOfStarAtPosition(4, false).x, 90);
    control->maxRating = 1;  // max - 1 is not above minRating: the gap is minRating
    control->minRating = 0;
    EXPECT_DOUBLE_EQ(control->pointOfStarAtPosition(0, false).x, 10);

    // Lit stars alone: they size the places, so five fit a view five stars wide.
    auto lit = std::make_shared<RtStarRating>(ui::Rect{0, 0, 70, 14});
    // Without a margin, five stars of 14 points use up the width of 70, so the gap is 0 and the
    // fifth star starts at 4 * 14 = 56.
    lit->horizontalMargin = 0;
    lit->setStarHighlightedImage(ui::Image::filled(ui::Color::redColor(), {14, 14}));
    EXPECT_DOUBLE_EQ(lit->pointOfStarAtPosition(4, true).x, 56);
}

TEST_F(RtStarRatingTest, PartialStarsFollowTheDisplayMode)
{
    const auto control = stars();
    control->setRating(3.4F);
    struct Case {
        unsigned mode;
        double fourth;
    };
    for (const auto& [mode, fourth] : {Case{RtStarRating::Accurate, 0.4}, Case{RtStarRating::Half, 0.5}, Case{RtStarRating::Full, 1}}) {
        SCOPED_TRACE(mode);
        control->setDisplayMode(mode);
        EXPECT_DOUBLE_EQ(control->fillOfStar(2), 1);
        // 3.4F is not exactly 3.4, so the accurate remainder misses 0.4 by about 1e-7 and needs a
        // tolerance.
        EXPECT_NEAR(control->fillOfStar(3), fourth, 1e-6);
        EXPECT_DOUBLE_EQ(control->fillOfStar(4), 0);
    }
    control->setRating(3.7F);
    control->setDisplayMode(RtStarRating::Half);
    EXPECT_DOUBLE_EQ(control->fillOfStar(3), 1);  // at or above the threshold: whole
}

TEST_F(RtStarRatingTest, ItsVisibleTextSaysHowMuchIsDrawnLit)
{
    const struct {
        unsigned mode;
        float rating;
        const char* said;
    } cases[] = {
        {RtStarRating::Accurate, 3.4F, "[stars 3.4/5]"},
        {RtStarRating::Half, 3.4F, "[stars 3.5/5]"},  // below the threshold: half a star
        {RtStarRating::Half, 3.7F, "[stars 4/5]"},
        {RtStarRating::Full, 3.4F, "[stars 4/5]"},
        {RtStarRating::Full, 0, "[stars 0/5]"},
        {RtStarRating::Full, 9, "[stars 5/5]"},  // never more than its stars
    };
    const auto control = stars();
    for (const auto& c : cases) {
        control->setDisplayMode(c.mode);
        control->setRating(c.rating);
        EXPECT_EQ(control->visibleText(), c.said) << c.mode << " " << c.rating;
    }
}

TEST_F(RtStarRatingTest, TheFourthStarIsDrawnToItsFraction)
{
    // At scale 1 a point is one pixel, so star positions can be used directly as pixel columns.
    ui::Screen::main().set({375, 667}, 1);
    const auto control = stars();
    control->setRating(3.4F);
    control->setDisplayMode(RtStarRating::Accurate);
    auto surface = ui::renderImage(*control)->surface();
    cairo_surface_flush(surface.get());
    // Row 15 runs through the middle of the stars, which cover y 5 to 25. The red channel sits in
    // bits 16 to 23 of the pixel, and a full 0xFF there means the lit picture was drawn.
    const auto red = [&](int x) {
        const auto* row = cairo_image_surface_get_data(surface.get()) + 15 * cairo_image_surface_get_stride(surface.get());
        return ((*reinterpret_cast<const uint32_t*>(row + x * 4) >> 16) & 0xFF) == 0xFF;
    };
    // The star starts at 10 + 3 * 40 = 130 and 0.4 of its 20 points is lit, so red ends at 138.
    // Columns 132 and 137 fall before that edge and 139 just after it.
    const double fourth = control->pointOfStarAtPosition(3, false).x;
    EXPECT_TRUE(red(static_cast<int>(fourth) + 2));
    EXPECT_TRUE(red(static_cast<int>(fourth) + 7));
    EXPECT_FALSE(red(static_cast<int>(fourth) + 9));
}

TEST_F(RtStarRatingTest, TouchesCountTheStarsLeftOfTheFinger)
{
    const auto control = stars();
    const double third = control->pointOfStarAtPosition(2, false).x;
    EXPECT_EQ(control->starsForPoint({5, 15}), 0);
    EXPECT_EQ(control->starsForPoint({third + 1, 15}), 3);
    control->setDisplayMode(RtStarRating::Half);
    // Five points into a star of 20 is a quarter of it and counts as a half, while fifteen points
    // in is three quarters and counts whole.
    EXPECT_EQ(control->starsForPoint({third + 5, 15}), 2.5);
    EXPECT_EQ(control->starsForPoint({third + 15, 15}), 3);
    control->minRating = 1;
    // A finger left of the first star would count 0, but the result is raised to minRating.
    EXPECT_EQ(control->starsForPoint({5, 15}), 1);
}

TEST_F(RtStarRatingTest, DragsNotifyInOrderAndOnlyWhileEditable)
{
    const auto control = stars();
    auto owner = std::make_shared<Owner>();
    control->setDelegate(owner);
    // Nothing has made the control editable yet, so the touch must reach neither delegate method.
    control->touchesBegan({{{100, 15}}});
    EXPECT_TRUE(owner->events.empty());

    control->editable = true;
    control->touchesBegan({{{60, 15}}});
    control->touchesMoved({{{100, 15}}});
    control->touchesEnded({{{100, 15}}});
    // x 60 lies in the second star (50 to 70) and x 100 in the third (90 to 110). Swiping is
    // switched off before the rating is sent on both touch and move, and switched on again before
    // the final rating.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"swipe off", "rating 2.0", "swipe off", "rating 3.0", "swipe on", "rating 3.0"}));
    control->touchesCancelled();
    EXPECT_EQ(owner->events.back(), "swipe on");

    std::vector<float> reported;
    control->setReturnBlock([&](float rating) { reported.push_back(rating); });
    // The test still holds the owner, so an expired delegate means that the control let go of it.
    EXPECT_TRUE(control->delegate().expired());
    control->touchesBegan({{{5, 15}}});
    EXPECT_EQ(reported, std::vector<float>{0});
    control->setDelegate(owner);
    EXPECT_FALSE(control->returnBlock());
}

TEST_F(RtStarRatingTest, OddInputsDrawAndCountWithoutHarm)
{
    auto bare = std::make_shared<RtStarRating>(ui::Rect{0, 0, 100, 20});
    bare->setRating(2);
    bare->setDisplayMode(RtStarRating::Half);
    EXPECT_EQ(bare->starsForPoint({95, 10}), 5);  // stars of no width count whole, even in half mode
    EXPECT_NE(ui::renderImage(*bare), nullptr);
    bare->maxRating = 0;
    EXPECT_EQ(bare->starsForPoint({95, 10}), 0);
    EXPECT_NE(ui::renderImage(*bare), nullptr);
}

TEST_F(RtStarRatingTest, CentreOfTheSelectedStar)
{
    const auto control = stars();  // gap (180 - 100) / 4 = 20
    control->pointOfStarAtPosition(0, false);
    control->setRating(1);
    EXPECT_DOUBLE_EQ(control->centerForSelectRates(), 100 - 2 * 40);  // star 1 of 5 lies two steps left of the middle
    control->setRating(3);
    EXPECT_DOUBLE_EQ(control->centerForSelectRates(), 100);
    control->maxRating = 4;
    control->setRating(3);
    // Star 3 of 4 lies half a step right of the middle, which is half a star plus half a gap. The
    // gap is still the 20 laid out for five stars, as four would give (180 - 80) / 3, cut to 33.
    EXPECT_DOUBLE_EQ(control->centerForSelectRates(), 100 + 10 + 10);
}

} // namespace
} // namespace kvr::test
