#pragma once
// Phone numbers as the sign-in screens show them while they are typed: groups of three, four and
// four digits separated by blanks. Offsets count UTF-16 units.
#include "ui/Utf16.h"

#include <string>
#include <string_view>

namespace kvr::phonegrouping {

struct Grouped {
    std::string text;
    size_t caret = 0;
};

/// The sign-in screen's regrouping after an edit: `fieldText` with the caret at `caret`, where
/// `previousText` was the text before the last insertion. More than 13 characters are cut to 13;
/// every character but a blank counts as a digit; 12 or more digits give an empty field. The caret
/// jumps over a blank just inserted (4th and 8th digit) and back before one that a deletion reached.
Grouped regroup(std::string_view fieldText, size_t caret, std::string_view previousText);

/// The text without blanks: how the number is sent.
std::string withoutBlanks(std::string_view text);

/// A full number as shown: 11 digits and two blanks.
inline constexpr size_t kGroupedLength = 13;

} // namespace kvr::phonegrouping
