#pragma once
// What the order screens open from an order's other party and place: the party's profile and the
// play place on a map, pushed, animated, on the screen's own stack (nothing without one), and the
// party as a chat partner.
#include "Navigation/ChatOpening.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include <optional>
#include <string>

namespace ui {
class ViewController;
}

namespace kvr::OrderLinks {

void pushProfile(ui::ViewController& from, std::optional<std::string> userToken);
void pushGodProfile(ui::ViewController& from, const PlayOrderViewModel& model);
/// The one named place of the order: its name, address and coordinate.
void pushPlaceMap(ui::ViewController& from, const OrderViewFacts& model);

/// The god of a buyer's order (empty texts without an order).
ChatOpening::ChatPartner godOf(const PlayOrderViewModel* model);
/// The buyer of a god's order (empty texts without an order).
ChatOpening::ChatPartner buyerOf(const GodPlayOrderViewModel* model);

} // namespace kvr::OrderLinks
