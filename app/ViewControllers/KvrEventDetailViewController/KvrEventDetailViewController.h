#pragma once
// The event page.
#include "Payments/PayingScreen.h"
#include <string>

namespace kvr {

class KvrEventDetailViewController : public PayingViewController {
public:
    void viewDidLoad() override;
    /// A WeChat Pay payment of the page succeeded.
    void wxPaySuccess() override { paySuccess("4"); }
    /// An Alipay payment of the page succeeded (reported to its in-app callback).
    void alipayCallbackSuccess() override { paySuccess("5"); }
    /// Tells the page that its payment of `payType` succeeded.
    void paySuccess(const std::string& payType) { paidType_ = payType; }
    const std::string& paidType() const { return paidType_; }

private:
    std::string paidType_;
};

} // namespace kvr
