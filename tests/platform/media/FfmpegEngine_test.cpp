// The FFmpeg engine on a real file: a 4-second MPEG-4 video of 10 frames a second.
#include "media/FfmpegEngine.h"

#include "support/PlatformTest.h"
#include "support/TestVideo.h"

#include <filesystem>
#include <fstream>

namespace {

using kvr::test::writeTestVideo;

class FfmpegEngineTest : public kvr::test::PlatformTest {};

TEST_F(FfmpegEngineTest, ProbesTakesFramesAndCopiesARange)
{
    const auto video = dataRoot() / "clip.mp4";
    ASSERT_TRUE(writeTestVideo(video, 4));
    media::FfmpegEngine engine;

    const auto facts = engine.probe(video);
    ASSERT_TRUE(facts);
    EXPECT_NEAR(facts->duration.seconds(), 4, 0.15);
    EXPECT_EQ(facts->naturalSize, (ui::Size{160, 120}));

    // Times are a value over a timescale: 1500 / 600 is 2.5 s. The limit of 80 halves 160 x 120 to
    // 80 x 60. Frames lie 0.1 s apart, so 0.11 allows the neighbouring frame.
    const auto frame = engine.frameAt(video, {1500, 600}, 80);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->image->pixelSize(), (ui::Size{80, 60}));
    EXPECT_NEAR(frame->actualTime.seconds(), 2.5, 0.11);

    const auto clip = dataRoot() / "out.mp4";
    // A range is a start and a length, not an end: from 1 s for 2 s, hence the 2-second result
    // below. An empty string means success.
    EXPECT_EQ(engine.exportRange(video, {{1, 1}, {2, 1}}, clip), "");
    const auto copied = engine.probe(clip);
    ASSERT_TRUE(copied);
    EXPECT_NEAR(copied->duration.seconds(), 2, 0.25);
}

TEST_F(FfmpegEngineTest, FilesThatAreNoVideoGiveNothing)
{
    const auto text = dataRoot() / "notes.mp4";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // engine opens it.
    std::ofstream(text) << "not a video";
    media::FfmpegEngine engine;
    EXPECT_EQ(engine.probe(text), std::nullopt);
    EXPECT_EQ(engine.probe(dataRoot() / "missing.mp4"), std::nullopt);
    EXPECT_EQ(engine.frameAt(text, {600, 600}, 200), std::nullopt);
    EXPECT_FALSE(engine.exportRange(text, {{0, 1}, {3, 1}}, dataRoot() / "x.mp4").empty());
}

} // namespace
