// The recharge screen: construction, layout, appearance and the loads of promotions and rate.
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"
#include "ViewControllers/RecordViewController/RecordViewController.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "Vender/Category/Foundation/NSArray/NSArray+JoinWithKey.h"

#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "foundation/Utf16.h"
#include "ui/BarButtonItem.h"
#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Used twice in viewDidLoad, as the height of the pay button and as the space the table leaves at
// the bottom, so the last row ends where the button begins instead of running beneath it.
constexpr double kPayButtonHeight = 44;
constexpr double kPresetHeight = 40;
// The 40 of kPresetHeight plus a space of 8. Two rows of presets end at 88 and a third would start
// at 96, which is where buildHeader puts the field for a typed amount.
constexpr double kPresetRowStep = 48;
constexpr double kAmountAreaTop = 110;
const ui::Color kBackground = ui::Color::white(0.973);
const ui::Color kLine = ui::Color::white(0.898);
const ui::Color kBalanceColour = ui::Color::rgb(245, 166, 35);

/// The preset that covers an order's shortfall: (30, 50] "50", (50, 100] "100", (100, 200] "200",
/// (200, 500] "500", above that "1000"; 0 (no preselection) up to 30.
size_t presetCoveringShortfall(const Money& shortfall)
{
    // The result is an index into dataSourceArray. A balance that already covers the order gives a
    // zero or negative shortfall, which also ends here.
    if (shortfall <= Money::fromText("30"))
        return 0;
    // These are the presets from index 1 up, hence the index + 1 below. A shortfall of 120 passes
    // "50" and "100", stops at "200" with index 2 and returns 3, the place of "200" in
    // dataSourceArray. The two lists must change together.
    constexpr std::array<const char*, 4> upperLimits{"50", "100", "200", "500"};
    for (size_t index = 0; index < upperLimits.size(); ++index)
        if (shortfall <= Money::fromText(upperLimits[index]))
            return index + 1;
    // Above 500 this is 5, the last preset.
    return upperLimits.size() + 1;
}

// Width of one preset button. The row of presets and the field for a typed amount both take it
// from here, so they scale together across screen sizes.
double presetWidth()
{
    const double width = ui::Screen::main().bounds().width();
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: return 106;
    // The 83 taken off is the two side margins of 15 plus 53 for the two gaps: at a width of 414 a
    // button is about 110.3 wide and each gap 26.5.
    case ui::DeviceSizeClass::Inch5_5: return (width - 83) / 3;
    default: return 85;
    }
}

std::shared_ptr<ui::Label> balanceLabel(const std::string& text, const ui::Font& font, ui::Color colour)
{
    auto made = ui::Label::make(font, colour);
    made->setText(text);
    return made;
}

} // namespace

AccountBalanceViewController::AccountBalanceViewController(bool isKVRBalance) : isKVRBalance_(isKVRBalance) {}

std::shared_ptr<AccountBalanceViewController> AccountBalanceViewController::initWithOrder(bool order, std::string price,
                                                                                         std::string type)
{
    // The screen has to live in a shared_ptr, because viewDidLoad and buildHeader call
    // shared_from_this. The order fields are filled in before the caller gets the screen, and so
    // before viewDidLoad reads orderPrice_ and viewWillAppear reads haveOrder_.
    auto screen = std::make_shared<AccountBalanceViewController>(true);
    screen->haveOrder_ = order;
    screen->orderPrice_ = std::move(price);
    screen->type_ = std::move(type);
    return screen;
}

void AccountBalanceViewController::offerRecharge(ui::ViewController& from, const std::string& title, std::string type)
{
    // The delegate is left empty because the block given to showAlertViewWithBlock takes the
    // answer.
    auto alert = std::make_shared<ui::AlertView>(title, "是否充值?", std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"充值"});
    // The alert can stay up longer than the screen that raised it, so the block holds that screen
    // weakly and looks up its navigation controller at the moment of the tap. If either is gone,
    // the answer does nothing.
    const std::weak_ptr<ui::ViewController> weakFrom = from.shared_from_this();
    blockalert::showAlertViewWithBlock(*alert, [weakFrom, type = std::move(type)](long index) {
        const auto screen = weakFrom.lock();
        auto* navigation = screen ? screen->navigationController() : nullptr;
        // Index 0 is the cancel button, 1 is "充值".
        if (index == 1 && navigation)
            navigation->pushViewController(initWithOrder(false, "", type), true);
    });
}

void AccountBalanceViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    setTitle(localizedString(isKVRBalance_ ? "KVR Account" : "VURN Account"));
    edgesForExtendedLayout = ui::RectEdge::None;
    if (!isKVRBalance_)
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
            localizedString("Payment records"), [this](ui::BarButtonItem&) { recordsButtonClick(); }));
    // Has to be set before loadPromotionData below, which sends it with the request. The records
    // screen is opened with it too.
    account_type = isKVRBalance_ ? "2" : "1";
    view()->setBackgroundColor(kBackground);
    // Must come before buildHeader: the preset buttons read priceTag while they are built, to
    // decide which of them are disabled and which one starts selected.
    preselectFromShortfall();
    // Besides making the views, this sets `money` from the selected preset. The table header and
    // the pay button's title further down depend on it.
    buildHeader();

    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->separatorColor = kLine;
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setBackgroundColor(kBackground);
    tableView_->setTableHeaderView(headerView_);
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.bottom().equalToSuperview().offset(-kPayButtonHeight);
    });
    auto self = shared_from_this();
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(self));

    rechargeButton_ = std::make_shared<ui::Button>();
    rechargeButton_->setBackgroundColor(themeColor());
    rechargeButton_->setTitleColor(ui::Color::whiteColor());
    rechargeButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    // With no shortfall to cover, the preset at index 2 is selected and this reads "支付 100元".
    rechargeButton_->setTitle("支付 " + money + "元");
    rechargeButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { clickRechargeButton(); });
    view()->addSubview(rechargeButton_);
    rechargeButton_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(kPayButtonHeight);
    });

    // Started last, since the reply writes to rechargeTipsLabel_ and the rate reply reloads
    // tableView_; both must exist by then.
    loadPromotionData();
    if (!isKVRBalance_)
        loadKvrToVurnARate();
}

void AccountBalanceViewController::viewWillAppear(bool animated)
{
    PayingViewController::viewWillAppear(animated);
    // Written at each appearance, not once at load, so coming back from a pushed screen restores
    // the value that belongs to this screen.
    ns::UserDefaults::standardUserDefaults().setString(haveOrder_ ? "1" : "0", kPayFailKey);
}

void AccountBalanceViewController::preselectFromShortfall()
{
    if (!orderPrice_)
        return;
    // An order of 180 with a balance of 60 lacks 120, so priceTag becomes 3: "200" is selected and
    // "30", "50" and "100" are disabled. A shortfall of 30 or less leaves priceTag at 0, which
    // disables nothing.
    priceTag = presetCoveringShortfall(Money::fromText(*orderPrice_) - balance());
}

void AccountBalanceViewController::buildHeader()
{
    const double width = ui::Screen::main().bounds().width();
    // The amount area starts at 110 and is 148 or 100 high, ending at 258 or 210. That leaves 10
    // below it for the app account and 40 for the member account, where the two-line promotion
    // text goes.
    headerView_ = std::make_shared<ui::View>(ui::Rect{0, 0, width, isKVRBalance_ ? 268.0 : 250.0});
    headerView_->setBackgroundColor(kBackground);
    headerView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { rechargeViewTapAction(); }));

    // Half a point wider than the screen on each side, so the border's left and right edges fall
    // outside and just the top and bottom lines show.
    auto strip = std::make_shared<ui::View>(ui::Rect{-0.5, 10, width + 1, 55});
    strip->setBackgroundColor(ui::Color::whiteColor());
    strip->setBorderWidth(0.5);
    strip->setBorderColor(kLine);
    headerView_->addSubview(strip);
    buildBalanceStrip(*strip);

    auto rechargeLabel = balanceLabel(localizedString("Payment"), KvrNestUtility::getFontForDeviceSize(), ui::Color::blackColor());
    headerView_->addSubview(rechargeLabel);
    rechargeLabel->makeConstraints([&strip](ui::ConstraintMaker& make) {
        make.top().equalTo(strip, ui::LayoutAttribute::Bottom).offset(14);
        make.left().equalToSuperview().offset(12);
    });

    // 148 has room for two preset rows and the typed amount, which ends at 96 + 40 = 136. The
    // member account has presets alone, which end at 88, so 100 is enough.
    rechargeView_ = std::make_shared<ui::View>(ui::Rect{0, kAmountAreaTop, width, isKVRBalance_ ? 148.0 : 100.0});
    rechargeView_->setBackgroundColor(kBackground);
    rechargeView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { rechargeViewTapAction(); }));
    headerView_->addSubview(rechargeView_);
    buildPresetButtons(rechargeView_);

    chargeInputCashTextView_ = std::make_shared<ChargeInputCashTextView>();
    chargeInputCashTextView_->setFrame({15, 96, 3 * (presetWidth() + 8), kPresetHeight});
    // Stands in for the system keyboard as the field's input view. Its keys reach this screen
    // through the numberKeyBoard methods.
    keyboard_ = std::make_shared<CustomNumbleKeyboardView>(ui::Rect{0, 0, width, CustomNumbleKeyboardView::kHeight});
    keyboard_->delegate = std::dynamic_pointer_cast<CustomNumberKeyBoardDelegate>(shared_from_this());
    chargeInputCashTextView_->textfield->inputView = keyboard_;
    chargeInputCashTextView_->textfield->delegate = std::dynamic_pointer_cast<ui::TextFieldDelegate>(shared_from_this());
    // The pay button names the amount being typed as it is typed, so a tap pays what it says.
    chargeInputCashTextView_->textfield->addAction(ui::ControlEvent::EditingChanged,
                                                   [this](ui::Control&) { refreshRechargeButtonTitle(); });
    rechargeView_->addSubview(chargeInputCashTextView_);
    // The field is created for both accounts and merely hidden for the member account, so
    // chargeInputCashTextView_ is set in either case. The promotion label below is shown the other
    // way round.
    chargeInputCashTextView_->setHidden(!isKVRBalance_);

    rechargeTipsLabel_ = balanceLabel(promotionDesc, ui::Font::systemFont(12), ui::Color::blackColor());
    rechargeTipsLabel_->setNumberOfLines(2);
    rechargeTipsLabel_->setTextAlignment(ui::TextAlignment::Center);
    // Same 300 as the width limit in the constraints, so the text is measured for wrapping at the
    // width it is finally given.
    rechargeTipsLabel_->setPreferredMaxLayoutWidth(300);
    rechargeTipsLabel_->setHidden(isKVRBalance_);
    headerView_->addSubview(rechargeTipsLabel_);
    rechargeTipsLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(rechargeView_, ui::LayoutAttribute::Bottom);
        make.centerX().equalToSuperview();
        make.width().lessThanOrEqualTo(300);
    });
}

void AccountBalanceViewController::buildPresetButtons(const std::shared_ptr<ui::View>& area)
{
    const double width = ui::Screen::main().bounds().width();
    const double buttonWidth = presetWidth();
    // What is left after three buttons and a margin of 15 on each side, split over two gaps. At a
    // width of 375 with buttons of 106 that is 13.5, so the columns start at 15, 134.5 and 254 and
    // the last ends at 360.
    const double gap = (width - 3 * buttonWidth - 30) / 2;
    // A priceTag of 0 means no preselection, not the preset at index 0; the default is then index
    // 2, "100".
    const size_t chosen = priceTag != 0 ? priceTag : 2;
    for (size_t index = 0; index < dataSourceArray.size(); ++index) {
        // Three to a row: index 4 gives column 1, row 1, and so a top of 48.
        const auto column = static_cast<double>(index % 3);
        const auto row = static_cast<double>(index / 3);
        auto preset = std::make_shared<ui::Button>(
            ui::Rect{15 + column * (buttonWidth + gap), row * kPresetRowStep, buttonWidth, kPresetHeight});
        // The tag is the preset's index in dataSourceArray, which lets a tapped button be traced
        // back to its amount.
        preset->setTag(static_cast<long>(index));
        preset->setBackgroundImage(ui::Image::named("chargeIconDefault"));
        preset->setBackgroundImage(ui::Image::named("chargeIconHight"), ui::ControlState::Selected);
        preset->setTitle(dataSourceArray[index] + localizedString("Yuan"));
        preset->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        preset->setTitleColor(ui::Color::blackColor());
        preset->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Selected);
        preset->addAction(ui::ControlEvent::TouchUpInside,
                          [this](ui::Control& tapped) { rechargeButtonClick(static_cast<ui::Button&>(tapped)); });
        // Presets smaller than the one that covers the shortfall cannot be tapped.
        if (index < priceTag) {
            preset->setEnabled(false);
            // The disabled look is a plain filled rectangle, so the radius of half the button's
            // height and the clipping are what give it round ends.
            preset->setBackgroundImage(ui::Image::filled(ui::Color::white(0.83)), ui::ControlState::Disabled);
            preset->setCornerRadius(20);
            preset->setClipsToBounds(true);
            preset->setTitleColor(ui::Color::white(0.29), ui::ControlState::Disabled);
        }
        // The selected look, agoButton_, `money` and selectedMoneyIndex describe the same choice
        // and have to change together. agoButton_ is weak; presetButtons_ keeps the button alive.
        if (index == chosen) {
            preset->setSelected(true);
            agoButton_ = preset;
            money = dataSourceArray[index];
            selectedMoneyIndex = index;
        }
        area->addSubview(preset);
        presetButtons_.push_back(preset);
    }
}

void AccountBalanceViewController::buildBalanceStrip(ui::View& strip)
{
    auto& session = MySelfSingleton::sharedInstance();
    // Two decimals whatever the session holds: "12.5" shows as "12.50元".
    const auto amountText = [](const std::string& value) { return Money::fromText(value).fixedText(2) + "元"; };
    auto amount = balanceLabel(amountText(isKVRBalance_ ? session.kvr_balance() : session.cash_balance()),
                        ui::Font::systemFont(30), kBalanceColour);
    strip.addSubview(amount);
    amount->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(isKVRBalance_ ? 10 : 8);
        make.centerX().equalToSuperview();
    });
    auto caption = balanceLabel(localizedString("The balance"), ui::Font::systemFont(12), ui::Color::blackColor());
    strip.addSubview(caption);
    caption->makeConstraints([&amount](ui::ConstraintMaker& make) {
        make.right().equalTo(amount, ui::LayoutAttribute::Left).offset(-2);
        make.bottom().equalTo(amount, ui::LayoutAttribute::Bottom).offset(-4);
    });
    // The gift money and the card number below belong to the member account.
    if (isKVRBalance_)
        return;
    amount->setTextAlignment(ui::TextAlignment::Right);
    auto gift = balanceLabel("含赠送金" + session.give_money() + "元", ui::Font::systemFont(12), kBalanceColour);
    // Hidden unless the gift amount is above zero.
    gift->setHidden(Money::fromText(session.give_money()) <= Money());
    strip.addSubview(gift);
    gift->makeConstraints([&amount](ui::ConstraintMaker& make) {
        make.left().equalTo(amount, ui::LayoutAttribute::Right).offset(2);
        make.bottom().equalTo(amount, ui::LayoutAttribute::Bottom).offset(-4);
    });
    const auto& cardno = session.cardno();
    const auto length = ns::utf16::length(cardno);
    // The last four characters, "12345678" becoming "* 5678". The length test keeps length - 4
    // from going below zero; a shorter or empty number gives a badge without text.
    auto card = balanceLabel(length > 3 ? "* " + ns::utf16::substring(cardno, length - 4, 4) : "", ui::Font::systemFont(15),
                      ui::Color::whiteColor());
    card->setBackgroundColor(themeColor());
    card->setCornerRadius(5);
    card->setClipsToBounds(true);
    card->setTextAlignment(ui::TextAlignment::Center);
    strip.addSubview(card);
    card->makeConstraints([](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{70, 30});
        make.centerY().equalToSuperview();
        make.left().equalToSuperview().offset(5);
    });
}

void AccountBalanceViewController::alipaySuccess() { openPaySuccess(); }

void AccountBalanceViewController::openPaySuccess()
{
    // There is no navigation controller once the screen has left its stack, and a payment result
    // may still come in then; nothing is pushed in that case.
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto success = std::make_shared<PaySuccessViewController>();
    // `money` is read when the payment succeeds, so it must still be the amount that was paid.
    success->payMoney = money;
    success->isFromCustomerConfirmResponse = isFromCustomerConfirmResponse;
    success->customerConfirmResponseArg = customerConfirmResponseArg;
    navigation->pushViewController(success, true);
}

void AccountBalanceViewController::recordsButtonClick()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<RecordViewController>(account_type), true);
}

// Promotions and rate --------------------------------------------------------------------------

void AccountBalanceViewController::loadPromotionData()
{
    auto request = std::make_shared<GetRechargePromotionV2Request>(MySelfSingleton::sharedInstance().token(), account_type);
    // The reply can arrive after the user has left, so the handler is bound with weakCall instead
    // of capturing this. A failed request is logged and leaves the promotion text as it was.
    request->start([arrived = ui::weakCall(this, &AccountBalanceViewController::promotionsArrived)](
                       const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [](const std::shared_ptr<net::Request>& failed) {
                       KVR_LOGW("GetRechargePromotionV2 failed: HTTP {}", failed->responseStatusCode());
                   });
}

void AccountBalanceViewController::promotionsArrived(const nlohmann::json& reply)
{
    const auto result = KvrResult::fromReply(reply);
    if (!result.succeeded())
        return;
    const auto promotion = KvrModelMapper::modelFromJson<RechargePromotion>(result.result);
    // Several titles become one line separated by commas. A result that cannot be mapped clears
    // the text.
    promotionDesc = promotion ? joinwithkey::joinWith(promotion->recharge_titles, ",") : std::string();
    rechargeTipsLabel_->setText(promotionDesc);
    // The coupons are requested from here, after a successful promotion reply, not from
    // viewDidLoad.
    getUserCouponList();
}

void AccountBalanceViewController::loadKvrToVurnARate()
{
    auto request = std::make_shared<GetKvrToVurnaRateRequest>(MySelfSingleton::sharedInstance().token());
    // One handler serves both outcomes. A failed request passes an empty JSON value, so
    // rateArrived runs and the table is reloaded either way.
    const auto arrived = ui::weakCall(this, &AccountBalanceViewController::rateArrived);
    request->start([arrived](const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [arrived](const std::shared_ptr<net::Request>&) { arrived(nlohmann::json()); });
}

void AccountBalanceViewController::rateArrived(const nlohmann::json& reply)
{
    const auto result = KvrResult::fromReply(reply);
    const auto promotion = result.succeeded() ? KvrModelMapper::modelFromJson<RechargePromotion>(result.result) : nullptr;
    // A failed reply, an unmapped result and a missing rate all become empty text and take the
    // same branch below. There kvrToVn_Rate keeps its earlier value, "1" at first, so getRateFail
    // is what tells a failed load from a real rate of 1.
    const auto rate = promotion ? promotion->kvr_to_vn.value_or("") : std::string();
    // A rate that is no positive number cannot price the balance.
    if (rate.empty() || Money::fromText(rate) <= Money())
        getRateFail = true;
    else
        kvrToVn_Rate = rate;
    tableView_->reloadData();
}

} // namespace kvr
