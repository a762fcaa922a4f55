#pragma once
// An order to one god, with or without one of the god's categories chosen.
#include "Models/GodModels.h"
#include "Payments/PayingScreen.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace kvr {

class InviteTAViewController : public PayingViewController {
public:
    InviteTAViewController() = default;
    /// `initWithUserToken:` and `initWithUserToken:godCategory:`: the order screen of the god
    /// `godToken`, with `godCategory` chosen when given; its opener sets its title.
    explicit InviteTAViewController(std::string godToken, std::shared_ptr<GodCategory> godCategory = nullptr)
        : userToken(std::move(godToken)), godCategory_(std::move(godCategory))
    {
    }

    /// `initWithUserToken:categoryID:poiName:poiAddress:poiLatitude:poiLongitude:`: the order screen of
    /// the god `godToken` with the category and the play place of an earlier order preset (order again).
    static std::shared_ptr<InviteTAViewController> initWithUserToken(std::string godToken, std::string categoryID,
                                                                     std::string poiName, std::string poiAddress,
                                                                     std::string poiLatitude, std::string poiLongitude);

    void viewDidLoad() override;
    const std::shared_ptr<GodCategory>& godCategory() const { return godCategory_; }
    /// The paid order (the "play_order_id" of `rechargeArgument`) opens as a placed order of type "createOrder".
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    nlohmann::json rechargeArgument = nlohmann::json::object();
    std::string userToken;
    /// The preset of an order placed again: the category's id and the play place.
    std::string categoryID;
    std::string poiName;
    std::string poiAddress;
    std::string poiLatitude;
    std::string poiLongitude;

private:
    std::shared_ptr<GodCategory> godCategory_;
};

} // namespace kvr
