#pragma once
// How the chat kit lays out a message's cell. Every member is optional: nothing as an answer means
// the configuration does not implement it, and the kit's default layout answers instead.
#include "ui/Geometry.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class ZazMessageModel;

class ZazCellLayoutConfig {
public:
    virtual ~ZazCellLayoutConfig() = default;

    /// The content's size for a row of `cellWidth`.
    virtual std::optional<ui::Size> contentSize(const ZazMessageModel& /*model*/, double /*cellWidth*/) { return std::nullopt; }
    /// The class name of the content view.
    virtual std::optional<std::string> cellContent(const ZazMessageModel& /*model*/) { return std::nullopt; }
    /// The content's insets inside its bubble.
    virtual std::optional<ui::EdgeInsets> contentViewInsets(const ZazMessageModel& /*model*/) { return std::nullopt; }
    /// The bubble's insets inside its row.
    virtual std::optional<ui::EdgeInsets> cellInsets(const ZazMessageModel& /*model*/) { return std::nullopt; }
    virtual std::optional<bool> shouldShowAvatar(const ZazMessageModel& /*model*/) { return std::nullopt; }
    virtual std::optional<bool> shouldShowNickName(const ZazMessageModel& /*model*/) { return std::nullopt; }
    /// Whether the message stands on the left (an incoming message).
    virtual std::optional<bool> shouldShowLeft(const ZazMessageModel& /*model*/) { return std::nullopt; }
    virtual std::optional<double> avatarMargin(const ZazMessageModel& /*model*/) { return std::nullopt; }
    virtual std::optional<double> nickNameMargin(const ZazMessageModel& /*model*/) { return std::nullopt; }
    /// Extra views for the cell.
    virtual std::optional<std::vector<std::shared_ptr<ui::View>>> customViews(const ZazMessageModel& /*model*/)
    {
        return std::nullopt;
    }
};

} // namespace kvr
