#pragma once
// One link of a rich-text label: a range of its text (UTF-16 units) with the data a tap reports
// and, optionally, its own colour. Links are found in text by one web-address pattern, or by a
// process-wide detector function when one is set (nothing sets it).
#include "ui/Color.h"
#include "ui/Utf16.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct ZazAttributedLabelURL {
    std::any linkData; ///< a detected link carries its matched text (std::string)
    ui::TextRange range;
    std::optional<ui::Color> color; ///< none: the label's link colour

    using Ptr = std::shared_ptr<ZazAttributedLabelURL>;
    using DetectMethod = std::function<std::vector<Ptr>(const std::string& text)>;

    static Ptr urlWithLinkData(std::any linkData, ui::TextRange range, std::optional<ui::Color> color);
    /// The links of `text`, in text order. A search that runs over its time limit (text that drives
    /// the pattern into heavy backtracking) finds none, with one log line.
    static std::vector<Ptr> detectLinks(const std::string& text);
    static void setCustomDetectMethod(DetectMethod method);

    /// The link data as text, when it is text.
    const std::string* linkText() const { return std::any_cast<std::string>(&linkData); }
};

} // namespace kvr
