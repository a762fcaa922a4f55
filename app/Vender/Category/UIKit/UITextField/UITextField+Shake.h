#pragma once
// Text fields: a length limit counted in UTF-16 units, and a shake to point at a wrong entry.
#include <cstddef>

namespace ui {
class TextField;
} // namespace ui

namespace kvr::textfield {

/// Keeps the field's text to `maxLength` units on every edit (see textFieldTextLengthLimit).
void limitTextLength(ui::TextField& field, size_t maxLength);
/// Removes every "?" and, when the rest holds at least `maxLength` units, keeps its first
/// `maxLength` (never splitting a character). Nothing while an input method is composing.
void textFieldTextLengthLimit(ui::TextField& field, size_t maxLength);
/// A 0.5-second sideways shake of 5 points, under the animation key "TextAnim".
void shake(ui::TextField& field);

} // namespace kvr::textfield
