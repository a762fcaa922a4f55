/*
 * Creates the items that bars show and stores later changes to them. The factories fill a fresh
 * item's fields directly, since no bar can be listening yet. The setters on all three item types
 * store the new value and then call changed(), which runs the handler a bar has set, if there is
 * one. They do so even when the value is the same as before, so a handler that sets a property on
 * its own item would call itself again.
 */
#include "ui/BarItems.h"

#include "ui/View.h"

namespace ui {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Action action, Style style)
{
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = std::move(title);
    item->action_ = std::move(action);
    item->style_ = style;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(ImagePtr image, Action action, Style style)
{
    auto item = std::make_shared<BarButtonItem>();
    item->image_ = std::move(image);
    item->action_ = std::move(action);
    item->style_ = style;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view)
{
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::system(SystemItem kind, Action action)
{
    auto item = std::make_shared<BarButtonItem>();
    item->systemItem_ = kind;
    item->action_ = std::move(action);
    return item;
}

void BarButtonItem::setTitle(std::string title)
{
    title_ = std::move(title);
    changed();
}

void BarButtonItem::setImage(ImagePtr image)
{
    image_ = std::move(image);
    changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view)
{
    customView_ = std::move(view);
    changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    changed();
}

// Does nothing while the item is disabled or has no action. The action runs from a copy because it
// may call setAction() on this same item, which would otherwise destroy the function while it is
// still running.
void BarButtonItem::trigger()
{
    if (enabled_ && action_) {
        const auto action = action_;
        action(*this);
    }
}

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

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item)
{
    // A null item leaves the list empty, so leftBarButtonItem() then returns null.
    left_.clear();
    if (item)
        left_.push_back(std::move(item));
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemPtr> items)
{
    // Nulls are dropped here so that code walking the list can use each entry without a check.
    std::erase(items, nullptr);
    left_ = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item)
{
    right_.clear();
    if (item)
        right_.push_back(std::move(item));
    changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemPtr> items)
{
    std::erase(items, nullptr);
    right_ = std::move(items);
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

void TabBarItem::setTitle(std::string title)
{
    title_ = std::move(title);
    changed();
}

void TabBarItem::setImage(ImagePtr image)
{
    image_ = std::move(image);
    changed();
}

void TabBarItem::setSelectedImage(ImagePtr image)
{
    selectedImage_ = std::move(image);
    changed();
}

// No value and an empty string stay distinct: both are stored as given.
void TabBarItem::setBadgeValue(std::optional<std::string> badge)
{
    badgeValue_ = std::move(badge);
    changed();
}

void TabBarItem::setImageInsets(EdgeInsets insets)
{
    imageInsets_ = insets;
    changed();
}

} // namespace ui
