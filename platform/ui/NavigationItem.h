#pragma once
// What a screen shows in the navigation bar: its title or title view, its left and right buttons,
// and the back button the next screen shows for it. A change of one of its buttons (enabled, title,
// picture) is a change of the item, so the bar that shows it follows.
#include "ui/BarButtonItem.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

class NavigationItem : public BarItemBase {
public:
    NavigationItem() = default;
    NavigationItem(const NavigationItem&) = delete;
    NavigationItem& operator=(const NavigationItem&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    BarButtonItemPtr leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    void setLeftBarButtonItem(BarButtonItemPtr item);
    const std::vector<BarButtonItemPtr>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items);
    BarButtonItemPtr rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
    void setRightBarButtonItem(BarButtonItemPtr item);
    const std::vector<BarButtonItemPtr>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<BarButtonItemPtr> items);
    /// The item the next screen's back button shows for this screen.
    const BarButtonItemPtr& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(BarButtonItemPtr item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

private:
    /// Tells this item of every change of `items`, for as long as it lives.
    void watch(const std::vector<BarButtonItemPtr>& items) const;

    /// What the buttons' change handlers reach this item through; gone with the item.
    std::shared_ptr<const NavigationItem*> watcher_ = std::make_shared<const NavigationItem*>(this);
    std::string title_;
    std::shared_ptr<View> titleView_;
    std::vector<BarButtonItemPtr> left_;
    std::vector<BarButtonItemPtr> right_;
    BarButtonItemPtr back_;
    bool hidesBackButton_ = false;
};

} // namespace ui
