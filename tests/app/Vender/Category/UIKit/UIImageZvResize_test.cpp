/*
 * Checks the resizing, cropping, turning, tinting and masking helpers on pictures whose pixels can
 * be predicted. Plain pictures serve where the size matters, and the red and blue pair tells which
 * way round a picture was drawn. Scaling or cropping to what the picture already is hands back the
 * same object, so those checks compare pointers. A null picture, an empty one or a size that
 * cannot be drawn gives null, which the last test goes through for the helpers in its table.
 */
#include "Vender/Category/UIKit/UIImage/UIImage+Resize.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Zv.h"

#include "app/Vender/Category/UIKit/ImagePixels.h"
#include "support/UiTest.h"

#include <cmath>
#include <functional>
#include <limits>

namespace kvr::test {
namespace {

using imageorientation::ImageOrientation;

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

ui::ImagePtr plain(ui::Size size, ui::Color color = ui::Color::redColor()) { return ui::Image::filled(color, size); }

class ImageHelpersTest : public UiTest {
protected:
    ui::ImagePtr redBlue = twoPixels(ui::Color::redColor(), ui::Color::blueColor());
};

TEST_F(ImageHelpersTest, TheFitRuleKeepsTheAspectAndCutsToWholePoints)
{
    struct Case {
        ui::Size pixels, box;
        bool scaleIfSmaller;
        ImageOrientation orientation;
        ui::Size fitted;
    };
    // The smaller ratio sets the size: 400 x 200 in 300 x 300 takes 0.75 and gives 300 x 150. A
    // picture that fits is left alone unless scaleIfSmaller is set, and a width of zero gives 0 x
    // 0. With Right the 300 x 100 box counts as 100 x 300, so 200 x 400 is halved. For 333 x 100
    // the height of 30.03 is cut to 30.
    const Case cases[] = {
        {{100, 1000}, {300, 300}, false, ImageOrientation::Up, {30, 300}},
        {{400, 200}, {300, 300}, false, ImageOrientation::Up, {300, 150}},
        {{50, 50}, {300, 300}, false, ImageOrientation::Up, {50, 50}},
        {{50, 50}, {300, 300}, true, ImageOrientation::Up, {300, 300}},
        {{50, 300}, {300, 300}, false, ImageOrientation::Up, {50, 300}},
        {{200, 400}, {300, 100}, false, ImageOrientation::Right, {100, 200}}, // the box is turned
        {{333, 100}, {100, 100}, false, ImageOrientation::Up, {100, 30}},
        {{0, 100}, {100, 100}, false, ImageOrientation::Up, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.width << "x" << c.pixels.height);
        EXPECT_EQ(imagezv::sizeToFit(c.pixels, c.box, c.scaleIfSmaller, c.orientation), c.fitted);
    }
    // The function that draws must arrive at the size that the rule gives.
    const auto fitted = imagezv::resizedImageToFitInSize(plain({400, 200}), {300, 300}, false);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->size(), (ui::Size{300, 150}));
}

TEST_F(ImageHelpersTest, AutoCropCutsLongPicturesToOneByTwoFirst)
{
    struct Case {
        ui::Size size;
        ui::Size result;
    };
    // The cut is m by 2m, or 2m by m for a wide picture, with m the shorter side but at least 80.
    // For 50 x 400 that gives 80 x 160, wider than the picture itself. At exactly two to one, 600
    // x 300 is not yet long.
    const Case cases[] = {
        {{100, 1000}, {100, 200}}, // cut to 100 x 200 (m = max(100, 80)), then kept
        {{50, 400}, {80, 160}},    // cut to 80 x 160
        {{1000, 100}, {200, 100}},
        {{600, 300}, {300, 150}}, // not long: plain fit
        {{100, 100}, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
        const auto result = imagezv::resizedImageToFitInSizeAutoCrop(plain(c.size), {300, 300}, false);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->size(), c.result);
    }
}

TEST_F(ImageHelpersTest, ScalingTurnsTheBitmapUprightByTheWidthRatio)
{
    EXPECT_EQ(imagezv::scaleToSize(redBlue, {2, 1}), redBlue) << "already that size";
    const auto doubled = imagezv::resizedImageToSize(redBlue, {4, 2});
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->size(), (ui::Size{4, 2}));
    EXPECT_EQ(pixelAt(*doubled, 0, 1), kRed);
    EXPECT_EQ(pixelAt(*doubled, 3, 1), kBlue);
    // Half a turn swaps the ends, so blue is now on the left.
    const auto down = imagezv::scaleToSize(redBlue, {4, 2}, ImageOrientation::Down);
    EXPECT_EQ(pixelAt(*down, 0, 1), kBlue);

    // A right-turned photo asked for 100 x 200 is drawn into a 200 x 100 context.
    const auto photo = imagezv::scaleToSize(plain({200, 100}), {100, 200}, ImageOrientation::Right);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->size(), (ui::Size{200, 100}));
}

TEST_F(ImageHelpersTest, CroppingCutsInPointsAndFillsWithNothingOutside)
{
    // A cut equal to the whole picture hands back the same object.
    EXPECT_EQ(imagezv::imageByCropping(redBlue, {0, 0, 2, 1}), redBlue);
    const auto right = imagezv::imageByCropping(redBlue, {1, 0, 1, 1});
    ASSERT_TRUE(right);
    EXPECT_EQ(pixelAt(*right, 0, 0), kBlue);
    // A rectangle beside the picture still gives a picture, fully transparent, while the negative
    // width below gives null.
    const auto outside = imagezv::imageByCropping(redBlue, {5, 5, 2, 2});
    ASSERT_TRUE(outside);
    EXPECT_EQ(pixelAt(*outside, 0, 0), kClear);
    EXPECT_FALSE(imagezv::imageByCropping(redBlue, {0, 0, -1, 1}));
    // The picture is turned first and cut second: after half a turn the left point is the blue
    // one.
    const auto upright = imagezv::imageByCropping(redBlue, {0, 0, 1, 1}, ImageOrientation::Down);
    ASSERT_TRUE(upright);
    EXPECT_EQ(pixelAt(*upright, 0, 0), kBlue);
    // An unknown orientation gives null here, unlike fixOrientation, which returns the picture as
    // it is.
    EXPECT_FALSE(imagezv::imageByCropping(redBlue, {0, 0, 1, 1}, static_cast<ImageOrientation>(8)));

    const auto centre = imagezv::imageByScalingAndCroppingForSize(redBlue, {1, 2});
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->size(), (ui::Size{1, 2}));
    EXPECT_EQ(centre->scale(), 1);
}

TEST_F(ImageHelpersTest, TurnsByDegreesAndByOrientation)
{
    // Positive degrees turn clockwise: the left end, red, moves to the top.
    const auto quarter = imageresize::rotatedByDegrees(redBlue, 90);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->size(), (ui::Size{1, 2}));
    EXPECT_EQ(pixelAt(*quarter, 0, 0), kRed);
    EXPECT_EQ(pixelAt(*quarter, 0, 1), kBlue);
    const auto eighth = imageresize::rotatedByDegrees(plain({10, 10}), 45);
    // The result is as large as the upright box around the turned square, so its width is the
    // square's diagonal.
    EXPECT_NEAR(eighth->size().width, 10 * std::sqrt(2.0), 1e-6);
    // This is a hair away from two full turns; the tiny rest must not make the picture larger than
    // 2 x 1.
    EXPECT_EQ(imageresize::rotatedByDegrees(redBlue, -720 + 1e-12)->size(), (ui::Size{2, 1}));
    // A huge angle is still finite and can be turned by, but infinity has no sine or cosine and
    // gives null.
    EXPECT_TRUE(imageresize::rotatedByDegrees(redBlue, 1e300));
    EXPECT_FALSE(imageresize::rotatedByDegrees(redBlue, std::numeric_limits<double>::infinity()));

    // Opaque, fitted and centred after the turn: a 2 x 1 bitmap turned a quarter fills the middle.
    const auto turned = imagezv::resizedImage(redBlue, {4, 4}, ImageOrientation::Left);
    ASSERT_TRUE(turned);
    // The corner lies outside the fitted picture and shows the opaque black ground.
    EXPECT_EQ(pixelAt(*turned, 0, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*turned, 2, 1)[3], 255);
}

TEST_F(ImageHelpersTest, ResizingByContentModeAndOrientation)
{
    // Fit takes the smaller ratio, min(4 / 2, 4 / 1) = 2, and gives 4 x 2. Fill takes the larger,
    // 4, and gives 8 x 4, which is not cut to the box.
    const auto fit = imageresize::resizedImageWithContentMode(redBlue, ui::ContentMode::ScaleAspectFit, {4, 4},
                                                              imageresize::InterpolationQuality::None);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->size(), (ui::Size{4, 2}));
    // Drawn the right way round: an upright picture is not drawn transposed.
    EXPECT_EQ(pixelAt(*fit, 0, 0), kRed);
    EXPECT_EQ(pixelAt(*fit, 3, 1), kBlue);
    const auto fill = imageresize::resizedImageWithContentMode(redBlue, ui::ContentMode::ScaleAspectFill, {4, 4},
                                                               imageresize::InterpolationQuality::High);
    EXPECT_EQ(fill->size(), (ui::Size{8, 4}));
    // Center sets no ratio to scale by, and the result is null.
    EXPECT_FALSE(imageresize::resizedImageWithContentMode(redBlue, ui::ContentMode::Center, {4, 4},
                                                          imageresize::InterpolationQuality::Default));

    // The size asked for is that of the turned picture. Right turns clockwise, so red ends up on
    // top, and without interpolation the two colours stay pure.
    const auto portrait = imageresize::resizedImage(redBlue, {1, 2}, imageresize::InterpolationQuality::None,
                                                    ImageOrientation::Right);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->size(), (ui::Size{1, 2}));
    EXPECT_EQ(pixelAt(*portrait, 0, 0), kRed);
    EXPECT_EQ(pixelAt(*portrait, 0, 1), kBlue);

    struct Case {
        ImageOrientation orientation;
        ui::Point origin; // where (0, 0) goes for a size of 4 x 2
    };
    // A turn or mirroring about (0, 0) leaves that point in place, so where it lands is the shift
    // that brings the picture back into its area. Half a turn needs the full (4, 2).
    for (const auto& [orientation, origin] : {Case{ImageOrientation::Up, {0, 0}}, Case{ImageOrientation::Down, {4, 2}},
                                              Case{ImageOrientation::Left, {4, 0}}, Case{ImageOrientation::Right, {0, 2}},
                                              Case{ImageOrientation::UpMirrored, {4, 0}},
                                              Case{ImageOrientation::LeftMirrored, {4, 2}}}) {
        const auto moved = imageresize::transformForOrientation({4, 2}, orientation).apply({0, 0});
        EXPECT_NEAR(moved.x, origin.x, 1e-9) << static_cast<int>(orientation);
        EXPECT_NEAR(moved.y, origin.y, 1e-9) << static_cast<int>(orientation);
    }
}

TEST_F(ImageHelpersTest, TintsMasksAndBorders)
{
    const auto halfRed = twoPixels(ui::Color::redColor(), ui::Color::clearColor());
    const auto tinted = imagezv::imageWithTint(plain({1, 1}, ui::Color::whiteColor()), ui::Color::redColor());
    EXPECT_EQ(pixelAt(*tinted, 0, 0)[0], 255);
    // The tint covers at half strength: green falls from 255 to about 127.5, while red stays full.
    EXPECT_NEAR(pixelAt(*tinted, 0, 0)[1], 128, 1);

    // Both overlay functions replace the colour but keep the transparency, so the clear pixel
    // stays clear.
    for (const auto& overlay : {imagezv::overlayWithColor(halfRed, ui::Color::blueColor()),
                                imagezv::imageWithOverlayColor(halfRed, ui::Color::blueColor())}) {
        ASSERT_TRUE(overlay);
        EXPECT_EQ(pixelAt(*overlay, 0, 0), kBlue);
        EXPECT_EQ(pixelAt(*overlay, 1, 0)[3], 0);
    }

    // Here the brightness of the mask counts: black lets the picture through and white hides it.
    const auto masked = imagezv::maskImage(redBlue, twoPixels(ui::Color::blackColor(), ui::Color::whiteColor()));
    ASSERT_TRUE(masked);
    EXPECT_EQ(pixelAt(*masked, 0, 0), kRed);
    EXPECT_EQ(pixelAt(*masked, 1, 0)[3], 0);

    // Here the alpha of the mask counts, and the result takes the mask's size of 2 x 1, not that
    // of the 10 x 20 picture.
    const auto covered = imagezv::maskWithImage(plain({10, 20}, ui::Color::blueColor()), halfRed);
    ASSERT_TRUE(covered);
    EXPECT_EQ(covered->size(), (ui::Size{2, 1}));
    EXPECT_EQ(pixelAt(*covered, 0, 0), kBlue);
    EXPECT_EQ(pixelAt(*covered, 1, 0)[3], 0);

    ui::Screen::main().set({375, 667}, 1);
    // The border follows a circle inside the square: the corner is clear, the centre keeps the
    // picture and the middle of the top edge is blue.
    const auto ringed = imagezv::imageWithBorder(plain({20, 20}), 2, ui::Color::blueColor());
    EXPECT_EQ(pixelAt(*ringed, 0, 0)[3], 0);
    EXPECT_EQ(pixelAt(*ringed, 10, 10), kRed);
    EXPECT_EQ(pixelAt(*ringed, 10, 0)[2], 255);
    const auto rendered = imagezv::renderAtSize(redBlue, {4, 4});
    EXPECT_EQ(rendered->size(), (ui::Size{4, 4}));
    EXPECT_EQ(imagezv::imageWithRoundedCornersSize(plain({10, 10}), 4)->scale(), 1);
}

TEST_F(ImageHelpersTest, NothingToDrawGivesNothing)
{
    const auto empty = std::make_shared<ui::Image>();
    // The lambdas give helpers with different parameters one signature, so that the loop can hand
    // each of them a null and an empty picture. The name tells which one failed.
    const std::vector<std::pair<const char*, std::function<ui::ImagePtr(const ui::ImagePtr&)>>> operations{
        {"tint", [](const ui::ImagePtr& i) { return imagezv::imageWithTint(i, ui::Color::redColor()); }},
        {"overlay", [](const ui::ImagePtr& i) { return imagezv::overlayWithColor(i, ui::Color::redColor()); }},
        {"overlay colour", [](const ui::ImagePtr& i) { return imagezv::imageWithOverlayColor(i, ui::Color::redColor()); }},
        {"mask", [](const ui::ImagePtr& i) { return imagezv::maskImage(i, plain({1, 1})); }},
        {"render", [](const ui::ImagePtr& i) { return imagezv::renderAtSize(i, {4, 4}); }},
        {"cover mask", [](const ui::ImagePtr& i) { return imagezv::maskWithImage(i, plain({1, 1})); }},
        {"border", [](const ui::ImagePtr& i) { return imagezv::imageWithBorder(i, 1, ui::Color::redColor()); }},
        {"scale", [](const ui::ImagePtr& i) { return imagezv::scaleToSize(i, {4, 4}); }},
        {"fit", [](const ui::ImagePtr& i) { return imagezv::resizedImageToFitInSize(i, {4, 4}, true); }},
        {"auto crop", [](const ui::ImagePtr& i) { return imagezv::resizedImageToFitInSizeAutoCrop(i, {4, 4}, true); }},
        {"fill", [](const ui::ImagePtr& i) { return imagezv::imageByScalingAndCroppingForSize(i, {4, 4}); }},
        {"crop", [](const ui::ImagePtr& i) { return imagezv::imageByCropping(i, {0, 0, 1, 1}); }},
        {"turned fit", [](const ui::ImagePtr& i) { return imagezv::resizedImage(i, {4, 4}, ImageOrientation::Up); }},
        {"corners", [](const ui::ImagePtr& i) { return imagezv::imageWithRoundedCornersSize(i, 4); }},
        {"rotate", [](const ui::ImagePtr& i) { return imageresize::rotatedByDegrees(i, 30); }},
        {"resize", [](const ui::ImagePtr& i) {
             return imageresize::resizedImage(i, {4, 4}, imageresize::InterpolationQuality::Default);
         }},
    };
    for (const auto& [name, operation] : operations) {
        EXPECT_FALSE(operation(nullptr)) << name;
        EXPECT_FALSE(operation(empty)) << name;
    }
    // With a good picture the other argument can still leave nothing to draw: a null mask, a width
    // of zero, or sides of 1e12 points, far more than a bitmap can hold.
    EXPECT_FALSE(imagezv::maskImage(redBlue, nullptr));
    EXPECT_FALSE(imagezv::maskWithImage(redBlue, nullptr));
    EXPECT_FALSE(imagezv::renderAtSize(redBlue, {0, 4}));
    EXPECT_FALSE(imagezv::scaleToSize(redBlue, {1e12, 1e12}));
}

} // namespace
} // namespace kvr::test
