// The card mode of the withdrawal bank settings, the customer-service link and the rules page.
#include "ViewControllers/CashSettingsViewController/CashSettingsViewController.h"

#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "KvrSettings.h"
#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Navigation/MessageNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"

#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"

namespace kvr {
namespace {

// Starts with a slash because it is joined directly onto contentHost.
constexpr char kWithdrawRulesPath[] = "/mobile/help/withdraw";

} // namespace

void CashSettingsViewController::loadCard()
{
    setTitle("提现设置");
    view()->addSubview(rulesButton());
    view()->addSubview(bankInfoView());
    view()->addSubview(changeCardTipsLabel());
    view()->addSubview(contactToCustomServiceLabel());
    // Card mode has nothing to submit, so the navigation bar's right side is left empty.
    navigationItem().setRightBarButtonItem(nullptr);
    bankInfoView()->configDate();
}

void CashSettingsViewController::layoutCard()
{
    const double width = ui::Screen::main().bounds().width();
    bankInfoView()->setFrame({10, topLayoutGuideLength() + 20, width - 20, 108});
    const ui::Font font = ui::Font::systemFont(13);
    // The tips and the link read as one centred sentence, so the joined text is measured once for
    // the left edge: 200 points wide on a 375 screen starts at 87.5. The centring holds only while
    // this string and font match what the two labels show.
    const double whole = KvrNestUtility::sizeForString("如需修改银行卡设置，请联系客服", 0, font).width;
    const auto tips = changeCardTipsLabel()->sizeThatFits({0, 0});
    changeCardTipsLabel()->setFrame({(width - whole) / 2, bankInfoView()->frame().maxY() + 20, tips.width, tips.height});
    const auto link = contactToCustomServiceLabel()->sizeThatFits({0, 0});
    contactToCustomServiceLabel()->setFrame({changeCardTipsLabel()->frame().maxX(),
                                             changeCardTipsLabel()->frame().midY() - link.height / 2, link.width, link.height});
}

// Hands the customer-service chat to the message list and takes this screen's own stack back to
// its root. Without a tab bar or a message list in it, nothing happens.
void CashSettingsViewController::contactCustomServiceAction()
{
    auto* tabs = tabBarController();
    const auto list = tabs ? MessageListViewController::inTabBar(*tabs) : nullptr;
    if (!list)
        return;
    const bool god = MySelfSingleton::sharedInstance().is_god() == "1";
    const auto account = god ? KvrSystemAccount::GodCustomerService : KvrSystemAccount::OfficialCustomerService;
    const std::string accountId = KvrServiceAccounts::accountId(account);
    // Held strongly and taken before any pop, so the steps below do not depend on this screen
    // still being in the stack.
    auto own = navigationController() ? std::static_pointer_cast<ui::NavigationController>(navigationController()->shared_from_this())
                                      : nullptr;
    const bool inMessageStack = own && std::dynamic_pointer_cast<MessageNavigationController>(own);
    // In the Message tab the pop must come before the chat opens, as a later one would take the
    // chat away too. From another stack it comes afterwards and only clears that stack.
    if (inMessageStack)
        own->popToRootViewController(false);
    list->messageViewControllerBlock()(accountId, god ? "Kestrova大神客服" : "Kestrova官方客服", accountId,
                                       KvrServiceAccounts::customerServiceAvatarUrl(account), "", "", svc::im::SessionType::P2P, false);
    if (own && !inMessageStack)
        own->popToRootViewController(false);
}

void CashSettingsViewController::cashRulesButtonClick()
{
    auto page = std::make_shared<CommonWebViewController>(localizedString("Cash Rules"),
                                                          KvrSettings::current()->contentHost + kWithdrawRulesPath);
    if (auto* navigation = navigationController())
        navigation->pushViewController(page, true);
    // Asks for the page's view before replacing the right item, so that an item set while the view
    // loads does not win over the empty one.
    page->view();
    page->navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(std::make_shared<ui::View>()));
}

} // namespace kvr
