#pragma once
// The one place where text is measured. Labels, buttons and the app's string-size helpers all ask
// the shared measurer, so that tests can swap in fixed metrics. The default measures with pango on
// the system font, as drawing does.
#include "ui/Geometry.h"
#include "ui/TextStyle.h"

#include <memory>
#include <string_view>

namespace ui {

struct TextLayoutRequest {
    AttributedString text;
    Font font;                 // for runs without a font of their own
    double maxWidth = 0;       // 0 or less: unbounded (one line unless the text breaks lines)
    int numberOfLines = 0;     // 0: as many as needed
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    /// The size of the text's bounding box, not rounded.
    virtual Size measure(const TextLayoutRequest& request) = 0;
    /// The height of one line of `font`.
    virtual double lineHeight(const Font& font) = 0;

    /// How far `font` reaches above and below its baseline.
    struct FontMetrics {
        double ascent = 0;
        double descent = 0;
    };
    /// By default four fifths of the line height above the baseline, the rest below.
    virtual FontMetrics fontMetrics(const Font& font);
    /// The width of one character (a UTF-8 code point) in `font`; by default its measured width.
    virtual double advance(std::string_view character, const Font& font);

    Size measure(const std::string& text, const Font& font, double maxWidth = 0, int numberOfLines = 0);

    /// The measurer in use (pango unless replaced).
    static TextMeasurer& shared();
    /// Replaces the shared measurer; nothing restores the pango measurer.
    static void setShared(std::shared_ptr<TextMeasurer> measurer);
};

/// Fixed metrics for tests: every character below U+0800 is half the point size wide, every other
/// one the full point size; a line is 1.2 times the point size high. Lines wrap at any character.
class FixedTextMeasurer final : public TextMeasurer {
public:
    Size measure(const TextLayoutRequest& request) override;
    double lineHeight(const Font& font) override { return font.pointSize * 1.2; }
    /// The point size above the baseline, a fifth of it below.
    FontMetrics fontMetrics(const Font& font) override { return {font.pointSize, font.pointSize * 0.2}; }
    double advance(std::string_view character, const Font& font) override;
    using TextMeasurer::measure;
};

} // namespace ui
