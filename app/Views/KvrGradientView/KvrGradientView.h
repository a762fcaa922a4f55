#pragma once
// A view that paints a two-stop linear gradient over its bounds: `startColor` at `startPoint`,
// `endColor` at `endPoint`, both in unit coordinates of the view (0, 0 top left; 1, 1 bottom right).
// Nothing is painted before the start or beyond the end. It takes no touches. The lists' shades
// over photos and the fades at the end of tab strips are such views.
#include "ui/Color.h"
#include "ui/View.h"

namespace kvr {

class KvrGradientView : public ui::View {
public:
    KvrGradientView(ui::Rect frame, ui::Color startColor, ui::Color endColor, ui::Point startPoint, ui::Point endPoint);

    /// Clear at the top to `bottomColor` at the bottom.
    static std::shared_ptr<KvrGradientView> verticalShade(ui::Rect frame, ui::Color bottomColor);

    void draw(cairo_t* cairo, ui::Rect rect) const override;

    const ui::Color& startColor() const { return startColor_; }
    const ui::Color& endColor() const { return endColor_; }
    ui::Point startPoint() const { return startPoint_; }
    ui::Point endPoint() const { return endPoint_; }

private:
    ui::Color startColor_;
    ui::Color endColor_;
    ui::Point startPoint_;
    ui::Point endPoint_;
};

} // namespace kvr
