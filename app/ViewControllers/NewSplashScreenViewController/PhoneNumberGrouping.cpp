/*
 * Rebuilds the field's text from nothing after each edit. The text is cut, stripped of its blanks
 * and grouped again, so blanks the user removed or misplaced do not matter. The caret is corrected
 * apart from that and, last of all, held inside the new text.
 */
#include "ViewControllers/NewSplashScreenViewController/PhoneNumberGrouping.h"

#include <algorithm>

namespace kvr::phonegrouping {
namespace {

/// The digits in groups of three, four and four; the first two groups get their blank as soon as
/// they are full.
std::string grouped(const std::string& digits)
{
    const size_t n = ui::utf16::length(digits);
    if (n >= 12)
        return {};
    if (n < 3)
        return digits;
    const auto first = ui::utf16::prefix(digits, 3);
    const auto rest = [&](size_t from) { return digits.substr(ui::utf16::prefix(digits, from).size()); };
    if (n < 7)
        return first + " " + rest(3);
    const auto middle = ui::utf16::prefix(digits, 7).substr(first.size());
    return first + " " + middle + " " + rest(7);
}

} // namespace

std::string withoutBlanks(std::string_view text)
{
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c != ' '; });
    return digits;
}

Grouped regroup(std::string_view fieldText, size_t caret, std::string_view previousText)
{
    const std::string text = ui::utf16::prefix(fieldText, kGroupedLength);
    caret = std::min(caret, ui::utf16::length(text));
    const auto digits = withoutBlanks(text);
    const size_t n = ui::utf16::length(digits);
    const bool added = n > ui::utf16::length(withoutBlanks(previousText));
    Grouped result{grouped(digits), caret};
    // Typing 4 after "123 " gives "1234 " with the caret at 4; regrouped as "123 4", it belongs at
    // 5. Deleting that 4 leaves "123 " with the caret at 4, which steps back to 3.
    if (added && (n == 4 || n == 8))
        result.caret = caret + 1;
    else if (!added && (caret == 4 || caret == 9))
        result.caret = caret - 1;
    result.caret = std::min(result.caret, ui::utf16::length(result.text));
    return result;
}

} // namespace kvr::phonegrouping
