#include "shell/UnreachedScreens.h"

#include "KvrSettings.h"
#include "shell/MediaLaunchers.h"

#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"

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
    // The photo picker, as the feed, chat, profile and aptitude screens present it.
    screens.add("SLAssetPickerController", [](const nlohmann::json& fixture) { return std::make_shared<PhotoPickerLauncher>(fixture); });
    // Pictures that open the photo browser: {"photos": ["/upload/a.jpg", ...]} on the image host.
    screens.add("PvwPhotoBrowser", [](const nlohmann::json& fixture) {
        std::vector<std::string> urls;
        const auto settings = KvrSettings::current();
        for (const auto& path : fixture.value("photos", nlohmann::json::array())) {
            if (path.is_string())
                urls.push_back((settings ? settings->imageHost : std::string()) + path.get<std::string>());
        }
        return std::make_shared<PhotoWallViewController>(std::move(urls));
    });
    // The trimming screen on a video file: {"video": "/path/clip.mp4"}.
    screens.add("KvrEditVideoViewController", [](const nlohmann::json& fixture) {
        return KvrEditVideoViewController::initWithVideoPath(fixture.value("video", std::string()));
    });
    screens.add("AccountBalanceViewController", rechargeScreen);
    screens.add("CouponListViewController",
                [](const nlohmann::json&) { return std::make_shared<CouponListViewController>(); });
}

} // namespace kvr::shell
