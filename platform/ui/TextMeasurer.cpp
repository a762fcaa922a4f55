/*
 * Measures text in two ways, with pango or with fixed arithmetic, and holds the measurer that the
 * whole program shares. The string overload fills in a request and hands it to the virtual
 * measure, and the base class derives font metrics and character widths from what a subclass
 * measures. The pango measurer keeps one drawing context and two caches behind a single lock, so
 * its calls run one at a time. The shared measurer starts as the pango one and can be swapped
 * while running.
 */
#include "ui/TextMeasurer.h"

#include "ui/PangoText.h"

#include "foundation/Utf16.h"

#include <mutex>
#include <unordered_map>

namespace ui {
namespace {

// Measures on a private 1 x 1 surface. The chat screen lays out on a serial queue, so measuring
// is guarded.
class PangoTextMeasurer final : public TextMeasurer {
public:
    PangoTextMeasurer()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy),
          cairo_(cairo_create(surface_.get()), cairo_destroy)
    {
    }

    Size measure(const TextLayoutRequest& request) override
    {
        // The mutex is not recursive: the locked methods call the pango helpers directly and must
        // not call one another.
        std::lock_guard lock(mutex_);
        // Empty text has no height at all, not that of one line; a caller that wants a line's
        // height takes the larger of this and lineHeight.
        if (request.text.empty())
            return {0, 0};
        return pango::logicalSize(pango::layout(cairo_.get(), request).get());
    }

    double lineHeight(const Font& font) override
    {
        std::lock_guard lock(mutex_);
        TextLayoutRequest request;
        request.text = AttributedString("Ag");
        request.font = font;
        return pango::logicalSize(pango::layout(cairo_.get(), request).get()).height;
    }

    // Kept per font: rich text asks them for every span it lays out.
    FontMetrics fontMetrics(const Font& font) override
    {
        std::lock_guard lock(mutex_);
        auto key = fontKey(font, 0);
        if (const auto found = metrics_.find(key); found != metrics_.end())
            return found->second;
        TextLayoutRequest request;
        request.text = AttributedString("Ag");
        request.font = font;
        const auto layout = pango::layout(cairo_.get(), request);
        // Pango counts in units of 1/PANGO_SCALE, from the top of the layout down. What remains of
        // the height is the descent, so ascent and descent add up to the line height.
        const double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
        const FontMetrics metrics{baseline, pango::logicalSize(layout.get()).height - baseline};
        metrics_.emplace(std::move(key), metrics);
        return metrics;
    }

    // Rich text is laid out character by character; the widths are kept per font and character.
    double advance(std::string_view character, const Font& font) override
    {
        std::lock_guard lock(mutex_);
        // Runs of one font follow each other: its table is kept at hand.
        if (!lastAdvances_ || !(lastFont_ == font)) {
            // The pointer into the map stays good as more fonts are added, since an unordered_map
            // keeps its elements in place when it rehashes. Erasing from advances_ would break
            // that.
            lastAdvances_ = &advances_[fontKey(font, 0)];
            lastFont_ = font;
        }
        // The lookup takes the string_view as it is; a string is built only for a character not
        // yet measured.
        if (const auto found = lastAdvances_->find(character); found != lastAdvances_->end())
            return found->second;
        TextLayoutRequest request;
        request.text = AttributedString(std::string(character));
        request.font = font;
        const double width = pango::logicalSize(pango::layout(cairo_.get(), request).get()).width;
        lastAdvances_->emplace(std::string(character), width);
        return width;
    }

private:
    /// The font as a key, with room for `extra` more bytes.
    static std::string fontKey(const Font& font, size_t extra)
    {
        std::string key;
        key.reserve(font.family.size() + extra + 16);
        // The weight is one character counted from '0', so a weight numbered 3 ends the key with
        // '3'.
        key.append(font.family).append(std::to_string(font.pointSize)).push_back(static_cast<char>('0' + static_cast<int>(font.weight)));
        return key;
    }

    // Both this is_transparent and the one in std::equal_to<> are needed for find to accept a
    // string_view.
    struct CharacterHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    /// A character's width by the character, in one font.
    using Advances = std::unordered_map<std::string, double, CharacterHash, std::equal_to<>>;

    std::mutex mutex_;
    std::unordered_map<std::string, Advances> advances_; ///< by font
    Font lastFont_;
    // Points into advances_ at the table for lastFont_; null until the first call of advance.
    Advances* lastAdvances_ = nullptr;
    std::unordered_map<std::string, FontMetrics> metrics_;
    // Must stay above cairo_: members are built in this order, and the context is created from the
    // surface.
    std::shared_ptr<cairo_surface_t> surface_;
    std::shared_ptr<cairo_t> cairo_;
};

std::shared_ptr<TextMeasurer>& pangoMeasurer()
{
    static std::shared_ptr<TextMeasurer> measurer = std::make_shared<PangoTextMeasurer>();
    return measurer;
}

std::shared_ptr<TextMeasurer>& sharedMeasurer()
{
    // Holds a second pointer to the pango measurer, so replacing this one leaves that one alive
    // for setShared to return to.
    static std::shared_ptr<TextMeasurer> measurer = pangoMeasurer();
    return measurer;
}

} // namespace

Size TextMeasurer::measure(const std::string& text, const Font& font, double maxWidth, int numberOfLines)
{
    TextLayoutRequest request;
    request.text = AttributedString(text);
    request.font = font;
    request.maxWidth = maxWidth;
    request.numberOfLines = numberOfLines;
    return measure(request);
}

TextMeasurer::FontMetrics TextMeasurer::fontMetrics(const Font& font)
{
    const double height = lineHeight(font);
    return {height * 0.8, height * 0.2};
}

double TextMeasurer::advance(std::string_view character, const Font& font)
{
    return measure(std::string(character), font).width;
}

TextMeasurer& TextMeasurer::shared() { return *sharedMeasurer(); }

void TextMeasurer::setShared(std::shared_ptr<TextMeasurer> measurer)
{
    // Null brings back the pango measurer. The old measurer may be destroyed here, so a reference
    // from shared() must not be kept across this call.
    sharedMeasurer() = measurer ? std::move(measurer) : pangoMeasurer();
}

double FixedTextMeasurer::advance(std::string_view character, const Font& font)
{
    if (character.empty())
        return 0;
    // Only the first code point counts. At 16 points an "a" is 8 wide and a character from U+0800
    // up is 16; measure applies the same rule and must change with it.
    return ns::utf16::codePointAt(character, 0).value < 0x800 ? font.pointSize / 2 : font.pointSize;
}

Size FixedTextMeasurer::measure(const TextLayoutRequest& request)
{
    double widest = 0;
    double lineWidth = 0;
    double lineHeightNow = 0;
    double height = 0;
    int lines = 0;
    bool lineOpen = false;
    // Ends the current line: its width competes for the widest, its height (that of its tallest
    // font) is added, and the next line starts empty.
    auto closeLine = [&] {
        widest = std::max(widest, lineWidth);
        height += lineHeightNow;
        ++lines;
        lineWidth = 0;
        lineHeightNow = 0;
        lineOpen = false;
    };
    for (const auto& run : request.text.runs) {
        const Font& font = run.font ? *run.font : request.font;
        for (size_t i = 0; i < run.text.size();) {
            const auto [codePoint, length] = ns::utf16::codePointAt(run.text, i);
            i += length;
            // The break leaves this run only; each later run stops here at its first character, as
            // the line count no longer changes.
            if (request.numberOfLines > 0 && lines >= request.numberOfLines)
                break;
            if (codePoint == '\n') {
                // The newline brings its own font's height, so a blank line still takes up room.
                lineHeightNow = std::max(lineHeightNow, lineHeight(font));
                closeLine();
                continue;
            }
            const double advance = codePoint < 0x800 ? font.pointSize / 2 : font.pointSize;
            // A line takes at least one character, however narrow the limit, because only an open
            // line wraps. With a 10 point font and a width of 12, "abc" puts "ab" (10) on one line
            // and "c" on the next, as 15 would not fit.
            if (request.maxWidth > 0 && lineOpen && lineWidth + advance > request.maxWidth) {
                closeLine();
                if (request.numberOfLines > 0 && lines >= request.numberOfLines)
                    break;
            }
            lineWidth += advance;
            lineHeightNow = std::max(lineHeightNow, lineHeight(font));
            lineOpen = true;
        }
    }
    // Closes a last line that no newline ended.
    if (lineOpen && (request.numberOfLines == 0 || lines < request.numberOfLines))
        closeLine();
    // A single character wider than the limit would otherwise report more than maxWidth.
    if (request.maxWidth > 0)
        widest = std::min(widest, request.maxWidth);
    // Spacing goes between lines only: three lines with a spacing of 2 add 4, and no lines add
    // nothing.
    return {widest, height + std::max(0, lines - 1) * request.text.lineSpacing};
}

} // namespace ui
