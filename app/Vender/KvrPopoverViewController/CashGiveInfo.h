#pragma once
// What the red-envelope popover is shown with and hands on, unchanged, to its content views: the
// tapped chat message ("model") and the envelope's record ("cash"). Either may be missing.
#include "Models/CashGive.h"
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"

#include <memory>

namespace kvr {

struct CashGiveInfo {
    std::shared_ptr<ZazMessageModel> model;
    std::shared_ptr<CashGive> cash;
};

} // namespace kvr
