/*
 * Installs small JSON entries in the shared image catalogue, asks for the pictures by name and
 * checks the actual pixels against expected colours and areas. Most tests go through `drawn()`,
 * which installs an entry, fetches it at scale 2 and hands the image to `Pixels`, so coordinates
 * in the checks are pixels, twice the points in an entry's size. Glyph shapes depend on the font,
 * so those tests count ink in regions or allow tolerances instead of comparing whole pictures. The
 * catalogue is shared state, which the fixture clears after each test. The last tests cover
 * placeholders, the reuse of named pictures and loading entries from a file.
 */
#include "ui/AssetDrawing.h"
#include "ui/ImageCatalog.h"

#include "foundation/Files.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ui::Color;
using ui::Image;
using ui::ImageCatalog;

// The same colour as the "#00B9EF" tint in the entries below: B9 is 185 and EF is 239.
constexpr Color kTheme{0, 185 / 255.0, 239 / 255.0, 1};

// The pixels of an image, read back unpremultiplied.
class Pixels {
public:
    // Cairo may still hold pending drawing for the surface, so it has to be flushed before its
    // memory is read directly. Width and height are in pixels, not points.
    explicit Pixels(const Image& image) : surface_(image.surface())
    {
        cairo_surface_flush(surface_.get());
        width_ = cairo_image_surface_get_width(surface_.get());
        height_ = cairo_image_surface_get_height(surface_.get());
    }

    int width() const { return width_; }
    int height() const { return height_; }

    // Reads one 32-bit pixel as alpha, red, green, blue from the top byte down. Colour is stored
    // multiplied by alpha, so it is divided out again: 0x80800000 has alpha 128/255 and red
    // 128/255, which reads back as red 1. Fully clear pixels give zeros, which avoids dividing by
    // zero. Neither x nor y is checked, so callers must stay inside the width and height.
    Color at(int x, int y) const
    {
        // The stride is counted in bytes and may exceed four times the width, so the row is found
        // on the byte pointer before the cast to pixels.
        const auto* row = cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        const double alpha = (pixel >> 24) / 255.0;
        const auto channel = [&](int shift) { return alpha > 0 ? ((pixel >> shift) & 0xFF) / 255.0 / alpha : 0.0; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    /// The smallest rectangle of pixels at least half opaque, in pixels.
    ui::Rect ink() const
    {
        // Starts inside out, so the first inked pixel sets all four edges. A `right` still at -1
        // means that no pixel qualified.
        int left = width_, top = height_, right = -1, bottom = -1;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (at(x, y).alpha >= 0.5) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // Both edges are inclusive pixel indexes, hence the + 1: ink in columns 10 to 39 is 30
        // wide, and its `maxX()` is 40.
        return right < 0 ? ui::Rect{} : ui::Rect(left, top, right - left + 1, bottom - top + 1);
    }

private:
    // Several tests build `Pixels` from a temporary image and go on reading after that pointer is
    // gone, so this member has to keep the pixel data alive by itself.
    Image::Surface surface_;
    int width_ = 0;
    int height_ = 0;
};

// Compares channel by channel, alpha included, so two colours that differ in opacity alone are not
// near. Callers that care about hue alone set alpha to 1 first.
bool near(const Color& a, const Color& b, double tolerance = 0.06)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

class ImageCatalogTest : public kvr::test::PlatformTest {
protected:
    void TearDown() override
    {
        // Clears the catalogue before the base class tears down, so that this test's entries and
        // the names it asked for are not left for the next test.
        ImageCatalog::shared().clear();
        PlatformTest::TearDown();
    }

    /// `entry` installed under "asset" and drawn at scale 2.
    static std::shared_ptr<Image> drawn(const nlohmann::json& entry)
    {
        // Installing replaces the whole catalogue, so the fixed name "asset" can be used again
        // with another entry in the same test without getting the earlier picture back. Images
        // returned earlier stay usable through their own pointers.
        ImageCatalog::shared().install({{"asset", entry}});
        return Image::named("asset", 2);
    }
};

TEST_F(ImageCatalogTest, AnIconIsItsGlyphInTheTintInsideItsBox)
{
    const auto image = drawn({{"kind", "icon"}, {"glyph", "home"}, {"size", {25, 25}}, {"tint", "#00B9EF"}});
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->isPlaceholder());
    EXPECT_EQ(image->name(), "asset");
    EXPECT_EQ(image->size(), (ui::Size{25, 25}));
    const Pixels pixels(*image);
    ASSERT_EQ(pixels.width(), 50);
    const auto ink = pixels.ink();
    // One glyph, centred, most of the box wide, with the box's corners left clear.
    EXPECT_GT(ink.width(), 30);
    // The 25-point box is 50 pixels across at scale 2, so its middle is at 25; the glyph's own
    // shape may put it off by up to 2.5 pixels.
    EXPECT_LT(std::abs(ink.midX() - 25), 2.5);
    EXPECT_LT(std::abs(ink.midY() - 25), 2.5);
    EXPECT_EQ(pixels.at(0, 0).alpha, 0);
    EXPECT_EQ(image->renderingMode(), ui::Image::RenderingMode::Automatic);
    const auto shape = drawn({{"kind", "icon"}, {"glyph", "home"}, {"size", {25, 25}}, {"tint", "#00B9EF"}, {"template", true}});
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->renderingMode(), ui::Image::RenderingMode::AlwaysTemplate) << "drawn in the tint of the view showing it";
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const auto shown = pixels.at(x, y);
            // Faint edge pixels are skipped because dividing by a small alpha magnifies rounding.
            // The rest are compared with alpha set to 1, so a half-covered edge pixel still has to
            // carry the tint's colour.
            if (shown.alpha > 0.5) {
                ASSERT_TRUE(near(shown.withAlpha(1), kTheme)) << x << "," << y << " " << shown;
            }
        }
    }
}

TEST_F(ImageCatalogTest, FillsAndScenesDrawTheirColours)
{
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    struct Case {
        const char* what;
        nlohmann::json entry;
        // Points in pixels and the colour each must show.
        std::vector<std::pair<std::pair<int, int>, Color>> expected;
    };
    // Points are in pixels at scale 2: the 4 x 4 fill is 8 x 8 pixels, so {7, 7} is its last
    // pixel, and {10, 99} lies in the bottom row of the 10 x 50 gradient. The badge's radius of 10
    // points is half its height of 20, which leaves the corner at {0, 0} clear.
    const Case cases[] = {
        {"flat", {{"kind", "fill"}, {"size", {4, 4}}, {"colors", {"#FF0000"}}}, {{{0, 0}, red}, {{7, 7}, red}}},
        {"clear", {{"kind", "fill"}, {"size", {1, 1}}, {"colors", {"#00000000"}}}, {{{0, 0}, Color::clearColor()}}},
        {"vertical gradient",
         {{"kind", "fill"}, {"size", {10, 50}}, {"colors", {"#FF0000", "#0000FF"}}},
         {{{10, 0}, red}, {{10, 99}, blue}}},
        {"horizontal gradient",
         {{"kind", "fill"}, {"size", {50, 10}}, {"colors", {"#FF0000", "#0000FF"}}, {"direction", "horizontal"}},
         {{{0, 10}, red}, {{99, 10}, blue}}},
        {"badge", {{"kind", "fill"}, {"size", {40, 20}}, {"colors", {"#FF0000"}}, {"radius", 10}},
         {{{0, 0}, Color::clearColor()}, {{40, 20}, red}}},
        {"icon on a round background",
         {{"kind", "icon"}, {"glyph", "add"}, {"size", {30, 30}}, {"tint", "#FFFFFF"}, {"background", "#0000FF"}},
         {{{1, 1}, Color::clearColor()}, {{30, 3}, blue}, {{30, 30}, Color::whiteColor()}}},
        {"scene", {{"kind", "picture"}, {"size", {100, 200}}, {"colors", {"#FF0000", "#0000FF"}}, {"glyph", "add"}, {"tint", "#FFFFFF"}},
         {{{100, 0}, red}, {{100, 399}, blue}, {{100, 200}, Color::whiteColor()}}},
        // The bubble's rounded ends stay clear; its point marks the middle of the bottom edge, with
        // clear beside it; the count's spot sits near the left end.
        {"centre pin", {{"kind", "pin"}, {"size", {156, 69}}, {"colors", {"#0000FF"}}, {"tint", "#FF0000"}},
         {{{2, 2}, Color::clearColor()}, {{156, 120}, blue}, {{120, 134}, Color::clearColor()}, {{45, 35}, red}, {{200, 40}, blue}}},
    };
    for (const auto& c : cases) {
        const auto image = drawn(c.entry);
        ASSERT_TRUE(image && !image->isPlaceholder()) << c.what;
        const Pixels pixels(*image);
        for (const auto& [point, color] : c.expected) {
            const auto shown = pixels.at(point.first, point.second);
            // A clear pixel passes on alpha alone, since its colour channels mean nothing. The
            // tolerance of 0.08 leaves room for the end pixels of a gradient, which need not hit
            // the end colours exactly.
            EXPECT_TRUE(near(shown, color, 0.08) || (color.alpha == 0 && shown.alpha == 0))
                << c.what << " at " << point.first << "," << point.second << ": " << shown;
        }
    }
}

TEST_F(ImageCatalogTest, AScenesWordsStandUnderItsGlyphOrBesideItInAWidePicture)
{
    // White ink in each part of a picture on a clear ground.
    const auto inkIn = [](const Pixels& pixels, int left, int top, int right, int bottom) {
        // Counts pixels more than half opaque. `right` and `bottom` are exclusive, so a picture's
        // full pixel width and height can be passed as they are.
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                ink += pixels.at(x, y).alpha > 0.5 ? 1 : 0;
        return ink;
    };
    const auto scene = [](double width, double height, const char* words) {
        // The first pair of digits is the alpha, so "#00FFFFFF" is a fully clear ground and
        // whatever is opaque must be glyph or words.
        nlohmann::json entry{{"kind", "picture"}, {"size", {width, height}}, {"colors", {"#00FFFFFF", "#00FFFFFF"}},
                             {"glyph", "arrow_upward"}, {"tint", "#FFFFFF"}};
        // Without words the key is left out altogether instead of being set to an empty text.
        if (*words)
            entry["words"] = words;
        return drawn(entry);
    };
    // 116 x 105 points make 232 x 210 pixels, so rows 150 to 209 are the bottom band where the
    // words are expected. The same band is measured with and without words, which shows that the
    // ink there comes from the words.
    const Pixels plain(*scene(116, 105, ""));
    const Pixels guide(*scene(116, 105, "在这里设置订单消息提醒"));
    EXPECT_EQ(inkIn(plain, 0, 150, 232, 210), 0) << "without words the glyph keeps to the middle";
    EXPECT_GT(inkIn(guide, 0, 150, 232, 210), 200) << "the words under the glyph";
    EXPECT_GT(inkIn(guide, 60, 16, 172, 60), 100) << "the glyph above them, at the top";

    // 386 x 120 pixels: the glyph is looked for in the square at the left end, and the words from
    // column 130 on, clear of that square.
    const Pixels envelope(*scene(193, 60, "红包"));
    EXPECT_GT(inkIn(envelope, 0, 0, 120, 120), 200) << "the glyph at the left";
    EXPECT_GT(inkIn(envelope, 130, 0, 386, 120), 200) << "the words beside it";
}

TEST_F(ImageCatalogTest, AGlyphInABoxOfAnotherShapeIsAsLargeAsTheBoxAllows)
{
    // A back arrow's chevron in a tall box takes the box's height; a round glyph in a wide box is
    // held by the height, and each stays inside its box.
    const struct {
        const char* glyph;
        ui::Size size;
        double minInkHeight; // in pixels, at scale 2
    } cases[] = {{"chevron_left", {12, 22}, 20}, {"favorite", {30, 27}, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyph);
        const auto image = drawn({{"kind", "icon"}, {"glyph", c.glyph}, {"size", {c.size.width, c.size.height}}, {"tint", "#FFFFFF"}});
        ASSERT_TRUE(image && !image->isPlaceholder());
        // At scale 2 the 12 x 22 box is 24 x 44 pixels, so `maxX()` may reach 24 and `maxY()` 44.
        // If nothing were drawn, the ink height would be 0 and the first check would fail.
        const auto ink = Pixels(*image).ink();
        EXPECT_GE(ink.height(), c.minInkHeight);
        EXPECT_GE(ink.minX(), 0);
        EXPECT_LE(ink.maxX(), c.size.width * 2);
        EXPECT_LE(ink.maxY(), c.size.height * 2);
    }
}

TEST_F(ImageCatalogTest, APinsWordsStandInWhiteBesideItsCountSpot)
{
    // Counts nearly pure, nearly opaque white. The blue bubble and the red spot each lack two
    // channels, so they never count, and blended letter edges mostly drop out too.
    const auto whiteIn = [](const Pixels& pixels, int left, int top, int right, int bottom) {
        int white = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const auto shown = pixels.at(x, y);
                white += shown.alpha > 0.9 && shown.red > 0.9 && shown.green > 0.9 && shown.blue > 0.9 ? 1 : 0;
            }
        return white;
    };
    nlohmann::json entry{{"kind", "pin"}, {"size", {156, 69}}, {"colors", {"#0000FF"}}, {"tint", "#FF0000"}};
    // Drawn before "words" is added to the same entry, so the two pictures differ in that key
    // alone and the plain one proves that the pin has no white of its own.
    const Pixels plain(*drawn(entry));
    entry["words"] = "位大神 · 点此下单";
    const Pixels worded(*drawn(entry));
    // In pixels (scale 2): the spot ends at 71, the bubble at 82 down.
    EXPECT_EQ(whiteIn(plain, 0, 0, 312, 138), 0);
    // Starts at 75, a few pixels past the spot's end at 71, and stops at 82, where the bubble ends
    // and the point begins.
    EXPECT_GT(whiteIn(worded, 75, 0, 290, 82), 200) << "the words right of the spot, in the bubble";
    EXPECT_EQ(whiteIn(worded, 0, 0, 72, 138), 0) << "the spot stays clear for its count";
}

TEST_F(ImageCatalogTest, AFillsGlyphStandsNearItsLeftEnd)
{
    int left = 0, right = 0;
    const auto image = drawn({{"kind", "fill"}, {"size", {60, 25}}, {"colors", {"#000000"}}, {"radius", 12.5}, {"glyph", "location_on"},
                              {"tint", "#FFFFFF"}});
    ASSERT_TRUE(image && !image->isPlaceholder());
    const Pixels pixels(*image);
    // The picture is 120 x 50 pixels and its radius of 12.5 points is half the height, so columns
    // below 50 hold the left cap and the mark. The fill is black and the mark white, which makes
    // red above 0.9 enough to tell them apart.
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const auto shown = pixels.at(x, y);
            (x < 50 ? left : right) += shown.alpha > 0.9 && shown.red > 0.9 ? 1 : 0;
        }
    EXPECT_GT(left, 50) << "the mark in the left cap";
    EXPECT_EQ(right, 0) << "the rest stays the plain fill";
}

TEST_F(ImageCatalogTest, AnEmojiKeepsTheColoursOfItsFont)
{
    const auto image = drawn({{"kind", "emoji"}, {"codepoints", "1F600"}, {"size", {32, 32}}});
    ASSERT_TRUE(image && !image->isPlaceholder());
    const Pixels pixels(*image);
    // The grinning face is yellow, not the black a plain glyph would take.
    const auto centre = pixels.ink();
    // Separates a face that was not drawn at all from one drawn in the wrong colour.
    ASSERT_FALSE(centre.isEmpty());
    bool yellow = false;
    // Walks a single row, a quarter of the way down the ink, and needs just one yellow pixel. High
    // red and green with low blue rules out black, white and grey.
    for (int x = static_cast<int>(centre.minX()); x < centre.maxX(); ++x) {
        const auto shown = pixels.at(x, static_cast<int>(centre.minY() + centre.height() / 4));
        yellow = yellow || (shown.alpha > 0.9 && shown.red > 0.8 && shown.green > 0.6 && shown.blue < 0.4);
    }
    EXPECT_TRUE(yellow);
}

TEST_F(ImageCatalogTest, EntriesThatCannotBeDrawnStayNamedPlaceholders)
{
    // Covers unknown kinds and glyphs, values of the wrong type, sizes that are zero, negative,
    // huge, textual or absent, too many colours and an unknown direction. Among the code points,
    // D800 is a surrogate and 110000 lies just past the last one, 10FFFF. The final case is not an
    // object at all.
    const nlohmann::json cases[] = {
        {{"kind", "sticker"}, {"size", {24, 24}}},
        {{"kind", "icon"}, {"glyph", "no_such_icon_at_all"}, {"size", {24, 24}}, {"tint", "#000000"}},
        {{"kind", "icon"}, {"glyph", "home"}, {"size", {24, 24}}, {"tint", "blue"}},
        {{"kind", "icon"}, {"glyph", "home"}, {"size", {24, 24}}, {"tint", "#00B9EF"}, {"background", 7}},
        {{"kind", "icon"}, {"glyph", "home"}, {"size", {24, 24}}, {"tint", "#00B9EF"}, {"template", "yes"}},
        {{"kind", "fill"}, {"size", {0, 24}}, {"colors", {"#FF0000"}}},
        {{"kind", "fill"}, {"size", {100000, 24}}, {"colors", {"#FF0000"}}},
        {{"kind", "fill"}, {"size", {-3, 24}}, {"colors", {"#FF0000"}}},
        {{"kind", "fill"}, {"size", "24x24"}, {"colors", {"#FF0000"}}},
        {{"kind", "fill"}, {"colors", {"#FF0000"}}},
        {{"kind", "fill"}, {"size", {4, 4}}, {"colors", {"#FF0000", "#00FF00", "#0000FF"}}},
        {{"kind", "fill"}, {"size", {4, 4}}, {"colors", {"#FF0000"}}, {"direction", "diagonal"}},
        {{"kind", "emoji"}, {"codepoints", "D800"}, {"size", {24, 24}}},
        {{"kind", "emoji"}, {"codepoints", "-1F600"}, {"size", {24, 24}}},
        {{"kind", "emoji"}, {"codepoints", "110000"}, {"size", {24, 24}}},
        {{"kind", "emoji"}, {"codepoints", " "}, {"size", {24, 24}}},
        "icon",
    };
    for (const auto& entry : cases) {
        const auto image = drawn(entry);
        // Failure is reported by a placeholder, never by null: it keeps the name it was asked by
        // and can still be encoded as PNG. The set of names without a picture stays at one because
        // every case uses "asset".
        ASSERT_TRUE(image) << entry;
        EXPECT_TRUE(image->isPlaceholder()) << entry;
        EXPECT_EQ(image->name(), "asset");
        EXPECT_FALSE(image->pngData().empty());
        EXPECT_EQ(ImageCatalog::shared().namesWithoutPicture(), std::set<std::string>{"asset"}) << entry;
    }
}

TEST_F(ImageCatalogTest, AFamilyThatIsNotInstalledDrawsNoGlyph)
{
    // The placeholder of an entry that cannot be drawn keeps the entry's size, so layouts hold.
    const auto lacking = drawn({{"kind", "icon"}, {"glyph", "no_such_icon_at_all"}, {"size", {30, 20}}, {"tint", "#000000"}});
    ASSERT_TRUE(lacking && lacking->isPlaceholder());
    EXPECT_EQ(lacking->size(), (ui::Size{30, 20}));

    // `drawGlyph` tells by its result whether it drew. An unknown family and an empty glyph name
    // both give false; the third call, on the same context with a known family and glyph, shows
    // that the refusals come from the arguments.
    const auto image = Image::draw({24, 24}, 1, [](cairo_t* cairo) {
        EXPECT_FALSE(ui::asset::drawGlyph(cairo, "No Such Font Family", "home", {0, 0, 24, 24}, kTheme));
        EXPECT_FALSE(ui::asset::drawGlyph(cairo, ui::asset::kIconFamily, "", {0, 0, 24, 24}, kTheme));
        EXPECT_TRUE(ui::asset::drawGlyph(cairo, ui::asset::kIconFamily, "home", {0, 0, 24, 24}, kTheme));
    });
    ASSERT_TRUE(image);
}

TEST_F(ImageCatalogTest, NamedPicturesAreKeptByNameAndScaleUntilTheCatalogueChanges)
{
    ImageCatalog::shared().install({{"dot.png", {{"kind", "fill"}, {"size", {3, 3}}, {"colors", {"#FF0000"}}}}});
    const auto twice = Image::named("dot", 2);
    EXPECT_EQ(twice, Image::named("dot.png", 2));
    EXPECT_EQ(twice, Image::named("dot@2x.png", 2));
    const auto thrice = Image::named("dot", 3);
    EXPECT_NE(thrice, twice);
    // 3 points at scale 3.
    EXPECT_EQ(Pixels(*thrice).width(), 9);
    EXPECT_EQ(Image::named("dot"), twice) << "the main screen's scale is 2";
    // A scale of 0 gives null, unlike an unknown name, which gives a placeholder.
    EXPECT_EQ(Image::named("dot", 0), nullptr);

    EXPECT_TRUE(Image::named("missing")->isPlaceholder());
    // Names are recorded in their shortened form, so the three spellings of "dot" count once.
    EXPECT_EQ(ImageCatalog::shared().namesAsked(), (std::set<std::string>{"dot", "missing"}));
    EXPECT_EQ(ImageCatalog::shared().namesWithoutPicture(), std::set<std::string>{"missing"});

    // The new catalogue has "missing" but no longer "dot". Both were asked for earlier, so this
    // also shows that neither the old placeholder nor the old picture is served again.
    ImageCatalog::shared().install({{"missing", {{"kind", "fill"}, {"size", {3, 3}}, {"colors", {"#0000FF"}}}}});
    EXPECT_FALSE(Image::named("missing")->isPlaceholder());
    EXPECT_TRUE(Image::named("dot")->isPlaceholder());
}

TEST_F(ImageCatalogTest, OnlyAReadableObjectFileIsLoaded)
{
    const auto file = dataRoot() / "Assets.json";
    EXPECT_FALSE(ImageCatalog::shared().load(file));
    // Balanced brackets, so it is well-formed JSON, but nested 300 levels deep.
    const std::string tooDeep = std::string(300, '[') + std::string(300, ']');
    // Each text overwrites the same file, so the path stays readable and the refusal comes from
    // the content.
    for (const std::string& text : {std::string("not json"), std::string("[1, 2]"), tooDeep}) {
        ASSERT_TRUE(ns::Files::writeAtomically(file, text));
        EXPECT_FALSE(ImageCatalog::shared().load(file)) << text;
    }
    ASSERT_TRUE(ns::Files::writeAtomically(
        file, R"({"dot": {"kind": "fill", "size": [2, 2], "colors": ["#FF0000"]}, "bad": {"kind": "sticker"}})"));
    // An entry that cannot be drawn does not fail the load; it shows up as a placeholder when its
    // name is asked for.
    EXPECT_TRUE(ImageCatalog::shared().load(file));
    EXPECT_FALSE(Image::named("dot")->isPlaceholder());
    EXPECT_TRUE(Image::named("bad")->isPlaceholder());
}

} // namespace
