/*
 * Makes a title-and-value row with its title set and its detail text left for the caller to fill.
 */
#include "Views/OrderViews/OrderFactCell.h"

#include "ui/Label.h"

namespace kvr::orderview {

ui::TableViewCellPtr factCell(const std::string& title)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    cell->textLabel()->setFont(ui::Font::systemFont(14));
    cell->textLabel()->setTextColor(ui::Color::white(0.608));
    cell->detailTextLabel()->setFont(ui::Font::systemFont(14));
    cell->detailTextLabel()->setTextColor(ui::Color::blackColor());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    // Clipping keeps the labels from drawing outside a row that is given less height than they
    // need.
    cell->setClipsToBounds(true);
    return cell;
}

} // namespace kvr::orderview
