#pragma once
// The items that bars show: bar button items (left and right of a navigation bar), the navigation
// item of a screen (title, title view, buttons, back button) and the tab-bar item of a screen
// (title, images, badge). Changing an item tells the bar that shows it.
#include "ui/Geometry.h"
#include "ui/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class View;

/// Something a bar shows that can tell its bar to refresh.
class BarItemBase {
public:
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

protected:
    void changed() const
    {
        if (changed_)
            changed_();
    }

private:
    std::function<void()> changed_;
};

class BarButtonItem : public BarItemBase {
public:
    enum class Style { Plain, Done };
    enum class SystemItem { None, FlexibleSpace, FixedSpace };
    using Action = std::function<void(BarButtonItem&)>;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, Action action, Style style = Style::Plain);
    static std::shared_ptr<BarButtonItem> withImage(ImagePtr image, Action action, Style style = Style::Plain);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> system(SystemItem item, Action action = nullptr);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    Style style() const { return style_; }
    SystemItem systemItem() const { return systemItem_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    std::optional<Color> tintColor;
    double width = 0;
    long tag = 0;

    void setAction(Action action) { action_ = std::move(action); }
    /// What a tap on the item does (for a custom view, the view's own controls act instead).
    void trigger();

private:
    std::string title_;
    ImagePtr image_;
    std::shared_ptr<View> customView_;
    Style style_ = Style::Plain;
    SystemItem systemItem_ = SystemItem::None;
    bool enabled_ = true;
    Action action_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

class NavigationItem : public BarItemBase {
public:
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
    std::string title_;
    std::shared_ptr<View> titleView_;
    std::vector<BarButtonItemPtr> left_;
    std::vector<BarButtonItemPtr> right_;
    BarButtonItemPtr back_;
    bool hidesBackButton_ = false;
};

class TabBarItem : public BarItemBase {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, ImagePtr image, ImagePtr selectedImage)
        : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage))
    {
    }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    const ImagePtr& selectedImage() const { return selectedImage_; }
    void setSelectedImage(ImagePtr image);
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> badge);
    const EdgeInsets& imageInsets() const { return imageInsets_; }
    void setImageInsets(EdgeInsets insets);
    long tag = 0;
    bool enabled = true;

private:
    std::string title_;
    ImagePtr image_;
    ImagePtr selectedImage_;
    std::optional<std::string> badgeValue_;
    EdgeInsets imageInsets_;
};

} // namespace ui
