#pragma once
// Whole-text pattern checks of user input.
#include <string_view>

namespace kvr::regular {

/// One upper-case letter A to Z (the index letters of city lists).
bool isAlphabet(std::string_view text);

/// 6 to 20 ASCII letters and digits.
bool isPassword(std::string_view text);

/// 11 digits beginning 13, 14 (not 144), 15 (not 154), 17 or 18.
bool isMobileNumber(std::string_view text);

} // namespace kvr::regular
