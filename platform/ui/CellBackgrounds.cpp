/*
 * Swaps a cell's background views, taking the old view out before the new one goes in, and resizes
 * them when the cell calls fill().
 */
#include "ui/CellBackgrounds.h"

namespace ui {

void CellBackgrounds::setPlain(View& cell, std::shared_ptr<View> view)
{
    if (plain_)
        plain_->removeFromSuperview();
    plain_ = std::move(view);
    if (plain_)
        cell.insertSubview(plain_, 0);
    cell.setNeedsLayout();
}

void CellBackgrounds::setSelected(View& cell, std::shared_ptr<View> view, bool lit)
{
    if (selected_)
        selected_->removeFromSuperview();
    selected_ = std::move(view);
    if (selected_) {
        // Index 1 keeps it above the plain view; a plain view set later goes in at 0 and pushes
        // this one up.
        cell.insertSubview(selected_, plain_ ? 1 : 0);
        selected_->setHidden(!lit);
    }
    cell.setNeedsLayout();
}

void CellBackgrounds::showSelected(bool lit) const
{
    if (selected_)
        selected_->setHidden(!lit);
}

void CellBackgrounds::fill(const Rect& bounds) const
{
    for (const auto& view : {plain_, selected_}) {
        if (view)
            view->setFrame({0, 0, bounds.width(), bounds.height()});
    }
}

} // namespace ui
