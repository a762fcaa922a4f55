#pragma once
// Frame arithmetic on views: each getter reads the frame or centre, each setter changes only the
// named quantity and keeps the rest.
#include "ui/Geometry.h"

#include <limits>
#include <optional>

namespace ui {
class View;
class ViewController;
} // namespace ui

namespace kvr::frame {

double left(const ui::View& view);
void setLeft(ui::View& view, double x);
double top(const ui::View& view);
void setTop(ui::View& view, double y);
/// x plus width; setting moves the view so that its right edge lies there.
double right(const ui::View& view);
void setRight(ui::View& view, double right);
/// y plus height; setting moves the view so that its bottom edge lies there.
double bottom(const ui::View& view);
void setBottom(ui::View& view, double bottom);
double width(const ui::View& view);
void setWidth(ui::View& view, double width);
double height(const ui::View& view);
void setHeight(ui::View& view, double height);
double centerX(const ui::View& view);
void setCenterX(ui::View& view, double x);
double centerY(const ui::View& view);
void setCenterY(ui::View& view, double y);
ui::Point origin(const ui::View& view);
void setOrigin(ui::View& view, ui::Point origin);
ui::Size size(const ui::View& view);
void setSize(ui::View& view, ui::Size size);

/// Places the view with its left edge at `x` and its vertical centre at `centreY`: `width` wide
/// (never below 0; its own one-line width when not given) and `height` high (the height it fits
/// in at that width when not given).
void placeOnCentreY(ui::View& view, double x, double centreY, std::optional<double> width = std::nullopt,
                    std::optional<double> height = std::nullopt);

/// Places the view at its fitting size (as it fits without bounds), at most `maxWidth` wide (never
/// below 0), with its left edge at `x` and its vertical centre at `centreY`; returns its width.
double placeFittingFrom(ui::View& view, double x, double centreY, double maxWidth = std::numeric_limits<double>::infinity());
/// Places the view at its fitting size with its right edge at `right` and its vertical centre at
/// `centreY`; returns its left edge.
double placeFittingUpTo(ui::View& view, double right, double centreY);

/// The controller of the view or of its nearest superview that is a controller's root view.
ui::ViewController* viewController(const ui::View& view);

} // namespace kvr::frame
