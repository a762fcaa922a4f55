#pragma once
// The red button at the foot of the group settings screens ("Quit Group", "Dissolve Group"): a
// background of the single colour "FF6767", the white title in the body font, corners rounded by 5.
#include "ui/Button.h"

#include <memory>
#include <string>

namespace kvr::groupsettings {

std::shared_ptr<ui::Button> redButton(const std::string& title);

} // namespace kvr::groupsettings
