#pragma once
// Pango on its own, as the baseline of the text layout benchmarks: a context, the description of a
// font of the client and the height of one text laid out at a width.
#include "ui/Font.h"

#include <pango/pangocairo.h>

#include <string>

namespace kvr::bench {

class PangoBaseline {
public:
    PangoBaseline() : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}
    ~PangoBaseline() { g_object_unref(context_); }
    PangoBaseline(const PangoBaseline&) = delete;
    PangoBaseline& operator=(const PangoBaseline&) = delete;

    /// The description of `font`; the caller frees it with pango_font_description_free.
    static PangoFontDescription* description(const ui::Font& font)
    {
        PangoFontDescription* made = pango_font_description_new();
        pango_font_description_set_family(made, font.family.c_str());
        pango_font_description_set_weight(made, font.weight == ui::Font::Weight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(made, font.pointSize * PANGO_SCALE);
        return made;
    }

    /// The height of `text` wrapped at `width` points.
    double height(const std::string& text, const PangoFontDescription* font, double width) const
    {
        PangoLayout* layout = pango_layout_new(context_);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        int measuredWidth = 0;
        int measuredHeight = 0;
        pango_layout_get_size(layout, &measuredWidth, &measuredHeight);
        g_object_unref(layout);
        return static_cast<double>(measuredHeight) / PANGO_SCALE;
    }

private:
    PangoContext* context_;
};

} // namespace kvr::bench
