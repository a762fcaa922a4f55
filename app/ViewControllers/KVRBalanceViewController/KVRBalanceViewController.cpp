// The app account's balance: views, the withdrawal day rule, the taps and the user's reload.
#include "ViewControllers/KVRBalanceViewController/KVRBalanceViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/AccountModels.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/CashSettingsViewController/CashSettingsViewController.h"
#include "ViewControllers/GetCashViewController/GetCashViewController.h"
#include "ViewControllers/KVRRecordViewController/KVRRecordViewController.h"
#include "ViewControllers/SettingsViewController/SettingsViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "foundation/Calendar.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/BarButtonItem.h"
#include "ui/ConstraintMaker.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

// All sizes are in points, and the refusal message's time is in seconds. setupUI adds up the gaps
// and heights, so a change to one of them moves every view constrained below it.
constexpr double kBalanceImageCentre = 128;
constexpr double kBalanceButtonInset = 20;
constexpr double kBalanceButtonHeight = 40;
constexpr double kBalanceButtonGap = 9;
constexpr double kBalanceCornerRadius = 5;
constexpr double kBalanceRefusedSeconds = 0.5;
// The calendar counts weekdays from 1 for Sunday to 7 for Saturday, while "withdraw_time" counts
// from 1 for Monday to 7 for Sunday. Monday is therefore 2 here but 1 in the setting.
constexpr int kCashMonday = 2;
constexpr int kCashSunday = 1;
const char* const kCashDayNames[] = {"一", "二", "三", "四", "五", "六", "日"};

// The amount is parsed on the first call and then shared. Being local to the function, it is not
// built during static initialisation.
const Money& cashMinimum()
{
    static const Money minimum = Money::fromText("100");
    return minimum;
}

/// The day name of a "withdraw_time" entry: 1 "一" ... 6 "六", 7 and anything else "日".
const char* cashDayName(int day) { return day >= 1 && day <= 6 ? kCashDayNames[day - 1] : kCashDayNames[6]; }

// An empty field counts as missing, but one holding only blanks counts as filled. The views merely
// borrow their text; temporary strings passed in live until the caller's full expression ends,
// which is long enough for this check.
bool allFilled(std::initializer_list<std::string_view> fields)
{
    return std::all_of(fields.begin(), fields.end(), [](std::string_view field) { return !field.empty(); });
}

} // namespace

// Walks the entries in order and stops at the first that matches, collecting day names for the
// closed title on the way. With {"1", "3"} and weekday 4 (Wednesday), entry 1 gives 2 and does not
// match, then entry 3 gives 4 and opens the day. With weekday 5 neither matches, and the title
// becomes "每周一、周三可提现".
KVRBalanceViewController::CashDay KVRBalanceViewController::cashDayFor(const std::vector<std::string>& withdrawTime, int weekday)
{
    // The title is filled in even when Monday is open; setupCashButton reads it only for a closed
    // day.
    if (withdrawTime.empty())
        return {weekday == kCashMonday, "每周一可提现"};
    std::string days;
    for (size_t index = 0; index < withdrawTime.size(); ++index) {
        const int day = ns::TextValue::intValue(withdrawTime[index]);
        // Adding one turns a setting day into a calendar weekday, for example 6 (Saturday) into 7.
        // Day 7 would give 8, which no weekday has, so Sunday needs its own test.
        if (weekday == day + 1 || (weekday == kCashSunday && day == 7))
            return {true, ""};
        // Every entry but the last adds its name with a trailing "、". The last one closes the
        // title and returns, so a refusal is given only after the whole list has been compared.
        if (index + 1 < withdrawTime.size())
            days += fmt::format("周{}、", cashDayName(day));
        else
            return {false, fmt::format("每{}周{}可提现", days, cashDayName(day))};
    }
    return {};
}

// ---- Views ----

void KVRBalanceViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("KVR Account"));
    // The view's top edge then starts below the navigation bar, and the offsets in setupUI are
    // measured from there.
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::white(0.973));

    balanceImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("kvr"));
    staticKvrBalanceLabel_ = std::make_shared<ui::Label>();
    staticKvrBalanceLabel_->setText(localizedString("My Kvr Balance"));
    staticKvrBalanceLabel_->setFont(ui::Font::systemFont(12));
    staticKvrBalanceLabel_->setTextColor(ui::Color::white(0.608));
    staticKvrBalanceLabel_->setTextAlignment(ui::TextAlignment::Center);
    rmbImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("money_yellow"));
    balanceLabel_ = std::make_shared<ui::Label>();
    balanceLabel_->setFont(ui::Font::systemFont(36));
    balanceLabel_->setTextColor(ui::Color::rgb(245, 166, 35));
    chargeButton_ = std::make_shared<ui::Button>();
    chargeButton_->setTitle(localizedString("Payment"));
    chargeButton_->setTitleColor(ui::Color::whiteColor());
    chargeButton_->setBackgroundColor(themeColor());
    chargeButton_->setCornerRadius(kBalanceCornerRadius);
    chargeButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    // The screen owns the button, so an action that held the screen strongly would keep both alive
    // for good.
    chargeButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &KVRBalanceViewController::chargeButtonAction));
    cashButton_ = std::make_shared<ui::Button>();
    cashButton_->setCornerRadius(kBalanceCornerRadius);
    cashButton_->setBorderWidth(0.5);
    cashButton_->setBorderColor(ui::Color::white(0.898));
    cashButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    cashButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &KVRBalanceViewController::cashButtonAction));
    tipsLabel_ = std::make_shared<ui::Label>();
    tipsLabel_->setText(kCashTips);
    tipsLabel_->setFont(ui::Font::systemFont(11));
    tipsLabel_->setTextColor(ui::Color::white(0.608));
    // The parts must be in the view before setupUI runs, because its constraints refer to the
    // superview and to sibling views.
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             balanceImageView_, staticKvrBalanceLabel_, rmbImageView_, balanceLabel_, chargeButton_, cashButton_, tipsLabel_})
        view()->addSubview(part);
    setupUI();
    setupCashButton();
}

void KVRBalanceViewController::setupUI()
{
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withImage(ui::Image::named("gengduo"), ui::weakAction(this, &KVRBalanceViewController::recordsButtonClick)));
    // The caption hangs from this image, the amount from the caption and the coin from the amount,
    // so moving the image's centre shifts all four together. The buttons are placed separately.
    balanceImageView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.centerY().equalTo(static_cast<const ui::View*>(nullptr), ui::LayoutAttribute::Top).offset(kBalanceImageCentre);
    });
    staticKvrBalanceLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(balanceImageView_, ui::LayoutAttribute::Bottom).offset(14);
    });
    balanceLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        // The coin takes 8 points plus a gap of 2 to the left of the amount. Shifting the amount
        // right by the same 10 puts the coin's left edge where a centred amount would have begun.
        make.centerX().equalToSuperview().offset(10);
        make.top().equalTo(staticKvrBalanceLabel_, ui::LayoutAttribute::Bottom).offset(8);
    });
    rmbImageView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalTo(balanceLabel_, ui::LayoutAttribute::Left).offset(-2);
        make.bottom().equalTo(balanceLabel_, ui::LayoutAttribute::Bottom).offset(-10);
        make.size().equalTo(ui::Size{8, 10});
    });
    chargeButton_->makeConstraints([](ui::ConstraintMaker& make) {
        // The distance from the top equals the screen's width. On a screen 375 points wide this
        // button spans 375 to 415, the withdrawal button 424 to 464, and the tips start at 473.
        make.top().equalToSuperview().offset(ui::Screen::main().bounds().width());
        make.left().equalToSuperview().offset(kBalanceButtonInset);
        make.right().equalToSuperview().offset(-kBalanceButtonInset);
        make.height().equalTo(kBalanceButtonHeight);
    });
    cashButton_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(chargeButton_, ui::LayoutAttribute::Bottom).offset(kBalanceButtonGap);
        make.left().right().height().equalTo(chargeButton_);
    });
    tipsLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(cashButton_);
        make.top().equalTo(cashButton_, ui::LayoutAttribute::Bottom).offset(kBalanceButtonGap);
    });
    showBalance();
}

// Reads the session's balance text, so the session must be updated before this is called. A
// balance of "88.5" is shown as "88.50".
void KVRBalanceViewController::showBalance()
{
    balanceLabel_->setText(Money::fromText(MySelfSingleton::sharedInstance().kvr_balance()).fixedText(2));
}

// The day is tested before the balance: on a closed day the button names the open days, however
// much money there is. Only on an open day does the balance decide whether it can be tapped.
void KVRBalanceViewController::setupCashButton()
{
    const int weekday = ns::Calendar::currentCalendar().components(ns::Date::now()).weekday;
    const auto day = cashDayFor(KvrNestCacheManager::defaultManager().getApplicationSettings().withdraw_time, weekday);
    if (!day.allowed) {
        cashButton_->setEnabled(false);
        cashButton_->setBackgroundColor(ui::Color::whiteColor());
        cashButton_->setTitle(day.closedTitle);
        cashButton_->setTitleColor(ui::Color::white(0.608));
        // The button is disabled here, so the colour for the disabled state is the one that shows;
        // the normal one is set to match.
        cashButton_->setTitleColor(ui::Color::white(0.608), ui::ControlState::Disabled);
        return;
    }
    cashButton_->setTitle(localizedString("Get Cash"));
    cashButton_->setTitleColor(ui::Color::whiteColor());
    cashButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Disabled);
    // The limit itself is enough: 100 enables the button and 99.99 does not. With too little money
    // the title stays "Get Cash" and only the background turns grey.
    const bool enough = Money::fromText(MySelfSingleton::sharedInstance().kvr_balance()) >= cashMinimum();
    cashButton_->setEnabled(enough);
    cashButton_->setBackgroundColor(enough ? themeColor() : ui::Color::white(0.776));
}

// ---- Taps ----

void KVRBalanceViewController::push(const std::shared_ptr<ui::ViewController>& screen)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void KVRBalanceViewController::chargeButtonAction() { push(std::make_shared<AccountBalanceViewController>(true)); }

// Identity is checked first, then the bank details, both from the session without asking the
// server. Only when both pass does the withdraw screen open; otherwise an alert offers the way to
// supply what is lacking.
void KVRBalanceViewController::cashButtonAction()
{
    auto& session = MySelfSingleton::sharedInstance();
    // The alert needs this object as its delegate, which is another of its base classes, hence the
    // dynamic cast. shared_from_this requires the screen to be owned by a shared_ptr already.
    const auto self = std::dynamic_pointer_cast<ui::AlertViewDelegate>(shared_from_this());
    if (session.is_auth() != "1") {
        auto alert = std::make_shared<ui::AlertView>("用户未认证", "请前往:设置/身份认证", self, localizedString("Cancel"),
                                                     std::vector<std::string>{localizedString("Confirm")});
        // Both alerts report to clickedButtonAtIndex, and this tag is what tells them apart. The
        // bank details alert is left without one.
        alert->setTag(kUnverifiedAlertTag);
        alert->show();
        return;
    }
    if (allFilled({session.bank_name(), session.bank_card_no(), session.branch_bank()})) {
        push(std::make_shared<GetCashViewController>());
        return;
    }
    std::make_shared<ui::AlertView>("信息不全", "请先完善提现信息", self, localizedString("Cancel"),
                                    std::vector<std::string>{localizedString("Confirm")})
        ->show();
}

void KVRBalanceViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    // Index 1 is "Confirm", the first button after "Cancel"; any other index leaves things as they
    // are.
    if (buttonIndex != 1)
        return;
    if (alert.tag() == kUnverifiedAlertTag)
        openVerification();
    else
        godIncomeSettings();
}

// The tab is switched before the pop, since a popped screen can no longer find its tab bar
// controller.
void KVRBalanceViewController::openVerification()
{
    if (auto* tabBar = tabBarController())
        SettingsViewController::jumpToIdentityVerification(*tabBar);
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(true);
}

void KVRBalanceViewController::recordsButtonClick()
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("List of accounts"), "提现设置"},
                                                           std::nullopt);
    sheet->setSelectedButtonIndex(ui::weakCall(this, &KVRBalanceViewController::chooseRecords));
    KvrNestUtility::showKvrActionSheet(sheet);
}

// The indexes follow the order of the titles given to the sheet in recordsButtonClick, starting at
// 1, so both places must change together. Any other index opens nothing.
void KVRBalanceViewController::chooseRecords(long buttonIndex)
{
    auto& session = MySelfSingleton::sharedInstance();
    if (buttonIndex == 1)
        push(std::make_shared<KVRRecordViewController>());
    else if (buttonIndex == 2)
        openCashSettings(allFilled({session.bank_name(), session.bank_card_no(), session.branch_bank()}));
}

void KVRBalanceViewController::openCashSettings(bool isSetted) { push(CashSettingsViewController::initWithIsSetted(isSetted)); }

// ---- The user's reload ----

void KVRBalanceViewController::godIncomeSettings() { reloadMember(false); }

// Despite the parameter's name, true pushes no screen: it only refreshes the amount shown. False
// goes the same way as godIncomeSettings.
void KVRBalanceViewController::godIncomeSettingsShouldPush(bool shouldPush) { reloadMember(shouldPush); }

// Covers the view with a progress HUD, asks for the user with the session's token and hands the
// outcome to memberArrived or memberFailed, each of which removes the HUD. The choice of what
// follows travels in the callback rather than in a field, so overlapping reloads cannot mix up
// their purposes.
void KVRBalanceViewController::reloadMember(bool thenShowBalance)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    std::make_shared<GetMyselfInfoRequest>(MySelfSingleton::sharedInstance().token())
        ->start([arrived = ui::weakCall(this, &KVRBalanceViewController::memberArrived),
                 thenShowBalance](const std::shared_ptr<net::Request>& done) { arrived(thenShowBalance, KvrResult::of(*done)); },
                [failed = ui::weakCall(this, &KVRBalanceViewController::memberFailed)](const std::shared_ptr<net::Request>&) { failed(); });
}

// Nothing was received, so the session and the shown balance stay as they were and no message
// appears.
void KVRBalanceViewController::memberFailed() { ui::ProgressHUD::hideAllForView(*view(), true); }

void KVRBalanceViewController::memberArrived(bool thenShowBalance, const KvrResult& reply)
{
    // This has to come before the refusal message below, which is a HUD in the same view and would
    // be removed with the others.
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kBalanceRefusedSeconds);
        return;
    }
    // A successful reply without a usable record is only logged; the session is not touched and no
    // screen opens.
    const auto member = KvrModelMapper::modelFromJson<Myself>(reply.result);
    if (!member) {
        KVR_LOGW("GetMemberInfo answered without a member record");
        return;
    }
    auto& session = MySelfSingleton::sharedInstance();
    // The session is updated first because showBalance reads from it. The new state is then
    // archived for the session, and the record itself in the cache manager.
    session.updateWithMyself(*member);
    session.archive();
    KvrNestCacheManager::defaultManager().archiveMyself(*member);
    if (thenShowBalance) {
        showBalance();
        return;
    }
    // This judges the fresh record by five fields, where the menu and the withdrawal tap look at
    // three in the session. An absent field becomes "" and so counts as missing: a record without
    // bank_city alone opens the settings as not yet filled in.
    openCashSettings(allFilled({member->bank_name.value_or(""), member->bank_city.value_or(""), member->bank_card_no.value_or(""),
                                member->name.value_or(""), member->branch_bank.value_or("")}));
}

} // namespace kvr
