#pragma once
// The search bar of the contact lists: a plain white background image under the given background
// colour, the theme colour as tint and a search field of "#EDEDED".
#include "ui/SearchBar.h"

#include <string>

namespace kvr {

ui::SearchBarPtr makeContactSearchBar(double width, const std::string& placeholder, ui::Color backgroundColor);

} // namespace kvr
