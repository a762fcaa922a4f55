/*
 * Reads and writes view geometry through the frame, or through the centre for the two centre
 * coordinates. The edge, size and origin setters share one helper that reads, changes and writes
 * back the frame. The placing functions measure the view with sizeThatFits first and then set the
 * whole frame at once.
 */
#include "UIView+Frame.h"

#include "ui/View.h"

#include <algorithm>

namespace kvr::frame {
namespace {

// Edits a copy and assigns it once, so the view gets a single frame change.
template <class Change>
void changeFrame(ui::View& view, Change change)
{
    auto frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

} // namespace

double left(const ui::View& view) { return view.frame().x(); }
void setLeft(ui::View& view, double x) { changeFrame(view, [x](ui::Rect& f) { f.origin.x = x; }); }
double top(const ui::View& view) { return view.frame().y(); }
void setTop(ui::View& view, double y) { changeFrame(view, [y](ui::Rect& f) { f.origin.y = y; }); }
double right(const ui::View& view) { return view.frame().x() + view.frame().width(); }
// The width stays: with right 300 and width 80, x becomes 220.
void setRight(ui::View& view, double right) { changeFrame(view, [right](ui::Rect& f) { f.origin.x = right - f.width(); }); }
double bottom(const ui::View& view) { return view.frame().y() + view.frame().height(); }
void setBottom(ui::View& view, double bottom)
{
    changeFrame(view, [bottom](ui::Rect& f) { f.origin.y = bottom - f.height(); });
}
double width(const ui::View& view) { return view.frame().width(); }
void setWidth(ui::View& view, double width) { changeFrame(view, [width](ui::Rect& f) { f.size.width = width; }); }
double height(const ui::View& view) { return view.frame().height(); }
void setHeight(ui::View& view, double height) { changeFrame(view, [height](ui::Rect& f) { f.size.height = height; }); }
double centerX(const ui::View& view) { return view.center().x; }
void setCenterX(ui::View& view, double x) { view.setCenter({x, view.center().y}); }
double centerY(const ui::View& view) { return view.center().y; }
void setCenterY(ui::View& view, double y) { view.setCenter({view.center().x, y}); }
ui::Point origin(const ui::View& view) { return view.frame().origin; }
void setOrigin(ui::View& view, ui::Point origin) { changeFrame(view, [origin](ui::Rect& f) { f.origin = origin; }); }
ui::Size size(const ui::View& view) { return view.frame().size; }
void setSize(ui::View& view, ui::Size size) { changeFrame(view, [size](ui::Rect& f) { f.size = size; }); }

void placeOnCentreY(ui::View& view, double x, double centreY, std::optional<double> width, std::optional<double> height)
{
    // The zero size asks for the natural width. The argument of value_or is evaluated even when a
    // width is given, so the view is measured either way.
    const double shownWidth = std::max(0.0, width.value_or(view.sizeThatFits({0, 0}).width));
    // Follows the width, because the height of wrapping content depends on the width finally used,
    // after the clamp to 0.
    const double shownHeight = height.value_or(view.sizeThatFits({shownWidth, 0}).height);
    // With centreY 50 and height 20 the top edge lies at 40.
    view.setFrame({x, centreY - shownHeight / 2, shownWidth, shownHeight});
}

double placeFittingFrom(ui::View& view, double x, double centreY, double maxWidth)
{
    const auto fitting = view.sizeThatFits({0, 0});
    // A fitting width of 120 with maxWidth 80 gives 80, and a negative maxWidth gives 0. The
    // height stays as measured without bounds, even when the width is cut.
    const double shownWidth = std::max(0.0, std::min(fitting.width, maxWidth));
    view.setFrame({{x, centreY - fitting.height / 2}, {shownWidth, fitting.height}});
    return shownWidth;
}

double placeFittingUpTo(ui::View& view, double right, double centreY)
{
    const double fittingWidth = view.sizeThatFits({0, 0}).width;
    // The maximum equals the fitting width, so nothing is cut: with right 200 and width 60 the
    // left edge is 140.
    placeFittingFrom(view, right - fittingWidth, centreY, fittingWidth);
    return right - fittingWidth;
}

ui::ViewController* viewController(const ui::View& view) { return view.nearestController(); }

} // namespace kvr::frame
