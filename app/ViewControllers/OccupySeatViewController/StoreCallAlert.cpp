#include "ViewControllers/OccupySeatViewController/StoreCallAlert.h"

#include "KvrOutsideLink.h"
#include "PhoneNumber.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"

#include "foundation/Log.h"

namespace kvr {

void offerStoreCall(const std::string& tel)
{
    auto alert = std::make_shared<ui::AlertView>(tel, "", std::weak_ptr<ui::AlertViewDelegate>(), localizedString("Cancel"),
                                                 std::vector<std::string>{localizedString("call")});
    // The number is captured by value: the tap can come after the caller's string is gone.
    blockalert::showAlertViewWithBlock(*alert, [tel](long buttonIndex) {
        if (buttonIndex != 1)
            return;
        const auto digits = dialableDigits(tel);
        if (!digits) {
            KVR_LOGW("the store's phone number is not one the dialler takes: no call");
            return;
        }
        KvrOutsideLink::open("tel://" + *digits);
    });
}

} // namespace kvr
