#include "PhoneCallAlert.h"

#include "KvrOutsideLink.h"
#include "PhoneNumber.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"

#include "foundation/Log.h"

namespace kvr {

void offerPhoneCall(std::string_view number)
{
    const auto digits = dialableDigits(number);
    if (!digits) {
        KVR_LOGW("a phone number with other characters than digits, blanks and dashes: no call offered");
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("", groupedPhoneNumber(number), std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"呼叫"});
    // The digits are copied into the block because the answer can come after this function has
    // returned. Index 1 is "呼叫"; any other index dials nothing.
    blockalert::showAlertViewWithBlock(*alert, [dialled = *digits](long buttonIndex) {
        if (buttonIndex == 1)
            KvrOutsideLink::open("tel://" + dialled);
    });
}

} // namespace kvr
