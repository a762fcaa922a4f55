#pragma once
// An order to one god, with or without one of the god's categories chosen.
#include "Models/GodModels.h"
#include "Payments/PayingScreen.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class InviteTAViewController : public PayingViewController {
public:
    InviteTAViewController() = default;
    /// `initWithUserToken:`: the god of `userToken`, no category chosen.
    explicit InviteTAViewController(std::optional<std::string> userToken) : userToken_(std::move(userToken)) {}
    /// `initWithUserToken:godCategory:`: the god of `userToken` with `godCategory` chosen.
    InviteTAViewController(std::optional<std::string> userToken, std::shared_ptr<GodCategory> godCategory)
        : userToken_(std::move(userToken)), godCategory_(std::move(godCategory))
    {
    }

    void viewDidLoad() override;
    const std::optional<std::string>& userToken() const { return userToken_; }
    const std::shared_ptr<GodCategory>& godCategory() const { return godCategory_; }
    /// The paid order (the "play_order_id" of `rechargeArgument`) opens as a placed order of type "createOrder".
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    nlohmann::json rechargeArgument = nlohmann::json::object();

private:
    std::optional<std::string> userToken_;
    std::shared_ptr<GodCategory> godCategory_;
};

} // namespace kvr
