/*
 * Drives the clip editing screen with generated videos, from the strip of frames and the length
 * slider through playback to the exported file. The fixture puts the screen on a navigation stack
 * above a plain root, which lets the tests see whether it stays, leaves or opens the next screen.
 * The scroll offset of the strip gives the clip's start and the slider its length, and both
 * playback and export depend on that pair. Time moves only when a test advances it, so spinners
 * and the end of a clip can be checked in between.
 */
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"
#include "ViewControllers/CreateVideoFeedViewController/CreateVideoFeedViewController.h"

#include "app/AppTest.h"
#include "support/MediaFixtures.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

namespace kvr::test {
namespace {

// Holds the album, the navigation stack and the window for the length of a test. The counter of
// made files also serves the test that opens videos by path, so file names do not repeat within a
// test.
class KvrEditVideoTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
    }

    // Writes a video of the given length and pushes the editing screen for it. Lengths are stored
    // in 600ths of a second, so 1.5 becomes 900/600. Running until idle lets the frames arrive
    // before the caller looks at them.
    std::shared_ptr<KvrEditVideoViewController> pushVideo(double seconds)
    {
        const auto file = media.writeVideo(album, "v" + std::to_string(++made) + ".mp4", {static_cast<int64_t>(seconds * 600), 600});
        auto screen = KvrEditVideoViewController::initWithAVAsset(media::VideoAsset(file));
        navigation->pushViewController(screen, false);
        runUntilIdle();
        return screen;
    }

    MediaFixture media;
    std::filesystem::path album;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    int made = 0;
};

// Frames start at 2 s and follow in steps of a twentieth of the length, the end included. A 10 s
// video has steps of 0.5 s, so 2 to 10 gives 17 frames; a 600 s video has steps of 30 s and ends
// at 572 with 20. A 1.5 s video ends before the first frame and has none.
TEST_F(KvrEditVideoTest, FramesFromTwoSecondsInTwentiethsOfTheVideo)
{
    struct Case {
        double seconds;
        size_t frames;
        double slider;
    };
    for (const auto& [seconds, frames, slider] : {Case{3, 7, 3}, Case{10, 17, 10}, Case{600, 20, 10}, Case{1.5, 0, 10}, Case{5, 13, 5}}) {
        SCOPED_TRACE(seconds);
        // The engine keeps the requests of all earlier videos, so only the difference belongs to
        // this one.
        const size_t before = media.engine().requestedFrames(200).size();
        const auto screen = pushVideo(seconds);
        EXPECT_EQ(media.engine().requestedFrames(200).size() - before, frames);
        EXPECT_EQ(screen->thumbnails().size(), frames);
        EXPECT_EQ(screen->scrollViewContentView()->subviews().size(), frames ? frames + 1 : 0) << "frames and the end marker";
        EXPECT_EQ(screen->scrollView()->contentSize().width, 40.0 * static_cast<double>(frames));
        EXPECT_EQ(screen->kvrEditVideoSlider()->value(), slider);
        EXPECT_EQ(screen->descriptionLabel()->text(), std::to_string(static_cast<int>(slider)) + "秒微视频");
        if (frames) {
            EXPECT_LE(screen->thumbnails().front()->image()->pixelSize().width, 200);
        }
    }
    // Index 1 is the second frame of the first case, so the 3 s video must stay first in the list.
    // 2.15 s in 600ths is 1290.
    EXPECT_EQ(media.engine().requestedFrames(200)[1], (media::MediaTime{1290, 600})) << "3 s: steps of 0.15 s";
}

TEST_F(KvrEditVideoTest, TheSliderSnapsToThreeAndMovesTheStripsInset)
{
    const auto screen = pushVideo(20);
    auto& slider = *screen->kvrEditVideoSlider();
    slider.slide(2);
    EXPECT_EQ(slider.value(), 3);
    EXPECT_EQ(screen->descriptionLabel()->text(), "3秒微视频");
    slider.slide(7.5);
    EXPECT_EQ(screen->descriptionLabel()->text(), "7.5秒微视频");
    // The inset grows as the clip gets shorter: at 7.5 s a quarter of 375 is left free, which is
    // 93.75.
    EXPECT_DOUBLE_EQ(screen->scrollView()->contentInset().right, (10 - 7.5) / 10 * 375);

    const double width = screen->scrollView()->contentSize().width;
    EXPECT_EQ(width, 19 * 40) << "20 s: frames at 2 s, then every second";
    screen->scrollView()->setContentOffset({200, 0});
    // The offset is taken as a share of the strip's width and applied to the whole length: 200 /
    // 760 × 20 is about 5.26 s.
    EXPECT_DOUBLE_EQ(screen->startTime(), 200.0 / width * 20);
}

TEST_F(KvrEditVideoTest, PlayingStopsAtTheClipsEndAndScrollingPauses)
{
    const auto screen = pushVideo(20);
    screen->kvrEditVideoSlider()->slide(4);
    screen->playAndPauseButtonAction();
    EXPECT_TRUE(screen->playerView()->isPlaying());
    // The clip is 4 s long, so it still plays at 3.85 and has stopped at 4.15. Stopping also
    // rewinds to the start and resets the button.
    advance(3.85);
    EXPECT_TRUE(screen->playerView()->isPlaying());
    advance(0.3);
    EXPECT_FALSE(screen->playerView()->isPlaying());
    EXPECT_DOUBLE_EQ(screen->playerView()->currentTime(), 0);
    EXPECT_FALSE(screen->playAndPauseButton()->isSelected());

    screen->playAndPauseButtonAction();
    screen->scrollView()->setContentOffset({100, 0});
    EXPECT_FALSE(screen->playerView()->isPlaying());
}

// Start and length are cut down to whole seconds and then fitted to the video. From 5 in a 12 s
// video only 7 of the 10 s are left, so the length shrinks. From 10 only 2 would be left, so the
// start moves back to 9 to keep 3.
TEST_F(KvrEditVideoTest, TheExportedRangeStaysInsideTheVideo)
{
    struct Case {
        double start;
        double length;
        int64_t duration;
        int64_t exportedStart;
        int64_t exportedLength;
    };
    for (const auto& c : {Case{4.8, 7.9, 20, 4, 7}, Case{5.4, 10, 12, 5, 7}, Case{10.5, 3, 12, 9, 3}, Case{0, 10, 3, 0, 3}}) {
        const auto range = KvrEditVideoViewController::exportRange(c.start, c.length, {c.duration * 600, 600});
        EXPECT_EQ(range.start, (media::MediaTime{c.exportedStart, 1})) << c.start;
        EXPECT_EQ(range.duration, (media::MediaTime{c.exportedLength, 1})) << c.start;
    }
}

TEST_F(KvrEditVideoTest, DoneExportsIntoThePrivateTemporaryFolderAndOpensTheVideoFeed)
{
    const auto screen = pushVideo(20);
    const auto output = KvrEditVideoViewController::exportPath();
    EXPECT_TRUE(ns::DataRoot::contains(output));
    EXPECT_EQ(output.filename(), "upload.mp4");
    const auto target = dataRoot() / "precious.txt";
    ASSERT_TRUE(ns::Files::writeAtomically(target, "keep me"));
    ASSERT_TRUE(ns::Files::makePrivateFolder(output.parent_path()));
    // A link already lies where the export will be written. The export must replace the link and
    // not write through it, which would overwrite the file it points to.
    std::filesystem::create_symlink(target, output);

    // Scrolls to a start of 4.8 s. With a length of 7.9 this is the first case of the range test,
    // so the export must cover 4 to 11 s.
    screen->scrollView()->setContentOffset({4.8 / 20 * screen->scrollView()->contentSize().width, 0});
    screen->kvrEditVideoSlider()->slide(7.9);
    screen->doneBarButtonItemAction();
    advance(1);
    ASSERT_EQ(media.engine().exports().size(), 1u);
    EXPECT_EQ(media.engine().exports()[0].range.start, (media::MediaTime{4, 1}));
    EXPECT_EQ(media.engine().exports()[0].range.duration, (media::MediaTime{7, 1}));
    EXPECT_EQ(ns::Files::read(target), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(output));
    auto feed = std::dynamic_pointer_cast<CreateVideoFeedViewController>(navigation->topViewController());
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->videoPath().parent_path(), ns::DataRoot::privateFolder()) << "the clip leaves the temporary folder";
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(ui::ProgressHUD::forView(*screen->view()), nullptr);
}

// After a failed export the spinner goes but the editing screen stays on top, so the user can try
// again.
TEST_F(KvrEditVideoTest, AFailedExportHidesTheSpinnerAndLeavesTheScreen)
{
    const auto screen = pushVideo(12);
    media.engine().failExports("disk full");
    screen->doneBarButtonItemAction();
    EXPECT_NE(ui::ProgressHUD::forView(*screen->view()), nullptr);
    advance(1);
    EXPECT_EQ(ui::ProgressHUD::forView(*screen->view()), nullptr);
    EXPECT_EQ(navigation->topViewController(), screen);
}

// Both limits are allowed: 3 and 600 pass, 2 and 601 do not. A refused video shows a message first
// and the screen is gone a second later, so the message is checked before time advances.
TEST_F(KvrEditVideoTest, ThePathEntryRefusesVideosOutsideThreeToSixHundredSeconds)
{
    struct Case {
        double seconds;
        bool refused;
    };
    for (const auto& [seconds, refused] : {Case{2, true}, Case{3, false}, Case{600, false}, Case{601, true}}) {
        SCOPED_TRACE(seconds);
        const auto file = media.writeVideo(album, "p" + std::to_string(++made) + ".mp4", {static_cast<int64_t>(seconds * 600), 600});
        auto screen = KvrEditVideoViewController::initWithVideoPath(file);
        navigation->pushViewController(screen, false);
        runUntilIdle();
        const auto hud = ui::ProgressHUD::forView(*screen->view());
        EXPECT_EQ(hud != nullptr, refused);
        advance(1);
        EXPECT_EQ(navigation->topViewController() == screen, !refused);
        // Accepted screens are still on the stack here, and popping them gives the next case the
        // same starting point.
        navigation->popToRootViewController(false);
        runUntilIdle();
    }
    // A path without a file gives a screen with no asset and no frames, and pushing it must not
    // fail.
    auto missing = KvrEditVideoViewController::initWithVideoPath(dataRoot() / "missing.mp4");
    navigation->pushViewController(missing, false);
    runUntilIdle();
    EXPECT_FALSE(missing->avAsset());
    EXPECT_TRUE(missing->thumbnails().empty());
}

} // namespace
} // namespace kvr::test
