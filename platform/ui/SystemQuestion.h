#pragma once
// A question the system puts to the person for one of the platform's services ("may the app use
// the microphone?"): the alert a phone shows, in front of the app, with "不允许" and "好". The
// person's choice goes to the one who asked; a question answered another way (a script answering
// ahead) is taken back by closing the alert without a press.
#include "ui/AlertView.h"

#include <functional>
#include <string>

namespace ui {

/// Shows the question `title` and reports whether the person allowed.
AlertViewPtr askSystemQuestion(std::string title, std::function<void(bool allowed)> answer);

/// Takes back a question that is still showing.
void withdrawSystemQuestion(const AlertViewPtr& question);

} // namespace ui
