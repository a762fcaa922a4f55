/*
 * Drives the crop screen through its real buttons and gesture recognizers and checks the frames
 * and cut pixels that result. The fixture puts a navigation controller in a window, and each test
 * pushes a screen whose crop window is 375 points square, 100 points down. A photo is first fitted
 * over that window, then gestures change its latest frame, and confirming maps the window back
 * into photo pixels. The cut leaves through the screen's block or, without one, through the
 * delegate of the picker that holds the screen. The two-coloured test photo shows which part was
 * cut.
 */
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "Vender/KvrAssetsPicker/SLImageCropViewController.h"

#include "app/AppTest.h"
#include "app/Vender/Category/UIKit/ImagePixels.h"

#include "ui/LayerMask.h"
#include "ui/NavigationController.h"

namespace kvr::test {
namespace {

using imageorientation::ImageOrientation;

/// A picture of `width` x `height` pixels: its left half red, its right half blue.
ui::ImagePtr halvesPicture(double width, double height)
{
    // Drawn at scale 1, so points and pixels are the same and the cut sizes expected below can be
    // read as pixels.
    return ui::Image::draw({width, height}, 1, [=](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 1, 0, 0);
        cairo_rectangle(cairo, 0, 0, width / 2, height);
        cairo_fill(cairo);
        cairo_set_source_rgb(cairo, 0, 0, 1);
        cairo_rectangle(cairo, width / 2, 0, width / 2, height);
        cairo_fill(cairo);
    });
}

// Counts the calls and keeps the last cut, so a test can tell a second delivery from a leftover of
// the first.
struct CropRecorder : SLAssetPickerControllerDelegate {
    void assetPickerControllerDidFinishCrop(SLAssetPickerController&, const ui::ImagePtr& image) override
    {
        ++calls;
        cut = image;
    }
    int calls = 0;
    ui::ImagePtr cut;
};

class SLImageCropTest : public AppTest {
protected:
    // As wide as the 375 point screen, so the mask has nothing to cover at the sides. Its centre
    // is (187.5, 287.5), the point a fitted photo is centred on.
    const ui::Rect crop{0, 100, 375, 375};

    void SetUp() override
    {
        // The base fixture has to be set up before any view or window is created.
        AppTest::SetUp();
        root = std::make_shared<ui::ViewController>();
        navigation = std::make_shared<ui::NavigationController>(root);
        window = show(navigation);
    }

    // Pushes without animation and drains the queue, so the view is loaded and laid out when the
    // caller reads its frames. The 3 is the zoom limit relative to the fitted size.
    std::shared_ptr<SLImageCropViewController> push(const ui::ImagePtr& image, ImageOrientation orientation = ImageOrientation::Up)
    {
        auto screen = std::make_shared<SLImageCropViewController>(image, crop, 3, orientation);
        navigation->pushViewController(screen, false);
        runUntilIdle();
        return screen;
    }

    // Finds the recognizer by its type among those on the screen's view and plays one whole
    // gesture, so the frame read afterwards has already sprung back. If no pinch recognizer is
    // attached, this does nothing and reports nothing; only the frame checks after it can show
    // that.
    static void pinch(SLImageCropViewController& screen, double scale)
    {
        for (const auto& recognizer : screen.view()->gestureRecognizers())
            if (auto pincher = std::dynamic_pointer_cast<ui::PinchGestureRecognizer>(recognizer))
                pincher->pinch(scale);
    }

    static void pan(SLImageCropViewController& screen, ui::Point translation)
    {
        for (const auto& recognizer : screen.view()->gestureRecognizers())
            if (auto panner = std::dynamic_pointer_cast<ui::PanGestureRecognizer>(recognizer))
                panner->pan(translation);
    }

    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(SLImageCropTest, TheScreenShowsThePhotoFittedUnderAMaskWithAClearWindow)
{
    const auto screen = push(halvesPicture(1000, 2000));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    // 1000 x 2000 fitted to a width of 375 is 750 high. Centred on the window's middle at 287.5,
    // its top is 287.5 - 375 = -87.5.
    EXPECT_EQ(screen->oldFrame(), (ui::Rect{0, -87.5, 375, 750}));
    EXPECT_EQ(screen->latestFrame(), screen->oldFrame());
    // Three times the fitted 375 x 750, the largest size a pinch may leave.
    EXPECT_EQ(screen->largeFrame().size, (ui::Size{1125, 2250}));
    EXPECT_EQ(screen->showImgView()->frame(), screen->oldFrame());
    const auto* mask = ui::layerMask(*screen->overlayView());
    ASSERT_TRUE(mask);
    // The strips left of, right of, above and below the window. The side strips have no width
    // because the window spans the screen; the lowest starts at 100 + 375 = 475 and is 667 - 475 =
    // 192 high.
    EXPECT_EQ(*mask, (std::vector<ui::Rect>{{0, 0, 0, 667}, {375, 0, 0, 667}, {0, 0, 375, 100}, {0, 475, 375, 192}}));
    EXPECT_EQ(screen->ratioView()->frame(), crop);
    EXPECT_EQ(screen->cancelButton()->currentTitle(), "取消");
    EXPECT_EQ(screen->confirmButton()->currentTitle(), "确定");
    // The button bar takes the bottom 50 points, 667 - 50 = 617, and the confirm button its right
    // 100 points, 375 - 100 = 275.
    EXPECT_EQ(screen->confirmButton()->superview()->frame(), (ui::Rect{0, 617, 375, 50}));
    EXPECT_EQ(screen->confirmButton()->frame(), (ui::Rect{275, 0, 100, 50}));
    // The order is back to front: the mask must lie over the photo, and the button bar over
    // everything so that it is not dimmed.
    const auto& stack = screen->view()->subviews();
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_EQ(stack[0], screen->showImgView());
    EXPECT_EQ(stack[1], screen->overlayView());
    EXPECT_EQ(stack[2], screen->ratioView());
    EXPECT_EQ(stack[3], screen->confirmButton()->superview()->shared_from_this());
}

TEST_F(SLImageCropTest, AnUntouchedConfirmCutsThePartUnderTheWindow)
{
    struct Case {
        ui::Size pixels;
        double shownTop;
        ui::Size cutSize;
    };
    // A tall photo is cut at (0, 500); a wide one, lower than the window, at its full height.
    for (const auto& [pixels, shownTop, cutSize] : {Case{{1000, 2000}, -87.5, {1000, 1000}}, Case{{2000, 1000}, 193.75, {1000, 1000}}}) {
        SCOPED_TRACE(pixels.width);
        const auto screen = push(halvesPicture(pixels.width, pixels.height));
        // The tall photo starts above the window. The wide one is 187.5 high, so its top is 287.5
        // - 93.75 = 193.75, inside the window.
        EXPECT_EQ(screen->showImgView()->frame().y(), shownTop);
        ui::ImagePtr cut;
        // Setting the block selects the road on which the screen hands over the cut and then pops
        // itself.
        screen->confirmBlock = [&cut](const ui::ImagePtr& image) { cut = image; };
        screen->confirmButton()->tap();
        runUntilIdle();
        ASSERT_TRUE(cut);
        // The tall photo shows at 0.375 points per pixel, so the window's top lies (100 + 87.5) /
        // 0.375 = 500 pixels down and its side covers 375 / 0.375 = 1000. The wide one, at 0.1875,
        // would need 2000 pixels of height but has 1000, so the cut is limited to a 1000 pixel
        // square.
        EXPECT_EQ(cut->pixelSize(), cutSize);
        EXPECT_EQ(cut->scale(), 1);
        if (pixels.width > pixels.height) {
            // (500, 0, 1000, 1000) of a picture whose halves meet at 1000.
            EXPECT_EQ(pixelAt(*cut, 10, 10), (Rgba{255, 0, 0, 255}));
            EXPECT_EQ(pixelAt(*cut, 990, 10), (Rgba{0, 0, 255, 255}));
        }
        EXPECT_EQ(navigation->topViewController(), root) << "a block closes the screen";
        EXPECT_FALSE(navigation->isNavigationBarHidden());
        EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    }
}

TEST_F(SLImageCropTest, GesturesSpringBackWithinTheLimitsAndOverTheWindow)
{
    const auto screen = push(halvesPicture(1000, 1000));
    const ui::Rect fitted{0, 100, 375, 375};
    // Half the fitted size is below the lower limit, so the photo returns to the fitted frame.
    pinch(*screen, 0.5);
    EXPECT_EQ(screen->latestFrame(), fitted);
    EXPECT_EQ(screen->showImgView()->frame(), fitted);

    // Four times 375 is 1500, over the limit of 1125, so the size is brought back to three times
    // the fitted one.
    pinch(*screen, 4);
    EXPECT_EQ(screen->latestFrame().size, (ui::Size{1125, 1125}));
    EXPECT_EQ(screen->latestFrame().center(), fitted.center()) << "about the same centre, and still over the window";

    // 1125 x 0.2 = 225 is below the fitted 375, which resets the photo for the drags that follow.
    pinch(*screen, 0.2);
    EXPECT_EQ(screen->latestFrame(), fitted);
    pan(*screen, {50, 0});
    EXPECT_EQ(screen->latestFrame(), fitted) << "the left edge is back on the window's";
    pan(*screen, {0, -80});
    EXPECT_EQ(screen->latestFrame(), fitted);

    // Twice the fitted size puts the left edge at -187.5. A drag of 100 leaves it at -87.5, still
    // covering the window, so nothing springs back.
    pinch(*screen, 2);
    const ui::Rect zoomed = screen->latestFrame();
    pan(*screen, {100, 0});
    // At twice the size the finger moves the photo by 100 x (1 - 0 / (2 x 187.5)).
    EXPECT_EQ(screen->latestFrame(), zoomed.offsetBy(100, 0));
    pan(*screen, {400, 0});
    EXPECT_EQ(screen->latestFrame().x(), 0) << "dragged past the window's left edge";
}

TEST_F(SLImageCropTest, APhotoTaggedRightIsShownAndCutUpright)
{
    // Stored 2000 x 1000, its left half red: upright it is 1000 x 2000, red on top.
    const auto screen = push(halvesPicture(2000, 1000), ImageOrientation::Right);
    EXPECT_EQ(screen->originalImage()->pixelSize(), (ui::Size{1000, 2000}));
    EXPECT_EQ(screen->showImgView()->frame(), (ui::Rect{0, -87.5, 375, 750}));
    // The window covers rows 500 to 1500 of the upright picture, where red meets blue at row 1000.
    // Row 10 of the cut is therefore red and row 990 blue.
    const auto cut = screen->getSubImage();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->pixelSize(), (ui::Size{1000, 1000}));
    EXPECT_EQ(pixelAt(*cut, 500, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*cut, 500, 990), (Rgba{0, 0, 255, 255}));
}

TEST_F(SLImageCropTest, BadPicturesAndOrientationsGiveNoCutAndNoCrash)
{
    const auto empty = push(nullptr);
    EXPECT_EQ(empty->getSubImage(), nullptr);
    // Starts as a real picture, so finding null later proves that the block was called and was
    // given null.
    ui::ImagePtr cut = ui::Image::filled(ui::Color::redColor());
    empty->confirmBlock = [&cut](const ui::ImagePtr& image) { cut = image; };
    empty->confirmButton()->tap();
    EXPECT_EQ(cut, nullptr);

    // A value outside the named orientations, made by a cast.
    const auto unknown = push(halvesPicture(1000, 1000), static_cast<ImageOrientation>(12));
    EXPECT_EQ(unknown->originalImage()->pixelSize(), (ui::Size{1000, 1000})) << "taken as upright";
    // The photo becomes 562.5 wide with its left edge at -93.75. Moved 120 to the left, its right
    // edge would stop at 348.75, short of the window's 375, so it has to spring back before the
    // cut is taken.
    pinch(*unknown, 1.5);
    pan(*unknown, {-120, 0});
    const auto inside = unknown->getSubImage();
    ASSERT_TRUE(inside);
    EXPECT_LE(inside->pixelSize().width, 1000);
    unknown->cancelButton()->tap();
    runUntilIdle();
    EXPECT_NE(navigation->topViewController(), unknown);
}

TEST_F(SLImageCropTest, WithoutABlockThePickersDelegateHearsTheCutAndThePickerCloses)
{
    auto recorder = std::make_shared<CropRecorder>();
    for (const bool dismiss : {true, false}) {
        SCOPED_TRACE(dismiss);
        auto picker = SLAssetPickerController::init();
        picker->assertPickerType = 2;
        picker->pickerDelegate = recorder;
        picker->isFinishDismissViewController = dismiss;
        root->presentViewController(picker, false);
        runUntilIdle();
        // No block is set, so the cut has to reach the delegate through the picker the screen is
        // pushed onto.
        auto screen = std::make_shared<SLImageCropViewController>(halvesPicture(1000, 1000), crop, 3);
        picker->pushViewController(screen, false);
        runUntilIdle();
        // The recorder serves both rounds, so the count is compared with its value before the tap.
        const int before = recorder->calls;
        screen->confirmButton()->tap();
        advance(1);
        EXPECT_EQ(recorder->calls, before + 1);
        ASSERT_TRUE(recorder->cut);
        EXPECT_EQ(recorder->cut->pixelSize(), (ui::Size{1000, 1000}));
        EXPECT_EQ(picker->topViewController(), screen) << "the crop screen is not popped on this road";
        // Still presented exactly when the picker was told not to dismiss itself.
        EXPECT_EQ(root->presentedViewController() == picker.get(), !dismiss);
        // Frees the root controller, which would otherwise keep the picker on top of the last
        // case.
        if (!dismiss)
            root->dismissViewController(false);
        runUntilIdle();
    }
    // No picker and no block: confirming only brings the bars back.
    const auto alone = push(halvesPicture(10, 10));
    alone->confirmButton()->tap();
    EXPECT_EQ(navigation->topViewController(), alone);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

} // namespace
} // namespace kvr::test
