#pragma once
// Rich text laid out in a rectangle: lines with their baseline origins, character ranges and
// typographic bounds, each line made of runs of equally styled characters (an inline box is a run
// of its own, sized by its run delegate). Lines break by word (spaces hang past the edge, Chinese
// text breaks between any two characters) or by character, and at newlines; the truncating modes
// do not wrap. A frame holds the lines that fit the rectangle's height. Coordinates are the
// rectangle's own (y grows downwards); widths come from the shared text measurer, so tests lay
// out with fixed metrics. Ranges and indexes are UTF-16 units of the text.
#include "ui/Geometry.h"
#include "ui/RichText.h"

#include <cairo.h>

#include <vector>

namespace ui {

struct GlyphRun {
    TextRange range;
    double x = 0; ///< from the line's origin
    double width = 0;
    double ascent = 0;
    double descent = 0;
    RichAttributes attributes;
};

struct TextLine {
    TextRange range;
    Point origin; ///< the left end of the baseline
    double width = 0; ///< without trailing spaces
    double ascent = 0;
    double descent = 0;
    std::vector<GlyphRun> runs;
    std::vector<std::pair<size_t, double>> carets; ///< start unit and offset of each character

    /// The distance from the origin to the character at `index` (the line's width past its end).
    double offsetForIndex(size_t index) const;
    /// The character under `x` (measured from the origin); the first or the end of the line
    /// outside it.
    size_t indexAtX(double x) const;
};

class TextFrame {
public:
    TextFrame(RichString text, Rect rect);

    const RichString& text() const { return text_; }
    const Rect& rect() const { return rect_; }
    const std::vector<TextLine>& lines() const { return lines_; }

    /// The whole text on one line, at the origin.
    static TextLine lineOf(const RichString& text);
    /// `text` on one line cut at its end to `width`, with `token` after what is kept: nothing when
    /// not even the first character fits beside the token. The text it holds is `cut`.
    static std::optional<TextLine> truncatedLine(const RichString& text, double width, const RichString& token,
                                                 RichString& cut);
    /// The size `range` of `text` takes laid out under `constraint` (widest line, lines' height).
    static Size suggestedSize(const RichString& text, TextRange range, Size constraint);

    /// Draws every line.
    void draw(cairo_t* cairo) const;
    /// Draws the text runs of `line` of `text` at the line's origin (inline boxes draw nothing).
    static void drawLine(cairo_t* cairo, const RichString& text, const TextLine& line);

private:
    RichString text_;
    Rect rect_;
    std::vector<TextLine> lines_;
};

} // namespace ui
