/*
 * Blurs, recolours and greys pictures by working directly on bitmap bytes. The public functions
 * take a writable copy from the bitmap helpers, run their passes over it through Pixels views and
 * wrap the outcome in a new picture, so the source's pixels stay as they were. A box blur is a row
 * pass into a scratch bitmap followed by a column pass out of it. Passes that read neighbours or
 * several channels need separate input and output bitmaps, which is why the buffers are swapped
 * between steps.
 */
#include "UIImage+Blur.h"

#include "Bitmap.h"
#include "foundation/Log.h"
#include "ui/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace kvr::imageblur {
namespace {

constexpr double kEpsilon = std::numeric_limits<float>::epsilon();
constexpr int kChannels = 4;
constexpr int kMatrixDivisor = 256;
constexpr int kQuickBlurBox = 11;
// Luminance weights in the bitmap's channel order: blue, green, red.
constexpr std::array<double, 3> kLuminance{0.0722, 0.7152, 0.2126};
// What each channel keeps of itself per unit of saturation, as the effect has always used them
// (the last is 0.7873, not 1 - 0.2126).
constexpr std::array<double, 3> kOwnShare{0.9278, 0.2848, 0.7873};

// A view of a surface's bytes that owns nothing, so the surface must outlive it. Rows lie `stride`
// bytes apart, which may be more than width * 4.
struct Pixels {
    uint8_t* data;
    int width;
    int height;
    int stride;

    explicit Pixels(cairo_surface_t* surface)
        : data(cairo_image_surface_get_data(surface)), width(cairo_image_surface_get_width(surface)),
          height(cairo_image_surface_get_height(surface)), stride(cairo_image_surface_get_stride(surface))
    {
    }
    // The row offset is worked out as ptrdiff_t, so y * stride does not overflow an int on a large
    // bitmap.
    uint8_t* at(int x, int y) const { return data + static_cast<ptrdiff_t>(y) * stride + x * kChannels; }
};

/// One box pass along rows (or columns) with the edge pixels repeated beyond the border.
void boxPass(const Pixels& from, const Pixels& to, int box, bool alongRows)
{
    // The window runs from index - half to index + half, which is `box` pixels only when `box` is
    // odd. A box of 4 would add up 5 pixels and divide by 4, and bright sums would no longer fit a
    // byte.
    const int half = box / 2;
    const int lines = alongRows ? from.height : from.width;
    const int length = alongRows ? from.width : from.height;
    const auto pixel = [&](const Pixels& p, int line, int index) {
        index = std::clamp(index, 0, length - 1);
        return alongRows ? p.at(index, line) : p.at(line, index);
    };
    for (int line = 0; line < lines; ++line) {
        std::array<int, kChannels> sum{};
        for (int k = -half; k <= half; ++k)
            for (int c = 0; c < kChannels; ++c)
                sum[c] += pixel(from, line, k)[c];
        for (int index = 0; index < length; ++index) {
            auto* out = pixel(to, line, index);
            for (int c = 0; c < kChannels; ++c)
                out[c] = static_cast<uint8_t>(sum[c] / box);
            // Slides the window by one pixel instead of adding it up again, so the cost per pixel
            // does not grow with the box. For a row 10, 20, 30 and a box of 3 the first sum is 10
            // + 10 + 20 = 40, giving 13; then 10 leaves, 30 enters, and 60 gives 20. The leaving
            // pixel lies behind the one just written, so `from` and `to` must not be the same
            // bitmap.
            const auto* leaving = pixel(from, line, index - half);
            const auto* entering = pixel(from, line, index + half + 1);
            for (int c = 0; c < kChannels; ++c)
                sum[c] += entering[c] - leaving[c];
        }
    }
}

/// A square box of `box` pixels, from `from` into `to`, through `scratch`.
void boxConvolve(const Pixels& from, const Pixels& to, const Pixels& scratch, int box)
{
    // Blurring rows and then columns gives a square box at the cost of two line passes. `from` is
    // only read, so a caller can use its bitmap as the target of the next round.
    boxPass(from, scratch, box, true);
    boxPass(scratch, to, box, false);
}

ui::Image::Surface sameSizeAs(cairo_surface_t* surface)
{
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface)),
            cairo_surface_destroy};
}

/// A picture of bytes red, green, blue and a fourth byte that is not read: every pixel opaque.
ui::Image::Surface opaqueFromRgbx(const Pixels& rgbx)
{
    // RGB24 has no opacity: cairo ignores the fourth byte. Its colour bytes lie here as blue,
    // green, red, so the copy below swaps the first and third byte of the input.
    ui::Image::Surface opaque(cairo_image_surface_create(CAIRO_FORMAT_RGB24, rgbx.width, rgbx.height),
                              cairo_surface_destroy);
    if (cairo_surface_status(opaque.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_flush(opaque.get());
    const Pixels out(opaque.get());
    for (int y = 0; y < rgbx.height; ++y)
        for (int x = 0; x < rgbx.width; ++x) {
            const auto* in = rgbx.at(x, y);
            auto* pixel = out.at(x, y);
            pixel[0] = in[2];
            pixel[1] = in[1];
            pixel[2] = in[0];
            pixel[3] = 0xFF;
        }
    cairo_surface_mark_dirty(opaque.get());
    return opaque;
}

// Applies a colour matrix held in 256ths, with rows for input channels and columns for output
// channels. At s = 1 it rounds to the identity; at s = 0 each colour column holds 18, 183 and 54,
// so the three colours come out equal, which is grey. `from` and `to` must be different bitmaps,
// because each output byte is made from all four input bytes.
void saturate(const Pixels& from, const Pixels& to, double s)
{
    std::array<std::array<int, kChannels>, kChannels> matrix{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const double weight = kLuminance[static_cast<size_t>(row)];
            const double entry = row == column ? weight + kOwnShare[static_cast<size_t>(row)] * s : weight - weight * s;
            matrix[static_cast<size_t>(row)][static_cast<size_t>(column)] = static_cast<int>(std::lround(entry * kMatrixDivisor));
        }
    // Opacity has no other entry in its row or column, so it passes through unchanged and does not
    // leak into the colours.
    matrix[3][3] = kMatrixDivisor;
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x) {
            const auto* in = from.at(x, y);
            auto* out = to.at(x, y);
            for (size_t column = 0; column < kChannels; ++column) {
                int sum = 0;
                for (size_t row = 0; row < kChannels; ++row)
                    sum += in[row] * matrix[row][column];
                // For s above 1 the entries off the diagonal are negative, so a sum can fall below
                // 0 or rise past 255; without the clamp the byte would wrap round.
                out[column] = static_cast<uint8_t>(std::clamp(sum / kMatrixDivisor, 0, 255));
            }
        }
    // Premultiplied colour never exceeds its opacity.
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x) {
            auto* out = to.at(x, y);
            for (int c = 0; c < 3; ++c)
                out[c] = std::min(out[c], out[3]);
        }
}

} // namespace

ui::ImagePtr applyBlurWithRadius(const ui::Image& image, double radius, std::optional<ui::Color> tintColor,
                                 double saturationDeltaFactor, const ui::ImagePtr& maskImage)
{
    const auto size = image.size();
    if (size.width < 1 || size.height < 1) {
        KVR_LOGE("*** error: invalid size: ({:.2f} x {:.2f}). Both dimensions must be >= 1", size.width, size.height);
        return nullptr;
    }
    const double scale = ui::Screen::main().scale();
    const bool hasBlur = radius > kEpsilon;
    const bool hasSaturation = std::fabs(saturationDeltaFactor - 1) > kEpsilon;
    ui::ImagePtr effect;
    if (hasBlur || hasSaturation) {
        const auto scaled = ui::Image::draw(size, scale, [&](cairo_t* cairo) {
            // Cancels the picture's own scale, so its stored pixels cover its size in points: at
            // scale 2, a 200 pixel row spans 100 points.
            cairo_scale(cairo, 1 / image.scale(), 1 / image.scale());
            cairo_set_source_surface(cairo, image.surface().get(), 0, 0);
            cairo_paint(cairo);
        });
        const auto first = scaled ? bitmap::pixelsOf(*scaled) : nullptr;
        if (!first)
            return nullptr;
        const auto second = sameSizeAs(first.get());
        const auto scratch = sameSizeAs(first.get());
        const Pixels a(first.get()), b(second.get()), work(scratch.get());
        // Names the bitmap that holds the latest result. Three blur rounds end in b, and
        // saturation then writes into a; without a blur, saturation goes straight from a into b.
        auto* result = &b;
        if (hasBlur) {
            const double inputRadius = radius * scale;
            // Radius 10 at scale 2 gives 20 * 1.88 + 0.5 = 38.1, so 38, made odd as 39 to give the
            // window a middle pixel. A tiny radius gives 0, made 1, a box that changes nothing.
            int box = static_cast<int>(std::floor(inputRadius * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5));
            if (box % 2 == 0)
                ++box;
            boxConvolve(a, b, work, box);
            boxConvolve(b, a, work, box);
            boxConvolve(a, b, work, box);
        }
        if (hasSaturation) {
            if (hasBlur) {
                saturate(b, a, saturationDeltaFactor);
                result = &a;
            } else {
                saturate(a, b, saturationDeltaFactor);
            }
        }
        effect = bitmap::imageFrom(result == &a ? first : second, size, scale);
    }
    // With neither blur nor saturation asked for, `effect` is null and the picture is just
    // redrawn, with the tint if there is one.
    return ui::Image::draw(size, scale, [&](cairo_t* cairo) {
        const auto paint = [cairo, size](const ui::Image& picture) {
            cairo_save(cairo);
            cairo_scale(cairo, size.width / picture.pixelSize().width, size.height / picture.pixelSize().height);
            cairo_set_source_surface(cairo, picture.surface().get(), 0, 0);
            cairo_paint(cairo);
            cairo_restore(cairo);
        };
        // The untouched picture goes underneath, so it shows wherever the mask holds the effect
        // back.
        paint(image);
        if (effect) {
            if (maskImage) {
                // The group collects the effect on its own so that it can serve as the source for
                // a masked paint. Cairo fixes a source to the matrix in force when it is set, so
                // the scale that follows stretches only the mask.
                cairo_push_group(cairo);
                paint(*effect);
                auto drawn = cairo_pop_group(cairo);
                cairo_set_source(cairo, drawn);
                cairo_scale(cairo, size.width / maskImage->pixelSize().width, size.height / maskImage->pixelSize().height);
                cairo_mask_surface(cairo, maskImage->surface().get(), 0, 0);
                // The context keeps its own reference to the source, so this gives up just the one
                // returned by the pop.
                cairo_pattern_destroy(drawn);
            } else {
                paint(*effect);
            }
        }
        // Painted last and without the mask, so the tint covers the whole picture, including parts
        // the effect was kept out of.
        if (tintColor) {
            cairo_identity_matrix(cairo);
            cairo_set_source_rgba(cairo, tintColor->red, tintColor->green, tintColor->blue, tintColor->alpha);
            cairo_paint(cairo);
        }
    });
}

ui::ImagePtr accelerateBlurWithImage(const ui::Image& image)
{
    const auto source = bitmap::pixelsOf(image);
    const auto output = source ? sameSizeAs(source.get()) : nullptr;
    const auto scratch = source ? sameSizeAs(source.get()) : nullptr;
    // `source` is tested first because the other two are null without it.
    if (!source || cairo_surface_status(output.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_status(scratch.get()) != CAIRO_STATUS_SUCCESS) {
        KVR_LOGW("No pixelbuffer");
        return nullptr;
    }
    const Pixels in(source.get()), out(output.get()), work(scratch.get());
    boxConvolve(in, out, work, kQuickBlurBox);
    // Channel map (2, 1, 0, 3): the bitmap's blue, green, red, opacity become red, green, blue and
    // a skipped fourth byte, the layout the picture is then read in.
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const auto* blurred = out.at(x, y);
            // The blur has been written to `out` by now, so the input copy is no longer needed and
            // its buffer takes the reordered bytes.
            auto* rgbx = in.at(x, y);
            rgbx[0] = blurred[2];
            rgbx[1] = blurred[1];
            rgbx[2] = blurred[0];
            rgbx[3] = blurred[3];
        }
    // Swaps red and blue a second time, so colours come out as they went in. The opacity byte is
    // dropped while the colours stay premultiplied, so fully clear areas turn black.
    const auto opaque = opaqueFromRgbx(in);
    if (!opaque) {
        KVR_LOGW("No pixelbuffer");
        return nullptr;
    }
    return bitmap::imageFrom(opaque, image.size(), image.scale());
}

ui::ImagePtr filterImage(const ui::Image& image, std::string_view filterName)
{
    if (filterName != "CIPhotoEffectMono") {
        KVR_LOGW("no picture filter named {}", filterName);
        return nullptr;
    }
    const auto pixels = bitmap::pixelsOf(image);
    if (!pixels)
        return nullptr;
    const Pixels p(pixels.get());
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            auto* px = p.at(x, y);
            // The weights add up to 1, so the grey is at most the largest colour byte and hence at
            // most the opacity; the pixel stays validly premultiplied with its fourth byte
            // untouched. Opaque pure red gives 0.2126 * 255 = 54.2, so 54.
            const double grey = kLuminance[0] * px[0] + kLuminance[1] * px[1] + kLuminance[2] * px[2];
            const auto level = static_cast<uint8_t>(std::clamp(std::lround(grey), 0L, 255L));
            px[0] = px[1] = px[2] = level;
        }
    return bitmap::imageFrom(pixels, image.size(), image.scale());
}

} // namespace kvr::imageblur
