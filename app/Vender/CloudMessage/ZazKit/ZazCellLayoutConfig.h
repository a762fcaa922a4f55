#pragma once
// How the chat kit lays out a message's cell. Every member is optional: nothing as an answer means
// the configuration does not implement it, and the kit's default layout answers instead.
#include "Classes/Models/ZazMessageModel.h"

#include "ui/Geometry.h"

#include <optional>
#include <string>

namespace kvr {

class ZazCellLayoutConfig {
public:
    virtual ~ZazCellLayoutConfig() = default;

    /// The content's size for a row of `cellWidth`.
    virtual std::optional<ui::Size> contentSize(const ZazMessageModel& /*model*/, double /*cellWidth*/) { return std::nullopt; }
    /// The class name of the content view.
    virtual std::optional<std::string> cellContent(const ZazMessageModel& /*model*/) { return std::nullopt; }
    /// The content's insets inside its bubble.
    virtual std::optional<ui::EdgeInsets> contentViewInsets(const ZazMessageModel& /*model*/) { return std::nullopt; }
};

} // namespace kvr
