#pragma once
// A navigation bar painted in one flat colour (or one image) without the hairline under it. The
// colour view reaches 20 pt above the bar, so it covers the status bar too.
#include "ui/ImageView.h"
#include "ui/NavigationBar.h"

#include <memory>

namespace kvr {

class KvrNavigationBar : public ui::NavigationBar {
public:
    using NavigationBar::NavigationBar;

    /// The image as the bar's background, and no hairline.
    void setCustomBarImage(ui::ImagePtr image);
    /// Hides every image view directly in the bar, then puts a view of `color` behind everything.
    void setCustomBarTintColor(const ui::Color& color);
};

} // namespace kvr
