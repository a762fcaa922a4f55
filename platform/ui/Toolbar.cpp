/*
 * Turns bar items into views and lays them out in a row. setItems builds one entry in itemViews_
 * for each entry in items_, null for a space or a null item, and both lookup and layout rely on
 * the two lists matching by index. Layout runs over the items twice: once to add up the fixed
 * widths, once to place the views.
 */
#include "ui/Toolbar.h"

#include "ui/Button.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double kEdge = 12;
constexpr double kButtonWidth = 44;

bool isSpace(const BarButtonItem& item)
{
    return item.systemItem() == BarButtonItem::SystemItem::FlexibleSpace || item.systemItem() == BarButtonItem::SystemItem::FixedSpace;
}

std::shared_ptr<View> makeItemView(const BarButtonItemPtr& item)
{
    // A custom view is used as it is, with no button or action attached here.
    if (item->customView())
        return item->customView();
    auto button = std::make_shared<Button>(Rect{0, 0, kButtonWidth, 44});
    // The first match wins: the action symbol, then an image, then the title.
    if (item->systemItem() == BarButtonItem::SystemItem::Action)
        button->setAccessibilityLabel("Share");
    else if (item->image())
        button->setImage(item->image());
    else
        button->setTitle(item->title());
    button->setEnabled(item->isEnabled());
    // The button does not keep its item alive; a tap after the item is gone does nothing.
    std::weak_ptr<BarButtonItem> weak = item;
    button->addAction(ControlEvent::TouchUpInside, [weak](Control&) {
        if (auto target = weak.lock())
            target->trigger();
    });
    return button;
}

} // namespace

Toolbar::Toolbar(Rect frame) : View(frame) {}

void Toolbar::setItems(std::vector<BarButtonItemPtr> items)
{
    // The old views leave the bar before the list naming them is cleared.
    for (const auto& view : itemViews_) {
        if (view)
            view->removeFromSuperview();
    }
    items_ = std::move(items);
    itemViews_.clear();
    for (const auto& item : items_) {
        auto view = item && !isSpace(*item) ? makeItemView(item) : nullptr;
        if (view)
            addSubview(view);
        // Null is pushed as well, to keep the indexes in step with items_.
        itemViews_.push_back(view);
    }
    setNeedsLayout();
}

std::shared_ptr<View> Toolbar::viewForItem(const BarButtonItem& item) const
{
    for (size_t i = 0; i < items_.size(); ++i) {
        // Compares addresses, so an equal copy of an item is not found.
        if (items_[i].get() == &item)
            return itemViews_[i];
    }
    return nullptr;
}

void Toolbar::layoutSubviews()
{
    View::layoutSubviews();
    double fixed = 0;
    size_t flexible = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i])
            continue;
        if (items_[i]->systemItem() == BarButtonItem::SystemItem::FlexibleSpace)
            ++flexible;
        else if (items_[i]->systemItem() == BarButtonItem::SystemItem::FixedSpace)
            fixed += items_[i]->width;
        else if (itemViews_[i])
            fixed += itemViews_[i]->frame().width();
    }
    // A bar 320 wide with two 44 wide buttons leaves 320 - 24 - 88 = 208, so two flexible spaces
    // get 104 each. When the items are too wide, flexible spaces shrink to nothing and the row
    // runs on past the right edge.
    const double spare = std::max(0.0, bounds().width() - 2 * kEdge - fixed);
    // Without flexible spaces the items stay packed at the left.
    const double share = flexible ? spare / static_cast<double>(flexible) : 0;
    double x = kEdge;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i])
            continue;
        if (items_[i]->systemItem() == BarButtonItem::SystemItem::FlexibleSpace) {
            x += share;
        } else if (items_[i]->systemItem() == BarButtonItem::SystemItem::FixedSpace) {
            x += items_[i]->width;
        } else if (const auto& view = itemViews_[i]) {
            const Size size = view->frame().size;
            // Views keep their own size and are centred in height: one 30 high in a bar of 44 sits
            // at y = 7. The width added to x must be the one counted in the first pass.
            view->setFrame({x, (bounds().height() - size.height) / 2, size.width, size.height});
            x += size.width;
        }
    }
}

} // namespace ui
