#pragma once
// What the kit asks about the content of one message: its size for a row width, the class name of
// the view that draws it, and its insets inside the bubble.
#include "ui/Geometry.h"

#include <optional>
#include <string>

namespace kvr {

class ZazSessionContentConfig {
public:
    virtual ~ZazSessionContentConfig() = default;

    virtual ui::Size contentSize(double cellWidth) = 0;
    /// Nothing lets the kit choose the view.
    virtual std::optional<std::string> cellContent() = 0;
    virtual ui::EdgeInsets contentViewInsets() = 0;
};

} // namespace kvr
