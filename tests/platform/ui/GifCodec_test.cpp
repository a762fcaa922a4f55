/*
 * Builds tiny GIFs in memory with giflib and checks what ui::Image::fromData() makes of them: an
 * animated image, a plain one, or null for data that is cut short. Colours and delays are chosen
 * by the helper, so pixels and duration can be compared exactly.
 */
#include "ui/Image.h"
#include "ui/ImageCodec.h"

#include "support/PlatformTest.h"

#include <gif_lib.h>

#include <string>

namespace {

// Write callback for giflib. UserData is the string given to EGifOpen(), and returning the full
// length reports that everything was written.
int appendTo(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

// A 4 x 2 GIF: each frame one colour, shown 0.25 s.
std::string twoColourGif(int frames)
{
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendTo, &error);
    GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, 4, 2, 1, 0, map);
    for (int frame = 0; frame < frames; ++frame) {
        GraphicsControlBlock control{};
        // GIF delays count hundredths of a second, so three frames of 25 make the 0.75 s expected
        // below.
        control.DelayTime = 25;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        EGifPutImageDesc(gif, 0, 0, 4, 2, false, nullptr);
        // Each byte is an index into the colour map: even frames are red, odd ones blue.
        GifByteType row[4] = {GifByteType(frame % 2), GifByteType(frame % 2), GifByteType(frame % 2), GifByteType(frame % 2)};
        for (int line = 0; line < 2; ++line)
            EGifPutLine(gif, row, 4);
    }
    GifFreeMapObject(map);
    // Closing writes the GIF's trailer, so the string is complete only after this call.
    EGifCloseFile(gif, &error);
    return bytes;
}

class GifCodecTest : public kvr::test::PlatformTest {};

TEST_F(GifCodecTest, AnimatedGifsBecomeAnimatedImagesAndStillOnesPlainImages)
{
    const auto animated = ui::Image::fromData(twoColourGif(3));
    ASSERT_TRUE(animated);
    ASSERT_EQ(animated->frames().size(), 3u);
    EXPECT_DOUBLE_EQ(animated->duration(), 0.75);
    EXPECT_EQ(animated->size(), (ui::Size{4, 2}));
    // Reads the top left pixel as alpha, red, green, blue from the high byte down.
    const auto pixel = [](const ui::ImagePtr& frame) {
        const auto surface = frame->surface();
        cairo_surface_flush(surface.get());
        return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()));
    };
    EXPECT_EQ(pixel(animated->frames()[0]), 0xFFFF0000u);
    EXPECT_EQ(pixel(animated->frames()[1]), 0xFF0000FFu);

    const auto still = ui::Image::fromData(twoColourGif(1));
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->frames().empty());
    EXPECT_EQ(still->pixelSize(), (ui::Size{4, 2}));

    const std::string whole = twoColourGif(2);
    EXPECT_EQ(ui::Image::fromData(whole.substr(0, whole.size() / 2)), nullptr) << "a cut GIF does not decode";
    EXPECT_EQ(ui::Image::fromData("GIF89a"), nullptr);
}

} // namespace
