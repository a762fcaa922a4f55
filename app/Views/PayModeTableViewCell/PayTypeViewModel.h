#pragma once
// One pay method of the confirm-and-pay sheet: its display name, its image name and whether the app
// balance covers the total (meaningful on the balance row).
#include <string>

namespace kvr {

struct PayTypeViewModel {
    /// `initWithPayTypeName:payTypeIcon:balanceState:`
    PayTypeViewModel(std::string name, std::string icon, bool balanceState)
        : payTypeName(std::move(name)), payTypeIcon(std::move(icon)), balanceEnough(balanceState)
    {
    }

    std::string payTypeName;
    std::string payTypeIcon;
    bool balanceEnough;
};

} // namespace kvr
