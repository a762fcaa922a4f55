/*
 * Checks how colours, images, text measures, layer shadows, resizable images and label shadows
 * come out, mostly by drawing into an image and reading single pixels back. Pictures are made with
 * Image::draw or ui::renderImage, and drawnPixelAt turns a point into a premultiplied ARGB value
 * to compare. The helpers sit in anonymous namespaces of one source, so a later block can use
 * those of an earlier one but not the other way round. Expected pixels follow from the rectangles
 * chosen in each test, so a changed frame, offset or cap moves the points that have to be probed.
 */
#include "ui/Color.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayerShadow.h"
#include "ui/Painter.h"
#include "ui/Renderer.h"
#include "ui/TextMeasurer.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using ui::Color;
using ui::Image;

TEST(ColorTest, HexTextsAndNumbers)
{
    EXPECT_EQ(Color::fromHexString("#00B9EF"), Color::rgb(0, 185, 239));
    // With eight digits the alpha comes first: 80 is 128, so this is red at 128 / 255, about half
    // opaque. The leading # may be left out.
    EXPECT_EQ(Color::fromHexString("80ff0000"), Color::rgb(255, 0, 0, 128 / 255.0));
    EXPECT_EQ(Color::hex(0x00B9EF), Color::rgb(0, 185, 239));
    // Only six or eight hex digits make a colour here: the three-digit short form, five and seven
    // digits are turned down, and so is GG0000, which has the right length but a letter outside
    // the hex range.
    for (const auto* bad : {"", "#", "FFF", "12345", "GG0000", "1234567"})
        EXPECT_FALSE(Color::fromHexString(bad)) << bad;
    EXPECT_EQ(Color::rgb(0, 185, 239).hexString(), "#00B9EF");
}

class ImageTest : public kvr::test::PlatformTest {};

TEST_F(ImageTest, NamedImageIsOnePlaceholderUnderItsBareName)
{
    // The size is registered with the suffix and looked up without it, so both spellings must
    // reduce to the same key.
    Image::setNamedSize("HomePage.png", {25, 23});
    const auto plain = Image::named("HomePage");
    ASSERT_TRUE(plain);
    // Comparing the pointers, not the contents: both spellings have to hand out the same object.
    EXPECT_EQ(plain, Image::named("HomePage.png"));
    EXPECT_EQ(plain->name(), "HomePage");
    EXPECT_EQ(plain->size(), (ui::Size{25, 23}));
    EXPECT_TRUE(plain->isPlaceholder());
    EXPECT_EQ(Image::named("unknown")->size(), Image::defaultNamedSize());
    EXPECT_EQ(Image::named(""), nullptr);
    // Taking the suffix off leaves an empty name, which gives no image just as "" does.
    EXPECT_EQ(Image::named(".png"), nullptr);
}

TEST_F(ImageTest, EncodedPicturesDecodeBackAtTheirScale)
{
    // 10 x 6 points at scale 2 make 20 x 12 pixels. The encoded bytes are decoded with the same
    // scale, which brings the size in points back to 10 x 6.
    const auto drawn = Image::draw({10, 6}, 2, [](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 1, 0, 0);
        cairo_paint(cairo);
    });
    ASSERT_TRUE(drawn);
    // JPEG is lossy, so the loop compares sizes and leaves the colours alone.
    for (const auto& bytes : {drawn->pngData(), drawn->jpegData(0.8)}) {
        const auto decoded = Image::fromData(bytes, 2);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->size(), (ui::Size{10, 6}));
        EXPECT_EQ(decoded->pixelSize(), (ui::Size{20, 12}));
        EXPECT_FALSE(decoded->isPlaceholder());
    }
    EXPECT_FALSE(Image::named("x")->pngData().empty());
}

TEST_F(ImageTest, AnImageDrawnOnFirstUseDrawsOnceForAllItsCopies)
{
    int drawings = 0;
    // The counter shows when the drawing function runs. Its 8 x 4 pixel surface matches the 4 x 2
    // points at scale 2 declared up front, which is why both sizes can be answered without
    // drawing.
    const auto red = Image::drawnOnFirstUse({4, 2}, 2, [&drawings] {
        ++drawings;
        return Image::filled(Color::redColor(), {8, 4})->surface();
    });
    // Both copies are taken before anything is drawn, so they must share the later drawing rather
    // than the pixels present at copy time.
    const auto copies = {red->withRenderingMode(Image::RenderingMode::AlwaysTemplate), red->resizable({1, 1, 1, 1})};
    EXPECT_EQ(red->size(), (ui::Size{4, 2}));
    EXPECT_EQ(red->pixelSize(), (ui::Size{8, 4}));
    EXPECT_EQ(drawings, 0) << "sizes and copies need no pixels";
    EXPECT_FALSE(red->isPlaceholder());
    for (const auto& copy : copies)
        EXPECT_EQ(copy->surface(), red->surface());
    // Three images have been asked for their surface by now, and one drawing served them all.
    EXPECT_EQ(drawings, 1);

    int failures = 0;
    const auto none = Image::drawnOnFirstUse({6, 6}, 1, [&failures] {
        ++failures;
        return Image::Surface();
    });
    // Asked before surface(), so it has to try the drawing itself: only running the function can
    // show that it yields nothing.
    EXPECT_TRUE(none->isPlaceholder());
    ASSERT_TRUE(none->surface()) << "the labelled box";
    EXPECT_EQ(cairo_image_surface_get_width(none->surface().get()), 6);
    // A failed drawing is remembered as well. The surface() calls above got the box without
    // running the function again.
    EXPECT_EQ(failures, 1);
}

TEST_F(ImageTest, StoredPicturesTakeTheirSizeFromTheHeaderAndDecodeOnFirstUse)
{
    // 12 x 6 pixels, so reading them back at scale 2 gives 6 x 3 points, while the surface stays
    // 12 pixels wide.
    const auto drawn = Image::filled(Color::redColor(), {12, 6});
    const std::string png = drawn->pngData();
    const std::string jpeg = drawn->jpegData(0.8);
    for (const auto& bytes : {png, jpeg}) {
        const auto stored = Image::fromStoredData(bytes, 2);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->size(), (ui::Size{6, 3}));
        EXPECT_FALSE(stored->isPlaceholder());
        EXPECT_EQ(cairo_image_surface_get_width(stored->surface().get()), 12);
    }
    // A whole header over a damaged body: the picture keeps its size and shows the labelled box.
    const auto damaged = Image::fromStoredData(png.substr(0, 40));
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes together, so a cut
    // at 40 keeps the header whole and loses the pixels. No scale is passed here, and the size in
    // points equals the pixels.
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->size(), (ui::Size{12, 6}));
    EXPECT_TRUE(damaged->isPlaceholder());

    std::string zeroWide = png;
    // The width is the four bytes at offset 16 of a PNG, after the signature (8), the chunk's
    // length (4) and its type (4). Zeroing it leaves a readable header that describes an empty
    // picture.
    zeroWide.replace(16, 4, std::string(4, '\0'));
    // Twenty bytes end right after the width, before the height, and four bytes of JPEG end before
    // any frame size. Without a full size there is no image at all, unlike the damaged body above.
    for (const auto& bytes : {std::string("not a picture"), png.substr(0, 20), zeroWide, jpeg.substr(0, 4)})
        EXPECT_EQ(Image::fromStoredData(bytes), nullptr) << bytes.size() << " bytes";
}

TEST_F(ImageTest, BadInputGivesNoImage)
{
    EXPECT_EQ(Image::fromData("not a picture"), nullptr);
    // Both texts start with a genuine signature and go on with rubbish, so they get past a check
    // of the first bytes and must fail in the decoder. The lengths are given because the texts are
    // raw bytes: 8 + 10 = 18 here, 4 + 12 = 16 below.
    EXPECT_EQ(Image::fromData(std::string("\x89PNG\r\n\x1a\n-truncated", 18)), nullptr);
    EXPECT_EQ(Image::fromData(std::string("\xFF\xD8\xFF\xE0 broken jpeg", 16)), nullptr);
    EXPECT_EQ(Image::fromFile(dataRoot() / "missing.png"), nullptr);
    // The drawing function is null, so an empty or negative size has to be refused before it would
    // be called.
    EXPECT_EQ(Image::draw({0, 10}, 2, nullptr), nullptr);
    EXPECT_EQ(Image::draw({-5, 10}, 2, nullptr), nullptr);
    EXPECT_EQ(Image::animated({nullptr}, 1), nullptr);
}

TEST(TextMeasurerTest, FixedMetricsWrapAndCutLines)
{
    // At size 10 the fixed measurer counts 5 points for a Latin letter, 10 for a Chinese character
    // and 12 for a line: "中文ab" is 2 x 10 + 2 x 5 = 30 wide.
    ui::FixedTextMeasurer measurer;
    const auto font = ui::Font::systemFont(10);
    EXPECT_EQ(measurer.measure("abcd", font), (ui::Size{20, 12}));
    EXPECT_EQ(measurer.measure("中文ab", font), (ui::Size{30, 12}));
    // A width of 25 holds five letters, so eight need two lines, 24 high.
    EXPECT_EQ(measurer.measure("abcdefgh", font, 25), (ui::Size{25, 24}));
    // A width of 15 holds three letters, so eight would need three lines; the limit of two cuts
    // the height to 24.
    EXPECT_EQ(measurer.measure("abcdefgh", font, 15, 2), (ui::Size{15, 24}));
    EXPECT_EQ(measurer.measure("", font), (ui::Size{0, 0}));
}

TEST(TextMeasurerTest, PangoWrapsChineseTextAtTheWidth)
{
    auto& measurer = ui::TextMeasurer::shared();
    const auto font = ui::Font::systemFont(15);
    // Real fonts differ between machines, so this test gives bounds and compares heights with a
    // measured line instead of fixed numbers.
    const auto oneLine = measurer.measure("没有更多啦~", font);
    EXPECT_GT(oneLine.width, 60);
    EXPECT_GT(oneLine.height, 15);
    const auto wrapped = measurer.measure("没有更多了,去全部分类查看更多大神", font, 100);
    EXPECT_LE(wrapped.width, 100);
    // Sixteen Chinese characters of about 15 points each come to some 240, which needs at least
    // three lines of 100. The 1 allows for rounding of line heights.
    EXPECT_GE(wrapped.height, 3 * oneLine.height - 1);
    EXPECT_NEAR(measurer.measure("没有更多了,去全部分类查看更多大神", font, 100, 2).height, 2 * oneLine.height, 1);
}

} // namespace

namespace {

/// The premultiplied ARGB pixel at a point (in points) of a drawing.
uint32_t drawnPixelAt(const ui::Image& drawn, double x, double y)
{
    // The local pointer keeps the surface alive while its memory is read, and the flush makes
    // cairo finish pending drawing first. The stride counts bytes, so the row is found on the byte
    // pointer before the cast to 32-bit pixels. Coordinates are cut down to whole pixels, 14.5 at
    // scale 2 being row 29, and are not checked against the picture's size, so callers must stay
    // inside it.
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
    // On the canvas this part covers x 10 to 40 and y 10 to 15. A shadow offset by (4, 4) covers x
    // 14 to 44 and y 14 to 19. So (42, 16) lies in the shadow alone, (38, 14.5) in both, and (20,
    // 22) inside the card's frame but in neither.
    auto part = std::make_shared<ui::View>(ui::Rect{0, 0, 30, 5}); // reaches past the card's right edge
    part->setBackgroundColor(Color::whiteColor());
    card->addSubview(part);
    canvas->addSubview(card);
    EXPECT_EQ(ui::layerShadow(*card), nullptr);
    EXPECT_EQ(drawnPixelAt(*ui::renderImage(*canvas), 42, 16), 0u);

    ui::setLayerShadow(*card, ui::paint::Shadow{Color::blackColor(), {4, 4}, 0});
    const auto drawn = ui::renderImage(*canvas);
    EXPECT_EQ(drawnPixelAt(*drawn, 42, 16), 0xFF000000u) << "the subview's shape, offset";
    EXPECT_EQ(drawnPixelAt(*drawn, 38, 14.5), 0xFFFFFFFFu) << "what the view draws stays on top";
    EXPECT_EQ(drawnPixelAt(*drawn, 20, 22), 0u) << "the card has no background: no shadow of its frame";
    EXPECT_EQ(drawnPixelAt(*drawn, 8, 8), 0u);

    // Negative, not a number, infinite and absurdly large: whatever the blur, rendering must still
    // give a picture with the view itself on top.
    for (const double blur : {-4.0, std::nan(""), HUGE_VAL, 1e12}) {
        ui::setLayerShadow(*card, ui::paint::Shadow{Color::blackColor(), {4, 4}, blur});
        const auto oddBlur = ui::renderImage(*canvas);
        ASSERT_NE(oddBlur, nullptr) << blur;
        EXPECT_EQ(drawnPixelAt(*oddBlur, 38, 14.5), 0xFFFFFFFFu) << blur;
        // Written as a negation so that NaN is caught too, since every comparison with it is
        // false. For the two huge blurs the shadow's own pixel is left unchecked.
        if (!(blur > 0))
            EXPECT_EQ(drawnPixelAt(*oddBlur, 42, 16), 0xFF000000u) << "a blur that makes no sense draws a sharp shadow";
    }

    ui::setLayerShadow(*card, std::nullopt);
    EXPECT_EQ(ui::layerShadow(*card), nullptr);
    EXPECT_EQ(drawnPixelAt(*ui::renderImage(*canvas), 42, 16), 0u);
}

} // namespace

namespace {

/// Premultiplied ARGB colours of the nine cells of an 8 x 8 picture cut at 3 points from each edge.
constexpr std::array<std::array<uint32_t, 3>, 3> kNineSliceCells{{
    {0xFFFF0000u, 0xFFFFFFFFu, 0xFF00FF00u},
    {0xFF808080u, 0xFF000000u, 0xFF00FFFFu},
    {0xFF0000FFu, 0xFFFF00FFu, 0xFFFFFF00u},
}};

// Paints each cell in a colour of its own, so one pixel tells which cell it came from. The cuts at
// 0, 3, 5 and 8 give columns and rows of 3, 2 and 3 points. As the colours are opaque, the
// premultiplied values read back equal the ones in the table.
ui::ImagePtr nineSliceSource()
{
    return Image::draw({8, 8}, 1, [](cairo_t* cairo) {
        constexpr std::array<double, 4> cuts{0, 3, 5, 8};
        for (size_t row = 0; row < 3; ++row) {
            for (size_t column = 0; column < 3; ++column) {
                const uint32_t argb = kNineSliceCells[row][column];
                cairo_set_source_rgb(cairo, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
                cairo_rectangle(cairo, cuts[column], cuts[row], cuts[column + 1] - cuts[column], cuts[row + 1] - cuts[row]);
                cairo_fill(cairo);
            }
        }
    });
}

// Draws at scale 1, so the points probed by the callers are pixels.
ui::ImagePtr drawnInto(const Image& picture, ui::Size size)
{
    return Image::draw(size, 1, [&](cairo_t* cairo) { ui::paint::image(cairo, picture, {{0, 0}, size}, ui::ContentMode::ScaleToFill); });
}

TEST_F(ImageTest, AOneColourPictureStretchedOverABoxFillsItEvenly)
{
    const auto fill = Image::draw({2, 2}, 1, [](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 0, 0, 1);
        cairo_paint(cairo);
    });
    // Filling with the aspect kept scales by the larger of 120 / 2 = 60 and 40 / 2 = 20. The
    // picture becomes 120 x 120 and overflows the box, so this mode covers cropping as well.
    for (const auto mode : {ui::ContentMode::ScaleToFill, ui::ContentMode::ScaleAspectFill}) {
        const auto drawn = Image::draw({120, 40}, 1, [&](cairo_t* cairo) { ui::paint::image(cairo, *fill, {{0, 0}, {120, 40}}, mode); });
        // Corners and edge middles are probed because smooth scaling can blend the outermost
        // pixels with the transparency around a picture, which would show as a paler rim.
        for (const ui::Point point : {ui::Point{0, 0}, ui::Point{119, 39}, ui::Point{60, 0}, ui::Point{0, 20}, ui::Point{60, 20}})
            EXPECT_EQ(drawnPixelAt(*drawn, point.x, point.y), 0xFF0000FFu) << point.x << "," << point.y << " edges as the middle";
    }
}

TEST_F(ImageTest, AResizableImageKeepsItsCornersAtAnySize)
{
    const auto source = nineSliceSource();
    const auto resizable = source->resizable({3, 3, 3, 3});
    struct Case {
        const char* name;
        ui::Size target;
        double corner; // the corners' side in the drawing
    };
    // Caps of 3 + 3 = 6 do not fit a width of 4, so they shrink by 4 / 6 and the corners become 2
    // wide.
    for (const Case& c : {Case{"larger", {40, 20}, 3}, Case{"equal", {8, 8}, 3}, Case{"narrower than the caps", {4, 12}, 2}}) {
        SCOPED_TRACE(c.name);
        const auto drawn = drawnInto(*resizable, c.target);
        const double right = c.target.width - 1;
        const double bottom = c.target.height - 1;
        // The outermost and the innermost pixel of each corner: insets 0 and 2 for a corner of 3,
        // 0 and 1 for a corner of 2.
        for (const double inset : {0.0, c.corner - 1}) {
            EXPECT_EQ(drawnPixelAt(*drawn, inset, inset), kNineSliceCells[0][0]);
            EXPECT_EQ(drawnPixelAt(*drawn, right - inset, inset), kNineSliceCells[0][2]);
            EXPECT_EQ(drawnPixelAt(*drawn, inset, bottom - inset), kNineSliceCells[2][0]);
            EXPECT_EQ(drawnPixelAt(*drawn, right - inset, bottom - inset), kNineSliceCells[2][2]);
        }
    }
    const auto stretched = drawnInto(*resizable, {40, 20});
    // The middle of a 40 wide target runs from 3 up to 37, so 3 and 36 are its first and last
    // pixels.
    for (const double x : {3.0, 20.0, 36.0})
        EXPECT_EQ(drawnPixelAt(*stretched, x, 1), kNineSliceCells[0][1]) << "the top edge stretches sideways only, at " << x;
    EXPECT_EQ(drawnPixelAt(*stretched, 20, 10), kNineSliceCells[1][1]) << "the middle fills the middle";
    EXPECT_EQ(drawnPixelAt(*stretched, 1, 10), kNineSliceCells[1][0]) << "the left edge stretches downwards only";
    // The right cap starts at 37 and the bottom one at 17, so row 16 is the last that still
    // belongs to the middle.
    EXPECT_EQ(drawnPixelAt(*stretched, 38, 16), kNineSliceCells[1][2]);
    // Scaled whole, the picture grows by 5 across and 2.5 down, so its first cell covers 15 x 7.5
    // and takes in (5, 5). With caps that point would show the middle cell.
    EXPECT_EQ(drawnPixelAt(*drawnInto(*source, {40, 20}), 5, 5), kNineSliceCells[0][0]) << "without caps the whole is scaled";
}

TEST_F(ImageTest, CapsWithNoMiddleOrThatDoNotFitDrawTheEdgesOnly)
{
    const auto source = nineSliceSource();
    // Caps of 4 and 4 use up all 8 points of the picture along one axis, leaving no strip to
    // stretch between them.
    const auto noMiddle = drawnInto(*source->resizable({3, 4, 3, 4}), {20, 20});
    EXPECT_EQ(drawnPixelAt(*noMiddle, 0, 0), kNineSliceCells[0][0]);
    EXPECT_EQ(drawnPixelAt(*noMiddle, 19, 19), kNineSliceCells[2][2]);
    EXPECT_EQ(drawnPixelAt(*noMiddle, 10, 10), 0u) << "nothing is drawn where the picture has no middle";

    for (const ui::EdgeInsets& caps : {ui::EdgeInsets{-3, -1, 100, 9}, ui::EdgeInsets{std::nan(""), HUGE_VAL, 2, 2}}) {
        const auto resized = source->resizable(caps);
        // These bounds also rule out NaN and infinity, as a comparison with NaN fails and infinity
        // exceeds 8.
        EXPECT_LE(resized->capInsets().horizontal(), 8);
        EXPECT_LE(resized->capInsets().vertical(), 8);
        EXPECT_GE(std::min({resized->capInsets().top, resized->capInsets().left}), 0);
        EXPECT_NE(drawnInto(*resized, {30, 30}), nullptr);
    }
    // A target of no width: the drawing must go through without painting the point where it would
    // start.
    const auto zeroTarget = Image::draw({4, 4}, 1, [&](cairo_t* cairo) {
        ui::paint::image(cairo, *source->resizable({3, 3, 3, 3}), {2, 2, 0, 4}, ui::ContentMode::ScaleToFill);
    });
    EXPECT_EQ(drawnPixelAt(*zeroTarget, 2, 2), 0u);
}

} // namespace

namespace {

/// Pixels of a drawing that are not white.
int darkenedPixels(const Image& drawn)
{
    // Steps by one pixel, 0.5 points at scale 2. Transparent pixels count as not white too, so the
    // drawing needs an opaque white background for the count to mean anything.
    int count = 0;
    for (double y = 0; y < drawn.size().height; y += 1.0 / drawn.scale())
        for (double x = 0; x < drawn.size().width; x += 1.0 / drawn.scale())
            count += drawnPixelAt(drawn, x, y) != 0xFFFFFFFFu ? 1 : 0;
    return count;
}

TEST_F(ImageTest, ALabelDrawsItsTextShadowOnlyWhenItHasAColour)
{
    auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, 40, 24});
    label->setBackgroundColor(Color::whiteColor());
    label->setText("H");
    label->setFont(ui::Font::boldSystemFont(18));
    label->setTextColor(Color::whiteColor()); // white on white: only a shadow can show
    // The baseline: white text leaves no trace, not even at its smoothed edges, so a later count
    // above 0 can come from the shadow alone.
    EXPECT_EQ(darkenedPixels(*ui::renderImage(*label)), 0);
    label->setShadowColor(Color::clearColor());
    EXPECT_EQ(darkenedPixels(*ui::renderImage(*label)), 0);

    // White level 0 at half alpha is a half-transparent black.
    label->setShadowColor(Color::white(0, 0.5));
    label->setShadowOffset({0.5, 1});
    const int darkened = darkenedPixels(*ui::renderImage(*label));
    EXPECT_GT(darkened, 20) << "the glyph's shadow shows beside it";
    // At (0.5, 1) the white glyph covers most of its own shadow. Six points sideways uncover more
    // of it, so the count has to rise.
    label->setShadowOffset({6, 0});
    EXPECT_GT(darkenedPixels(*ui::renderImage(*label)), darkened) << "moved clear of the glyph, more of it shows";
}

} // namespace
