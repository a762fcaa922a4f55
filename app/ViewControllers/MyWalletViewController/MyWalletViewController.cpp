/*
 * Shows the wallet as a table of account, score, coupon and income rows, and opens the matching
 * screen when one is tapped. Each row's cell is built on first use from the session singleton and
 * then kept, so reloads hand back the same cells. On every appearance the table is reloaded, which
 * brings the coupon row's red dot up to date, and a pending jump is run. A tap on the VURN row
 * depends on the session's card state: without a card an alert offers the binding form instead.
 */
#include "ViewControllers/MyWalletViewController/MyWalletViewController.h"

#include "KvrNestUtility.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodViewController.h"
#include "ViewControllers/KVRBalanceViewController/KVRBalanceViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"
#include "ViewControllers/SourceViewController/SourceViewController.h"

#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <limits>
#include <utility>

namespace kvr {
namespace {

constexpr double kWalletRowHeight = 45;
constexpr double kWalletRedPointSide = 8;

// Only the exact text "0" means no card; an empty or different value does not.
bool walletHasNoCard() { return MySelfSingleton::sharedInstance().isbind() == "0"; }

// An empty count and "0" both read "无"; "3" becomes "3张优惠券".
std::string couponFigure()
{
    const auto& count = MySelfSingleton::sharedInstance().coupon_count();
    return count.empty() || count == "0" ? "无" : count + "张优惠券";
}

// The income not yet paid out as finished: a total of "120.50" with "20" finished gives "100.50元".
// Without a god model both amounts are default ones and cancel out.
std::string godIncomeFigure()
{
    const auto& god = MySelfSingleton::sharedInstance().god_model();
    const auto total = god ? Money::fromText(god->total_income) : Money();
    const auto finished = god ? Money::fromText(god->finished_income) : Money();
    return (total - finished).fixedText(2) + "元";
}

} // namespace

void MyWalletViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("My wallet"));
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    // The table gets weak references only. This controller owns the table, so strong ones would
    // keep both alive for good.
    auto self = std::static_pointer_cast<MyWalletViewController>(shared_from_this());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);
}

void MyWalletViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    updateNotifyViews();
    // The block is taken out of the member before it runs, so it runs once, even if the jump
    // brings this screen back and viewDidAppear() is called again.
    if (auto jump = std::exchange(jumpToAuthorViewControllerBlock_, nullptr))
        jump();
}

void MyWalletViewController::updateNotifyViews()
{
    // Before viewDidLoad() there is no table, and a call that early does nothing.
    if (tableView_)
        tableView_->reloadData();
}

// ---- Rows ----

std::shared_ptr<WalletOtherCell> MyWalletViewController::makeRow(const char* titleKey, const char* iconName, const std::string& figure)
{
    auto cell = std::make_shared<WalletOtherCell>(ui::TableViewCellStyle::Default, WalletOtherCell::kReuseIdentifier);
    // A row can have no height here, and without clipping its icon and labels would be drawn over
    // the neighbouring area.
    cell->setClipsToBounds(true);
    cell->setAccessoryView(settingslook::arrowView());
    cell->balanceImg()->setImage(ui::Image::named(iconName));
    cell->balanceLabel()->setText(localizedString(titleKey));
    cell->sourceLabel()->setText(figure);
    // Called for its effect alone; the returned view is not needed here.
    cell->separatorView();
    return cell;
}

const std::shared_ptr<WalletOtherCell>& MyWalletViewController::kvrAccoundCell()
{
    // The balance is read from the session when the cell is first made. The score, coupon and
    // income getters work the same way, so a table reload by itself does not change their figures.
    if (!kvrAccoundCell_)
        kvrAccoundCell_ = makeRow("KVR Account", "wallet_kvr_account",
                                  Money::fromText(MySelfSingleton::sharedInstance().kvr_balance()).fixedText(2) + "元");
    return kvrAccoundCell_;
}

const std::shared_ptr<WalletOtherCell>& MyWalletViewController::vurnAccoundCell()
{
    if (!vurnAccoundCell_)
        vurnAccoundCell_ = makeRow("VURN Account", "wallet_vn_account", "");
    return vurnAccoundCell_;
}

const std::shared_ptr<WalletOtherCell>& MyWalletViewController::scoreCell()
{
    if (!scoreCell_)
        scoreCell_ = makeRow("Integral", "wallet_jifen", MySelfSingleton::sharedInstance().score());
    return scoreCell_;
}

const std::shared_ptr<WalletOtherCell>& MyWalletViewController::couponCell()
{
    if (!couponCell_)
        couponCell_ = makeRow("Card", "wallet_youhuiquan", couponFigure());
    return couponCell_;
}

const std::shared_ptr<WalletOtherCell>& MyWalletViewController::godIncomeCell()
{
    if (!godIncomeCell_)
        godIncomeCell_ = makeRow("IncomeOfGod", "youshenshouru_2", godIncomeFigure());
    return godIncomeCell_;
}

// A single dot is made and tagged once, then reused; the tag is how showCouponRedPoint() finds it
// inside the cell.
const std::shared_ptr<ui::Label>& MyWalletViewController::couponRedPointView()
{
    if (!couponRedPointView_) {
        couponRedPointView_ = KvrNestUtility::getRedPointRedPoint();
        couponRedPointView_->setTag(kCouponRedPointTag);
    }
    return couponRedPointView_;
}

long MyWalletViewController::numberOfRows(ui::TableView&, long)
{
    // The income row comes last, so leaving it out does not shift the other four indexes.
    return MySelfSingleton::sharedInstance().is_god() == "1" ? 5 : 4;
}

std::shared_ptr<ui::TableViewCell> MyWalletViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    switch (path.row) {
    case kKvrAccountRow: return kvrAccoundCell();
    case kVurnAccountRow: vurnAccoundCell()->configWithIsBind(walletHasNoCard()); return vurnAccoundCell_;
    case kScoreRow: return scoreCell();
    // showCouponRedPoint() goes through couponCell(), so the member returned after it is set.
    case kCouponRow: showCouponRedPoint(); return couponCell_;
    default: return godIncomeCell();
    }
}

void MyWalletViewController::showCouponRedPoint()
{
    const auto& cell = couponCell();
    // Clears first, so that a dot from an earlier pass goes away once there are no coupon
    // messages. Each round must detach the view it found, or the loop would not end.
    while (const auto dot = cell->viewWithTag(kCouponRedPointTag))
        dot->removeFromSuperview();
    if (NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kCoupon) <= 0)
        return;
    const auto& screen = ui::Screen::main();
    // Measured from the right edge of the screen, not of the cell. On a 320-point screen the dot
    // starts at 320 - 35 = 285, and vertically at (45 - 8) / 2 = 18.5, the middle of the row.
    const double inset = screen.sizeClass() == ui::DeviceSizeClass::Inch5_5 ? 38 : 35;
    const auto& dot = couponRedPointView();
    dot->setFrame({screen.bounds().width() - inset, (kWalletRowHeight - kWalletRedPointSide) / 2, kWalletRedPointSide, kWalletRedPointSide});
    cell->addSubview(dot);
}

std::optional<double> MyWalletViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return path.row == kGodIncomeRow ? 0 : kWalletRowHeight;
}

// As good as no footer, but still a positive number and not zero.
std::optional<double> MyWalletViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

// ---- Taps ----

void MyWalletViewController::push(const std::shared_ptr<ui::ViewController>& screen)
{
    // Outside a navigation stack the new screen is simply dropped.
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void MyWalletViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    switch (path.row) {
    case kKvrAccountRow: push(std::make_shared<KVRBalanceViewController>()); break;
    case kVurnAccountRow:
        // The card state is read at the moment of the tap. Without a card the alert reports its
        // button to clickedButtonAtIndex(), which continues the flow; otherwise the account screen
        // opens directly.
        if (walletHasNoCard())
            std::make_shared<ui::AlertView>("去绑卡才能给\nVurn账户充值", "",
                                            std::static_pointer_cast<MyWalletViewController>(shared_from_this()), "取消",
                                            std::vector<std::string>{"绑卡"})
                ->show();
        else
            push(std::make_shared<AccountBalanceViewController>(false));
        break;
    case kScoreRow: push(std::make_shared<SourceViewController>()); break;
    case kCouponRow: push(std::make_shared<CouponListViewController>()); break;
    case kGodIncomeRow: push(std::make_shared<IncomeOfGodViewController>()); break;
    default: break;
    }
}

void MyWalletViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    // Index 1 is "绑卡", the first button after the cancel button at 0. Cancelling leaves the wallet
    // as it is.
    if (buttonIndex == 1)
        push(std::make_shared<ModifyVipViewController>());
}

} // namespace kvr
