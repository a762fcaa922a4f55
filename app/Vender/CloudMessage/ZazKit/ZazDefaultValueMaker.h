#pragma once
// The kit's shared defaults: the default cell layout and the padding of tips and notices.
#include "ZazCellLayoutDefaultConfig.h"

#include <memory>

namespace kvr {

class ZazDefaultValueMaker {
public:
    static ZazDefaultValueMaker& sharedMaker();

    const std::shared_ptr<ZazCellLayoutDefaultConfig>& cellLayoutDefaultConfig() const { return cellLayoutDefaultConfig_; }
    /// Points kept free left and right of a tip's text.
    double maxNotificationTipPadding() const { return 20; }

private:
    ZazDefaultValueMaker() = default;

    std::shared_ptr<ZazCellLayoutDefaultConfig> cellLayoutDefaultConfig_ = std::make_shared<ZazCellLayoutDefaultConfig>();
};

} // namespace kvr
