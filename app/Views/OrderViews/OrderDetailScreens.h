#pragma once
// What the order detail screens (the buyer's and the god's, finished or not) share: their grouped
// table, and writing the order's state back onto the notice that opened the screen, so that the
// notice's row shows it on the way back.
#include "Models/KvrMessage.h"
#include "Views/OrderViews/OrderViewFacts.h"

#include "ui/Color.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr::orderdetail {

/// A grouped table as large as `screen`'s view, on `background` with `separator` lines and no
/// scroll indicator, added to the view; `screen` is its data source and delegate.
std::shared_ptr<ui::TableView> installTable(ui::ViewController& screen, ui::Color background, ui::Color separator);

/// The rating, appeal and status of `order` onto the order of `notice`; nothing without either.
void noteOrderState(KvrMessage* notice, const OrderViewFacts& order);

} // namespace kvr::orderdetail
