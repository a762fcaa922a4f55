/*
 * Stores what a screen puts in the bar and reports each change through changed(), which lets the
 * navigation controller refresh the bar. The setters for left and right buttons also hook into the
 * buttons, so that a later change to a button is reported as a change of the item.
 */
#include "ui/NavigationItem.h"

#include "ui/View.h"

namespace ui {

void NavigationItem::setTitle(std::string title)
{
    title_ = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view)
{
    titleView_ = std::move(view);
    changed();
}

void NavigationItem::watch(const std::vector<BarButtonItemPtr>& items) const
{
    // A button may outlive this item, so its handler holds only a weak pointer to watcher_ and
    // does nothing once the item is gone.
    for (const auto& item : items)
        item->setChangeHandler([watcher = std::weak_ptr<const NavigationItem*>(watcher_)] {
            if (const auto watching = watcher.lock())
                (*watching)->changed();
        });
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item)
{
    left_.clear();
    // Null leaves this side without buttons.
    if (item)
        left_.push_back(std::move(item));
    watch(left_);
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemPtr> items)
{
    // Nulls must go first, because watch dereferences every entry.
    std::erase(items, nullptr);
    left_ = std::move(items);
    watch(left_);
    changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item)
{
    right_.clear();
    if (item)
        right_.push_back(std::move(item));
    watch(right_);
    changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemPtr> items)
{
    std::erase(items, nullptr);
    right_ = std::move(items);
    watch(right_);
    changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItemPtr item)
{
    back_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    hidesBackButton_ = hides;
    changed();
}

} // namespace ui
