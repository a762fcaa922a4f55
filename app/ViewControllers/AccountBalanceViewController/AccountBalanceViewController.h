#pragma once
// The recharge screen of one of the user's two accounts: the app account (the service's own balance,
// paid by WeChat Pay or Alipay, a preset or a typed amount) or the member account of the café chain
// (paid by WeChat Pay, Alipay or the app balance at an exchange rate; presets only).
//
// Six presets, a coupon row, the pay methods and a pay button. The recharge request's payment data
// goes to the payment apps (`PayingScreen`); a payment from the app balance is done at once. Either
// way the pay-success screen follows. Opened to cover an order the balance did not cover, it
// preselects a preset that covers the shortfall and hands the order's confirm arguments on.
//
// All amounts are exact decimals (`Money`): the pay button shows what is charged.
#include "Payments/PayingScreen.h"
#include "ViewControllers/ChooseCouponViewController/CouponEligibility.h"
#include "Views/ChargeInputCashTextView/ChargeInputCashTextView.h"
#include "Views/CustomNumbleKeyboardView/CustomNumbleKeyboardView.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextField.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

class KVRZPRRequest;

class AccountBalanceViewController : public PayingViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::TextFieldDelegate,
                                     public CustomNumberKeyBoardDelegate {
public:
    /// `initWithIsKVRBalance:`: the app account (true) or the member account, without an order.
    explicit AccountBalanceViewController(bool isKVRBalance);
    /// `initWithOrder:price:type:`: the app account; `price` is the order's total as its opener
    /// computed it, used as given.
    static std::shared_ptr<AccountBalanceViewController> initWithOrder(bool order, std::string price, std::string type);
    /// The question a refused payment asks when the balance is too low: an alert titled `title`,
    /// "是否充值?", "取消" / "充值"; "充值" pushes, animated, the recharge screen without an order, of
    /// `type`, on the navigation stack of `from` (while `from` still has one).
    static void offerRecharge(ui::ViewController& from, const std::string& title, std::string type);

    static constexpr size_t kNotFound = std::numeric_limits<size_t>::max();
    static constexpr size_t kMaxTypedLength = 5;
    static constexpr int kMaxTypedAmount = 50000;
    /// What a finished typed amount that cannot be charged shows, and for how long.
    static constexpr char kNotChargeableText[] = "请输入正确的充值金额";
    static constexpr double kNotChargeableSeconds = 1;
    /// A typed amount that can be charged: a plain number of at most two decimals, above 0 and at
    /// most kMaxTypedAmount.
    static bool isChargeable(std::string_view typed);
    /// The pay methods by row, and the pay type each sends.
    static constexpr std::array<const char*, 3> kPayTypes{"weixin", "alipay", "kvr"};
    static constexpr char kPayFailKey[] = "PayFail";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    /// Pushes, animated, the pay-success screen with `money` and the confirm arguments.
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }
    std::string cancelledPaymentTitle() const override { return "取消充值"; }

    // Set by openers before the push.
    bool isFromCustomerConfirmResponse = false;
    nlohmann::json customerConfirmResponseArg = nlohmann::json::object();

    // State.
    bool isKVRBalance() const { return isKVRBalance_; }
    bool haveOrder() const { return haveOrder_; }
    const std::optional<std::string>& orderPrice() const { return orderPrice_; }
    const std::string& type() const { return type_; }
    bool getRateFail = false;
    std::string money;
    std::vector<std::string> dataSourceArray{"30", "50", "100", "200", "500", "1000"};
    size_t selectedMoneyIndex = kNotFound;
    std::string payType = "weixin";
    std::string couponMoney;
    std::string couponMoneyString;
    std::string couponLimitMoney;
    std::string couponId;
    size_t selectedIndex = 0;
    size_t priceTag = 0;
    std::string promotionDesc;
    long rechargeCouponCount = 0;
    std::string account_type;
    std::string kvrToVn_Rate = "1";
    std::vector<std::shared_ptr<Coupon>> couponListArray;
    CouponEligibility chooseCouponDataSource;

    // Views.
    const std::shared_ptr<ChargeInputCashTextView>& chargeInputCashTextView() const { return chargeInputCashTextView_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& rechargeButton() const { return rechargeButton_; }
    const std::vector<std::shared_ptr<ui::Button>>& presetButtons() const { return presetButtons_; }

    // Actions.
    void rechargeButtonClick(ui::Button& preset);
    void clickRechargeButton();
    void recordsButtonClick();
    void rechargeViewTapAction();
    /// Gives up a typed amount: back to the last preset.
    void cashGoBack();

    // Coupons.
    void getUserCouponList();
    void updateCouponCount();
    void refreshRechargeButtonTitle();

    // Loading.
    void loadPromotionData();
    void loadKvrToVurnARate();

    // The table.
    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewWillBeginDragging(ui::ScrollView&) override;

    // The free amount and its keypad.
    void textFieldDidBeginEditing(ui::TextField&) override;
    void numberKeyBoardInput(int number) override;
    void numberKeyBoardFinish() override;
    void numberKeyBoardBackspace() override;

private:
    // Layout (AccountBalanceViewController.cpp).
    void buildHeader();
    void buildPresetButtons(const std::shared_ptr<ui::View>& area);
    void buildBalanceStrip(ui::View& strip);
    void preselectFromShortfall();

    // Amounts (AccountBalanceViewControllerAmount.cpp).
    bool isEditingTypedAmount() const;
    /// The amount the pay button names: the one being typed while it can be charged, else `money`.
    std::string namedAmount() const;
    /// Ends the typed amount: a chargeable one becomes `money`, an empty one gives the last preset
    /// back, any other text is refused in words and emptied; false when refused.
    bool commitTypedAmount();
    void selectPreset(ui::Button& preset);
    void amountChanged();
    Money rate() const;
    Money balance() const;
    bool balanceCovers() const;

    // Pay methods and paying (AccountBalanceViewControllerPaying.cpp).
    std::shared_ptr<ui::TableViewCell> payMethodCell(ui::TableView& table, size_t row);
    void choosePayMethod(size_t row);
    /// Recharges the app account ("KvrLocalAccountRecharge").
    void rechargeKVRRequest();
    /// Recharges the member account ("Recharge").
    void rechargeRequest();
    void sendRecharge(const std::shared_ptr<KVRZPRRequest>& request);
    void rechargeArrived(const nlohmann::json& reply);
    void hideRechargeHud();
    /// The recharge got no answer: said, and the screen stays as it was.
    void rechargeFailed();
    void openPaySuccess();

    // Coupons (AccountBalanceViewControllerCoupons.cpp).
    std::shared_ptr<ui::TableViewCell> couponCell(ui::TableView& table);
    void couponsArrived(const nlohmann::json& reply);
    /// Drops the chosen coupon when the amount may no longer use it; true when dropped.
    bool dropCouponBelowMinimum();
    void chooseCoupon();
    void couponChosen(const std::shared_ptr<const Coupon>& coupon);
    void couponCancelled();
    void clearCoupon();

    void promotionsArrived(const nlohmann::json& reply);
    void rateArrived(const nlohmann::json& reply);

    bool isKVRBalance_;
    bool haveOrder_ = false;
    std::optional<std::string> orderPrice_;
    std::string type_;

    std::shared_ptr<ui::View> headerView_;
    std::shared_ptr<ui::View> rechargeView_;
    std::shared_ptr<ui::Label> rechargeTipsLabel_;
    std::shared_ptr<ChargeInputCashTextView> chargeInputCashTextView_;
    std::shared_ptr<CustomNumbleKeyboardView> keyboard_;
    std::vector<std::shared_ptr<ui::Button>> presetButtons_;
    std::weak_ptr<ui::Button> agoButton_;
    ui::TableViewPtr tableView_;
    std::shared_ptr<ui::Button> rechargeButton_;
};

} // namespace kvr
