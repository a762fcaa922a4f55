/*
 * Drives the picker through its screens: it is presented from a root controller, a media fixture
 * supplies the albums, and the tests read the album list, the grid and whatever is presented or
 * pushed next. The album list is at the bottom of the navigation stack, and the grid, when there
 * is one, on top of it. Choosing a video exports a copy to a fixed path and opens an editor on it;
 * saving there leads to the trimming screen. Pending work has to be run before a result that
 * depends on it is read.
 */
#include "Vender/KvrAssetsPicker/KvrAssetsCollectionViewCell.h"
#include "Vender/KvrAssetsPicker/KvrAssetsGroupViewController.h"
#include "Vender/KvrAssetsPicker/KvrAssetsPickerNavigationController.h"
#include "Vender/KvrAssetsPicker/KvrAssetsPickerViewController.h"
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"

#include "app/AppTest.h"
#include "support/MediaFixtures.h"

#include "foundation/Files.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"
#include "ui/VideoEditorController.h"

namespace kvr::test {
namespace {

// Keeps root and window for the whole test, while picker is replaced by each open(), so albums()
// and grid() speak of the latest one.
class KvrAssetsPickerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        root = std::make_shared<ui::ViewController>();
        window = show(root);
    }

    /// The library: photos in the camera roll, a video album and a photo album.
    void fillLibrary()
    {
        const auto roll = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
        MediaFixture::writePhoto(roll, "a.jpg", {40, 30});
        MediaFixture::writePhoto(roll, "b.jpg", {30, 40});
        media.writeVideo(roll, "c.mp4", {3000, 600});
        const auto trips = MediaFixture::makeAlbum("Trips", "旅行", "album");
        media.writeVideo(trips, "trip.mp4", {7500, 600});
        const auto food = MediaFixture::makeAlbum("Food", "美食", "album");
        MediaFixture::writePhoto(food, "noodles.jpg", {40, 40});
    }

    // Must run before albums(), grid() or chooseVideo(), which dereference picker. The work queued
    // by the presentation is finished here, so the screens can be read on return.
    std::shared_ptr<KvrAssetsPickerNavigationController> open(uint64_t type)
    {
        picker = KvrAssetsPickerNavigationController::initWithAssetsPickerType(type);
        root->presentViewController(picker, false);
        runUntilIdle();
        return picker;
    }

    std::shared_ptr<KvrAssetsGroupViewController> albums() const
    {
        return std::dynamic_pointer_cast<KvrAssetsGroupViewController>(picker->viewControllers().front());
    }

    // Null when the top screen is something else, such as the trimming screen after a save.
    std::shared_ptr<KvrAssetsPickerViewController> grid() const
    {
        return std::dynamic_pointer_cast<KvrAssetsPickerViewController>(picker->topViewController());
    }

    std::vector<std::string> albumNames() const
    {
        std::vector<std::string> names;
        for (const auto& group : albums()->assetsGroupList())
            names.push_back(group->name());
        return names;
    }

    /// Chooses the grid's video and lets the export and the presentation run.
    std::shared_ptr<ui::VideoEditorController> chooseVideo()
    {
        // The first item is chosen, so this suits a picker of type 0, whose grid holds c.mp4
        // alone. On a photo nothing would be presented and the result would be null.
        auto screen = grid();
        screen->didSelectItem(*screen->collectionView(), {0, 0});
        runUntilIdle();
        // The presented controller comes as a bare pointer, so ownership is taken through
        // shared_from_this. Null means that nothing is presented or that it is no editor.
        return std::dynamic_pointer_cast<ui::VideoEditorController>(picker->presentedViewController() ? picker->presentedViewController()->shared_from_this()
                                                                                                      : nullptr);
    }

    MediaFixture media;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<KvrAssetsPickerNavigationController> picker;
};

TEST_F(KvrAssetsPickerTest, EachTypeListsTheCameraRollAndTheAlbumsHoldingItsKind)
{
    fillLibrary();
    struct Case {
        uint64_t type;
        std::vector<std::string> albums;
        size_t rollItems;
    };
    // Type 0 lists videos: the roll and Trips, with one item in the roll. Type 1 lists photos: the
    // roll and Food, with two items in the roll.
    for (const auto& [type, names, rollItems] : {Case{0, {"相机胶卷", "旅行"}, 1}, Case{1, {"相机胶卷", "美食"}, 2}}) {
        SCOPED_TRACE(type);
        open(type);
        ASSERT_TRUE(albums());
        EXPECT_EQ(albumNames(), names);
        EXPECT_EQ(albums()->alAssetsLibraryType(), 0u);
        EXPECT_EQ(albums()->tableView()->numberOfSections(), 1);
        ASSERT_TRUE(grid()) << "the camera roll opens at once";
        EXPECT_EQ(grid()->title(), "相机胶卷");
        EXPECT_EQ(grid()->dataSource().size(), rollItems);
        EXPECT_EQ(picker->navigationBar().barTintColor(), ui::Color::rgb(0, 185, 239));
        EXPECT_EQ(picker->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
        root->dismissViewController(false);
        runUntilIdle();
    }
    EXPECT_TRUE(KvrAssetsPickerNavigationController::initWithAssetsPickerType(2)->viewControllers().empty());
}

TEST_F(KvrAssetsPickerTest, FilterTypesPickPhotosVideosEverythingOrNothing)
{
    using media::AssetsFilter;
    // These numbers are not the picker types used by open(): here 0 means photos and 1 videos, the
    // reverse of the picker. 0 and 2 agree, and 4 has no filter at all.
    EXPECT_EQ(KvrAssetsGroupViewController::filterOfType(0), AssetsFilter::AllPhotos);
    EXPECT_EQ(KvrAssetsGroupViewController::filterOfType(1), AssetsFilter::AllVideos);
    EXPECT_EQ(KvrAssetsGroupViewController::filterOfType(2), AssetsFilter::AllPhotos);
    EXPECT_EQ(KvrAssetsGroupViewController::filterOfType(3), AssetsFilter::AllAssets);
    EXPECT_EQ(KvrAssetsGroupViewController::filterOfType(4), std::nullopt);
}

TEST_F(KvrAssetsPickerTest, AnEmptyLibraryListsTheCameraRollARefusedOneNothing)
{
    open(0);
    EXPECT_EQ(albumNames(), std::vector<std::string>{"相机胶卷"}) << "the camera roll exists before its folder does";
    ASSERT_TRUE(grid());
    EXPECT_TRUE(grid()->dataSource().empty());
    root->dismissViewController(false);
    runUntilIdle();

    // The refusal shows as library type 2 instead of 0, a list without sections and a stack that
    // holds the list but no grid.
    media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Denied);
    open(1);
    EXPECT_EQ(albums()->alAssetsLibraryType(), 2u);
    EXPECT_EQ(albums()->tableView()->numberOfSections(), 0);
    EXPECT_EQ(picker->viewControllers().size(), 1u);
}

TEST_F(KvrAssetsPickerTest, TheGridShowsTheAlbumNewestFirstInFourColumns)
{
    fillLibrary();
    open(1);
    auto screen = grid();
    ASSERT_EQ(screen->dataSource().size(), 2u);
    EXPECT_EQ(screen->dataSource()[0]->defaultRepresentation().filename(), "b.jpg");
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem()->title(), "取消");
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem()->title(), "从相册选择");
    screen->view()->layoutIfNeeded();
    // Three one-point gaps leave 372 of the 375 points, so each of the four columns is 93 wide.
    const double side = (375.0 - 3) / 4;
    auto first = screen->collectionView()->cellForItem({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame(), (ui::Rect{0, 1, side, side}));

    // A reused cell shows its new item only.
    media::Asset video(media.writeVideo(MediaFixture::makeAlbum("Clips", "片段", "album"), "v.mp4", {39000, 600}), media::AssetType::Video);
    media::Asset photo(screen->dataSource()[0]->defaultRepresentation().file(), media::AssetType::Photo);
    // The cell is built outside the collection view, so the test itself calls prepareForReuse
    // between the two items.
    KvrAssetsCollectionViewCell cell("KvrAssetsPickerCollectionViewCellId");
    cell.configWithALAsset(video);
    EXPECT_EQ(cell.type, "ALAssetTypeVideo");
    // 39000 / 600 is 65 seconds, that is 1 minute and 5 seconds.
    EXPECT_EQ(cell.title, "1:5") << "not zero-padded";
    cell.prepareForReuse();
    cell.configWithALAsset(photo);
    EXPECT_EQ(cell.type, "ALAssetTypePhoto");
    EXPECT_EQ(cell.title, std::nullopt);
    EXPECT_TRUE(cell.image);

    // Choosing a photo does nothing.
    screen->didSelectItem(*screen->collectionView(), {0, 0});
    runUntilIdle();
    EXPECT_TRUE(media.engine().exports().empty());
    EXPECT_FALSE(picker->presentedViewController());
}

TEST_F(KvrAssetsPickerTest, AVideoIsCopiedOverAnyLinkAtTempMovAndOpenedInTheEditor)
{
    fillLibrary();
    open(0);
    const auto output = KvrAssetsPickerViewController::exportPath();
    // The folder has to exist before the link can be created in it. The link points at a file with
    // known text, so an export written through it would change that text.
    ASSERT_TRUE(ns::Files::makePrivateFolder(output.parent_path()));
    const auto target = dataRoot() / "elsewhere.txt";
    ASSERT_TRUE(ns::Files::writeAtomically(target, "keep me"));
    std::filesystem::create_symlink(target, output);

    auto editor = chooseVideo();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(std::filesystem::is_symlink(output));
    EXPECT_EQ(ns::Files::read(target), "keep me");
    ASSERT_EQ(media.engine().exports().size(), 1u);
    EXPECT_EQ(media.engine().exports()[0].output, output);
    EXPECT_EQ(media.engine().exports()[0].range.duration, (media::MediaTime{3000, 600}));
    EXPECT_EQ(editor->videoPath, output);
    EXPECT_EQ(editor->videoQuality, ui::VideoQuality::High);
    EXPECT_TRUE(editor->isNavigationBarHidden());

    editor->cancel();
    runUntilIdle();
    EXPECT_FALSE(picker->presentedViewController());

    // A second choice replaces the first copy.
    editor = chooseVideo();
    ASSERT_TRUE(editor);
    // The engine's list still holds the first export, so the second one makes two.
    EXPECT_EQ(media.engine().exports().size(), 2u);
    editor->fail("the video cannot be edited");
    runUntilIdle();
    EXPECT_EQ(picker->presentedViewController(), editor.get()) << "a failure changes nothing";

    const auto edited = dataRoot() / "edited.mov";
    editor->save(edited);
    advance(1);
    EXPECT_FALSE(picker->presentedViewController());
    const auto trimming = std::dynamic_pointer_cast<KvrEditVideoViewController>(picker->topViewController());
    ASSERT_TRUE(trimming);
    EXPECT_EQ(trimming->videoPath(), edited);
}

TEST_F(KvrAssetsPickerTest, AFailedExportOpensNoEditor)
{
    fillLibrary();
    open(0);
    // The engine still records the attempt, so the count of 1 shows that the export was started
    // and that its failure, not a missed tap, kept the editor away.
    media.engine().failExports("disk full");
    EXPECT_FALSE(chooseVideo());
    EXPECT_EQ(media.engine().exports().size(), 1u);
}

} // namespace
} // namespace kvr::test
