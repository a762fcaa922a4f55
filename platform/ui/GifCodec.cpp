/*
 * Decodes a GIF held in memory into one full-size cairo surface per frame, plus the total playing
 * time. giflib reads the bytes through a cursor and unpacks all the frames; each is then drawn
 * over a shared canvas, which is copied out as a finished picture. The canvas carries over from
 * frame to frame, because a GIF frame may cover only part of the screen or leave pixels
 * transparent.
 */
#include "ui/ImageCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace ui::codec {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kMostFrames = 500;
constexpr double kDefaultDelay = 0.1;

struct GifReadCursor {
    std::string_view bytes;
    size_t offset = 0;
};

int readGif(GifFileType* gif, GifByteType* data, int length)
{
    auto* cursor = static_cast<GifReadCursor*>(gif->UserData);
    // Hands out no more than what is left, so offset never passes the size and the subtraction
    // cannot wrap. At the end the count falls short of length, which giflib takes as a failed
    // read.
    const size_t count = std::min(static_cast<size_t>(std::max(0, length)), cursor->bytes.size() - cursor->offset);
    std::memcpy(data, cursor->bytes.data() + cursor->offset, count);
    cursor->offset += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Packs the colour as cairo's ARGB32 expects it: red 255, green 128, blue 0 becomes 0xFFFF8000.
// With full alpha, premultiplied and plain values are the same.
uint32_t opaquePixel(const GifColorType& colour) { return 0xFF000000u | (uint32_t(colour.Red) << 16) | (uint32_t(colour.Green) << 8) | colour.Blue; }

// Draws one frame of the GIF into the canvas (opaque ARGB pixels, one row of the screen after another).
void drawFrame(const GifFileType& gif, const SavedImage& frame, int transparent, std::vector<uint32_t>& canvas)
{
    // A frame's own colour table takes precedence over the shared one.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif.SColorMap;
    if (!map)
        return;
    const GifImageDesc& place = frame.ImageDesc;
    for (int y = 0; y < place.Height; ++y) {
        const int canvasY = place.Top + y;
        if (canvasY < 0 || canvasY >= gif.SHeight)
            continue;
        for (int x = 0; x < place.Width; ++x) {
            const int canvasX = place.Left + x;
            const int index = frame.RasterBits[y * place.Width + x];
            // A skipped pixel keeps what earlier frames left there. Frames may reach beyond the
            // screen, so each position is checked before it indexes the canvas.
            if (canvasX < 0 || canvasX >= gif.SWidth || index == transparent || index >= map->ColorCount)
                continue;
            canvas[static_cast<size_t>(canvasY) * gif.SWidth + canvasX] = opaquePixel(map->Colors[index]);
        }
    }
}

Surface surfaceOf(const std::vector<uint32_t>& canvas, int width, int height)
{
    auto surface = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (!surface)
        return nullptr;
    // cairo requires a flush before its pixels are touched directly and mark_dirty afterwards.
    cairo_surface_flush(surface.get());
    auto* pixels = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Copied row by row because cairo chooses the stride, which need not equal width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + y * stride, canvas.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace

bool isGif(std::string_view bytes) { return bytes.size() > 6 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"); }

std::optional<GifFrames> decodeGif(std::string_view bytes)
{
    if (!isGif(bytes))
        return std::nullopt;
    // Declared before the handle, so it outlives it: giflib holds a pointer to the cursor until
    // the file is closed.
    GifReadCursor cursor{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&cursor, readGif, &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK)
        return std::nullopt;
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || gif->ImageCount <= 0 || gif->ImageCount > kMostFrames)
        return std::nullopt;
    GifFrames result;
    std::vector<uint32_t> canvas(static_cast<size_t>(width) * height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        GraphicsControlBlock control{};
        // These defaults stand for a frame without a graphics control block: nothing transparent,
        // no disposal, no delay.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif.get(), i, &control);
        // Saved before drawing, since this disposal mode brings back the canvas as it was without
        // this frame.
        const std::vector<uint32_t> before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas : std::vector<uint32_t>{};
        drawFrame(*gif, frame, control.TransparentColor, canvas);
        auto surface = surfaceOf(canvas, width, height);
        if (!surface)
            return std::nullopt;
        result.frames.push_back(std::move(surface));
        // Delays are in hundredths of a second: 7 adds 0.07 s, while 0 adds the default 0.1 s.
        result.duration += control.DelayTime > 0 ? control.DelayTime / 100.0 : kDefaultDelay;
        // Disposal comes after the surface has its copy, so it changes only what the next frame is
        // drawn over.
        if (control.DisposalMode == DISPOSE_BACKGROUND)
            std::fill(canvas.begin(), canvas.end(), 0);
        else if (control.DisposalMode == DISPOSE_PREVIOUS)
            canvas = before;
    }
    return result;
}

} // namespace ui::codec
