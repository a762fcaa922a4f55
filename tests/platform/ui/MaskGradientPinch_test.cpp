// A layer mask of rectangles, a gradient painted before its start, the pinch recogniser and the
// system video editor stand-in.
#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/LayerMask.h"
#include "ui/Painter.h"
#include "ui/Renderer.h"
#include "ui/VideoEditorController.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

class MaskGradientTest : public kvr::test::PlatformTest {};

/// The premultiplied ARGB pixel at a point of a scale-1 picture.
uint32_t maskTestPixel(const ui::Image& drawn, int x, int y)
{
    // x and y index pixels directly, so the picture must have scale 1 and the point must lie
    // inside it; neither is checked. The stride is in bytes, hence the cast after the row is
    // found.
    const auto surface = drawn.surface();
    cairo_surface_flush(surface.get());
    const auto* row = cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
    return reinterpret_cast<const uint32_t*>(row)[x];
}

TEST_F(MaskGradientTest, AMaskedViewShowsOnlyInsideTheUnionOfItsRectangles)
{
    auto canvas = std::make_shared<ui::View>(ui::Rect{0, 0, 40, 40});
    auto dim = std::make_shared<ui::View>(ui::Rect{0, 0, 40, 40});
    dim->setBackgroundColor(ui::Color::blackColor());
    canvas->addSubview(dim);
    // A frame around the window (10, 10, 20, 20), its pieces overlapping at the corners.
    ui::setLayerMask(*dim, std::vector<ui::Rect>{{0, 0, 10, 40}, {30, 0, 10, 40}, {0, 0, 40, 10}, {0, 30, 40, 10}});
    const auto drawn = ui::Image::draw({40, 40}, 1, [&](cairo_t* cairo) { ui::renderInto(*canvas, cairo); });
    // (5, 5) belongs to both the left and the top piece. Filling by the even-odd rule would cancel
    // the overlap and leave it clear, so the pieces have to add up.
    EXPECT_EQ(maskTestPixel(*drawn, 5, 5), 0xFF000000u) << "corners where pieces overlap stay dark";
    EXPECT_EQ(maskTestPixel(*drawn, 35, 20), 0xFF000000u);
    EXPECT_EQ(maskTestPixel(*drawn, 20, 20), 0u) << "the window is clear";
    // Taking the mask away must leave nothing stored for the view.
    ui::setLayerMask(*dim, std::nullopt);
    EXPECT_EQ(ui::layerMask(*dim), nullptr);
}

TEST_F(MaskGradientTest, AGradientPaintsBeforeItsStartOnlyWhenAsked)
{
    for (const auto extent : {ui::paint::GradientExtent::None, ui::paint::GradientExtent::BeforeStart}) {
        const auto drawn = ui::Image::draw({10, 40}, 1, [&](cairo_t* cairo) {
            // Both stops are black, so the colour cannot vary and the pixels show the painted
            // extent alone. The gradient runs from y 20 to 30, and the probes at 5, 25 and 35 lie
            // before, within and beyond it.
            ui::paint::linearGradient(cairo, {5, 20}, {5, 30}, {{0, ui::Color::blackColor()}, {1, ui::Color::blackColor()}}, extent);
        });
        const bool before = extent == ui::paint::GradientExtent::BeforeStart;
        EXPECT_EQ(maskTestPixel(*drawn, 5, 5), before ? 0xFF000000u : 0u);
        EXPECT_EQ(maskTestPixel(*drawn, 5, 25), 0xFF000000u);
        EXPECT_EQ(maskTestPixel(*drawn, 5, 35), 0u) << "never beyond the end";
    }
}

TEST_F(MaskGradientTest, APinchReportsItsScaleWhichTheScreenMayReset)
{
    auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    std::vector<double> scales;
    auto pinch = std::make_shared<ui::PinchGestureRecognizer>([&scales](ui::GestureRecognizer& recognizer) {
        // The cast holds because this handler is given to a pinch recogniser and no other.
        auto& pincher = static_cast<ui::PinchGestureRecognizer&>(recognizer);
        scales.push_back(pincher.scale());
        pincher.setScale(1);
    });
    view->addGestureRecognizer(pinch);
    EXPECT_TRUE(pinch->pinch(2.5));
    // The handler hears the beginning at 1, the change at 2.5 and the end. The end reads 1 because
    // the handler itself put the scale back after the change.
    EXPECT_EQ(scales, (std::vector<double>{1, 2.5, 1}));
    EXPECT_EQ(pinch->state(), ui::GestureRecognizer::State::Ended);
}

// Writes all three outcomes into one list, so a test can check their order and not just that they
// came.
struct EditorOutcome : ui::VideoEditorControllerDelegate {
    void videoEditorControllerDidSaveEditedVideoToPath(ui::VideoEditorController&, const std::filesystem::path& path) override
    {
        heard.push_back("saved " + path.string());
    }
    void videoEditorControllerDidFailWithError(ui::VideoEditorController&, const std::string& error) override { heard.push_back("failed " + error); }
    void videoEditorControllerDidCancel(ui::VideoEditorController&) override { heard.push_back("cancelled"); }
    std::vector<std::string> heard;
};

TEST_F(MaskGradientTest, TheVideoEditorReportsSaveCancelAndFailureToItsDelegate)
{
    auto editor = std::make_shared<ui::VideoEditorController>();
    auto outcome = std::make_shared<EditorOutcome>();
    editor->delegate = outcome;
    editor->videoPath = "/tmp/clip.mov";
    // The view is loaded and laid out before the editor's screen is looked up and searched for
    // buttons.
    editor->view()->layoutIfNeeded();
    auto screen = editor->topViewController();
    ASSERT_TRUE(screen);
    // Taps each button in the order of the subviews, so the expected list below depends on cancel
    // standing before save.
    for (const auto& subview : screen->view()->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(subview))
            button->tap();
    // A failure is started from the code, not by a button, and still reaches the delegate after
    // the two taps.
    editor->fail("no space");
    EXPECT_EQ(outcome->heard, (std::vector<std::string>{"cancelled", "saved /tmp/clip.mov", "failed no space"}));
}

} // namespace
