#pragma once
// The chat kit's styling of rich text, over the whole text or a range: a text colour, a font, an
// underline style (the style ORed with its modifier, replacing any earlier one there). A colour
// or font that is not given changes nothing.
#include "ui/RichText.h"

#include <optional>

namespace kvr::zazattributed {

inline void zaz_setTextColor(ui::RichString& text, const std::optional<ui::Color>& color,
                             std::optional<ui::TextRange> range = std::nullopt)
{
    if (color)
        text.setForegroundColor(*color, range);
}

inline void zaz_setFont(ui::RichString& text, const std::optional<ui::Font>& font, std::optional<ui::TextRange> range = std::nullopt)
{
    if (font)
        text.setFont(*font, range);
}

inline void zaz_setUnderlineStyle(ui::RichString& text, int style, int modifier, std::optional<ui::TextRange> range = std::nullopt)
{
    text.setUnderlineStyle(style | modifier, range);
}

} // namespace kvr::zazattributed
