#pragma once
// The god-selection and payment panel of map ordering. A successful payment hands the paid order to
// `paySuccessBlock` and closes the panel.
#include "Payments/PayingScreen.h"

#include <functional>
#include <string>

namespace kvr {

class IwantSelectGodView : public PayingPanel {
public:
    using PaySuccessBlock = std::function<void(const std::string& playOrderId, bool isFree)>;

    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }
    /// Closes the panel.
    void cancelAction() { removeFromSuperview(); }

    PaySuccessBlock paySuccessBlock;
    std::string playOrderId;
    bool isFree = false;
};

} // namespace kvr
