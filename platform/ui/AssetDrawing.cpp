#include "ui/AssetDrawing.h"

#include "ui/Painter.h"
#include "ui/PangoText.h"

#include <algorithm>
#include <memory>

namespace ui::asset {
namespace {

// An icon on a background takes this share of the background's side.
constexpr double kGlyphOnBackground = 0.6;
// A scene's centred icon takes this share of the scene's shorter side.
constexpr double kSceneGlyph = 0.3;
// The corner radius of a rounded-square background, as a share of its side.
constexpr double kRoundedCorner = 0.22;

using FontDescription = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

bool isFamily(PangoFont* font, std::string_view family)
{
    const FontDescription used(pango_font_describe(font), pango_font_description_free);
    const char* name = pango_font_description_get_family(used.get());
    return name && g_ascii_strcasecmp(name, std::string(family).c_str()) == 0;
}

// Whether the layout holds exactly one visible glyph, known to `family` and drawn by it.
bool isOneGlyphOf(PangoLayout* layout, std::string_view family)
{
    if (pango_layout_get_line_count(layout) != 1)
        return false;
    const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (!line || !line->runs || line->runs->next)
        return false;
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    int visible = 0;
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
        const PangoGlyph glyph = run->glyphs->glyphs[i].glyph;
        if (glyph & PANGO_GLYPH_UNKNOWN_FLAG)
            return false;
        visible += glyph != PANGO_GLYPH_EMPTY;
    }
    return visible == 1 && isFamily(run->item->analysis.font, family);
}

Rect centredSquare(Size size, double share)
{
    const double side = std::min(size.width, size.height) * share;
    return {(size.width - side) / 2, (size.height - side) / 2, side, side};
}

bool drawIcon(cairo_t* cairo, const ImageAsset& asset)
{
    if (!asset.background)
        return drawGlyph(cairo, kIconFamily, asset.glyph, {{0, 0}, asset.size}, asset.tint);
    const Rect square = centredSquare(asset.size, 1);
    paint::setColor(cairo, *asset.background);
    paint::roundedRectangle(cairo, square,
                            asset.shape == ImageAsset::Shape::Round ? square.width() / 2 : square.width() * kRoundedCorner);
    cairo_fill(cairo);
    return drawGlyph(cairo, kIconFamily, asset.glyph, centredSquare(asset.size, kGlyphOnBackground), asset.tint);
}

void paintFittedWords(cairo_t* cairo, const std::string& words, const Rect& box, const Color& colour, TextAlignment alignment);

/// A flat or gradient fill, with its glyph, if any, near its left end, or its words, if any, across
/// it (a badge), both in the tint.
bool drawFill(cairo_t* cairo, const ImageAsset& asset)
{
    fill(cairo, {{0, 0}, asset.size}, asset.colors, asset.horizontal, asset.radius);
    if (!asset.words.empty()) {
        const double inset = asset.size.height * 0.1;
        paintFittedWords(cairo, asset.words, Rect{{0, 0}, asset.size}.insetBy(inset, inset), asset.tint, TextAlignment::Center);
    }
    if (asset.glyph.empty())
        return true;
    const double height = asset.size.height;
    return drawGlyph(cairo, kIconFamily, asset.glyph, {height * 0.3, height * 0.225, height * 0.55, height * 0.55}, asset.tint);
}

/// Paints `words` in `colour` in `box`, in the largest bold size up to 17 points at which they fit.
void paintFittedWords(cairo_t* cairo, const std::string& words, const Rect& box, const Color& colour, TextAlignment alignment)
{
    TextLayoutRequest request;
    request.text = AttributedString(words);
    request.maxWidth = box.width();
    for (double size = 17; size >= 9; --size) {
        request.font = Font::boldSystemFont(size);
        if (pango::logicalSize(pango::layout(cairo, request, alignment).get()).height <= box.height())
            break;
    }
    paint::text(cairo, request, colour, box, alignment);
}

/// A scene with words: the glyph above them, or beside them in a wide picture; both in the tint.
bool drawScene(cairo_t* cairo, const ImageAsset& asset)
{
    const Rect whole{{0, 0}, asset.size};
    fill(cairo, whole, asset.colors, asset.horizontal);
    if (asset.words.empty())
        return drawGlyph(cairo, kIconFamily, asset.glyph, centredSquare(asset.size, kSceneGlyph), asset.tint);
    const double inset = std::min(asset.size.width, asset.size.height) * 0.08;
    const bool wide = asset.size.width > 2 * asset.size.height;
    const Rect inner = whole.insetBy(inset, inset);
    const double glyphSide = wide ? inner.height() : std::min(inner.height() * 0.45, inner.width());
    const Rect glyph = wide ? Rect{inner.x(), inner.y(), glyphSide, glyphSide}
                            : Rect{inner.midX() - glyphSide / 2, inner.y(), glyphSide, glyphSide};
    const Rect words = wide ? Rect{glyph.maxX() + inset, inner.y(), inner.maxX() - glyph.maxX() - inset, inner.height()}
                            : Rect{inner.x(), glyph.maxY(), inner.width(), inner.maxY() - glyph.maxY()};
    if (!drawGlyph(cairo, kIconFamily, asset.glyph, glyph, asset.tint))
        return false;
    paintFittedWords(cairo, asset.words, words, asset.tint, wide ? TextAlignment::Left : TextAlignment::Center);
    return true;
}

/// A map's centre pin: a rounded bubble with a point down to the middle of the bottom edge, and a
/// round spot for the count near its left end, and the pin's words beside the spot.
bool drawPin(cairo_t* cairo, const ImageAsset& asset)
{
    const double width = asset.size.width;
    const double height = asset.size.height;
    const double bubbleHeight = height * 0.6;
    const double pointHalfWidth = std::min(width, height) * 0.12;
    paint::setColor(cairo, asset.colors.front());
    paint::roundedRectangle(cairo, {0, 0, width, bubbleHeight}, bubbleHeight / 2);
    cairo_fill(cairo);
    paint::closedPath(cairo, {{width / 2 - pointHalfWidth, bubbleHeight - 1}, {width / 2 + pointHalfWidth, bubbleHeight - 1}, {width / 2, height}});
    cairo_fill(cairo);
    // The spot's place in a 156 x 69 pin is 9.5, 10, 26 x 15; other sizes keep its proportions.
    const Rect spot{width * 9.5 / 156, height * 10 / 69, width * 26 / 156, height * 15 / 69};
    paint::setColor(cairo, asset.tint);
    paint::roundedRectangle(cairo, spot, spot.height() / 2);
    cairo_fill(cairo);
    if (!asset.words.empty()) {
        const double gap = spot.x() / 2;
        const Rect words{spot.maxX() + gap, spot.y() - gap, width - bubbleHeight / 2 - spot.maxX() - gap, spot.height() + 2 * gap};
        paintFittedWords(cairo, asset.words, words, Color::whiteColor(), TextAlignment::Left);
    }
    return true;
}

bool drawAsset(cairo_t* cairo, const ImageAsset& asset)
{
    const Rect whole{{0, 0}, asset.size};
    switch (asset.kind) {
    case ImageAsset::Kind::Icon: return drawIcon(cairo, asset);
    case ImageAsset::Kind::Fill: return drawFill(cairo, asset);
    case ImageAsset::Kind::Picture: return drawScene(cairo, asset);
    case ImageAsset::Kind::Emoji: return drawGlyph(cairo, kEmojiFamily, asset.glyph, whole, Color::blackColor());
    case ImageAsset::Kind::Pin: return drawPin(cairo, asset);
    }
    return false;
}

} // namespace

bool drawGlyph(cairo_t* cairo, std::string_view family, std::string_view text, const Rect& box, const Color& color)
{
    if (box.isEmpty() || text.empty())
        return false;
    const pango::Layout layout(pango_cairo_create_layout(cairo), g_object_unref);
    const FontDescription font(pango_font_description_new(), pango_font_description_free);
    pango_font_description_set_family(font.get(), std::string(family).c_str());
    // Set at the box's longer side, then shrunk until its ink fits: a narrow glyph (a chevron) in a
    // tall box takes the box's height, a round one is held by the shorter side.
    pango_font_description_set_absolute_size(font.get(), std::max(box.width(), box.height()) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    if (!isOneGlyphOf(layout.get(), family))
        return false;

    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    const Rect inked{static_cast<double>(ink.x) / PANGO_SCALE, static_cast<double>(ink.y) / PANGO_SCALE,
                     static_cast<double>(ink.width) / PANGO_SCALE, static_cast<double>(ink.height) / PANGO_SCALE};
    if (inked.isEmpty())
        return false;
    const double factor = std::min({1.0, box.width() / inked.width(), box.height() / inked.height()});
    cairo_save(cairo);
    cairo_new_path(cairo); // the layout is shown at the current point, which must be the origin
    cairo_translate(cairo, box.midX(), box.midY());
    cairo_scale(cairo, factor, factor);
    cairo_translate(cairo, -inked.midX(), -inked.midY());
    paint::setColor(cairo, color);
    pango_cairo_show_layout(cairo, layout.get());
    cairo_restore(cairo);
    return true;
}

void fill(cairo_t* cairo, const Rect& rect, const std::vector<Color>& colors, bool horizontal, double radius)
{
    if (colors.empty())
        return;
    paint::roundedRectangle(cairo, rect, radius);
    if (colors.size() == 1) {
        paint::setColor(cairo, colors.front());
        cairo_fill(cairo);
        return;
    }
    const std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> gradient(
        horizontal ? cairo_pattern_create_linear(rect.minX(), 0, rect.maxX(), 0)
                   : cairo_pattern_create_linear(0, rect.minY(), 0, rect.maxY()),
        cairo_pattern_destroy);
    for (const double offset : {0.0, 1.0}) {
        const Color& stop = offset == 0 ? colors.front() : colors.back();
        cairo_pattern_add_color_stop_rgba(gradient.get(), offset, stop.red, stop.green, stop.blue, stop.alpha);
    }
    cairo_set_source(cairo, gradient.get());
    cairo_fill(cairo);
}

std::shared_ptr<Image> draw(const ImageAsset& asset, double scale)
{
    bool drawn = false;
    auto image = Image::draw(asset.size, scale, [&](cairo_t* cairo) { drawn = drawAsset(cairo, asset); });
    if (!drawn)
        return nullptr;
    return asset.isTemplate ? image->withRenderingMode(Image::RenderingMode::AlwaysTemplate) : image;
}

} // namespace ui::asset
