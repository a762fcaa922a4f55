#pragma once
// The bar of a tab-bar controller: one button per item (image over title, with a badge), the
// selected one tinted. Views the app adds to the bar (red points, a centre button) stay on it.
#include "ui/TabBarItem.h"
#include "ui/Control.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

/// The button of one tab.
class TabBarButton : public Control {
public:
    TabBarButton();

    void show(const TabBarItem& item, bool selected, const Color& selectedTint, const Color& normalTint);
    const ImageViewPtr& imageView() const { return imageView_; }
    const LabelPtr& titleLabel() const { return titleLabel_; }
    const LabelPtr& badgeLabel() const { return badgeLabel_; }

    void layoutSubviews() override;
    std::string visibleText() const override { return titleLabel_->text(); }

private:
    ImageViewPtr imageView_;
    LabelPtr titleLabel_;
    LabelPtr badgeLabel_;
    EdgeInsets imageInsets_;
};

class TabBar : public View {
public:
    explicit TabBar(Rect frame = {});

    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    long selectedIndex() const { return selected_; }
    void setSelectedIndex(long index);
    /// Called with the index of a tapped tab.
    void setSelectionHandler(std::function<void(size_t)> handler) { onSelect_ = std::move(handler); }
    const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return buttons_; }
    /// Shows the items' current titles, images and badges again.
    void refresh();

    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color) { barTintColor_ = color; }
    const Color& selectedTintColor() const { return selectedTint_; }
    void setSelectedTintColor(Color color);
    const Color& unselectedItemTintColor() const { return normalTint_; }
    void setUnselectedItemTintColor(Color color);
    const ImagePtr& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(ImagePtr image) { backgroundImage_ = std::move(image); }
    const ImagePtr& shadowImage() const { return shadowImage_; }
    void setShadowImage(ImagePtr image) { shadowImage_ = std::move(image); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    void layoutSubviews() override;
    void draw(cairo_t* cairo, Rect rect) const override;

private:
    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::vector<std::shared_ptr<TabBarButton>> buttons_;
    long selected_ = -1;
    std::function<void(size_t)> onSelect_;
    std::optional<Color> barTintColor_;
    Color selectedTint_ = Color::rgb(0, 122, 255);
    Color normalTint_ = Color::white(0.57);
    ImagePtr backgroundImage_;
    ImagePtr shadowImage_;
    bool translucent_ = true;
};

using TabBarPtr = std::shared_ptr<TabBar>;

} // namespace ui
