/*
 * Checks how video frames in I420 layout become pixels on a view's layer, and what happens to
 * frames that cannot be drawn. A test makes a view, hands it frames with render, waits with pump
 * until the render thread and the main queue are idle, and then reads the layer's contents, the
 * captured log or the view's state. Reading before pump would race with the drawing, which runs on
 * one thread shared by the views. Set-up and shader failures are produced by injected GL faults,
 * so a fault's place before or after the view's creation decides which stage fails. The overlay
 * and geometry tests compute their results directly and draw nothing.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLView.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/ZIZEVideoRenderThread.h"

#include "support/LogCapture.h"
#include "support/UiTest.h"

#include "dispatch/SerialThread.h"
#include "ui/Application.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace kvr::test {
namespace {

using gl::Fault;

/// The number of lines of `log` that contain `part`.
long glViewLines(const LogCapture& log, const std::string& part)
{
    // Counts occurrences that do not overlap, so a part found twice in one line counts as two. The
    // part must not be empty, because the search moves on by its length and would otherwise stay
    // at the same place for ever.
    const auto text = log.text();
    long lines = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++lines;
    return lines;
}

// Starts each test with the application active, because a view made while it is inactive puts off
// its GL set-up, and most checks here expect a view that can draw at once.
class NTESGLViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ui::Application::shared().becomeActive();
    }

    void TearDown() override
    {
        // Frames still queued are finished first, so that they meet the faults their own test
        // injected and do not run on into the next test.
        pump();
        gl::Faults::clear();
        UiTest::TearDown();
    }

    // A failed ASSERT leaves only this function, not the test that called it, so the checks after
    // a pump still run when the queues did not come to rest.
    static void pump() { ASSERT_TRUE(gcd::SerialThread::pumpMainUntilIdle()); }

    /// A frame of `width` × `height` whose planes hold `y`, `u` and `v` throughout.
    static NTESGLVoutOverlay::Buffer uniformFrame(unsigned width, unsigned height, uint8_t y, uint8_t u, uint8_t v)
    {
        // The whole buffer is filled with luma first and the two chroma planes are then written
        // over its tail. For 16 × 12 the luma keeps bytes 0 to 191, U takes 192 to 239 and V runs
        // from 240 to the end. This relies on width × height being divisible by 4.
        std::vector<uint8_t> bytes(NTESGLVoutOverlay::requiredLength(width, height), y);
        std::fill(bytes.begin() + width * height, bytes.begin() + width * height * 5 / 4, u);
        std::fill(bytes.begin() + width * height * 5 / 4, bytes.end(), v);
        return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    }

    // Gives the four bytes of one backing pixel, counted from the top left in pixels and not in
    // points. Without a picture, or beyond its right or bottom edge, each part is -1, which no
    // byte can be, so isBlack is false for it. Negative coordinates are not checked and must not
    // be passed.
    static std::array<int, 4> pixel(const NTESGLView& view, int x, int y)
    {
        const auto picture = view.layer().contents();
        if (!picture || x >= picture->width || y >= picture->height)
            return {-1, -1, -1, -1};
        // Rows follow each other without padding, four bytes a pixel: in a picture 8 wide, pixel
        // (1, 1) begins at byte (1 × 8 + 1) × 4 = 36.
        const auto* at = picture->pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(picture->width) + static_cast<size_t>(x)) * 4;
        return {at[0], at[1], at[2], at[3]};
    }

    // The fourth byte is left out, so a cleared pixel counts as black whatever its alpha is.
    static bool isBlack(const std::array<int, 4>& colour) { return colour[0] == 0 && colour[1] == 0 && colour[2] == 0; }

    /// Draws a grey frame and waits for it.
    static void drawGrey(NTESGLView& view, unsigned width = 16, unsigned height = 12)
    {
        // Chroma of 128 is neutral, and luma 180 comes out near 1.164 × (180 - 16) = 191 in the
        // three colour channels, far enough from black for isBlack to tell picture from border.
        view.render(uniformFrame(width, height, 180, 128, 128), width, height);
        pump();
    }
};

// Odd sizes show the rounding. At 175 × 100 a chroma row is 175 / 2 = 87 bytes, yet V starts at
// 17,500 × 5 / 4 = 21,875, a quarter of the luma area after U, and not at 17,500 + 87 × 50 =
// 21,850. At 1 × 1 both chroma planes have no bytes and share offset 1.
TEST(NTESGLVoutOverlayTest, PlanesLieWhereATightI420FrameHasThem)
{
    struct Case {
        unsigned long w;
        unsigned long h;
        std::array<uint16_t, 3> pitches;
        std::array<int, 3> rows;
        std::array<size_t, 3> offsets;
    };
    for (const auto& frame : {Case{640, 480, {640, 320, 320}, {480, 240, 240}, {0, 307'200, 384'000}},
                              Case{175, 100, {175, 87, 87}, {100, 50, 50}, {0, 17'500, 21'875}},
                              Case{1, 1, {1, 0, 0}, {1, 0, 0}, {0, 1, 1}}}) {
        SCOPED_TRACE(std::to_string(frame.w) + " x " + std::to_string(frame.h));
        const auto length = NTESGLVoutOverlay::requiredLength(frame.w, frame.h);
        const auto buffer = std::make_shared<const std::vector<uint8_t>>(length);
        const NTESGLVoutOverlay overlay(buffer, frame.w, frame.h);
        ASSERT_TRUE(overlay.isDrawable());
        for (int plane = 0; plane < 3; ++plane) {
            EXPECT_EQ(overlay.pitch(plane), frame.pitches[static_cast<size_t>(plane)]);
            EXPECT_EQ(overlay.rows(plane), frame.rows[static_cast<size_t>(plane)]);
            EXPECT_EQ(overlay.pixel(plane) - buffer->data(), static_cast<std::ptrdiff_t>(frame.offsets[static_cast<size_t>(plane)]));
        }
        // One byte less than the required length must make the whole frame undrawable, and then
        // even the luma plane, which would still fit, gives no pointer.
        const NTESGLVoutOverlay shortByOne(std::make_shared<const std::vector<uint8_t>>(length - 1), frame.w, frame.h);
        EXPECT_FALSE(shortByOne.isDrawable());
        EXPECT_EQ(shortByOne.pixel(0), nullptr);
    }
}

// A missing buffer of 0 × 0 is the one valid frame without data and stands for a black picture. A
// zero in just one dimension, or a missing buffer with a real size, is an error and not that empty
// picture.
TEST(NTESGLVoutOverlayTest, TheEmptyPictureAndImpossibleFrames)
{
    const NTESGLVoutOverlay empty(nullptr, 0, 0);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.isDrawable());
    EXPECT_EQ(empty.pixel(0), nullptr);

    const auto large = std::make_shared<const std::vector<uint8_t>>(64);
    // The sides of ~0UL guard against overflow: their product wraps round to 1, so a length check
    // that merely multiplied them would find 64 bytes plenty.
    for (const auto& [w, h, data] : {std::tuple{4UL, 4UL, NTESGLVoutOverlay::Buffer()}, std::tuple{4097UL, 1UL, large},
                                     std::tuple{~0UL, ~0UL, large}, std::tuple{0UL, 4UL, large}}) {
        const NTESGLVoutOverlay frame(data, w, h);
        EXPECT_FALSE(frame.isDrawable()) << w << " x " << h;
        EXPECT_FALSE(frame.isEmpty());
    }
}

/// The value a linearly filtered, edge-clamped texture of `plane` (`width` × `height` bytes)
/// gives at texture coordinates (s, t), 0 to 1.
double filteredTexel(const uint8_t* plane, int width, int height, double s, double t)
{
    // Clamping the indices repeats the edge texel for neighbours outside the plane, so the filter
    // below can ask for column -1 or for column width without reading out of bounds.
    const auto texel = [&](int x, int y) {
        return plane[static_cast<size_t>(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))] / 255.0;
    };
    // Texel centres lie at half steps, hence the 0.5. For a plane 4 wide, the first of 8 pixels
    // has s = 0.0625 and x = -0.25.
    const double x = s * width - 0.5;
    const double y = t * height - 0.5;
    // Floor is needed because a plain cast rounds towards zero: x = -0.25 must give column -1 and
    // a share of 0.75 for its right neighbour, where a cast would give column 0 and a negative
    // share.
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    const double across = x - left;
    const double down = y - top;
    const double upper = texel(left, top) * (1 - across) + texel(left + 1, top) * across;
    const double lower = texel(left, top + 1) * (1 - across) + texel(left + 1, top + 1) * across;
    return upper * (1 - down) + lower * down;
}

TEST_F(NTESGLViewTest, ThePictureIsTheFramesVideoRangeConversion)
{
    // An 8 × 4 frame drawn pixel for pixel: every luma sample its own, and chroma samples near the
    // test pattern's bars, among them colours beyond what RGB holds. The chroma samples are
    // multiples of 16, so every value filtered between them at a pixel's centre is a whole level,
    // which a stack filtering in fixed point does not round.
    constexpr int kWidth = 8;
    constexpr int kHeight = 4;
    // Scale 1 makes the backing 8 × 4 pixels, one for each luma sample. It is set before the view
    // is made.
    ui::Screen::main().set({375, 667}, 1);
    const auto view = NTESGLView::initWithFrame({0, 0, kWidth, kHeight});
    std::vector<uint8_t> frame(NTESGLVoutOverlay::requiredLength(kWidth, kHeight));
    // Each sample gets its own value, from 16 at the top left to 16 + 31 × 7 = 233 at the bottom
    // right, so a flipped, shifted or transposed picture cannot pass.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            frame[static_cast<size_t>(y * kWidth + x)] = static_cast<uint8_t>(16 + (x * kHeight + y) * 7);
    const std::array<uint8_t, 8> blueDifference{128, 16, 160, 48, 208, 96, 240, 128};
    const std::array<uint8_t, 8> redDifference{128, 144, 16, 32, 224, 240, 112, 128};
    // The chroma planes are 4 × 2, eight bytes each: U is copied to offset 32 and V to 32 × 5 / 4
    // = 40, which fills the 48 bytes of the frame.
    std::copy(blueDifference.begin(), blueDifference.end(), frame.begin() + kWidth * kHeight);
    std::copy(redDifference.begin(), redDifference.end(), frame.begin() + kWidth * kHeight * 5 / 4);
    view->render(std::make_shared<const std::vector<uint8_t>>(frame), kWidth, kHeight);
    pump();

    // The first row of the frame is drawn at the top; each pixel samples the planes at its centre.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double s = (x + 0.5) / kWidth;
            const double t = (y + 0.5) / kHeight;
            // Luma is read straight from the frame, since a pixel's centre is also the centre of
            // its luma sample and filtering would change nothing.
            const double luma = frame[static_cast<size_t>(y * kWidth + x)] / 255.0 - 16.0 / 255.0;
            // Chroma has half the resolution, so pixel centres fall a quarter or three quarters of
            // the way between its samples. The products of two such weights are sixteenths, which
            // is why samples that are multiples of 16 give whole levels.
            const double blue = filteredTexel(blueDifference.data(), kWidth / 2, kHeight / 2, s, t) - 0.5;
            const double red = filteredTexel(redDifference.data(), kWidth / 2, kHeight / 2, s, t) - 0.5;
            const std::array<double, 3> expected{1.164 * luma + 1.793 * red, 1.164 * luma - 0.213 * blue - 0.533 * red,
                                                 1.164 * luma + 2.112 * blue};
            // The expected colour is clamped before it is scaled to 255, as some of the chroma
            // pairs lead below 0 or above 1. One level of difference is allowed for rounding.
            const auto shown = pixel(*view, x, y);
            for (size_t channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(shown[channel], std::clamp(expected[channel], 0.0, 1.0) * 255, 1.0)
                    << "pixel " << x << "," << y << " channel " << channel;
        }
    }
    view->render(nullptr, 0, 0);
    pump();
    EXPECT_TRUE(isBlack(pixel(*view, 1, 1))) << "the empty picture is black";
}

TEST_F(NTESGLViewTest, TheContentModePlacesA4To3PictureInATallBacking)
{
    // 375 × 667 points at scale 2: a backing of 750 × 1334, the phone's full screen.
    // Fitting modes see only the shape, so a small frame of it serves; the centre mode keeps pixels.
    struct Case {
        ui::ContentMode mode;
        unsigned frameWidth;
        int top;  ///< first row drawn
        int left; ///< first column drawn
    };
    // The aspect-fit picture is 750 × 562.5 pixels, so its top edge lies at (1334 - 562.5) / 2 =
    // 385.75 and row 386 is the first whose centre it covers. In centre mode the margins are (1334
    // - 240) / 2 = 547 and (750 - 320) / 2 = 215. The two filling modes have no border, so the
    // black checks are skipped for them.
    for (const auto& placing : {Case{ui::ContentMode::ScaleToFill, 64, 0, 0}, Case{ui::ContentMode::ScaleAspectFill, 64, 0, 0},
                                Case{ui::ContentMode::ScaleAspectFit, 64, 386, 0}, Case{ui::ContentMode::Redraw, 64, 386, 0},
                                Case{ui::ContentMode::Center, 640, 547, 215}}) {
        SCOPED_TRACE(static_cast<int>(placing.mode));
        const auto view = NTESGLView::initWithFrame({0, 0, 375, 667});
        view->setContentMode(placing.mode);
        drawGrey(*view, placing.frameWidth, placing.frameWidth * 3 / 4);
        // Under aspect-fit the 4:3 shape spans the width and 562.5 of 1334 rows (0.4217); centred at
        // scale 2 a 640 × 480 frame takes 320 × 240 of the backing's pixels.
        EXPECT_EQ(isBlack(pixel(*view, placing.left, placing.top)), false);
        if (placing.top > 0) {
            EXPECT_TRUE(isBlack(pixel(*view, placing.left, placing.top - 2)));
        }
        if (placing.left > 0) {
            // The row is taken a little below the picture's top edge, so that the black found here
            // is the border beside the picture and not the one above it.
            EXPECT_TRUE(isBlack(pixel(*view, placing.left - 2, placing.top + 4)));
        }
        EXPECT_FALSE(isBlack(pixel(*view, 375, 667))) << "centred";
    }
}

TEST_F(NTESGLViewTest, ASampleAspectWidensThePictureWhereTheModeKeepsItsShape)
{
    // 640 × 480 into a backing of 750 × 1334: a 4:3 sample aspect makes the picture 853⅓ samples
    // wide, scaled as the frame's own width is; a ratio with a part below 1 counts as square.
    struct Case {
        NTESGLView::FrameGeometry frame;
        ui::ContentMode mode;
        double halfWidth, halfHeight;
    };
    // The extents are fractions of half the backing, and above 1 the picture runs past its edges.
    // Aspect-fit scales 640 to 750, so 853⅓ becomes 1000 and 1000 / 750 = 1.33333. Aspect-fill
    // scales by 1334 / 480, giving 2371.6 / 750 = 3.16207. Centre mode ignores the sample aspect:
    // 320 / 750 = 0.42667. A frame without width has no extent at all.
    for (const auto& c : {Case{{640, 480, 0, 0}, ui::ContentMode::ScaleAspectFit, 1, 0.42166},
                          Case{{640, 480, 4, 3}, ui::ContentMode::ScaleAspectFit, 1.33333, 0.42166},
                          Case{{640, 480, 4, 0}, ui::ContentMode::ScaleAspectFit, 1, 0.42166},
                          Case{{640, 480, 4, 3}, ui::ContentMode::ScaleAspectFill, 3.16207, 1},
                          Case{{640, 480, 4, 3}, ui::ContentMode::ScaleToFill, 1, 1},
                          Case{{640, 480, 4, 3}, ui::ContentMode::Center, 0.42667, 0.17991},
                          Case{{0, 480, 4, 3}, ui::ContentMode::ScaleAspectFit, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const auto [halfWidth, halfHeight] = NTESGLView::vertexExtents(c.frame, 750, 1334, c.mode, 2);
        EXPECT_NEAR(halfWidth, c.halfWidth, 1e-5);
        EXPECT_NEAR(halfHeight, c.halfHeight, 1e-5);
    }
}

// Taken as it is, 0.05 would leave 10 × 0.05 = 0.5 of a pixel for the width. With 1 in its place
// the backing has as many pixels as the view has points.
TEST_F(NTESGLViewTest, AScreenScaleBelowATenthCountsAsOne)
{
    ui::Screen::main().set({375, 667}, 0.05);
    const auto view = NTESGLView::initWithFrame({0, 0, 10, 8});
    drawGrey(*view);
    const auto picture = view->layer().contents();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 10);
    EXPECT_EQ(picture->height, 8);
    EXPECT_EQ(view->scaleFactor(), 1);
}

TEST_F(NTESGLViewTest, AResizeReachesTheNextFrame)
{
    const auto view = NTESGLView::initWithFrame({0, 0, 20, 10});
    drawGrey(*view);
    view->setFrame({0, 0, 30, 40});
    view->layoutSubviews();
    pump();
    // The old picture, 20 points at scale 2, stays until a new frame arrives, and that frame is
    // the first to be drawn at 60 × 80.
    EXPECT_EQ(view->layer().contents()->width, 40) << "no frame is redrawn by the resize alone";
    drawGrey(*view);
    EXPECT_EQ(view->layer().contents()->width, 60);
    EXPECT_EQ(view->layer().contents()->height, 80);
}

TEST_F(NTESGLViewTest, PausedFramesAreDroppedAndCountedInHundreds)
{
    const LogCapture log;
    const auto view = NTESGLView::initWithFrame({0, 0, 8, 8});
    ui::Application::shared().resignActive();
    EXPECT_TRUE(view->glActivePaused());
    const auto frame = uniformFrame(4, 4, 100, 128, 128);
    // The drops are counted from 0 and a line is written at each multiple of 100, so 250 of them
    // leave three lines, for 0, 100 and 200.
    for (int i = 0; i < 250; ++i)
        view->render(frame, 4, 4);
    pump();
    EXPECT_EQ(glViewLines(log, "unable to tryLock GL active"), 3);
    for (const char* count : {"active: 0", "active: 100", "active: 200"})
        EXPECT_TRUE(log.contains(count)) << count;
    EXPECT_EQ(view->layer().contents(), nullptr);

    ui::Application::shared().becomeActive();
    view->render(frame, 4, 4);
    pump();
    EXPECT_NE(view->layer().contents(), nullptr);
    ui::Application::shared().resignActive();
    view->render(frame, 4, 4);
    pump();
    // The first line came from the first drop of the long pause. The frame drawn in between set
    // the count back, so the single drop here is logged as 0 again and not as 250.
    EXPECT_EQ(glViewLines(log, "unable to tryLock GL active: 0"), 2) << "a drawn frame restarts the count";
    EXPECT_TRUE(log.contains("NTESGLView:applicationWillResignActive: 1"));
    EXPECT_TRUE(log.contains("NTESGLView:applicationDidBecomeActive: 0"));
}

TEST_F(NTESGLViewTest, AViewMadeWhileInactiveSetsUpWithTheFirstFrameAfterActivation)
{
    const LogCapture log;
    ui::Application::shared().resignActive();
    const auto view = NTESGLView::initWithFrame({0, 0, 8, 8});
    // Lifts the pause by hand while the application is still inactive. The frame is then not
    // stopped by the pause, whose log line must be absent, and still must not bring about a
    // set-up.
    view->toggleGLPaused(false);
    drawGrey(*view);
    EXPECT_FALSE(view->isGLSetUp());
    EXPECT_FALSE(log.contains("tryLock")) << "dropped without a line";

    ui::Application::shared().becomeActive();
    drawGrey(*view);
    EXPECT_TRUE(view->isGLSetUp());
    EXPECT_NE(view->layer().contents(), nullptr);
}

TEST_F(NTESGLViewTest, ASetUpFailureIsLoggedAndTriedAgainWithTheNextFrame)
{
    struct Case {
        Fault fault;
        const char* line;
    };
    for (const auto& failure : {Case{Fault::ContextCreation, "failed to setup EAGLContext"},
                                Case{Fault::IncompleteFramebuffer, "failed to make complete framebuffer object 8cd6"},
                                Case{Fault::TextureCacheCreation, "Error at CVOpenGLESTextureCacheCreate -6662"},
                                Case{Fault::ErrorAfterSetup, "failed to setup GL 502"}}) {
        SCOPED_TRACE(failure.line);
        const LogCapture log;
        // Injected before the view exists, because the first set-up is tried while it is being
        // made. The fault strikes once, so the attempt that comes with the next frame goes
        // through.
        gl::Faults::inject(failure.fault);
        const auto view = NTESGLView::initWithFrame({0, 0, 8, 8});
        EXPECT_FALSE(view->isGLSetUp());
        // No pump is needed before this check: the attempt and its log line are complete when
        // initWithFrame returns.
        EXPECT_EQ(glViewLines(log, failure.line), 1);
        drawGrey(*view);
        EXPECT_TRUE(view->isGLSetUp());
        EXPECT_FALSE(isBlack(pixel(*view, 4, 4)));
        EXPECT_EQ(glViewLines(log, failure.line), 1);
    }
}

TEST_F(NTESGLViewTest, WithoutAStackTheViewShowsNothingAndEachAttemptLogsOneLine)
{
    // A machine whose EGL makes no context: every attempt fails as the first one does.
    const LogCapture log;
    // The count is far above the three attempts made here, so the fault cannot run out during the
    // test.
    gl::Faults::inject(Fault::ContextCreation, 1000);
    const auto view = NTESGLView::initWithFrame({0, 0, 8, 8});
    drawGrey(*view);
    drawGrey(*view);
    EXPECT_FALSE(view->isGLSetUp());
    EXPECT_EQ(view->layer().contents(), nullptr) << "nothing shown";
    EXPECT_NE(view->snapshot(), nullptr);
    std::string eachAttempt;
    for (int attempt = 0; attempt < 3; ++attempt)
        eachAttempt += "debug failed to setup EAGLContext\n\n"; // the message ends in a newline of its own
    // The whole log is compared, so a further line of any kind, such as one about the dropped
    // frames, fails the test too.
    EXPECT_EQ(log.text(), eachAttempt) << "the view's creation and each frame";
}

TEST_F(NTESGLViewTest, AProgramThatCannotBeBuiltLeavesFramesClearedOnly)
{
    struct Case {
        Fault fault;
        const char* line;
    };
    for (const auto& failure : {Case{Fault::ShaderCreation, "Failed to create shader 35633"},
                                Case{Fault::InvalidEnumShader, "Failed to create shader 35633"},
                                Case{Fault::ShaderCompile, "Failed to compile shader:"},
                                Case{Fault::ProgramLink, "Failed to link program"},
                                Case{Fault::ProgramValidate, "Failed to validate program"}}) {
        SCOPED_TRACE(failure.line);
        const LogCapture log;
        const auto view = NTESGLView::initWithFrame({0, 0, 8, 8});
        // Injected after the view is made, so the set-up has succeeded and the fault meets the
        // program, which is built with the first frame.
        gl::Faults::inject(failure.fault);
        drawGrey(*view);
        drawGrey(*view);
        EXPECT_EQ(glViewLines(log, failure.line), 1) << "not tried again";
        EXPECT_EQ(glViewLines(log, "NTESGLView: setupDisplay failed"), 1);
        // The fault is used up by the first frame, so a second try at building would succeed and
        // show grey. Black also proves that a cleared picture was presented, as a missing one
        // would read as -1.
        EXPECT_TRUE(isBlack(pixel(*view, 4, 4))) << "later frames only clear";
    }
}

TEST_F(NTESGLViewTest, FramesItsBufferCannotHoldAreDroppedBeforeAnyUpload)
{
    const LogCapture log;
    const auto view = NTESGLView::initWithFrame({0, 0, 8, 8});
    drawGrey(*view);
    const auto shown = view->layer().contents();
    const auto shortFrame = std::make_shared<const std::vector<uint8_t>>(NTESGLVoutOverlay::requiredLength(16, 12) - 1, uint8_t{200});
    for (int i = 0; i < 101; ++i)
        view->render(shortFrame, 16, 12);
    // Together with the 101 short frames, the missing buffer and the oversized frame make 103
    // drops in a row, so the next line, due at the 201st, is not reached.
    view->render(nullptr, 8, 8);
    view->render(shortFrame, 5000, 5000);
    pump();
    EXPECT_EQ(view->layer().contents(), shown) << "nothing drawn";
    EXPECT_EQ(glViewLines(log, "NTESGLView: dropped a frame"), 2) << "at the 1st and the 101st in a row";
}

TEST_F(NTESGLViewTest, AViewLetGoWhileItsFrameWaitsIsTornDownAfterIt)
{
    std::weak_ptr<NTESGLView> gone;
    {
        const auto view = NTESGLView::initWithFrame({0, 0, 8, 8});
        // The posted task waits for the main queue, which this thread serves only in pump. Until
        // then the render thread is held, and the frame posted behind the task cannot run early
        // and let its view go.
        gone = view;
        // The render thread waits for this task, so the view's frame is still queued when it is let go.
        ZIZEVideoRenderThread::post([] { gcd::mainQueue().sync([] {}); });
        view->render(uniformFrame(4, 4, 100, 128, 128), 4, 4);
    }
    EXPECT_FALSE(gone.expired()) << "the waiting frame holds its view";
    pump();
    EXPECT_TRUE(gone.expired());
}

TEST_F(NTESGLViewTest, TwoViewsShareTheRenderThreadInPostOrder)
{
    const auto first = NTESGLView::initWithFrame({0, 0, 8, 8});
    const auto second = NTESGLView::initWithFrame({0, 0, 8, 8});
    std::vector<std::string> order;
    std::mutex orderLock;
    // The marks run on the render thread and refer to the local list and lock, so the test must
    // pump before it returns. After pump no mark is left to run, and the list can be read without
    // the lock.
    const auto mark = [&](const char* name) {
        return [&, name] {
            const std::lock_guard lock(orderLock);
            order.emplace_back(name);
        };
    };
    first->render(uniformFrame(4, 4, 100, 128, 128), 4, 4);
    ZIZEVideoRenderThread::post(mark("after first"));
    second->render(uniformFrame(4, 4, 100, 128, 128), 4, 4);
    ZIZEVideoRenderThread::post(mark("after second"));
    pump();
    EXPECT_THAT(order, testing::ElementsAre("after first", "after second"));
    EXPECT_NE(first->layer().contents(), nullptr);
    EXPECT_NE(second->layer().contents(), nullptr);
}

} // namespace
} // namespace kvr::test
