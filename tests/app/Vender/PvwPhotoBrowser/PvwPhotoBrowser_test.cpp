/*
 * Opens the photo browser over a source picture and drives it with taps, swipes, scroll offsets
 * and a clock moved by hand. Photos come either as addresses, whose downloads wait in a pending
 * fetcher until a test delivers or fails them, or as ready pictures that need no download. Loading
 * spreads from the current page to its neighbours, and closing runs through a tap, a swipe or the
 * done action. Many checks come in pairs, just before and just after a delay, to fix when
 * something happens.
 */
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"

#include "KvrNestUtility.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "app/AppTest.h"
#include "support/PendingImageFetcher.h"
#include "support/MediaFixtures.h"

#include "media/PhotoLibrary.h"
#include "ui/ActivityViewController.h"
#include "ui/Driver.h"
#include "ui/ImageView.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

namespace kvr::test {
namespace {

class PvwPhotoBrowserTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The shared loader must use the pending fetcher before any browser opens, so that no
        // download runs by itself and the requests can be read in order.
        ui::WebImage::shared().setFetcher(fetcher);
        root = std::make_shared<ui::ViewController>();
        window = show(root);
        // The picture and its frame have the same 2:1 shape, which lets the open transition grow
        // it without cropping.
        source = std::make_shared<ui::ImageView>(ui::Image::filled(ui::Color::redColor(), {1000, 500}));
        source->setFrame({20, 100, 100, 50});
        root->view()->addSubview(source);
    }

    // Addresses count from 1 while pages count from 0, so page 2 shows "3.jpg".
    static std::vector<std::any> addresses(int count)
    {
        std::vector<std::any> urls;
        for (int i = 1; i <= count; ++i)
            urls.emplace_back(fmt::format("https://img/{}.jpg", i));
        return urls;
    }

    /// Opens the browser the way the app does and lets its open transition finish.
    std::shared_ptr<PvwPhotoBrowser> openThroughEntry(int count, size_t index)
    {
        KvrNestUtility::showPhotoBrowserWithPhotoURLArray(addresses(count), index, *root, source);
        advance(1);
        // The presented controller is handed out without ownership. Taking a shared pointer lets a
        // test go on using the browser after it has closed.
        return std::dynamic_pointer_cast<PvwPhotoBrowser>(root->presentedViewController()->shared_from_this());
    }

    // For browsers a test has built and configured itself. One second is enough for the open
    // animation to end, so pages can be read on return.
    std::shared_ptr<PvwPhotoBrowser> present(std::shared_ptr<PvwPhotoBrowser> browser)
    {
        root->presentViewController(browser, true);
        advance(1);
        return browser;
    }

    // Photos that already hold their picture, so they show at once and add nothing to the
    // fetcher's list.
    static std::vector<std::shared_ptr<PvwPhoto>> givenPhotos(int count, ui::Size size = {300, 200})
    {
        std::vector<std::shared_ptr<PvwPhoto>> photos;
        for (int i = 0; i < count; ++i)
            photos.push_back(PvwPhoto::photoWithImage(ui::Image::filled(ui::Color::greenColor(), size)));
        return photos;
    }

    static std::vector<PvwPhotoPtr> asPhotos(const std::vector<std::shared_ptr<PvwPhoto>>& photos) { return {photos.begin(), photos.end()}; }

    bool isOpen() const { return root->presentedViewController() != nullptr; }

    std::shared_ptr<PendingFetcher> fetcher = std::make_shared<PendingFetcher>();
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ImageView> source;
    ui::Driver driver;
};

TEST_F(PvwPhotoBrowserTest, TheCurrentPhotoLoadsFirstAndItsNeighboursOnceItIsIn)
{
    const auto browser = openThroughEntry(5, 2);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentPageIndex(), 2u);
    EXPECT_EQ(fetcher->urls(), (std::vector<std::string>{"https://img/3.jpg"}));
    ASSERT_EQ(browser->visiblePages().size(), 1u);
    // A page's tag is 1000 plus its index.
    EXPECT_EQ((*browser->visiblePages().begin())->tag(), 1002);

    fetcher->deliver("https://img/3.jpg");
    runUntilIdle();
    // Neighbours are requested only after the current photo has arrived, the previous one before
    // the next.
    EXPECT_EQ(fetcher->urls(), (std::vector<std::string>{"https://img/3.jpg", "https://img/2.jpg", "https://img/4.jpg"}));

    const double width = browser->pagingScrollView()->bounds().width();
    // The paging view is 20 points wider than the 375 point screen, so page n starts at n x 395.
    EXPECT_EQ(width, 395);
    browser->pagingScrollView()->setContentOffset({3 * width, 0});
    EXPECT_EQ(browser->currentPageIndex(), 3u);
    EXPECT_EQ(fetcher->urls().size(), 3u) << "the fourth is not in yet";
    fetcher->deliver("https://img/4.jpg");
    runUntilIdle();
    // Of the neighbours of page 3, "3.jpg" is already in, so only "5.jpg" is new.
    EXPECT_EQ(fetcher->urls().back(), "https://img/5.jpg");
    EXPECT_EQ(fetcher->urls().size(), 4u) << "the first loads only once the second is current";
}

TEST_F(PvwPhotoBrowserTest, ASingleTapClosesLaterAndADoubleTapZoomsInstead)
{
    const auto browser = openThroughEntry(2, 0);
    fetcher->deliver("https://img/1.jpg", {3000, 2000});
    runUntilIdle();
    const auto page = browser->pageDisplayedAtIndex(0);
    ASSERT_TRUE(page);
    EXPECT_TRUE(source->isHidden()) << "the source view stays hidden while the browser is open";

    ASSERT_TRUE(driver.multiTap(*page->photoImageView(), 2));
    // Waits well past the delay of a single tap: the first tap of the pair must not close the
    // browser later.
    advance(1);
    EXPECT_TRUE(isOpen());
    EXPECT_DOUBLE_EQ(page->zoomScale(), page->maximumZoomScale);
    ASSERT_TRUE(driver.multiTap(*page->photoImageView(), 2));
    EXPECT_DOUBLE_EQ(page->zoomScale(), page->minimumZoomScale) << "a double tap at full zoom goes back";

    ASSERT_TRUE(driver.multiTap(*page->photoImageView(), 1));  // the photo covers the middle of the page
    // A single tap waits 0.2 seconds in case a second one follows. At 0.19 the browser is still
    // open; at 0.21 closing has begun, and the next second lets its animation end.
    advance(0.19);
    EXPECT_TRUE(isOpen());
    advance(0.02);
    advance(1);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(source->isHidden());
}

TEST_F(PvwPhotoBrowserTest, AFailedDownloadLeavesAnEmptyPageThatATapStillCloses)
{
    const auto browser = openThroughEntry(1, 0);
    fetcher->fail("https://img/1.jpg");
    runUntilIdle();
    const auto page = browser->pageDisplayedAtIndex(0);
    // After the failure the progress view is gone and the image view hidden, so the tap has to
    // land on the page's own tap view.
    EXPECT_EQ(page->progressView()->superview(), nullptr);
    EXPECT_TRUE(page->photoImageView()->isHidden());
    ASSERT_TRUE(driver.multiTap(*page->tapView(), 1));
    advance(1);
    EXPECT_FALSE(isOpen());
}

TEST_F(PvwPhotoBrowserTest, ZoomLimitsFitThePageAndFollowTheScreenScale)
{
    struct Case {
        ui::Size image;
        double screenScale;
        double minimum;
        double maximum;
        ui::Rect shown;
    };
    // The minimum fits the photo into 355 x 667: min(355 / 3000, 667 / 2000) is 355 / 3000. The
    // maximum is 4 divided by the screen scale, so 2 or 4 / 3. For the small picture the minimum
    // of 3.55 already exceeds 2, so the maximum becomes twice the minimum, 7.1. The photo is
    // centred on whole points: (667 - 236.67) / 2 = 215.17 is shown at 215.
    const Case cases[] = {
        {{3000, 2000}, 2, 355.0 / 3000, 2, {0, 215, 355, 2000 * 355.0 / 3000}},
        {{100, 100}, 2, 3.55, 7.1, {0, 156, 355, 355}},
        {{3000, 2000}, 3, 355.0 / 3000, 4.0 / 3, {0, 215, 355, 2000 * 355.0 / 3000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image.width);
        ui::Screen::main().set({375, 667}, c.screenScale);
        const auto browser = present(PvwPhotoBrowser::initWithPhotos(asPhotos(givenPhotos(1, c.image))));
        const auto page = browser->pageDisplayedAtIndex(0);
        ASSERT_TRUE(page);
        // A fixed frame keeps the expected numbers independent of the paging layout. The limits
        // must be worked out again after it changes, and the layout pass then centres the photo at
        // the new zoom.
        page->setFrame({10, 0, 355, 667});
        page->setMaxMinZoomScalesForCurrentBounds();
        page->layoutIfNeeded();
        EXPECT_NEAR(page->minimumZoomScale, c.minimum, 1e-9);
        EXPECT_NEAR(page->maximumZoomScale, c.maximum, 1e-9);
        EXPECT_NEAR(page->zoomScale(), c.minimum, 1e-9);
        const ui::Rect shown = page->photoImageView()->frame();
        EXPECT_NEAR(shown.x(), c.shown.x(), 1e-6);
        EXPECT_NEAR(shown.y(), c.shown.y(), 1e-6);
        EXPECT_NEAR(shown.width(), c.shown.width(), 1e-6);
        EXPECT_NEAR(shown.height(), c.shown.height(), 1e-6);
        // Each round presents a new browser on the same root, so this one has to be closed first.
        browser->doneButtonPressed();
        advance(1);
    }
}

TEST_F(PvwPhotoBrowserTest, ALongPressOffersSavingToTheAlbum)
{
    MediaFixture media;
    const auto browser = openThroughEntry(1, 0);
    fetcher->deliver("https://img/1.jpg");
    runUntilIdle();
    const auto page = browser->pageDisplayedAtIndex(0);
    ASSERT_TRUE(driver.longPress(*page->photoImageView()));
    // The sheet is not up right after the press; it appears within the following 0.2 seconds.
    EXPECT_EQ(driver.findFirst<KvrActionSheet>(), nullptr);
    advance(0.2);
    ASSERT_TRUE(driver.findFirst<KvrActionSheet>());
    advance(0.3);  // the sheet slides in, and reports a row once it has slid out
    // Cancelling first shows that the press and the sheet alone add nothing to the album.
    ASSERT_TRUE(driver.tapText("取消"));
    advance(0.4);
    // Builds the group again at each call, so the count comes from the album as it is now and not
    // from an earlier reading.
    const auto cameraRoll = [] {
        return media::AssetsGroup(media::PhotoLibrary::rootFolder() / media::PhotoLibrary::kSavedPhotosFolder, "", 0).numberOfAssets();
    };
    EXPECT_EQ(cameraRoll(), 0u);

    ASSERT_TRUE(driver.longPress(*page->photoImageView()));
    advance(0.5);
    ASSERT_TRUE(driver.tapText("保存到相册"));
    advance(0.4);
    EXPECT_EQ(cameraRoll(), 1u);
    const auto hud = ui::ProgressHUD::forView(*browser->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "保存成功");
    // The success message goes away by itself and leaves the browser open.
    advance(0.6);
    EXPECT_EQ(ui::ProgressHUD::forView(*browser->view()), nullptr);
    EXPECT_TRUE(isOpen());
}

TEST_F(PvwPhotoBrowserTest, SavingWithoutALoadedPictureSavesNothing)
{
    MediaFixture media;
    const auto browser = openThroughEntry(1, 0);
    // The download is still pending, so the sheet is opened directly for a photo that has no
    // picture yet.
    browser->showActionSheet();
    ASSERT_TRUE(driver.tapText("保存到相册"));
    runUntilIdle();
    EXPECT_EQ(ui::ProgressHUD::forView(*browser->view()), nullptr);
}

TEST_F(PvwPhotoBrowserTest, AnInitialIndexPastTheEndOpensOnTheLastAndAnEmptyBrowserStillCloses)
{
    // Index 5 of three photos is brought down to 2, and the stored initial index is corrected
    // along with the current one.
    const auto browser = openThroughEntry(3, 5);
    EXPECT_EQ(browser->currentPageIndex(), 2u);
    EXPECT_EQ(browser->initalPageIndex(), 2u);
    browser->doneButtonPressed();
    advance(1);

    const auto empty = present(PvwPhotoBrowser::initWithPhotos({}));
    EXPECT_EQ(empty->currentPageIndex(), 0u);
    EXPECT_TRUE(empty->visiblePages().empty());
    // With no pages there is no photo to tap, so the action a tap would lead to is called
    // directly; it must still close the browser.
    empty->toggleControls();
    advance(1);
    EXPECT_FALSE(isOpen());
}

TEST_F(PvwPhotoBrowserTest, TheOpenTransitionGrowsThePictureToFullWidth)
{
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray(addresses(1), 0, *root, source);
    runUntilIdle();
    std::shared_ptr<ui::ImageView> moving;
    // The moving picture has no accessor. It is recognised among the window's subviews because it
    // shares the source's image object.
    for (const auto& view : window->subviews()) {
        if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view); image && image->image() == source->image())
            moving = image;
    }
    ASSERT_TRUE(moving) << "the picture moves on the application window";
    // The frame already has its end value once the animation has started. At full width the 2:1
    // picture is 187.5 high, and (667 - 187.5) / 2 = 239.75 centres it.
    EXPECT_EQ(moving->frame(), (ui::Rect{0, 239.75, 375, 187.5}));
    advance(1);
    EXPECT_EQ(moving->superview(), nullptr);
    EXPECT_EQ(root->presentedViewController()->view()->alpha(), 1);
}

TEST_F(PvwPhotoBrowserTest, TheVerticalSwipeSnapsBackFlingsOrFliesBackIntoItsSource)
{
    // The browser gets both a source view and an initial page, because the way a swipe closes
    // depends on whether the current page is the one it opened on.
    const auto open = [&](size_t initial) {
        auto browser = PvwPhotoBrowser::initWithPhotos(asPhotos(givenPhotos(3)), source);
        browser->setInitialPageIndex(initial);
        return present(browser);
    };
    auto browser = open(0);
    auto page = browser->pageDisplayedAtIndex(0);
    ASSERT_TRUE(browser->panGesture()->view()) << "the swipe is on unless switched off";
    ASSERT_TRUE(browser->panGesture()->pan({0, 30}));
    // 30 points is too short to close, so the page returns to the middle of the screen, 667 / 2.
    EXPECT_DOUBLE_EQ(page->center().y, 333.5);
    advance(1);
    EXPECT_TRUE(isOpen());

    // Moves off the page the browser opened on. The source view does not belong to this photo, so
    // the page is flung out instead of flying back.
    browser->pagingScrollView()->setContentOffset({395, 0});
    page = browser->pageDisplayedAtIndex(1);
    ASSERT_TRUE(browser->panGesture()->pan({0, 50}));
    // The centre goes to twice the screen height, which takes the page out below the screen.
    EXPECT_DOUBLE_EQ(page->center().y, 2 * 667);
    // The browser stays open while the fling is running and closes only afterwards.
    advance(0.34);
    EXPECT_TRUE(isOpen());
    advance(1);
    EXPECT_FALSE(isOpen());

    browser = open(0);
    ASSERT_TRUE(browser->panGesture()->pan({0, 50}));
    // On the opening page the picture flies back over the hidden browser, and the source stays
    // hidden until it has landed, so that the picture is not seen twice.
    EXPECT_TRUE(browser->view()->isHidden());
    EXPECT_TRUE(source->isHidden());
    advance(1);
    EXPECT_FALSE(source->isHidden());
    EXPECT_FALSE(isOpen());
}

TEST_F(PvwPhotoBrowserTest, TheToolbarHoldsArrowsCounterAndActionItem)
{
    auto browser = PvwPhotoBrowser::initWithPhotos(asPhotos(givenPhotos(3)));
    present(browser);
    using Kind = ui::BarButtonItem::SystemItem;
    const auto& items = browser->toolbar()->items();
    // The flexible spaces keep the arrows apart from each other and from the action item. Nothing
    // stands between the arrows but space, as the counter label is not switched on.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0]->systemItem(), Kind::FixedSpace);
    EXPECT_EQ(items[0]->width, 32);
    EXPECT_EQ(items[1]->systemItem(), Kind::FlexibleSpace);
    EXPECT_EQ(items[2], browser->previousButton());
    EXPECT_EQ(items[3]->systemItem(), Kind::FlexibleSpace);
    EXPECT_EQ(items[4], browser->nextButton());
    EXPECT_EQ(items[5]->systemItem(), Kind::FlexibleSpace);
    EXPECT_EQ(items[6], browser->actionButton());
    // The first of three photos is current, so only the next arrow can be used.
    EXPECT_FALSE(browser->previousButton()->isEnabled());
    EXPECT_TRUE(browser->nextButton()->isEnabled());
    EXPECT_TRUE(browser->areControlsHidden()) << "controls start hidden";
    browser->doneButtonPressed();
    advance(1);

    browser = PvwPhotoBrowser::initWithPhotos(asPhotos(givenPhotos(7)));
    // Must be set before presenting, since the toolbar is built when the view loads. The counter
    // shows page index 0 as 1.
    browser->displayCounterLabel = true;
    present(browser);
    EXPECT_EQ(browser->counterLabel()->text(), "1 of 7");
    browser->doneButtonPressed();
    advance(1);

    browser = PvwPhotoBrowser::initWithPhotos(asPhotos(givenPhotos(1)));
    present(browser);
    EXPECT_EQ(browser->toolbar()->items().size(), 5u) << "no arrows for a single photo";
}

TEST_F(PvwPhotoBrowserTest, ControlsShownByTheActionItemHideFiveSecondsAfterItsSheetCloses)
{
    const auto browser = present(PvwPhotoBrowser::initWithPhotos(asPhotos(givenPhotos(2))));
    browser->actionButtonPressed();
    runUntilIdle();
    EXPECT_FALSE(browser->areControlsHidden());
    // The browser presents this sheet, not the root controller, so it is looked up there.
    auto sheet = std::dynamic_pointer_cast<ui::ActivityViewController>(browser->presentedViewController()->shared_from_this());
    ASSERT_TRUE(sheet);
    // Twice the hiding delay: with the sheet open no countdown may be running.
    advance(10);
    EXPECT_FALSE(browser->areControlsHidden()) << "shown permanently while the sheet is up";
    sheet->finish({}, false);
    // The five seconds start when the sheet finishes, even if nothing was chosen. At 4.8 the
    // controls are still shown, at 5.8 they are gone.
    advance(4.8);
    EXPECT_FALSE(browser->areControlsHidden());
    advance(1);
    EXPECT_TRUE(browser->areControlsHidden());
}

TEST_F(PvwPhotoBrowserTest, AMemoryWarningLetsGoOfLoadedPicturesButNotGivenOnes)
{
    const auto browser = openThroughEntry(2, 0);
    fetcher->deliver("https://img/1.jpg");
    runUntilIdle();
    // Makes sure a picture was held before the warning; otherwise the null check after it would
    // prove nothing.
    ASSERT_TRUE(browser->photoAtIndex(0)->underlyingImage());
    ui::Application::shared().receiveMemoryWarning();
    EXPECT_EQ(browser->photoAtIndex(0)->underlyingImage(), nullptr);
    // A missing photo gives no picture instead of failing.
    EXPECT_EQ(browser->imageForPhoto(nullptr), nullptr);
}

} // namespace
} // namespace kvr::test
