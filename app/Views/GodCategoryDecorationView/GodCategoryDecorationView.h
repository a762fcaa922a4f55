#pragma once
// A drawn tag for a god's category: a 27 × 45 ribbon with a pointed lower end in `color` under a soft
// shadow, a gold star near its top and `text` (by default "5.0") in white near its bottom, cut to an
// 11-point box. The drawing keeps its size whatever the view's and is not clipped to the view. Its
// visible text is `text`.
#include "ui/Color.h"
#include "ui/View.h"

#include <string>

namespace kvr {

class GodCategoryDecorationView : public ui::View {
public:
    /// The theme colour and "5.0".
    explicit GodCategoryDecorationView(ui::Rect frame = {});

    /// Stores both and asks for a new drawing.
    void configWithColor(ui::Color color, std::string text);

    /// Plain setters: they do not ask for a new drawing.
    ui::Color color;
    std::string text;

    void draw(cairo_t* cairo, ui::Rect rect) const override;
    std::string visibleText() const override { return text; }
};

} // namespace kvr
