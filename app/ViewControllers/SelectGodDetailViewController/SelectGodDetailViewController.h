#pragma once
// One god responding to the pending published order.
#include "Models/ResponseGod.h"
#include "Payments/PayingScreen.h"

#include <memory>
#include <string>

namespace kvr {

class SelectGodDetailViewController : public PayingViewController {
public:
    /// The god of `response` in the request's category `categoryId`.
    explicit SelectGodDetailViewController(std::shared_ptr<ResponseGod> response = nullptr, std::string category = "")
        : responseGod(std::move(response)), categoryId(std::move(category))
    {
    }

    void viewDidLoad() override;
    /// The paid order opens as a placed order of type "ridiro".
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    std::string playOrderId;
    std::shared_ptr<ResponseGod> responseGod;
    std::string categoryId;
};

} // namespace kvr
