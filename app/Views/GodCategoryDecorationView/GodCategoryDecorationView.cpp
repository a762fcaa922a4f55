/*
 * Paints the tag in three layers, back to front: the ribbon, the star and the text. The first two
 * go through a shadow helper, while the text is drawn straight onto the context inside its own
 * clip. All coordinates are fixed, so only `color` and `text` change the result.
 */
#include "Views/GodCategoryDecorationView/GodCategoryDecorationView.h"

#include "Navigation/KvrNavigationController.h"

#include "ui/Painter.h"
#include "ui/TextMeasurer.h"

namespace kvr {
namespace {

constexpr double kDecorationWidth = 27;
constexpr double kDecorationTextTop = 26;
constexpr double kDecorationTextHeight = 11;
/// The platform's small system font size.
constexpr double kDecorationFontSize = 12;

} // namespace

GodCategoryDecorationView::GodCategoryDecorationView(ui::Rect frame) : ui::View(frame), color(themeColor()), text("5.0")
{
    setClipsToBounds(false);
    setBackgroundColor(ui::Color::clearColor());
}

void GodCategoryDecorationView::configWithColor(ui::Color newColor, std::string newText)
{
    color = newColor;
    text = std::move(newText);
    setNeedsDisplay();
}

void GodCategoryDecorationView::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::View::draw(cairo, rect);
    // The ribbon.
    ui::paint::withShadow(cairo, {ui::Color::white(0, 0.3 * 0.3), {1.1, 1.1}, 5}, [this](cairo_t* layer) {
        // The sides end at y = 37 and meet in the point at y = 45, just left of the middle of the
        // 27-point width.
        ui::paint::closedPath(layer, {{0, 0}, {27, 0}, {27, 37}, {13.17, 45}, {0, 37}});
        ui::paint::setColor(layer, color);
        cairo_fill(layer);
    });
    // The star, a gold gradient.
    ui::paint::withShadow(cairo, {ui::Color::white(0, 0.3), {0.1, -1.1}, 5}, [](cairo_t* layer) {
        ui::paint::closedPath(layer, {{14, 7.75}, {15.84, 11.47}, {19.94, 12.07}, {16.97, 14.97}, {17.67, 19.06}, {14, 17.12},
                                      {10.33, 19.06}, {11.03, 14.97}, {8.06, 12.07}, {12.16, 11.47}});
        // The star's path serves as a clip rather than a fill, so the gradient colours only the
        // star.
        cairo_clip(layer);
        ui::paint::linearGradient(layer, {14, 7.75}, {14, 19.06},
                                  {{0, ui::Color{1, 0.906, 0.706, 1}}, {1, ui::Color{1, 0.796, 0.49, 1}}});
    });
    // The text, centred on its box by its whole height and cut to the box.
    const ui::Font font = ui::Font::systemFont(kDecorationFontSize);
    // The measured height may exceed the 11-point box. A height of 14 gives a top of 26 + (11 −
    // 14) / 2 = 24.5, so 1.5 points stick out above and below and the clip removes them.
    const double height = ui::TextMeasurer::shared().measure(text, font, kDecorationWidth).height;
    cairo_save(cairo);
    cairo_rectangle(cairo, 0, kDecorationTextTop, kDecorationWidth, kDecorationTextHeight);
    cairo_clip(cairo);
    ui::TextLayoutRequest request;
    request.text = ui::AttributedString(text);
    request.font = font;
    ui::paint::text(cairo, request, ui::Color::whiteColor(),
                    {0, kDecorationTextTop + (kDecorationTextHeight - height) / 2, kDecorationWidth, height}, ui::TextAlignment::Center);
    cairo_restore(cairo);
}

} // namespace kvr
