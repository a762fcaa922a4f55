/*
 * Turns a text request into a Pango layout that the caller owns, and measures such a layout. The
 * request's font covers the whole text, and each run then lays its own attributes over its range
 * of bytes. Width, wrapping and the line limit follow, then the alignment. Font sizes, widths and
 * spacing are converted from points to Pango units on the way in, and logicalSize converts back.
 */
#include "ui/PangoText.h"

#include <cmath>
#include <memory>

namespace ui::pango {
namespace {

using FontDescription = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

FontDescription describe(const Font& font)
{
    FontDescription description(pango_font_description_new(), pango_font_description_free);
    // A named font that is not installed falls back through fontconfig; the system family keeps
    // Chinese text readable.
    const std::string families = font.isSystem() ? font.family : font.family + "," + Font::systemFamily();
    pango_font_description_set_family(description.get(), families.c_str());
    // An absolute size does not depend on the font resolution; 16 points become 16 * 1024 = 16384
    // units.
    pango_font_description_set_absolute_size(description.get(), font.pointSize * PANGO_SCALE);
    pango_font_description_set_weight(description.get(), font.weight == Font::Weight::Bold     ? PANGO_WEIGHT_BOLD
                                                         : font.weight == Font::Weight::Medium ? PANGO_WEIGHT_MEDIUM
                                                                                               : PANGO_WEIGHT_NORMAL);
    return description;
}

// Maps 0..1 to Pango's 16-bit channels, clamping what lies outside: 0.5 gives 32767.5, rounded to
// 32768. A colour's alpha is not carried over.
guint16 channel(double value) { return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535)); }

void addRunAttributes(PangoAttrList* list, const TextRun& run, guint start, guint end)
{
    // The list takes ownership of the attribute, so it is not freed here. Without the two indices
    // it would cover the whole text.
    auto place = [&](PangoAttribute* attribute) {
        attribute->start_index = start;
        attribute->end_index = end;
        pango_attr_list_insert(list, attribute);
    };
    if (run.font)
        place(pango_attr_font_desc_new(describe(*run.font).get()));
    if (run.color)
        place(pango_attr_foreground_new(channel(run.color->red), channel(run.color->green), channel(run.color->blue)));
    if (run.backgroundColor)
        place(pango_attr_background_new(channel(run.backgroundColor->red), channel(run.backgroundColor->green),
                                        channel(run.backgroundColor->blue)));
    if (run.underline)
        place(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (run.strikethrough)
        place(pango_attr_strikethrough_new(TRUE));
}

PangoEllipsizeMode ellipsis(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::TruncateHead: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::TruncateMiddle: return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TruncateTail: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
    }
}

} // namespace

Layout layout(cairo_t* cairo, const TextLayoutRequest& request, TextAlignment alignment)
{
    Layout result(pango_cairo_create_layout(cairo), g_object_unref);
    PangoLayout* layout = result.get();
    // Glyph advances unrounded: a text measures the same at every scale it is drawn at (snapshots
    // draw at 2x), so a label sized to its text never cuts it.
    const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(cairo_font_options_create(),
                                                                                              cairo_font_options_destroy);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options.get());
    // The layout must be told that its context changed, or it could keep using what it worked out
    // with the old options.
    pango_layout_context_changed(layout);
    pango_layout_set_font_description(layout, describe(request.font).get());
    const std::string text = request.text.string();
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));

    PangoAttrList* attributes = pango_attr_list_new();
    // Pango counts in UTF-8 bytes, not characters: runs "ab" and one Chinese character of three
    // bytes cover 0 to 2 and 2 to 5. The ranges fit only while string() joins the runs in this
    // order with nothing between.
    guint offset = 0;
    for (const auto& run : request.text.runs) {
        const auto end = offset + static_cast<guint>(run.text.size());
        addRunAttributes(attributes, run, offset, end);
        offset = end;
    }
    pango_layout_set_attributes(layout, attributes);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(attributes);
    if (request.text.lineSpacing > 0)
        pango_layout_set_spacing(layout, static_cast<int>(request.text.lineSpacing * PANGO_SCALE));

    // Without a width the text breaks only at its own line breaks, and numberOfLines has no
    // effect.
    if (request.maxWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(request.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, request.lineBreakMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        if (request.numberOfLines > 0) {
            // Pango cuts a layout to a number of lines only while it ellipsizes.
            const auto mode = ellipsis(request.lineBreakMode);
            // A wrapping mode with a line limit therefore ends in an ellipsis when the text is
            // cut.
            pango_layout_set_ellipsize(layout, mode == PANGO_ELLIPSIZE_NONE ? PANGO_ELLIPSIZE_END : mode);
            // A negative height is a number of lines, counted for each paragraph, rather than a
            // distance.
            pango_layout_set_height(layout, -request.numberOfLines);
        }
    }
    switch (alignment) {
    case TextAlignment::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
    case TextAlignment::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
    case TextAlignment::Justified: pango_layout_set_justify(layout, TRUE); break;
    default: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
    }
    return result;
}

Size logicalSize(PangoLayout* layout)
{
    PangoRectangle logical;
    // These extents keep fractions, which the pixel variant would round: 15872 units are 15.5
    // points.
    pango_layout_get_extents(layout, nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

} // namespace ui::pango
