#pragma once
// The bar at the top of a navigation stack: the top screen's title (or title view), its left and
// right bar button items and, below the root, a back button. Its look: bar tint, title font and
// colour, a background image and a shadow image (the hairline along its bottom edge).
#include "ui/NavigationItem.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class NavigationBar : public View {
public:
    explicit NavigationBar(Rect frame = {});

    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color) { barTintColor_ = color; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const Font& titleFont() const { return titleFont_; }
    void setTitleFont(Font font);
    const Color& titleColor() const { return titleColor_; }
    void setTitleColor(Color color);
    const ImagePtr& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(ImagePtr image);
    /// Nothing: the default hairline; an empty (1 x 1 clear) image: no line.
    const ImagePtr& shadowImage() const { return shadowImage_; }
    void setShadowImage(ImagePtr image);
    /// A coloured view laid behind the bar's content in place of its own background, in any colour
    /// and alpha (a clear one lets the screen below show through); set again it changes colour.
    void setOverlayColor(Color color);
    /// Removes the overlay: the bar draws its own background again.
    void resetOverlay();
    /// The overlay while one is set.
    const std::shared_ptr<View>& overlay() const { return overlay_; }

    /// Shows `top` (and a back button titled `backTitle`, when given, that runs `back`).
    void show(const std::shared_ptr<NavigationItem>& top, std::optional<std::string> backTitle, std::function<void()> back);
    const std::shared_ptr<NavigationItem>& topItem() const { return top_; }
    const LabelPtr& titleLabel() const { return titleLabel_; }
    /// The back button while one shows.
    ButtonPtr backButton() const { return backButton_; }
    /// The view shown for a bar button item of the top item.
    std::shared_ptr<View> viewForItem(const BarButtonItem* item) const;
    /// The views of every item the bar shows: the back button, then the left and the right items.
    std::vector<std::shared_ptr<View>> itemViews() const;

    void layoutSubviews() override;
    void draw(cairo_t* cairo, Rect rect) const override;

private:
    std::shared_ptr<View> makeItemView(const BarButtonItemPtr& item);
    void clearContent();

    std::optional<Color> barTintColor_;
    bool translucent_ = true;
    Font titleFont_ = Font::boldSystemFont(17);
    Color titleColor_ = Color::blackColor();
    ImagePtr backgroundImage_;
    ImagePtr shadowImage_;

    std::shared_ptr<View> backgroundView_;
    ImageViewPtr backgroundImageView_;
    ImageViewPtr shadowImageView_;
    std::shared_ptr<View> overlay_;
    LabelPtr titleLabel_;
    ButtonPtr backButton_;
    std::shared_ptr<NavigationItem> top_;
    std::vector<std::pair<const BarButtonItem*, std::shared_ptr<View>>> leftViews_;
    std::vector<std::pair<const BarButtonItem*, std::shared_ptr<View>>> rightViews_;
    std::shared_ptr<View> titleView_;
};

using NavigationBarPtr = std::shared_ptr<NavigationBar>;

} // namespace ui
