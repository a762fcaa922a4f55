#include "ui/Color.h"
#include "ui/Image.h"
#include "ui/LayerShadow.h"
#include "ui/Renderer.h"
#include "ui/TextMeasurer.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

using ui::Color;
using ui::Image;

TEST(ColorTest, HexTextsAndNumbers)
{
    EXPECT_EQ(Color::fromHexString("#00B9EF"), Color::rgb(0, 185, 239));
    EXPECT_EQ(Color::fromHexString("80ff0000"), Color::rgb(255, 0, 0, 128 / 255.0));
    EXPECT_EQ(Color::hex(0x00B9EF), Color::rgb(0, 185, 239));
    for (const auto* bad : {"", "#", "FFF", "12345", "GG0000", "1234567"})
        EXPECT_FALSE(Color::fromHexString(bad)) << bad;
    EXPECT_EQ(Color::rgb(0, 185, 239).hexString(), "#00B9EF");
}

class ImageTest : public kvr::test::PlatformTest {};

TEST_F(ImageTest, NamedImageIsOnePlaceholderUnderItsBareName)
{
    Image::setNamedSize("HomePage.png", {25, 23});
    const auto plain = Image::named("HomePage");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain, Image::named("HomePage.png"));
    EXPECT_EQ(plain->name(), "HomePage");
    EXPECT_EQ(plain->size(), (ui::Size{25, 23}));
    EXPECT_TRUE(plain->isPlaceholder());
    EXPECT_EQ(Image::named("unknown")->size(), Image::defaultNamedSize());
    EXPECT_EQ(Image::named(""), nullptr);
    EXPECT_EQ(Image::named(".png"), nullptr);
}

TEST_F(ImageTest, EncodedPicturesDecodeBackAtTheirScale)
{
    const auto drawn = Image::draw({10, 6}, 2, [](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 1, 0, 0);
        cairo_paint(cairo);
    });
    ASSERT_TRUE(drawn);
    for (const auto& bytes : {drawn->pngData(), drawn->jpegData(0.8)}) {
        const auto decoded = Image::fromData(bytes, 2);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->size(), (ui::Size{10, 6}));
        EXPECT_EQ(decoded->pixelSize(), (ui::Size{20, 12}));
        EXPECT_FALSE(decoded->isPlaceholder());
    }
    EXPECT_FALSE(Image::named("x")->pngData().empty());
}

TEST_F(ImageTest, BadInputGivesNoImage)
{
    EXPECT_EQ(Image::fromData("not a picture"), nullptr);
    EXPECT_EQ(Image::fromData(std::string("\x89PNG\r\n\x1a\n-truncated", 18)), nullptr);
    EXPECT_EQ(Image::fromData(std::string("\xFF\xD8\xFF\xE0 broken jpeg", 16)), nullptr);
    EXPECT_EQ(Image::fromFile(dataRoot() / "missing.png"), nullptr);
    EXPECT_EQ(Image::draw({0, 10}, 2, nullptr), nullptr);
    EXPECT_EQ(Image::draw({-5, 10}, 2, nullptr), nullptr);
    EXPECT_EQ(Image::animated({nullptr}, 1), nullptr);
}

TEST(TextMeasurerTest, FixedMetricsWrapAndCutLines)
{
    ui::FixedTextMeasurer measurer;
    const auto font = ui::Font::systemFont(10);
    EXPECT_EQ(measurer.measure("abcd", font), (ui::Size{20, 12}));
    EXPECT_EQ(measurer.measure("中文ab", font), (ui::Size{30, 12}));
    EXPECT_EQ(measurer.measure("abcdefgh", font, 25), (ui::Size{25, 24}));
    EXPECT_EQ(measurer.measure("abcdefgh", font, 15, 2), (ui::Size{15, 24}));
    EXPECT_EQ(measurer.measure("", font), (ui::Size{0, 0}));
}

TEST(TextMeasurerTest, PangoWrapsChineseTextAtTheWidth)
{
    auto& measurer = ui::TextMeasurer::shared();
    const auto font = ui::Font::systemFont(15);
    const auto oneLine = measurer.measure("没有更多啦~", font);
    EXPECT_GT(oneLine.width, 60);
    EXPECT_GT(oneLine.height, 15);
    const auto wrapped = measurer.measure("没有更多了,去全部分类查看更多大神", font, 100);
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GE(wrapped.height, 3 * oneLine.height - 1);
    EXPECT_NEAR(measurer.measure("没有更多了,去全部分类查看更多大神", font, 100, 2).height, 2 * oneLine.height, 1);
}

} // namespace

namespace {

/// The premultiplied ARGB pixel at a point (in points) of a drawing.
uint32_t layerShadowPixelAt(const ui::Image& drawn, double x, double y)
{
    const auto surface = drawn.surface();
    cairo_surface_flush(surface.get());
    const auto* row = cairo_image_surface_get_data(surface.get()) +
                      static_cast<int>(y * drawn.scale()) * cairo_image_surface_get_stride(surface.get());
    return reinterpret_cast<const uint32_t*>(row)[static_cast<int>(x * drawn.scale())];
}

TEST_F(ImageTest, AViewCastsItsLayerShadowUnderWhatItDraws)
{
    auto canvas = std::make_shared<ui::View>(ui::Rect{0, 0, 60, 60});
    auto card = std::make_shared<ui::View>(ui::Rect{10, 10, 20, 20});
    auto part = std::make_shared<ui::View>(ui::Rect{0, 0, 30, 5}); // reaches past the card's right edge
    part->setBackgroundColor(Color::whiteColor());
    card->addSubview(part);
    canvas->addSubview(card);
    EXPECT_EQ(ui::layerShadow(*card), nullptr);
    EXPECT_EQ(layerShadowPixelAt(*ui::renderImage(*canvas), 42, 16), 0u);

    ui::setLayerShadow(*card, ui::paint::Shadow{Color::blackColor(), {4, 4}, 0});
    const auto drawn = ui::renderImage(*canvas);
    EXPECT_EQ(layerShadowPixelAt(*drawn, 42, 16), 0xFF000000u) << "the subview's shape, offset";
    EXPECT_EQ(layerShadowPixelAt(*drawn, 38, 14.5), 0xFFFFFFFFu) << "what the view draws stays on top";
    EXPECT_EQ(layerShadowPixelAt(*drawn, 20, 22), 0u) << "the card has no background: no shadow of its frame";
    EXPECT_EQ(layerShadowPixelAt(*drawn, 8, 8), 0u);

    ui::setLayerShadow(*card, std::nullopt);
    EXPECT_EQ(ui::layerShadow(*card), nullptr);
    EXPECT_EQ(layerShadowPixelAt(*ui::renderImage(*canvas), 42, 16), 0u);
}

} // namespace
