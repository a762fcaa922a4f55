#pragma once
// A one-second countdown on a button (the "send the code again" buttons): while it runs the button
// reads "(n秒)<waiting title>" and takes no taps; at the end it shows its title again and takes taps.
#include <string>

namespace ui {
class Button;
} // namespace ui

namespace kvr::countdown {

/// Counts down from `seconds`, showing the count (mod 60) at once and then every second; at 0 the
/// button shows `title` again. Starting again while a countdown runs on the button replaces it.
void startTime(ui::Button& button, int seconds, const std::string& title, const std::string& waitTitle);

/// Whether a countdown runs on the button.
bool isCounting(const ui::Button& button);

} // namespace kvr::countdown
