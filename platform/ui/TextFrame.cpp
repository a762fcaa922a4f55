/*
 * Lays rich text out into positioned lines and draws them. The text is first measured into one
 * record per code point; line ends are then found from those widths, and each stretch becomes a
 * line of runs and caret offsets, stacked downwards until the rectangle is full. A frame does this
 * once, when constructed, while the static helpers reuse the same steps for a single line, a
 * truncated line or a size. Drawing hands each run to Pango separately but places it at the
 * measured position, so measuring and drawing must agree on fonts.
 */
#include "ui/TextFrame.h"

#include "ui/PangoText.h"
#include "ui/Painter.h"
#include "ui/TextMeasurer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ui {
namespace {

// The font of text that names none.
Font frameDefaultFont() { return Font::systemFont(12); }

// One code point or inline box. `start` and `length` are UTF-16 units, so a position in the
// character vector is not a text index once a surrogate pair has occurred.
struct FrameCharacter {
    size_t start = 0;
    size_t length = 1;
    char32_t codePoint = 0;
    double advance = 0;
    double ascent = 0;
    double descent = 0;
};

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
// These characters permit a break after them and may hang past the edge. A no-break space is not
// among them, so it holds its neighbours together.
bool isFrameSpace(char32_t codePoint) { return codePoint == ' ' || codePoint == '\t' || codePoint == 0x3000; }
// Chinese, Japanese and Korean text, wide punctuation and inline boxes break between any two
// characters.
bool breaksAnywhere(char32_t codePoint) { return codePoint >= 0x2E80 || codePoint == RichString::kObjectReplacementCharacter; }

// The characters of `text` with their widths and vertical extents.
/// The character as UTF-8 in `buffer` (an unpaired surrogate as U+FFFD).
std::string_view frameCharacterUtf8(char32_t codePoint, std::array<char, 4>& buffer)
{
    // A lone surrogate has no valid UTF-8 form. The view returned below points into `buffer` and
    // lasts only until the buffer is reused or destroyed.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        codePoint = 0xFFFD;
    if (codePoint < 0x80) {
        buffer[0] = static_cast<char>(codePoint);
        return {buffer.data(), 1};
    }
    if (codePoint < 0x800) {
        buffer[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        buffer[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return {buffer.data(), 2};
    }
    // For example, U+20AC splits into 2, 2 and 0x2C, giving the bytes E2 82 AC.
    if (codePoint < 0x10000) {
        buffer[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        buffer[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        buffer[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return {buffer.data(), 3};
    }
    buffer[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    buffer[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    buffer[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    buffer[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return {buffer.data(), 4};
}

// Each character is measured alone, so a line's width is the plain sum of advances, without
// kerning between neighbours.
std::vector<FrameCharacter> measureCharacters(const RichString& text)
{
    std::array<char, 4> utf8{};
    auto& measurer = TextMeasurer::shared();
    const auto& units = text.units();
    std::vector<FrameCharacter> characters;
    characters.reserve(units.size());
    // Attributes and font metrics are the same across a span: asked once per span.
    for (size_t spanStart = 0; spanStart < units.size();) {
        // Guarantees progress of at least one unit, even if the span end comes back no further
        // than its start.
        const size_t spanEnd = std::max(text.spanEnd(spanStart), spanStart + 1);
        const RichAttributes attributes = text.attributesAt(spanStart);
        const Font font = attributes.font.value_or(frameDefaultFont());
        const auto metrics = attributes.runDelegate ? TextMeasurer::FontMetrics{} : measurer.fontMetrics(font);
        size_t i = spanStart;
        while (i < spanEnd && i < units.size()) {
            FrameCharacter character;
            character.start = i;
            character.codePoint = units[i];
            if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
                character.length = 2;
                // For example, the pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                character.codePoint = 0x10000 + ((static_cast<char32_t>(units[i]) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            }
            if (attributes.runDelegate) {
                const auto& box = *attributes.runDelegate;
                // Each callback of a box is optional and counts as 0 when unset. A negative width
                // is raised to 0 so that offsets don't run backwards.
                character.advance = box.width ? std::max(0.0, box.width()) : 0;
                character.ascent = box.ascent ? box.ascent() : 0;
                character.descent = box.descent ? box.descent() : 0;
            } else {
                character.ascent = metrics.ascent;
                character.descent = metrics.descent;
                // A newline has no width but keeps the font's ascent and descent, which gives a
                // blank line its height.
                if (character.codePoint != '\n')
                    character.advance = measurer.advance(frameCharacterUtf8(character.codePoint, utf8), font);
            }
            characters.push_back(character);
            i += character.length;
        }
        // Continues from `i`, not `spanEnd`, because a surrogate pair may reach one unit into the
        // next span.
        spanStart = i;
    }
    return characters;
}

bool wraps(LineBreakMode mode) { return mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap; }

// Where the line that begins at character `first` ends (one past its last character), and whether
// it ends a paragraph.
std::pair<size_t, bool> lineEnd(const std::vector<FrameCharacter>& characters, size_t first, double maxWidth,
                                LineBreakMode mode)
{
    // Without a positive, finite width there is nothing to wrap against, so only newlines end a
    // line.
    const bool wrapping = wraps(mode) && maxWidth > 0 && std::isfinite(maxWidth);
    double x = 0;
    // While this equals `first`, no break opportunity has been found.
    size_t lastBreak = first;
    for (size_t i = first; i < characters.size(); ++i) {
        const auto& character = characters[i];
        // The newline belongs to the line it ends. A newline at the very end of the text therefore
        // adds no empty line after it.
        if (character.codePoint == '\n')
            return {i + 1, true};
        // The first character is accepted however wide it is, so each line advances and the
        // caller's loop ends. Spaces don't trigger a wrap; they hang.
        if (wrapping && i > first && x + character.advance > maxWidth && !isFrameSpace(character.codePoint)) {
            // With 10-wide characters and a width of 50, "ab cdef" overflows at "e". Word wrapping
            // goes back to index 3, after the space, while character wrapping cuts at 5. A word
            // with no earlier break is cut like the latter.
            const bool byWord = mode == LineBreakMode::WordWrap && lastBreak > first;
            return {byWord ? lastBreak : i, false};
        }
        if (i > first && (breaksAnywhere(character.codePoint) || breaksAnywhere(characters[i - 1].codePoint)))
            lastBreak = i;
        x += character.advance;
        if (isFrameSpace(character.codePoint))
            lastBreak = i + 1;
    }
    return {characters.size(), false};
}

// Builds the line from characters `first` up to but excluding `end`, leaving its origin for the
// caller to set. With no characters it gives an empty range at the end of the text.
TextLine makeLine(const RichString& text, const std::vector<FrameCharacter>& characters, size_t first, size_t end,
                  double minimumHeight)
{
    TextLine line;
    line.range.location = first < characters.size() ? characters[first].start : text.length();
    line.range.length = (end < characters.size() ? characters[end].start : text.length()) - line.range.location;
    double x = 0;
    double contentEnd = 0;
    for (size_t i = first; i < end; ++i) {
        const auto& character = characters[i];
        const RichAttributes attributes = text.attributesAt(character.start);
        // Neighbours that draw alike share a run. An inline box starts its own, even directly
        // after another box.
        const bool joins = !line.runs.empty() && !attributes.runDelegate
                           && line.runs.back().attributes.drawsLike(attributes);
        if (!joins)
            line.runs.push_back({{character.start, 0}, x, 0, 0, 0, attributes});
        auto& run = line.runs.back();
        run.range.length += character.length;
        run.width += character.advance;
        run.ascent = std::max(run.ascent, character.ascent);
        run.descent = std::max(run.descent, character.descent);
        line.ascent = std::max(line.ascent, character.ascent);
        line.descent = std::max(line.descent, character.descent);
        line.carets.emplace_back(character.start, x);
        x += character.advance;
        // Trailing spaces count towards the run's width but not the line's: "ab " in 10-wide
        // characters has a run of 30 and a line width of 20. Spaces between words are counted once
        // a later character follows.
        if (!isFrameSpace(character.codePoint) && character.codePoint != '\n')
            contentEnd = x;
    }
    line.width = contentEnd;
    // The extra height goes above the baseline: ascent 9 and descent 3 with a minimum of 20 give
    // ascent 17.
    if (line.ascent + line.descent < minimumHeight)
        line.ascent = minimumHeight - line.descent;
    return line;
}

double alignedX(TextAlignment alignment, double room, double width)
{
    switch (alignment) {
    case TextAlignment::Center: return (room - width) / 2;
    case TextAlignment::Right: return room - width;
    default: return 0;
    }
}

std::vector<TextLine> layoutLines(const RichString& text, Rect rect)
{
    std::vector<TextLine> lines;
    if (rect.size.width <= 0 || rect.size.height <= 0 || text.empty())
        return lines;
    const auto& style = text.paragraphStyle();
    const auto characters = measureCharacters(text);
    const double bottom = rect.origin.y + rect.size.height;
    double top = rect.origin.y;
    for (size_t first = 0; first < characters.size();) {
        const auto [end, endsParagraph] = lineEnd(characters, first, rect.size.width, style.lineBreakMode);
        TextLine line = makeLine(text, characters, first, end, style.minimumLineHeight);
        const double baseline = top + line.ascent;
        // The small tolerance keeps rounding from dropping a line that fits exactly. The first
        // line that doesn't fit ends the layout, so no later, shorter line can take its place.
        if (baseline + line.descent > bottom + 0.01)
            break;
        line.origin = {rect.origin.x + alignedX(style.alignment, rect.size.width, line.width), baseline};
        // With ascent 9, descent 3, line spacing 2 and paragraph spacing 6, a line at top 0 puts
        // the next at 14, or at 20 after a newline.
        top = baseline + line.descent + style.lineSpacing + (endsParagraph ? style.paragraphSpacing : 0);
        lines.push_back(std::move(line));
        first = end;
    }
    return lines;
}

} // namespace

// An index inside a surrogate pair gives the offset of the next character. Past the last caret the
// result is the end of the last run, which includes trailing spaces that `width` leaves out.
double TextLine::offsetForIndex(size_t index) const
{
    for (const auto& [start, offset] : carets) {
        if (start >= index)
            return offset;
    }
    return runs.empty() ? 0 : runs.back().x + runs.back().width;
}

// Finds the last character starting at or before `x`, with no rounding to the nearer edge: in
// 10-wide characters, 19 still gives the second.
size_t TextLine::indexAtX(double x) const
{
    size_t found = range.location;
    for (const auto& [start, offset] : carets) {
        if (offset > x)
            return found;
        found = start;
    }
    // Reached when no caret lies right of `x`: it is then either inside the last character or
    // beyond the line's content.
    return x >= width ? range.location + range.length : found;
}

// `lines_` is laid out from `text_`, not from the moved parameter. This relies on `text_` being
// declared before `lines_`.
TextFrame::TextFrame(RichString text, Rect rect) : text_(std::move(text)), rect_(rect), lines_(layoutLines(text_, rect)) {}

// Bypasses line breaking altogether, so a newline stays in the line as a character of zero width.
TextLine TextFrame::lineOf(const RichString& text)
{
    const auto characters = measureCharacters(text);
    return makeLine(text, characters, 0, characters.size(), text.paragraphStyle().minimumLineHeight);
}

std::optional<TextLine> TextFrame::truncatedLine(const RichString& text, double width, const RichString& token,
                                                 RichString& cut)
{
    // The token is added even when the whole text fits, and its width counts in that test.
    cut = text;
    cut.append(token);
    TextLine whole = lineOf(cut);
    if (whole.width <= width)
        return whole;
    const double tokenWidth = lineOf(token).width;
    const TextLine plain = lineOf(text);
    const auto& carets = plain.carets;
    size_t fits = 0;
    // With 10-wide characters, a 10-wide token and a width of 45, "abcdef" keeps "abc": 30 + 10
    // fits, 40 + 10 doesn't. Stepping by carets keeps surrogate pairs whole.
    for (size_t i = 0; i < carets.size(); ++i) {
        const bool last = i + 1 == carets.size();
        // Measured to the last run's end instead of `plain.width`, so that trailing spaces take up
        // room before the token.
        const double end = last ? plain.offsetForIndex(text.length()) : carets[i + 1].second;
        if (end + tokenWidth > width)
            break;
        fits = last ? text.length() : carets[i + 1].first;
    }
    // `cut` still holds the full text and token here, so it matches a line only when one is
    // returned.
    if (fits == 0)
        return std::nullopt;
    cut = text.subString({0, fits});
    cut.append(token);
    return lineOf(cut);
}

Size TextFrame::suggestedSize(const RichString& text, TextRange range, Size constraint)
{
    const RichString part = text.subString(range);
    const auto lines = layoutLines(part, {0, 0, constraint.width, constraint.height});
    if (lines.empty())
        return {0, 0};
    double widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, line.width);
    // Layout started at y 0, so the last baseline plus its descent is the height. Spacing after
    // the last line isn't counted, nor are lines the constraint's height left out.
    return {widest, lines.back().origin.y + lines.back().descent};
}

void TextFrame::draw(cairo_t* cairo) const
{
    for (const auto& line : lines_)
        drawLine(cairo, text_, line);
}

// The runs' ranges index into `text`, so it must be the text the line was made from; for a
// truncated line that is `cut`.
void TextFrame::drawLine(cairo_t* cairo, const RichString& text, const TextLine& line)
{
    for (const auto& run : line.runs) {
        if (run.attributes.runDelegate)
            continue;
        std::string characters = text.substring(run.range);
        // A newline would make Pango start a second line within the run.
        std::erase(characters, '\n');
        if (characters.empty())
            continue;
        TextRun styled(std::move(characters), run.attributes.font.value_or(frameDefaultFont()),
                       run.attributes.foregroundColor.value_or(Color::blackColor()));
        // Only the low byte decides whether to underline; higher bits are ignored.
        styled.underline = (run.attributes.underlineStyle & 0xFF) != UnderlineStyle::None;
        TextLayoutRequest request;
        request.font = *styled.font;
        request.text.append(std::move(styled));
        const auto layout = pango::layout(cairo, request);
        const double layoutBaseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
        paint::setColor(cairo, run.attributes.foregroundColor.value_or(Color::blackColor()));
        // Pango draws from the layout's top left corner, so its baseline is subtracted to land on
        // the line's. With the line at y 30 and a layout baseline of 12, drawing starts at 18.
        cairo_move_to(cairo, line.origin.x + run.x, line.origin.y - layoutBaseline);
        pango_cairo_show_layout(cairo, layout.get());
    }
}

} // namespace ui
