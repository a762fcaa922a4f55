#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"

#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "KvrUserKeys.h"
#include "MySelfSingleton.h"
#include "foundation/UserDefaults.h"

namespace kvr {

void SelectGodViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    setTitle("选择大神");
    if (playOrderId.empty()) {
        const auto key = KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token());
        playOrderId = ns::UserDefaults::standardUserDefaults().stringForKey(key).value_or("");
    }
}

void SelectGodViewController::alipaySuccess()
{
    UnfinishedOrderDetailViewController::pushPaidOrder(*this, playOrderId, "ridiro");
}

} // namespace kvr
