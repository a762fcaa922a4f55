#pragma once
// A button of a navigation bar: a title, an image or a view of its own, and an action.
#include "ui/BarItem.h"
#include "ui/Geometry.h"
#include "ui/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class View;

class BarButtonItem : public BarItemBase {
public:
    enum class Style { Plain, Done };
    enum class SystemItem { None, FlexibleSpace, FixedSpace, Action };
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

    /// How far every back button's title is moved from its place (default bar metrics); the arrow
    /// stays. The app sets it once at launch.
    static void setBackButtonTitlePositionAdjustment(Point offset);
    static Point backButtonTitlePositionAdjustment();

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

} // namespace ui
