#pragma once
// How text is placed: alignment, line breaking and styled runs.
#include "ui/Color.h"
#include "ui/Font.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

/// One run of text with its own look; unset values take the owner's (the label's font and colour).
struct TextRun {
    TextRun() = default;
    TextRun(std::string runText, std::optional<Font> runFont = std::nullopt, std::optional<Color> runColor = std::nullopt)
        : text(std::move(runText)), font(std::move(runFont)), color(runColor)
    {
    }

    std::string text;
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<Color> backgroundColor;
    bool underline = false;
    bool strikethrough = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Text made of styled runs, with an optional extra line spacing in points.
struct AttributedString {
    std::vector<TextRun> runs;
    double lineSpacing = 0;

    AttributedString() = default;
    explicit AttributedString(std::string text) { runs.emplace_back(std::move(text)); }
    AttributedString& append(TextRun run)
    {
        runs.push_back(std::move(run));
        return *this;
    }
    std::string string() const
    {
        std::string all;
        for (const auto& run : runs)
            all += run.text;
        return all;
    }
    bool empty() const { return string().empty(); }

    friend bool operator==(const AttributedString&, const AttributedString&) = default;
};

} // namespace ui
