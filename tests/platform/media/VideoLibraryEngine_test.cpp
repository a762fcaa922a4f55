// The engine of a run on a real file, through the video library: a 4-second MPEG-4 video of 10
// frames a second.
#include "media/VideoLibraryEngine.h"

#include "support/PlatformTest.h"
#include "support/TestVideo.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <fstream>

namespace {

using kvr::test::writeTestVideo;

class VideoLibraryEngineTest : public kvr::test::PlatformTest {};

TEST_F(VideoLibraryEngineTest, ProbesTakesFramesAndCopiesARange)
{
    const auto video = dataRoot() / "clip.mp4";
    ASSERT_TRUE(writeTestVideo(video, 4));
    media::VideoLibraryEngine engine;

    const auto facts = engine.probe(video);
    ASSERT_TRUE(facts);
    EXPECT_NEAR(facts->duration.seconds(), 4, 0.15);
    EXPECT_EQ(facts->naturalSize, (ui::Size{160, 120}));

    const auto frame = engine.frameAt(video, {1500, 600}, 80);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->image->pixelSize(), (ui::Size{80, 60}));
    EXPECT_NEAR(frame->actualTime.seconds(), 2.5, 0.11);

    const auto clip = dataRoot() / "out.mp4";
    EXPECT_EQ(engine.exportRange(video, {{1, 1}, {2, 1}}, clip), "");
    const auto copied = engine.probe(clip);
    ASSERT_TRUE(copied);
    EXPECT_NEAR(copied->duration.seconds(), 2, 0.25);
}

TEST_F(VideoLibraryEngineTest, FilesThatAreNoVideoGiveNothing)
{
    const auto text = dataRoot() / "notes.mp4";
    std::ofstream(text) << "not a video";
    media::VideoLibraryEngine engine;
    EXPECT_EQ(engine.probe(text), std::nullopt);
    EXPECT_EQ(engine.probe(dataRoot() / "missing.mp4"), std::nullopt);
    EXPECT_EQ(engine.frameAt(text, {600, 600}, 200), std::nullopt);
    EXPECT_FALSE(engine.exportRange(text, {{0, 1}, {3, 1}}, dataRoot() / "x.mp4").empty());
}

/// Where the program's own video library was found.
std::filesystem::path shippedVideoLibrary()
{
    void* library = dlopen(media::VideoLibrary::kDefaultFile, RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        library = dlopen(media::VideoLibrary::kDefaultFile, RTLD_NOW);
    link_map* map = nullptr;
    return library && dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 ? map->l_name : "";
}

TEST_F(VideoLibraryEngineTest, WithoutTheLibraryVideosFailClearlyUntilItReappears)
{
    const auto video = dataRoot() / "clip.mp4";
    ASSERT_TRUE(writeTestVideo(video, 2));
    const auto shipped = shippedVideoLibrary();
    ASSERT_FALSE(shipped.empty());
    const auto library = dataRoot() / "lib" / "libkvr_video.so";
    media::VideoLibraryEngine engine(library);

    EXPECT_EQ(engine.probe(video), std::nullopt);
    EXPECT_EQ(engine.frameAt(video, {600, 600}, 80), std::nullopt);
    const auto error = engine.exportRange(video, {{0, 1}, {1, 1}}, dataRoot() / "out.mp4");
    EXPECT_NE(error.find("videos cannot be trimmed here: "), std::string::npos) << error;
    EXPECT_NE(error.find(library.string()), std::string::npos) << error;

    std::filesystem::create_directories(library.parent_path());
    std::filesystem::copy_file(shipped, library);
    const auto facts = engine.probe(video);
    ASSERT_TRUE(facts);
    EXPECT_NEAR(facts->duration.seconds(), 2, 0.15);
}

TEST_F(VideoLibraryEngineTest, ALibraryWithoutTheCodecFactoryGivesNoCodec)
{
    // Any shared library that is not the video library: the C library itself.
    media::VideoLibrary library("libc.so.6");
    EXPECT_EQ(library.codec(), nullptr);
    EXPECT_NE(library.failure().find("has no kvr_video_codec_create"), std::string::npos) << library.failure();
}

} // namespace
