// The engine of a run on a real file, through the video library: a 4-second MPEG-4 video of 10
// frames a second, made here with libavcodec's own encoder.
#include "media/VideoLibraryEngine.h"

#include "support/PlatformTest.h"

#include <dlfcn.h>
#include <link.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Writes `seconds` of a grey picture that brightens, 160 x 120, 10 frames a second.
bool writeTestVideo(const std::filesystem::path& file, int seconds)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec)
        return false;
    AVFormatContext* output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, "mp4", file.c_str()) < 0)
        return false;
    AVStream* stream = avformat_new_stream(output, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = 160;
    encoder->height = 120;
    // One tick is a tenth of a second, so the frame's index can serve directly as its timestamp.
    encoder->time_base = {1, 10};
    encoder->framerate = {10, 1};
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame comes at least every 10 frames, once a second, which gives a copied range a
    // place to start near its requested second.
    encoder->gop_size = 10;
    // MP4 keeps the codec's setup data in the file header and not in the stream. The flag must be
    // set before the encoder is opened, and the parameters are copied to the stream after that,
    // when the data exists.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    bool ok = avcodec_open2(encoder, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
    stream->time_base = encoder->time_base;
    ok = ok && avio_open(&output->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(output, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = encoder->width;
    frame->height = encoder->height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    AVPacket* packet = av_packet_alloc();
    // Writes out the packets the encoder has ready; it stops when the encoder wants more input or
    // has ended. The muxer may have replaced the stream's time base while writing the header, so
    // timestamps are converted: frame 25 is 25 in tenths, but 2500 in thousandths. The write call
    // takes over the packet's data, which leaves `packet` free for the next round.
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(output, packet);
        }
    };
    for (int i = 0; ok && i < seconds * 10; ++i) {
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame one of its own before it is overwritten.
        av_frame_make_writable(frame);
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? frame->height : frame->height / 2;
            // Rows are reached by linesize, which may be wider than the picture because of
            // padding. Brightness is 16 + 5 * i, so a 4-second video ends at 211 with i = 39; at i
            // = 48 it would reach 256 and wrap to 0 in a byte.
            for (int y = 0; y < rows; ++y)
                std::fill_n(frame->data[plane] + y * frame->linesize[plane], plane == 0 ? frame->width : frame->width / 2,
                            static_cast<uint8_t>(plane == 0 ? 16 + 5 * i : 128));
        }
        frame->pts = i;
        ok = avcodec_send_frame(encoder, frame) >= 0;
        drain();
    }
    // A null frame tells the encoder that the input is over, and the drain after it collects the
    // packets it held back. Both must come before the trailer, which completes the MP4's index.
    avcodec_send_frame(encoder, nullptr);
    drain();
    ok = ok && av_write_trailer(output) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    // Closed after the trailer has been written and before the context that holds the handle is
    // freed.
    avio_closep(&output->pb);
    avformat_free_context(output);
    return ok;
}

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
    // Start 1 s, length 2 s; an empty error text means that the copy was written.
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
    // RTLD_NOLOAD gives a handle only if the library is already in the process; otherwise the
    // ordinary search loads it. The link map then tells the path it really came from, and an empty
    // path stands for failure.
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
    // Nothing exists at this path yet, so the engine starts out without its library.
    const auto library = dataRoot() / "lib" / "libkvr_video.so";
    media::VideoLibraryEngine engine(library);

    EXPECT_EQ(engine.probe(video), std::nullopt);
    EXPECT_EQ(engine.frameAt(video, {600, 600}, 80), std::nullopt);
    // The text has to name the missing path as well, so that the reader learns which file to put
    // back.
    const auto error = engine.exportRange(video, {{0, 1}, {1, 1}}, dataRoot() / "out.mp4");
    EXPECT_NE(error.find("videos cannot be trimmed here: "), std::string::npos) << error;
    EXPECT_NE(error.find(library.string()), std::string::npos) << error;

    std::filesystem::create_directories(library.parent_path());
    std::filesystem::copy_file(shipped, library);
    // The same engine object is asked again, so a failed load must not be remembered: the library
    // is looked for anew once it is there.
    const auto facts = engine.probe(video);
    ASSERT_TRUE(facts);
    EXPECT_NEAR(facts->duration.seconds(), 2, 0.15);
}

TEST_F(VideoLibraryEngineTest, ALibraryWithoutTheCodecFactoryGivesNoCodec)
{
    // Any shared library that is not the video library: the C library itself.
    media::VideoLibrary library("libc.so.6");
    EXPECT_EQ(library.codec(), nullptr);
    // This library does open, so the text must speak of the missing function and not of a missing
    // file.
    EXPECT_NE(library.failure().find("has no kvr_video_codec_create"), std::string::npos) << library.failure();
}

} // namespace
