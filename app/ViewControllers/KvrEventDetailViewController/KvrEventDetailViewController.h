#pragma once
// The event page.
#include "ui/ViewController.h"
#include <string>

namespace kvr {

class KvrEventDetailViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// A WeChat Pay payment of the page succeeded.
    void wxPaySuccess() { paySuccess("4"); }
    /// Tells the page that its payment of `payType` succeeded.
    void paySuccess(const std::string& payType) { paidType_ = payType; }
    const std::string& paidType() const { return paidType_; }

private:
    std::string paidType_;
};

} // namespace kvr
