/*
 * Drives the photo picker from the album list through the grid, the preview, the camera, the crop
 * and the feed screen. Picker, grid and preview work on one selection list, so a box checked in
 * the preview counts in the grid too, and the size limit is tested against that list. Results
 * leave in one of two ways: through the delegate, whose part a recorder plays, or, in feed mode,
 * straight to a feed screen without a finished call. Photos are written before the picker is
 * opened, and time is advanced where a transition has to end.
 */
#include "Vender/KvrAssetsPicker/ALAsset+SL.h"
#include "Vender/KvrAssetsPicker/SLAssetGroupViewController.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "Vender/KvrAssetsPicker/SLAssetViewController.h"
#include "Vender/KvrAssetsPicker/SLPreviewImageViewController.h"
#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"
#include "ViewControllers/PhotoPreviewViewController/PhotoPreviewViewController.h"
#include "Views/KvrNavigationBar/KvrNavigationBar.h"

#include "app/AppTest.h"
#include "support/MediaFixtures.h"

#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/ImageCropViewController.h"
#include "ui/ImagePickerController.h"

namespace kvr::test {
namespace {

// Keeps what the picker reports for the tests to read afterwards. finished gets one element per
// call, not per photo, and the counters show whether a call came more than once.
struct Recorder : SLAssetPickerControllerDelegate {
    void assetPickerControllerDidFinishPickingAssets(SLAssetPickerController&, const SLAssetSelection& assets) override { finished.push_back(assets); }
    void assetPickerControllerDidCancel(SLAssetPickerController&) override { ++cancelled; }
    void assetPickerControllerDidMaximum(SLAssetPickerController&) override { ++maximum; }
    void assetPickerControllerDidFinishCrop(SLAssetPickerController& picker, const ui::ImagePtr& image) override
    {
        cropped = image;
        // Captured during the call, because a check made later could not tell whether the picker
        // had gone before or after the crop was delivered. The field starts true, so false also
        // proves that the callback ran.
        pickerStillPresented = picker.presentingViewController() != nullptr;
    }
    void assetPickerControllerTakePhoto(SLAssetPickerController&, const ui::ImagePtr& image) override { taken = image; }

    std::vector<SLAssetSelection> finished;
    int cancelled = 0;
    int maximum = 0;
    ui::ImagePtr cropped;
    bool pickerStillPresented = true;
    ui::ImagePtr taken;
};

// Holds one picker at a time: open() replaces it, and grid() and thumbnails() read the screen it
// has on top. Tests write their photos into album, which SetUp creates.
class SLAssetPickerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
        root = std::make_shared<ui::ViewController>();
        window = show(root);
    }

    /// A picker set up as the callers set it, presented, on its camera-roll grid.
    std::shared_ptr<SLAssetPickerController> open(uint64_t type, int64_t maximum, const std::function<void(SLAssetPickerController&)>& extra = {})
    {
        picker = SLAssetPickerController::initWithNavigationBarClass();
        // Videos pass the assetsFilter set below and are listed, but this filter keeps them from
        // being selected.
        picker->selectionFilter = [](const media::Asset& asset) { return asset.type() != media::AssetType::Video; };
        picker->confirmString = "确定";
        picker->maximumNumberOfSelection = maximum;
        picker->enableOrinalImageChoose = false;
        picker->assetsFilter = media::AssetsFilter::AllAssets;
        picker->showEmptyGroups = false;
        picker->pickerDelegate = recorder;
        picker->isFinishDismissViewController = false;
        picker->assertPickerType = type;
        // Runs after the common settings and before the presentation, so a test can override any
        // of them before a screen is shown.
        if (extra)
            extra(*picker);
        root->presentViewController(picker, true);
        advance(1);
        return picker;
    }

    std::shared_ptr<SLAssetViewController> grid() const { return std::dynamic_pointer_cast<SLAssetViewController>(picker->topViewController()); }

    /// The thumbnails on screen, in grid order.
    std::vector<std::shared_ptr<SLAssetView>> thumbnails() const
    {
        std::vector<std::shared_ptr<SLAssetView>> all;
        auto table = grid()->tableView();
        for (long row = 0; row < table->numberOfRows(0); ++row) {
            // Rows without a cell are passed over. The spacer row and the camera tile add nothing,
            // as just the SLAssetView subviews are taken.
            if (auto cell = table->cellForRow({0, row})) {
                for (const auto& view : cell->contentView()->subviews()) {
                    if (auto thumbnail = std::dynamic_pointer_cast<SLAssetView>(view))
                        all.push_back(thumbnail);
                }
            }
        }
        return all;
    }

    // An empty string stands for no alert, so a test can expect silence with the same comparison.
    std::string alertMessage() const
    {
        const auto alert = driver.findFirst<ui::AlertView>();
        return alert ? alert->message() : std::string();
    }

    MediaFixture media;
    std::filesystem::path album;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<SLAssetPickerController> picker;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    ui::Driver driver;
};

TEST_F(SLAssetPickerTest, TheGridOpensOnTheCameraRollNewestFirstWithASpacerRow)
{
    MediaFixture::writePhoto(album, "a.jpg", {40, 30});
    MediaFixture::writePhoto(album, "b.jpg", {30, 40});
    open(0, 10);
    ASSERT_TRUE(grid());
    EXPECT_EQ(picker->viewControllers().size(), 2u);
    EXPECT_EQ(grid()->title(), "相机胶卷");
    const auto shown = thumbnails();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->asset()->defaultRepresentation().filename(), "b.jpg");
    // Four thumbnails with five two-point gaps fill the width: (375 - 10) / 4 = 91.25, so the
    // second one starts at 95.25.
    EXPECT_EQ(shown[0]->frame(), (ui::Rect{2, 1, 91.25, 91.25}));
    EXPECT_EQ(shown[1]->frame().x(), 2 + 91.25 + 2);
    auto table = grid()->tableView();
    ASSERT_EQ(table->numberOfRows(0), 2);
    EXPECT_EQ(table->rectForRow({0, 1}).height(), 44);
    EXPECT_FALSE(grid()->confirmButton()->isEnabled());
    EXPECT_EQ(grid()->confirmButton()->currentTitle(), "确定");
    auto* bar = dynamic_cast<KvrNavigationBar*>(&picker->navigationBar());
    ASSERT_TRUE(bar) << "the app's one-colour bar";
    EXPECT_EQ(bar->subviews().front()->frame(), (ui::Rect{0, -20, 375, 64})) << "its colour reaches under the status bar";
}

TEST_F(SLAssetPickerTest, FinishingTestsForNothingSelectedAndFor5MiB)
{
    struct Case {
        std::vector<uint64_t> sizes;
        std::string alert;
        size_t reported;
    };
    // 5242880 is 5 * 1024 * 1024 and still passes; one byte more is refused, and a single
    // oversized photo holds back the smaller one selected with it. The last value counts delegate
    // calls, not photos.
    const Case cases[] = {
        {{}, "您还没有选择图片", 0},
        {{5242880}, "", 1},
        {{1048576, 5242881}, "图片过大，请减小尺寸至5M以内再上传", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizes.size());
        std::filesystem::remove_all(album);
        album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
        for (size_t i = 0; i < c.sizes.size(); ++i)
            MediaFixture::writePhoto(album, "p" + std::to_string(i) + ".jpg", {20, 20}, c.sizes[i]);
        recorder->finished.clear();
        open(0, 10);
        for (const auto& thumbnail : thumbnails())
            ASSERT_TRUE(driver.tap(*thumbnail->tapAssetView()));
        EXPECT_EQ(grid()->confirmButton()->isEnabled(), !c.sizes.empty());
        // Called directly and not through the button, which is disabled when nothing is selected;
        // this is how the first case reaches its message.
        grid()->finishPickingAssets();
        runUntilIdle();
        EXPECT_EQ(alertMessage(), c.alert);
        // An alert left up would be found by alertMessage() in the following case, and the second
        // case expects none.
        if (!c.alert.empty())
            driver.pressAlertButton("确定");
        EXPECT_EQ(recorder->finished.size(), c.reported);
        picker->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(SLAssetPickerTest, TheMaximumKeepsABoxUncheckedAndTellsTheDelegate)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        MediaFixture::writePhoto(album, name, {20, 20});
    open(0, 2);
    const auto shown = thumbnails();
    ASSERT_TRUE(driver.tap(*shown[0]->tapAssetView()));
    ASSERT_TRUE(driver.tap(*shown[1]->tapAssetView()));
    EXPECT_EQ(grid()->confirmButton()->currentTitle(), "确定(2)");
    // The tap itself lands, but with two photos already checked the box stays empty and the
    // delegate is told once.
    ASSERT_TRUE(driver.tap(*shown[2]->tapAssetView()));
    EXPECT_FALSE(shown[2]->tapAssetView()->selected());
    EXPECT_EQ(recorder->maximum, 1);
    ASSERT_TRUE(driver.tap(*shown[0]->tapAssetView()));
    EXPECT_FALSE(shown[0]->tapAssetView()->selected());
    EXPECT_EQ(grid()->indexPathsForSelectedItems()->size(), 1u);
    // Compares pointers: picker and grid must share one list, not hold equal copies.
    EXPECT_EQ(picker->indexPathsForSelectedItems, grid()->indexPathsForSelectedItems());
}

TEST_F(SLAssetPickerTest, APhotoTheFilterRejectsHasNoBoxButATapPreviewsIt)
{
    media.writeVideo(album, "v.mp4", {6000, 600});
    open(0, 5);
    const auto shown = thumbnails();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->tapAssetView()->disabled());
    EXPECT_EQ(shown[0]->tapAssetView()->selectView()->image(), nullptr);
    driver.tap(*shown[0]->tapAssetView());
    EXPECT_TRUE(grid()->indexPathsForSelectedItems()->empty());
    // The image and the box are separate targets, so a disabled box does not stop the preview from
    // opening.
    ASSERT_TRUE(driver.multiTap(*shown[0]->imageView(), 1));
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<SLPreviewImageViewController>(picker->topViewController()));
}

TEST_F(SLAssetPickerTest, ThePreviewActsOnThePageInViewAndTestsEveryPhotoItSends)
{
    MediaFixture::writePhoto(album, "a.jpg", {20, 20}, 6000000);
    MediaFixture::writePhoto(album, "b.jpg", {20, 20});
    MediaFixture::writePhoto(album, "c.jpg", {20, 20});
    open(0, 5, [](SLAssetPickerController& p) { p.enableOrinalImageChoose = true; });
    const auto shown = thumbnails();  // c, b, a
    // Points to the live list, so the changes the preview makes later can be read through it
    // without fetching it again.
    const auto selection = grid()->indexPathsForSelectedItems();
    ASSERT_TRUE(driver.multiTap(*shown[1]->imageView(), 1));
    advance(1);
    auto preview = std::dynamic_pointer_cast<SLPreviewImageViewController>(picker->topViewController());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->currentIndex(), 1u);
    // A swipe that starts towards the next page and snaps back.
    preview->pager()->setContentOffset({375 * 1.6, 0});
    preview->pager()->setContentOffset({375, 0});
    // The offset of 600 lay nearer to page 2, yet at 375 page 1 is in view again, so b.jpg is the
    // one checked and not a.jpg.
    preview->checkOrNot();
    ASSERT_EQ(selection->size(), 1u);
    EXPECT_EQ(selection->front(), shown[1]->asset());
    preview->orignImagePressed();
    EXPECT_EQ(assetsl::selectOrinalImage(*shown[1]->asset()), true);
    // The original mark belongs to each photo; one that was never marked has no value, which is
    // not the same as false.
    EXPECT_EQ(assetsl::selectOrinalImage(*shown[2]->asset()), std::nullopt);
    EXPECT_EQ(preview->sendBtn()->currentTitle(), "确定(1)");

    // Page 2 is a.jpg with its 6000000 bytes. The pager then moves to page 0, which is not
    // selected, before finishing, so testing just the page in view would miss the big photo.
    preview->pager()->setContentOffset({375 * 2, 0});
    preview->checkOrNot();
    EXPECT_EQ(selection->size(), 2u);
    preview->pager()->setContentOffset({0, 0});
    preview->finishPickingAssetsForPreview();
    runUntilIdle();
    EXPECT_EQ(alertMessage(), "图片过大，请减小尺寸至5M以内再上传") << "the big photo is selected, though not in view";
    EXPECT_TRUE(recorder->finished.empty());
}

TEST_F(SLAssetPickerTest, SizeTextsOfTheOriginalToggle)
{
    MediaFixture::writePhoto(album, "a.jpg", {20, 20});
    open(0, 5, [](SLAssetPickerController& p) { p.enableOrinalImageChoose = true; });
    ASSERT_TRUE(driver.multiTap(*thumbnails()[0]->imageView(), 1));
    advance(1);
    auto preview = std::dynamic_pointer_cast<SLPreviewImageViewController>(picker->topViewController());
    ASSERT_TRUE(preview);
    struct Case {
        uint64_t bytes;
        std::string text;
    };
    // 0 leaves the brackets out. 1025 / 1024 is about 1.001, shown as 1.0KB; 1048577 is one byte
    // over 1024 KB and is given in MB; 1 byte rounds down to 0.0KB.
    for (const auto& [bytes, text] :
         {Case{0, "原图"}, Case{1024, "原图(1.0KB)"}, Case{1025, "原图(1.0KB)"}, Case{1048577, "原图(1.0MB)"}, Case{1, "原图(0.0KB)"}}) {
        preview->showImageSize(bytes);
        EXPECT_EQ(preview->orignImageLabel()->text(), text) << bytes;
    }
}

TEST_F(SLAssetPickerTest, TheFeedFlowFromTheCameraAndFromTheAlbum)
{
    MediaFixture::writePhoto(album, "a.jpg", {40, 40});
    open(1, 1, [](SLAssetPickerController& p) { p.isCreateFeed = true; });
    // Held so that the test can pop back to this very grid at the end, when a feed screen lies
    // above it.
    const auto home = grid();
    ASSERT_TRUE(driver.tapAccessibilityLabel("拍照"));
    advance(1);
    auto camera = std::dynamic_pointer_cast<ui::ImagePickerController>(grid()->presentedViewController()->shared_from_this());
    ASSERT_TRUE(camera);
    ASSERT_TRUE(driver.tapText("拍照"));
    advance(1);
    auto photoPreview = std::dynamic_pointer_cast<PhotoPreviewViewController>(picker->topViewController());
    ASSERT_TRUE(photoPreview);
    ASSERT_TRUE(driver.tapText("确定"));
    advance(1);
    auto feed = std::dynamic_pointer_cast<CreateFeedViewController>(picker->topViewController());
    ASSERT_TRUE(feed);
    EXPECT_TRUE(feed->comeFromTakePhoto);
    EXPECT_TRUE(feed->image());

    // Choose another photo from the album: back to the grid, whose cancel now makes a new feed.
    feed->chooseNewPhoto();
    advance(1);
    ASSERT_TRUE(grid());
    EXPECT_TRUE(grid()->createFeedReChoose);
    // The list holds variants, with the camera tile as a string in front, so a position in it is
    // not a position among the photos.
    EXPECT_TRUE(std::holds_alternative<std::string>(grid()->assets()->front())) << "the camera tile comes first again";
    const auto shown = thumbnails();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(driver.multiTap(*shown[0]->imageView(), 1));
    advance(1);
    auto preview = std::dynamic_pointer_cast<SLPreviewImageViewController>(picker->topViewController());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->allAssets().size(), 1u) << "the placeholder never becomes a page";
    preview->finishPickingAssetsForPreview();
    advance(1);
    feed = std::dynamic_pointer_cast<CreateFeedViewController>(picker->topViewController());
    ASSERT_TRUE(feed);
    EXPECT_FALSE(feed->comeFromTakePhoto);
    // 40 by 40 is the size of a.jpg, so the image is the album's. The picker opened the feed
    // itself, and the delegate got no finished call.
    EXPECT_EQ(feed->image()->pixelSize(), (ui::Size{40, 40}));
    EXPECT_TRUE(recorder->finished.empty());

    picker->popToViewController(home.get(), false);
    // With the re-choose flag set above, this cancel opens a new feed, which starts without an
    // image.
    home->cancel();
    advance(1);
    feed = std::dynamic_pointer_cast<CreateFeedViewController>(picker->topViewController());
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->image(), nullptr);
}

TEST_F(SLAssetPickerTest, TheAlbumListCancelTellsTheDelegateAndWithoutCameraTheTileDoesNothing)
{
    ui::ImagePickerController::setCameraAvailable(false);
    open(1, 1, [](SLAssetPickerController& p) { p.isCreateFeed = true; });
    ASSERT_TRUE(driver.tapAccessibilityLabel("拍照"));
    EXPECT_EQ(grid()->presentedViewController(), nullptr);
    ui::ImagePickerController::setCameraAvailable(true);

    picker->popViewController(false);
    auto list = std::dynamic_pointer_cast<SLAssetGroupViewController>(picker->topViewController());
    ASSERT_TRUE(list);
    // The grid did open on the empty roll; leaving empty groups out affects the list behind it.
    EXPECT_TRUE(list->groups().empty()) << "an empty camera roll is not listed";
    list->dismiss();
    EXPECT_EQ(recorder->cancelled, 1);
}

TEST_F(SLAssetPickerTest, RefusedAccessShowsThePadlockState)
{
    media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Denied);
    open(0, 5);
    // Without access no grid is pushed, so the list itself is the top screen, with an empty title
    // and a background view.
    auto list = std::dynamic_pointer_cast<SLAssetGroupViewController>(picker->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "");
    ASSERT_TRUE(list->tableView()->backgroundView());
    EXPECT_TRUE(driver.findText("此应用无法使用您的照片。"));
}

TEST_F(SLAssetPickerTest, TheAvatarCropArrivesAfterThePickerHasGone)
{
    MediaFixture::writePhoto(album, "a.jpg", {300, 200});
    open(1, 1, [](SLAssetPickerController& p) {
        p.needEditToSquare = true;
        p.cropScale = 1;
    });
    ASSERT_TRUE(driver.multiTap(*thumbnails()[0]->imageView(), 1));
    advance(1);
    auto crop = grid()->squareCrop();
    ASSERT_TRUE(crop);
    ASSERT_TRUE(driver.tapText("完成"));
    advance(2);
    ASSERT_TRUE(recorder->cropped);
    EXPECT_FALSE(recorder->pickerStillPresented);
    // The shorter side of the 300 by 200 photo sets the size of the square.
    EXPECT_EQ(recorder->cropped->pixelSize(), (ui::Size{200, 200}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

} // namespace
} // namespace kvr::test
