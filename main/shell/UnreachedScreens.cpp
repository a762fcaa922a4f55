#include "shell/UnreachedScreens.h"

#include "shell/MoreSheetOpener.h"
#include "ViewControllers/TellFriendsViewController/TellFriendsViewController.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"

namespace kvr::shell {
namespace {

/// The recharge screen: the app account by default; {"isKVRBalance": false} for the member
/// account; {"price": "150", "customerConfirmResponseArg": {...}} to cover an order's total.
std::shared_ptr<ui::ViewController> rechargeScreen(const nlohmann::json& given)
{
    const auto fixture = given.is_object() ? given : nlohmann::json::object();
    const auto price = fixture.find("price");
    if (price == fixture.end() || !price->is_string())
        return std::make_shared<AccountBalanceViewController>(!fixture.contains("isKVRBalance") ||
                                                              fixture["isKVRBalance"] != false);
    auto screen = AccountBalanceViewController::initWithOrder(true, price->get<std::string>(), "SelectGod");
    screen->isFromCustomerConfirmResponse = true;
    const auto arguments = fixture.find("customerConfirmResponseArg");
    if (arguments != fixture.end() && arguments->is_object())
        screen->customerConfirmResponseArg = *arguments;
    return screen;
}

} // namespace

// Every screen or row that nothing in the app reaches yet joins here, with a factory that fills
// it from its fixture: screens.add("ClassName", [](const nlohmann::json& fixture) { ... });
void registerUnreachedScreens(ScreenRegistry& screens, ViewRegistry& /*views*/)
{
    // The Me tab's "Notify Friend" row opens it once that tab has its rows.
    screens.add("TellFriendsViewController", [](const nlohmann::json&) { return std::make_shared<TellFriendsViewController>(); });
    // The more sheet of one style, over a small screen that opens it.
    screens.add("KvrMoreViewController", [](const nlohmann::json& fixture) { return std::make_shared<MoreSheetOpener>(fixture); });
    screens.add("AccountBalanceViewController", rechargeScreen);
    screens.add("CouponListViewController",
                [](const nlohmann::json&) { return std::make_shared<CouponListViewController>(); });
}

} // namespace kvr::shell
