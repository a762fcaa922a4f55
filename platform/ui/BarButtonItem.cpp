/*
 * Builds bar buttons from a title, image, custom view or system kind, and runs their actions. The
 * factories fill the fields directly, while the content and enabled setters also call the
 * inherited changed(). The back title offset is one value shared by the whole process, not part of
 * an item.
 */
#include "ui/BarButtonItem.h"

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
    // No action is set here, so trigger() does nothing until setAction supplies one.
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

void BarButtonItem::trigger()
{
    if (enabled_ && action_) {
        // Runs a copy, because the action may call setAction on this same item, which would
        // otherwise destroy the function while it is still running.
        const auto action = action_;
        action(*this);
    }
}

namespace {
Point& backTitleOffset()
{
    // Created on first use, so it is ready even if called during static initialisation elsewhere.
    static Point offset;
    return offset;
}
} // namespace

void BarButtonItem::setBackButtonTitlePositionAdjustment(Point offset) { backTitleOffset() = offset; }

Point BarButtonItem::backButtonTitlePositionAdjustment() { return backTitleOffset(); }

} // namespace ui
