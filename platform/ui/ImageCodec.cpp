/*
 * Turns PNG and JPEG bytes into cairo image surfaces and back, and reads a picture's size from its
 * header alone. The leading bytes choose the format; PNG goes through cairo with two stream
 * callbacks, JPEG through libjpeg row by row. libjpeg reports a fatal error by calling jpegFail(),
 * which jumps back to the setjmp of the function at work, and that one cleans up and returns
 * false. Surfaces leave decode() through adopt(), which ties them to a shared pointer; failures
 * come back as null, nothing or an empty string.
 */
#include "ui/ImageCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace ui::codec {
namespace {

// `offset` never passes bytes.size(), because readPng() checks what is left before it advances;
// the subtraction there therefore cannot wrap.
struct ReadCursor {
    std::string_view bytes;
    size_t offset = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length)
{
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->bytes.size() - cursor->offset < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes.data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writePng(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool isPng(std::string_view bytes) { return bytes.size() > 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n"; }
bool isJpeg(std::string_view bytes) { return bytes.size() > 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF"; }

// The largest side of a JPEG that is decoded; cairo's own limit holds for PNG.
constexpr unsigned kMostJpegPixels = 16384;
constexpr uint32_t kMostPngPixels = 32767;

// `manager` must stay the first member: libjpeg keeps a pointer to it, and jpegFail() casts that
// pointer back to the whole JpegError to reach `jump`.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings about damaged data arrive here too and are dropped, so a JPEG that libjpeg can patch up
// still decodes.
void jpegSilence(j_common_ptr, int) {}

// Decodes into a surface created before the jump point; on failure the surface is released by the
// caller. No C++ object with a destructor lives between setjmp and longjmp.
bool decodeJpegInto(std::string_view bytes, cairo_surface_t** out)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegSilence;
    unsigned char* row = nullptr;
    // Set before the decoder is created, since that call and the ones after it may fail and jump
    // here.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(row);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Set between the header, which fills in a default, and the start, which acts on it. Greyscale
    // is converted to RGB; a colour space libjpeg cannot convert to it, such as CMYK, ends in
    // jpegFail().
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMostJpegPixels || info.output_height > kMostJpegPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                      static_cast<int>(info.output_height));
    unsigned char* pixels = cairo_image_surface_get_data(*out);
    const int stride = cairo_image_surface_get_stride(*out);
    // The width is read once: read from the decoder's state in the loop, it was read again for
    // every pixel, which a pixel's write might have changed for all the compiler knows.
    const unsigned width = info.output_width;
    row = static_cast<unsigned char*>(std::malloc(width * 3));
    while (info.output_scanline < info.output_height) {
        auto* target = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(stride));
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        // A pixel with red 0x12, green 0x34 and blue 0x56 becomes 0xFF123456.
        const unsigned char* source = row;
        for (unsigned x = 0; x < width; ++x, source += 3)
            target[x] = 0xFF000000u | (uint32_t{source[0]} << 16) | (uint32_t{source[1]} << 8) | source[2];
    }
    std::free(row);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // cairo must be told that the pixels were written without its drawing calls.
    cairo_surface_mark_dirty(*out);
    return true;
}

// The size a JPEG header announces, from its markers alone. No C++ object with a destructor
// lives between setjmp and longjmp.
bool readJpegSize(std::string_view bytes, unsigned* width, unsigned* height)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegSilence;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    const bool read = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    *width = info.image_width;
    *height = info.image_height;
    jpeg_destroy_decompress(&info);
    return read;
}

// The caller makes sure that four bytes stand at `offset`. The cast to unsigned char keeps a byte
// of 0x80 or more from being sign-extended over the bytes before it; 00 00 01 40 gives 320.
uint32_t bigEndian(std::string_view bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = offset; i < offset + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

bool encodeJpegInto(cairo_surface_t* surface, int quality, unsigned char** buffer, unsigned long* size)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegSilence;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    unsigned char* row = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(row);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates the output itself and sets `buffer` and `size` for good in
    // jpeg_finish_compress(); the caller frees it.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults() reads in_color_space, so that comes first, and it resets the quality, so
    // jpeg_set_quality() comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * 3));
    while (info.next_scanline < info.image_height) {
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(stride));
        for (int x = 0; x < width; ++x) {
            // Premultiplied pixels are composed over white, as a picture without opacity is.
            const uint32_t pixel = source[x];
            const unsigned alpha = pixel >> 24;
            for (int channel = 0; channel < 3; ++channel) {
                // The white that shows through is 255 - alpha: half-transparent black, 0x80000000,
                // has alpha 128 and gives 127 in each channel. min() holds the sum at 255 where a
                // channel is larger than its alpha.
                const unsigned value = (pixel >> (16 - 8 * channel)) & 0xFF;
                row[3 * x + channel] = static_cast<unsigned char>(std::min(255u, value + (255 - alpha)));
            }
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    std::free(row);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

Surface adopt(cairo_surface_t* surface)
{
    if (!surface)
        return nullptr;
    // cairo answers a failed creation with a surface in an error state and not with null, so PNG
    // data that does not decode is caught here, and that surface is released as well.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return Surface(surface, cairo_surface_destroy);
}

Surface decode(std::string_view bytes)
{
    if (isPng(bytes)) {
        ReadCursor cursor{bytes};
        return adopt(cairo_image_surface_create_from_png_stream(readPng, &cursor));
    }
    if (isJpeg(bytes)) {
        cairo_surface_t* surface = nullptr;
        if (decodeJpegInto(bytes, &surface))
            return adopt(surface);
        // The surface is made before the first row is read, so a fatal error in the rows leaves
        // one to release.
        if (surface)
            cairo_surface_destroy(surface);
    }
    return nullptr;
}

std::optional<PixelSize> announcedSize(std::string_view bytes)
{
    // A PNG starts with its header chunk: length, "IHDR", width and height.
    constexpr size_t kPngSizeEnd = 24;
    // Width sits at bytes 16 to 19 and height at 20 to 23, so 24 bytes are enough. The sizes are
    // checked while unsigned, before the casts to int.
    if (isPng(bytes) && bytes.size() >= kPngSizeEnd && bytes.substr(12, 4) == "IHDR") {
        const uint32_t width = bigEndian(bytes, 16);
        const uint32_t height = bigEndian(bytes, 20);
        if (width == 0 || height == 0 || width > kMostPngPixels || height > kMostPngPixels)
            return std::nullopt;
        return PixelSize{static_cast<int>(width), static_cast<int>(height)};
    }
    unsigned width = 0;
    unsigned height = 0;
    if (!isJpeg(bytes) || !readJpegSize(bytes, &width, &height) || width == 0 || height == 0 || width > kMostJpegPixels ||
        height > kMostJpegPixels)
        return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::string encodePng(cairo_surface_t* surface)
{
    std::string bytes;
    // A failure part way may already have appended bytes; they are dropped, so the caller gets no
    // truncated PNG.
    if (!surface || cairo_surface_write_to_png_stream(surface, writePng, &bytes) != CAIRO_STATUS_SUCCESS)
        return {};
    return bytes;
}

std::string encodeJpeg(cairo_surface_t* surface, int quality)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return {};
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::string bytes;
    if (encodeJpegInto(surface, quality, &buffer, &size))
        bytes.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

} // namespace ui::codec
