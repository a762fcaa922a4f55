// The video library: the video codec over FFmpeg (libavformat, libavcodec, libswscale), built as a
// shared library of its own that the media engine opens on first use. Probing and frames decode the
// first video stream; an export copies the streams of the range into an MPEG-4 file without
// re-encoding, from the key frame at or before the start. FFmpeg's own messages are silenced:
// failures come back as results.
#include "media/VideoCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace media {
namespace {

// FFmpeg's free functions take the address of a pointer and null it. Here that is the deleter's
// own parameter, so the unique_ptr's value is not touched.
struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

constexpr int kTimescale = 600;

Input openInput(const std::filesystem::path& file)
{
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, file.c_str(), nullptr, nullptr) < 0)
        return nullptr;
    // Ownership starts only here because avformat_open_input frees the context itself when it
    // fails. From this point every return closes the input.
    Input input(context);
    if (avformat_find_stream_info(context, nullptr) < 0)
        return nullptr;
    return input;
}

int videoStream(AVFormatContext* input) { return av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0); }

// Prefers the stream's own duration and falls back to the container's, which FFmpeg counts in
// microseconds. A stream duration of 900000 at 1/90000 is 10 seconds and gives 6000/600. When
// neither is known the result is a zero duration.
MediaTime durationOf(AVFormatContext* input, AVStream* stream)
{
    if (stream->duration > 0)
        return {av_rescale_q(stream->duration, stream->time_base, AVRational{1, kTimescale}), kTimescale};
    if (input->duration > 0)
        return {av_rescale(input->duration, kTimescale, AV_TIME_BASE), kTimescale};
    return {0, kTimescale};
}

// Converts a decoded frame to a cairo surface, shrinking it when it is wider than maxWidth but
// never enlarging it. A maxWidth of zero or less keeps the full size. Returns null if the surface
// or the scaler cannot be made.
OwnedSurface surfaceOf(const AVFrame* frame, double maxWidth)
{
    int width = frame->width;
    int height = frame->height;
    if (maxWidth > 0 && width > maxWidth) {
        // The height must be worked out before width is overwritten: 1920x1080 with a maxWidth of
        // 640 gives 360. The lower bound of 1 keeps a very flat picture from rounding to no rows
        // at all.
        height = std::max(1, static_cast<int>(std::lround(height * maxWidth / width)));
        width = static_cast<int>(maxWidth);
    }
    OwnedSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // Cairo's RGB24 stores each pixel as a native 32-bit word with blue in the low byte, which on
    // a little-endian machine is the BGRA byte order.
    SwsContext* scaler = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width, height,
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return nullptr;
    // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards;
    // otherwise it may use stale contents.
    cairo_surface_flush(surface.get());
    uint8_t* planes[4] = {cairo_image_surface_get_data(surface.get()), nullptr, nullptr, nullptr};
    int strides[4] = {cairo_image_surface_get_stride(surface.get()), 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(scaler);
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Adds no fields of its own: each call opens the file anew and releases everything on return.
class FfmpegVideoCodec final : public VideoCodec {
public:
    FfmpegVideoCodec()
    {
        // The log level is global to the process, so setting it once serves every instance.
        static std::once_flag quiet;
        std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    }
    std::optional<VideoFacts> probe(const std::filesystem::path& file) override;
    std::optional<DecodedFrame> frameAt(const std::filesystem::path& file, MediaTime time, double maxWidth) override;
    std::string exportRange(const std::filesystem::path& file, MediaTimeRange range, const std::filesystem::path& output) override;
};

std::optional<VideoFacts> FfmpegVideoCodec::probe(const std::filesystem::path& file)
{
    auto input = openInput(file);
    if (!input)
        return std::nullopt;
    const int index = videoStream(input.get());
    if (index < 0)
        return std::nullopt;
    AVStream* stream = input->streams[index];
    return VideoFacts{durationOf(input.get(), stream), {double(stream->codecpar->width), double(stream->codecpar->height)}};
}

// Seeks back to a key frame, then decodes forward until a frame's timestamp reaches the requested
// time. If the stream ends earlier, the last decoded frame is used, so a time past the end still
// gives a picture. The returned time is that of the frame found, in the caller's timescale.
std::optional<DecodedFrame> FfmpegVideoCodec::frameAt(const std::filesystem::path& file, MediaTime time, double maxWidth)
{
    auto input = openInput(file);
    if (!input || !time.isValid())
        return std::nullopt;
    const int index = videoStream(input.get());
    if (index < 0)
        return std::nullopt;
    AVStream* stream = input->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 || avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return std::nullopt;
    // Timestamps are compared in the stream's units: 900/600 on a 1/90000 time base becomes
    // 135000.
    const int64_t target = av_rescale_q(time.value, AVRational{1, time.timescale}, stream->time_base);
    av_seek_frame(input.get(), index, target, AVSEEK_FLAG_BACKWARD);
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    std::unique_ptr<AVFrame, FrameCloser> last(av_frame_alloc());
    bool haveLast = false;
    bool draining = false;
    while (true) {
        if (!draining) {
            if (av_read_frame(input.get(), packet.get()) < 0) {
                draining = true;
                // A null packet tells the decoder that input has ended, so it hands out the frames
                // it was still holding back for reordering.
                avcodec_send_packet(decoder.get(), nullptr);
            } else {
                if (packet->stream_index == index)
                    avcodec_send_packet(decoder.get(), packet.get());
                av_packet_unref(packet.get());
            }
        }
        int received = 0;
        // Takes out every ready frame before the next packet is sent, so the decoder has room to
        // accept it.
        while ((received = avcodec_receive_frame(decoder.get(), frame.get())) == 0) {
            // av_frame_move_ref overwrites its destination without releasing it, so the earlier
            // frame's buffers must be dropped first.
            av_frame_unref(last.get());
            av_frame_move_ref(last.get(), frame.get());
            haveLast = true;
            if (last->best_effort_timestamp != AV_NOPTS_VALUE && last->best_effort_timestamp >= target)
                break;
        }
        // The break above leaves only the inner loop; the same test here ends the outer one.
        if (haveLast && last->best_effort_timestamp != AV_NOPTS_VALUE && last->best_effort_timestamp >= target)
            break;
        if (draining && received == AVERROR_EOF)
            break;
    }
    if (!haveLast)
        return std::nullopt;
    auto surface = surfaceOf(last.get(), maxWidth);
    if (!surface)
        return std::nullopt;
    // A frame without a timestamp is reported as being at the requested time.
    const int64_t shown = last->best_effort_timestamp == AV_NOPTS_VALUE ? target : last->best_effort_timestamp;
    return DecodedFrame{std::move(surface), {av_rescale_q(shown, stream->time_base, AVRational{1, time.timescale}), time.timescale}};
}

// Returns an empty string on success and a message on failure. The order is fixed by the muxer:
// streams are added, the file is opened, the header is written, then come the packets and the
// trailer.
std::string FfmpegVideoCodec::exportRange(const std::filesystem::path& file, MediaTimeRange range, const std::filesystem::path& output)
{
    auto input = openInput(file);
    if (!input)
        return "the video cannot be read";
    if (!range.start.isValid() || !range.duration.isValid())
        return "invalid time range";
    AVFormatContext* raw = nullptr;
    // A ".mov" name gets a QuickTime movie, any other an MPEG-4 file.
    const char* container = output.extension() == ".mov" ? "mov" : "mp4";
    if (avformat_alloc_output_context2(&raw, nullptr, container, output.c_str()) < 0 || !raw)
        return std::string("cannot make a file of type ") + container;
    // Closes the output file, if it was opened, before freeing the context that holds its handle.
    // This runs on the early error returns too.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> out(raw, [](AVFormatContext* context) {
        if (context->pb)
            avio_closep(&context->pb);
        avformat_free_context(context);
    });
    // Maps input stream indexes to output ones, with -1 for streams left out: video, subtitle,
    // audio becomes 0, -1, 1.
    std::vector<int> mapping(input->nb_streams, -1);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const auto type = input->streams[i]->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
            continue;
        AVStream* stream = avformat_new_stream(out.get(), nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, input->streams[i]->codecpar) < 0)
            return "cannot copy a stream";
        // A tag taken from another container may not be valid in this one; zero lets the muxer
        // choose its own.
        stream->codecpar->codec_tag = 0;
        mapping[i] = stream->index;
    }
    if (avio_open(&out->pb, output.c_str(), AVIO_FLAG_WRITE) < 0)
        return "cannot write " + output.string();
    if (avformat_write_header(out.get(), nullptr) < 0)
        return "cannot write the MPEG-4 header";
    // Both ends are in microseconds: a start of 1200/600 and a duration of 900/600 give 2000000
    // and 3500000.
    const int64_t start = av_rescale(range.start.value, AV_TIME_BASE, range.start.timescale);
    const int64_t end = start + av_rescale(range.duration.value, AV_TIME_BASE, range.duration.timescale);
    av_seek_frame(input.get(), -1, start, AVSEEK_FLAG_BACKWARD);
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::vector<int64_t> firstDts(input->nb_streams, AV_NOPTS_VALUE);
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        const int source = packet->stream_index;
        AVStream* in = input->streams[source];
        const int target = mapping[source];
        const int64_t at = packet->pts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : av_rescale_q(packet->pts, in->time_base, AVRational{1, AV_TIME_BASE});
        // Skips instead of stopping, because packets arrive in decoding order with streams
        // interleaved, and a later one may still be shown before the end. Packets without a
        // presentation time are kept.
        if (target < 0 || (at != AV_NOPTS_VALUE && at >= end)) {
            av_packet_unref(packet.get());
            continue;
        }
        // Each stream's first decoding time is subtracted from both of its timestamps. A first
        // packet with dts 9000 and pts 12000 becomes 0 and 3000, which keeps the gap needed for
        // reordered frames.
        if (firstDts[source] == AV_NOPTS_VALUE)
            firstDts[source] = packet->dts == AV_NOPTS_VALUE ? 0 : packet->dts;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts -= firstDts[source];
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts -= firstDts[source];
        AVStream* outStream = out->streams[target];
        // Writing the header may have changed the output stream's time base, so it is read from
        // the stream here and not assumed equal to the input's.
        av_packet_rescale_ts(packet.get(), in->time_base, outStream->time_base);
        packet->stream_index = target;
        packet->pos = -1;
        // This call takes over the packet's reference and leaves it blank, so no unref is needed
        // before the next read.
        if (av_interleaved_write_frame(out.get(), packet.get()) < 0)
            return "cannot write a packet";
    }
    if (av_write_trailer(out.get()) < 0)
        return "cannot finish the MPEG-4 file";
    return {};
}

} // namespace
} // namespace media

// C linkage and default visibility let the symbol be looked up by its plain name once the library
// is open. Returns null if allocation fails; no pointer is kept here, so the object belongs to the
// caller.
extern "C" __attribute__((visibility("default"))) media::VideoCodec* kvr_video_codec_create()
{
    return new (std::nothrow) media::FfmpegVideoCodec();
}
