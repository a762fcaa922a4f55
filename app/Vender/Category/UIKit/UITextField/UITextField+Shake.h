#pragma once
// Text fields: a length limit counted in UTF-16 units, and a shake to point at a wrong entry.
#include <cstddef>

namespace ui {
class TextField;
} // namespace ui

namespace kvr::textfield {

/// The key the field's limit is kept under.
inline constexpr const char* kLimitTextLengthKey = "kLimitTextLengthKey";

/// Keeps the field's text to `maxLength` units on every edit (see textFieldTextLengthLimit); the
/// limit is kept on the field, so a second call only changes it.
void limitTextLength(ui::TextField& field, size_t maxLength);
/// With the field's limit n: removes every "?" and, when the rest holds at least n units, keeps
/// its first n (never splitting a character). With an input method of another language than
/// "en-US" it waits while text is being composed. Nothing for a field without a limit.
void textFieldTextLengthLimit(ui::TextField& field);
/// A 0.5-second sideways shake of 5 points, under the animation key "TextAnim".
void shake(ui::TextField& field);

} // namespace kvr::textfield
