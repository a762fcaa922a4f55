/*
 * Encodes plain grey frames and muxes them into an MP4 file. Each frame goes to the encoder, and
 * `drain` passes on whatever packets are ready; a final empty frame brings out the rest before the
 * trailer is written. `ok` carries the first failure forward, so later setup steps and the frame
 * loop are skipped while the cleanup at the end still runs.
 */
#include "support/TestVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdint>

namespace kvr::test {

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
    // One tick is one frame, so a frame's index serves as its timestamp below.
    encoder->time_base = {1, 10};
    encoder->framerate = {10, 1};
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->gop_size = 10;
    // MP4 keeps the codec's header in the container, not in the packets. The flag has to be set
    // before the encoder is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    bool ok = avcodec_open2(encoder, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
    // Only a wish: writing the header may choose another time base for the stream, which is why
    // `drain` rescales each packet.
    stream->time_base = encoder->time_base;
    ok = ok && avio_open(&output->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(output, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = encoder->width;
    frame->height = encoder->height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    AVPacket* packet = av_packet_alloc();
    const auto drain = [&] {
        // One frame may yield no packet or several, so this reads until the encoder wants more
        // input or is finished.
        while (avcodec_receive_packet(encoder, packet) == 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(output, packet);
        }
    };
    for (int i = 0; ok && i < seconds * 10; ++i) {
        // The encoder may still hold the buffer of the frame before; this gives the frame a buffer
        // of its own if so.
        av_frame_make_writable(frame);
        for (int plane = 0; plane < 3; ++plane) {
            // In YUV 4:2:0 the two colour planes have half the height and width: 80 x 60 against
            // 160 x 120 for brightness.
            const int rows = plane == 0 ? frame->height : frame->height / 2;
            // Rows are filled one by one because `linesize` may be wider than the picture.
            // Brightness starts at 16, reaches 231 at frame 43 and is back at 16 at frame 44;
            // colour stays at the neutral 128.
            for (int y = 0; y < rows; ++y)
                std::fill_n(frame->data[plane] + y * frame->linesize[plane], plane == 0 ? frame->width : frame->width / 2,
                            static_cast<uint8_t>(plane == 0 ? 16 + (5 * i) % 220 : 128));
        }
        frame->pts = i;
        ok = avcodec_send_frame(encoder, frame) >= 0;
        drain();
    }
    // An empty frame tells the encoder that no more will come, so it gives up the packets it still
    // holds.
    avcodec_send_frame(encoder, nullptr);
    drain();
    ok = ok && av_write_trailer(output) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    // Closed before the context is freed, since `pb` is a member of it.
    avio_closep(&output->pb);
    avformat_free_context(output);
    return ok;
}

} // namespace kvr::test
