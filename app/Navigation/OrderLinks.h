#pragma once
// What the order screens open from an order's other party and place: the party's profile and the
// play place on a map, pushed, animated, on the screen's own stack (nothing without one).
#include "Views/OrderViews/PlayOrderViewModel.h"

namespace ui {
class ViewController;
}

namespace kvr::OrderLinks {

void pushGodProfile(ui::ViewController& from, const PlayOrderViewModel& model);
/// The profile of the user of `token`.
void pushUserProfile(ui::ViewController& from, const std::optional<std::string>& token);
/// The one named place of the order: its name, address and coordinate.
void pushPlaceMap(ui::ViewController& from, const OrderViewFacts& model);

} // namespace kvr::OrderLinks
