/*
 * Checks picture effects by reading back single pixels: turning upright, blurring, filtering,
 * one-colour pictures and the screenshot. The inputs are flat colours or two pixels side by side,
 * so a turn shows in which colour comes first and a blur in how the two mix. Blurs and filters
 * that cannot do their work give null, whereas turning falls back to the picture itself.
 */
#include "Vender/Category/UIKit/UIImage/UIImage+Blur.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/Category/UIKit/UIImage/UIImage+FixOrientation.h"

#include "app/Vender/Category/UIKit/ImagePixels.h"
#include "support/PlatformTest.h"
#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace kvr::test {
namespace {

class ImageEffectsTest : public PlatformTest {
protected:
    void TearDown() override
    {
        // The application and the main screen are shared by the whole process, so what a test did
        // to them is undone here.
        ui::Application::resetShared();
        ui::Screen::main().reset();
        PlatformTest::TearDown();
    }
};

TEST_F(ImageEffectsTest, FixOrientationTurnsEveryOrientationUpright)
{
    using imageorientation::ImageOrientation;
    const auto image = twoPixels(ui::Color::redColor(), ui::Color::blueColor());
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    struct Case {
        ImageOrientation orientation;
        ui::Size size;
        Rgba first;
    };
    // Red starts on the left and blue on the right. Down is half a turn and puts blue first;
    // DownMirrored flips top to bottom, which a single row does not show, so red stays first.
    const Case cases[] = {
        {ImageOrientation::Down, {2, 1}, blue},       {ImageOrientation::Left, {1, 2}, blue},
        {ImageOrientation::Right, {1, 2}, red},       {ImageOrientation::UpMirrored, {2, 1}, blue},
        {ImageOrientation::DownMirrored, {2, 1}, red}, {ImageOrientation::LeftMirrored, {1, 2}, red},
        {ImageOrientation::RightMirrored, {1, 2}, blue},
    };
    for (const auto& [orientation, size, first] : cases) {
        SCOPED_TRACE(static_cast<int>(orientation));
        const auto upright = imageorientation::fixOrientation(image, orientation);
        ASSERT_NE(upright, nullptr);
        EXPECT_EQ(upright->size(), size);
        EXPECT_EQ(pixelAt(*upright, 0, 0), first);
        // The far corner must hold the other colour, so a picture filled with one colour cannot
        // pass.
        EXPECT_EQ(pixelAt(*upright, static_cast<int>(size.width) - 1, static_cast<int>(size.height) - 1),
                  first == red ? blue : red);
    }
    // With nothing to turn, or a value that is no known orientation, the same object comes back.
    EXPECT_EQ(imageorientation::fixOrientation(image, ImageOrientation::Up), image);
    EXPECT_EQ(imageorientation::fixOrientation(image, static_cast<ImageOrientation>(9)), image);
}

TEST_F(ImageEffectsTest, BlurKeepsAFlatColourAndSaturationZeroGivesGrey)
{
    // At scale 1 a point is a pixel, so the coordinates read below match the sizes in points.
    ui::Screen::main().set({375, 667}, 1);
    const auto flat = ui::Image::filled(ui::Color::rgb(200, 40, 40), {12, 12});
    const auto blurred = imageblur::applyBlurWithRadius(*flat, 10, std::nullopt, 1, nullptr);
    ASSERT_NE(blurred, nullptr);
    EXPECT_EQ(blurred->size(), (ui::Size{12, 12}));
    EXPECT_EQ(pixelAt(*blurred, 6, 6), (Rgba{200, 40, 40, 255}));

    const auto grey = imageblur::applyBlurWithRadius(*flat, 0, std::nullopt, 0, nullptr);
    const auto centre = pixelAt(*grey, 6, 6);
    // Rounding may leave the channels of a grey a little apart, hence the tolerance of 2.
    EXPECT_NEAR(centre[0], centre[1], 2);
    EXPECT_NEAR(centre[1], centre[2], 2);

    const auto halfBlack = twoPixels(ui::Color::whiteColor(), ui::Color::blackColor());
    const auto mixed = imageblur::applyBlurWithRadius(*halfBlack, 1, std::nullopt, 1, nullptr);
    // Each pixel has taken in some of its neighbour: white falls below 255 and black rises above
    // 0.
    EXPECT_LT(pixelAt(*mixed, 0, 0)[0], 255);
    EXPECT_GT(pixelAt(*mixed, 1, 0)[0], 0);

    // An opaque tint hides the picture completely, and it is applied even with a blur radius of 0.
    const auto tinted = imageblur::applyBlurWithRadius(*flat, 0, ui::Color::blackColor(), 1, nullptr);
    EXPECT_EQ(pixelAt(*tinted, 0, 0), (Rgba{0, 0, 0, 255}));

    EXPECT_EQ(imageblur::applyBlurWithRadius(*ui::Image::filled(ui::Color::redColor(), {0.5, 4}), 10, std::nullopt, 1,
                                             nullptr),
              nullptr);
}

TEST_F(ImageEffectsTest, QuickBlurSpreadsColoursAndIsOpaque)
{
    // The three channels differ on purpose: if red and blue were swapped, the pixel would read 10,
    // 40, 200.
    const auto flat = imageblur::accelerateBlurWithImage(*ui::Image::filled(ui::Color::rgb(200, 40, 10), {12, 12}));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->size(), (ui::Size{12, 12}));
    EXPECT_EQ(pixelAt(*flat, 6, 6), (Rgba{200, 40, 10, 255})) << "red stays red through the channel map";

    const auto mixed = imageblur::accelerateBlurWithImage(*twoPixels(ui::Color::whiteColor(), ui::Color::blackColor()));
    ASSERT_NE(mixed, nullptr);
    EXPECT_LT(pixelAt(*mixed, 0, 0)[0], 255);
    EXPECT_GT(pixelAt(*mixed, 1, 0)[0], 0);
    // Even a fully transparent picture comes out with alpha 255.
    EXPECT_EQ(pixelAt(*imageblur::accelerateBlurWithImage(*twoPixels(ui::Color::clearColor(), ui::Color::clearColor())), 0, 0)[3],
              255);

    EXPECT_EQ(imageblur::accelerateBlurWithImage(ui::Image()), nullptr);
}

TEST_F(ImageEffectsTest, MonoFilterAndUnknownFilters)
{
    const auto mono = imageblur::filterImage(*twoPixels(ui::Color::redColor(), ui::Color::greenColor()), "CIPhotoEffectMono");
    ASSERT_NE(mono, nullptr);
    const auto left = pixelAt(*mono, 0, 0);
    EXPECT_EQ(left[0], left[1]);
    EXPECT_EQ(left[1], left[2]);
    // The grey follows brightness, and green counts as brighter than red, so the right pixel must
    // be lighter.
    EXPECT_GT(pixelAt(*mono, 1, 0)[0], left[0]);
    EXPECT_EQ(imageblur::filterImage(*mono, "CINoSuchFilter"), nullptr);
}

TEST_F(ImageEffectsTest, OneColourImagesAndScreenshot)
{
    const auto color = ui::Color::rgb(235, 235, 235);
    const auto cached = colorimage::imageWithColor(color);
    // These two compare objects: the same colour gives the cached picture again, while the
    // generating function makes a new one.
    EXPECT_EQ(colorimage::imageWithColor(color), cached);
    EXPECT_NE(colorimage::generateImageWithColor(color), cached);
    EXPECT_EQ(cached->size(), (ui::Size{1, 1}));
    EXPECT_EQ(cached->scale(), ui::Screen::main().scale());
    // A picture of one point has a pixel (1, 1) only if the screen's scale is at least 2.
    EXPECT_EQ(pixelAt(*cached, 1, 1), (Rgba{235, 235, 235, 255}));

    auto window = std::make_shared<ui::Window>();
    window->setBackgroundColor(ui::Color::redColor());
    window->makeKeyAndVisible();
    const auto shot = colorimage::screenshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->size(), ui::Screen::main().bounds().size);
    EXPECT_EQ(pixelAt(*shot, 10, 10), (Rgba{255, 0, 0, 255}));
}

} // namespace
} // namespace kvr::test
