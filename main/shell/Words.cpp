/*
 * Turns typed text into words, numbers, index paths and number pairs. The parsers share one strict
 * helper and answer bad input with an empty optional instead of throwing, so a caller must test
 * the result before using it.
 */
#include "shell/Words.h"

#include "foundation/PrintableText.h"

#include <charconv>
#include <cmath>

namespace kvr::shell {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

template <class Number>
std::optional<Number> parsed(std::string_view text)
{
    Number value{};
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "12a", " 12", "+12", an empty text and a value too
    // large for the type all give none.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

std::pair<std::string, std::string> firstWord(std::string_view text)
{
    const auto line = trimmed(text);
    // The line is already trimmed, so a gap is never at the start: "  open  Foo bar " gives "open"
    // and "Foo bar".
    const auto gap = line.find_first_of(kBlanks);
    if (gap == std::string::npos)
        return {line, {}};
    return {line.substr(0, gap), trimmed(std::string_view(line).substr(gap))};
}

std::string shown(std::string_view text, bool quoted)
{
    auto printable = ns::printable(text);
    return quoted ? "\"" + printable + "\"" : printable;
}

std::optional<long> wholeNumber(std::string_view text) { return parsed<long>(text); }

std::optional<double> seconds(std::string_view text)
{
    const auto value = parsed<double>(text);
    // from_chars also accepts "inf" and "nan", which are refused here along with negative values.
    if (!value || !std::isfinite(*value) || *value < 0)
        return std::nullopt;
    return value;
}

std::optional<ui::IndexPath> indexPath(std::string_view position)
{
    const auto dot = position.find('.');
    // A lone number is a row of section 0: "3" gives {0, 3} and "1.4" gives {1, 4}. "1.2.3" fails
    // because "2.3" is no whole number.
    if (dot == std::string_view::npos) {
        const auto row = wholeNumber(position);
        return row && *row >= 0 ? std::optional(ui::IndexPath{0, *row}) : std::nullopt;
    }
    const auto section = wholeNumber(position.substr(0, dot));
    const auto row = wholeNumber(position.substr(dot + 1));
    if (!section || !row || *section < 0 || *row < 0)
        return std::nullopt;
    return ui::IndexPath{*section, *row};
}

std::optional<std::pair<double, double>> numberPair(std::string_view text, double limit)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto number = [limit](std::string_view part) -> std::optional<double> {
        const auto value = parsed<double>(part);
        // The limit itself is allowed, on either side of zero: with 90, "90,-90" passes and
        // "90.5,0" does not. A blank after the comma fails too, as nothing is trimmed here.
        return value && std::isfinite(*value) && std::abs(*value) <= limit ? value : std::nullopt;
    };
    const auto first = number(text.substr(0, comma));
    const auto second = number(text.substr(comma + 1));
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

} // namespace kvr::shell
