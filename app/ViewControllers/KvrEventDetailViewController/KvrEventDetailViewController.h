#pragma once
// The event page, titled with the event's name.
#include "Models/HomePageKvrEvent.h"
#include "Payments/PayingScreen.h"

#include <memory>
#include <string>

namespace kvr {

class KvrEventDetailViewController : public PayingViewController {
public:
    KvrEventDetailViewController() = default;
    /// `initWithHomePageKvrEvent:`: the page of an event of the home tab.
    explicit KvrEventDetailViewController(std::shared_ptr<HomePageKvrEvent> event) : homePageKvrEvent_(std::move(event)) {}

    void viewDidLoad() override;
    const std::shared_ptr<HomePageKvrEvent>& homePageKvrEvent() const { return homePageKvrEvent_; }
    /// A WeChat Pay payment of the page succeeded.
    void wxPaySuccess() override { paySuccess("4"); }
    /// An Alipay payment of the page succeeded (reported to its in-app callback).
    void alipayCallbackSuccess() override { paySuccess("5"); }
    /// Tells the page that its payment of `payType` succeeded.
    void paySuccess(const std::string& payType) { paidType_ = payType; }
    const std::string& paidType() const { return paidType_; }

private:
    std::shared_ptr<HomePageKvrEvent> homePageKvrEvent_;
    std::string paidType_;
};

} // namespace kvr
