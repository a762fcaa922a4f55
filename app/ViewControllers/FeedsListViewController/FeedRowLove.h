#pragma once
// The love button of a feed list's row (the timeline's lists, a profile's feeds). A first love, while
// the button shows the blue heart, turns it red and sends "CommendDongTai" at once; a repeated one
// is counted for the next batch of repeated loves. Either marks the feed loved (its count goes up)
// and plays the love burst from the button over `screen`; the caller then reloads its rows.
#include "Models/FeedsListViewModel.h"

#include "ui/Button.h"
#include "ui/ViewController.h"

#include <string>

namespace kvr::feedrowlove {

inline constexpr const char* kNotLovedHeart = "list_dongtailist_heart_blue";
inline constexpr const char* kLovedHeart = "list_dongtailist_heart_red";

void love(ui::ViewController& screen, ui::Button& loveButton, FeedsListViewModel& row, const std::string& feedId);

} // namespace kvr::feedrowlove
