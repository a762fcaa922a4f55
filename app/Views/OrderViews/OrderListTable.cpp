/*
 * Prepares an order list screen's layout settings and background, then adds a table pinned to its
 * view.
 */
#include "Views/OrderViews/OrderListTable.h"

#include "ui/ConstraintMaker.h"

namespace kvr::orderlist {

std::shared_ptr<ui::TableView> installOrderTable(ui::ViewController& screen)
{
    screen.edgesForExtendedLayout = ui::RectEdge::None;
    screen.automaticallyAdjustsScrollViewInsets = false;
    screen.view()->setBackgroundColor(ui::Color::whiteColor());
    auto table = std::make_shared<ui::TableView>(screen.view()->bounds(), ui::TableViewStyle::Grouped);
    table->showsVerticalScrollIndicator = false;
    table->setBackgroundColor(ui::Color::white(0.973));
    table->separatorColor = ui::Color::white(0.898);
    // Needs a screen already held by a shared_ptr, so call it after construction; a cast to an
    // interface the screen lacks gives null.
    const auto self = screen.shared_from_this();
    table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(self));
    table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(self));
    screen.view()->addSubview(table);
    // The initial frame is just the view's bounds at this moment; the edges make the table follow
    // later size changes.
    table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    return table;
}

} // namespace kvr::orderlist
