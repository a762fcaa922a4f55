#include "shell/WalletScreens.h"

#include "Models/KvrModelMapper.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "Vender/KvrPopoverViewController/KvrCashGivePopoverView.h"
#include "ViewControllers/CashSettingsViewController/CashSettingsViewController.h"
#include "ViewControllers/GetCashViewController/GetCashViewController.h"
#include "ViewControllers/RewardViewController/RewardViewController.h"
#include "ViewControllers/SourceViewController/SourceShopViewController.h"
#include "shell/ShowcaseViewController.h"

#include "ui/Label.h"
#include "ui/Screen.h"

namespace kvr::shell {
namespace {

bool walletFlag(const nlohmann::json& fixture, const char* key)
{
    return fixture.is_object() && fixture.value(key, nlohmann::json()).is_boolean() && fixture[key].get<bool>();
}

/// A screen that opens the amount sheet over itself, as a feed or a chat does: { "feedId": ... }
/// ("chat_dashang" for a red envelope). A confirmed amount closes the sheet and shows on the screen.
std::shared_ptr<ui::ViewController> rewardSheetOpener(const nlohmann::json& fixture)
{
    const std::string feedId = fixture.is_object() && fixture.value("feedId", nlohmann::json()).is_string()
                                   ? fixture["feedId"].get<std::string>()
                                   : std::string("feed-1");
    auto result = std::make_shared<ui::Label>(ui::Rect{15, 80, ui::Screen::main().bounds().width() - 30, 30});
    result->setAccessibilityLabel("reward result");
    return std::make_shared<ShowcaseViewController>(
        "打赏", [result](ShowcaseViewController& screen) { screen.view()->addSubview(result); },
        [feedId, result](ShowcaseViewController& screen) {
            auto sheet = RewardViewController::initWithFeedId(feedId);
            std::weak_ptr<ui::ViewController> weakScreen = screen.shared_from_this();
            sheet->setConfirmButtonActionBlock([weakScreen, result](const std::string& id, const std::string& money) {
                if (auto shown = weakScreen.lock())
                    popup::dismissPopupViewControllerAnimated(*shown, false, nullptr);
                result->setText(id + ": " + money + "元");
            });
            popup::presentPopupViewController(screen, sheet, true, nullptr);
        });
}

} // namespace

void registerWalletScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    screens.add("RewardViewController", rewardSheetOpener);
    // { "setted": true } shows the stored account as a card; the form otherwise.
    screens.add("CashSettingsViewController", [](const nlohmann::json& fixture) {
        auto settings = CashSettingsViewController::initWithIsSetted(walletFlag(fixture, "setted"));
        settings->hidesBottomBarWhenPushed = true;
        return settings;
    });
    // The points mall, whose button on the points screen is never shown.
    screens.add("SourceShopViewController", [](const nlohmann::json&) { return std::make_shared<SourceShopViewController>(); });
    screens.add("GetCashViewController", [](const nlohmann::json&) {
        auto withdraw = std::make_shared<GetCashViewController>();
        withdraw->hidesBottomBarWhenPushed = true;
        return withdraw;
    });
    // { "outgoing": true for the sender's own envelope, "cash": the envelope as "GetCashGiveDetail" sends it }
    views.add("KvrCashGivePopoverView", [](const nlohmann::json& fixture) {
        CashGiveInfo info;
        auto message = svc::im::Message::makeText("[红包]");
        message->isOutgoingMsg = walletFlag(fixture, "outgoing");
        info.model = ZazMessageModel::initWithMessage(message);
        if (fixture.is_object() && fixture.contains("cash"))
            info.cash = KvrModelMapper::modelFromJson<CashGive>(fixture["cash"]);
        return KvrCashGivePopoverView::initWithFrame(ui::Screen::main().bounds(), KvrCashGivePopoverView::kRedEnvelopeType, info);
    });
}

} // namespace kvr::shell
