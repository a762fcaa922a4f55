/*
 * Turns a model into a filled table cell in two steps: a cell of the right class comes from the
 * table's reuse pool, then refreshes itself from the model. Callers need not register cell classes
 * first, because the shared helper does so when a plain dequeue gives nothing usable.
 */
#include "ZazMessageCellMaker.h"

namespace kvr {
namespace {

/// A cell filed under `identifier`, registering `Cell` for it on first use.
template <class Cell>
std::shared_ptr<Cell> dequeueCell(ui::TableView& tableView, const std::string& identifier)
{
    if (auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCell(identifier)))
        return cell;
    // Reached when the pool holds no cell for the identifier, or one of another class.
    tableView.registerCellClass<Cell>(identifier);
    return std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCell(identifier, {0, 0}));
}

} // namespace

std::shared_ptr<ZazMessageCell> ZazMessageCellMaker::cellInTable(ui::TableView& tableView, const std::shared_ptr<ZazMessageModel>& model)
{
    // The model is dereferenced to pick the identifier, so it must not be null.
    auto cell = dequeueCell<ZazMessageCell>(tableView, ZazMessageCell::contentViewClassName(*model));
    cell->refreshData(model);
    return cell;
}

std::shared_ptr<ZazSessionTimestampCell> ZazMessageCellMaker::cellInTable(ui::TableView& tableView,
                                                                          const std::shared_ptr<ZazTimestampModel>& model)
{
    auto cell = dequeueCell<ZazSessionTimestampCell>(tableView, kTimeIdentifier);
    cell->refreshData(model);
    return cell;
}

std::shared_ptr<ZazSessionTimestampCell> ZazMessageCellMaker::cellInTableForKvrMessage(ui::TableView& tableView,
                                                                                       const std::shared_ptr<ZazMessageModel>& model)
{
    // Time rows use the same class under another identifier, which keeps recycled notice cells
    // apart from cells holding a time model.
    auto cell = dequeueCell<ZazSessionTimestampCell>(tableView, kKvrMessageIdentifier);
    cell->refreshKvrMessage(model);
    return cell;
}

} // namespace kvr
