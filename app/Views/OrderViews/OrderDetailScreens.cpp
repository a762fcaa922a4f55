/*
 * Builds the table of an order detail screen and copies an order's rating, appeal and status onto
 * the notice's order.
 */
#include "Views/OrderViews/OrderDetailScreens.h"

#include "ui/TableViewDataSource.h"

namespace kvr::orderdetail {

std::shared_ptr<ui::TableView> installTable(ui::ViewController& screen, ui::Color background, ui::Color separator)
{
    auto table = std::make_shared<ui::TableView>(screen.view()->bounds(), ui::TableViewStyle::Grouped);
    table->setBackgroundColor(background);
    table->separatorColor = separator;
    table->showsVerticalScrollIndicator = false;
    // The screen must already be owned by a shared_ptr, so this can't run from its constructor; a
    // screen lacking a table interface casts to null for that role.
    const auto self = screen.shared_from_this();
    table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(self));
    table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(self));
    screen.view()->addSubview(table);
    return table;
}

void noteOrderState(KvrMessage* notice, const OrderViewFacts& order)
{
    if (!notice || !notice->play_order_model)
        return;
    // Bound by reference, so the writes reach the notice's own order and not a copy.
    auto& noticed = *notice->play_order_model;
    noticed.is_rate = order.is_rate;
    noticed.is_shensu = order.is_shensu;
    noticed.status = order.status;
}

} // namespace kvr::orderdetail
