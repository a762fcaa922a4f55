#pragma once
// The sheet on which the buyer confirms a god and pays: it covers its owner's view with a dim and
// shows at the bottom a panel with the god, a coupon row, three pay methods (app balance, WeChat
// Pay, Alipay), a line on payment safety and the pay button.
//
// Two kinds:
// - made from a response (`initWithResponseGod`) or from a responding god's page
//   (`initWithSelectGodDetailViewModel`): it loads the buyer's coupons for the order's category in
//   the god's city, builds the panel when they came (or failed), takes a chosen coupon off the fee
//   (`couponPrice`), and on the pay button sends "CustomerConfirmResponseV3" itself with the unit
//   price; every HTTP success goes to the owner's `request`, also after the sheet was closed.
// - made with a known total (`initWithTotalPrice`): no god or coupon row, a close image in the pay
//   methods' header, and the pay button hands the chosen row to the owner's `createOrder`.
//
// Amounts are exact decimals (`Money`). The pay methods stand balance, WeChat Pay, Alipay when the
// balance covers the total, else WeChat Pay, Alipay and the greyed balance, which takes no tap; a
// selection left on the greyed row after the rows were rebuilt moves to row 0, so a payment never
// goes to a method shown as not selectable. `payTypeForRow` turns a row into a pay type for the
// sheet and its owners alike. A touch on the dim above the panel closes the sheet. The pay button
// takes taps only kShowingSeconds after the panel appeared, so a double tap on what opened the sheet
// never pays unseen.
#include "Models/HttpRequest/KVRZPRRequest.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/ResponseGod.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"
#include "Models/WalletModels.h"
#include "Money.h"
#include "ViewControllers/ChooseCouponViewController/CouponEligibility.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/View.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace ui {
class NavigationController;
}

namespace kvr {

class CustomerConfirmResponseView : public ui::View,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
public:
    using RequestBlock = std::function<void(const std::shared_ptr<net::Request>& request,
                                            const std::shared_ptr<ResponseGod>& responseGod, const std::string& payType)>;
    using CouponBlock = std::function<void(const CouponEligibility& coupons)>;
    using CreateOrderBlock = std::function<void(long row)>;

    static constexpr char kCouponCellIdentifier[] = "CustomerConfirmResponseCellID";
    static constexpr char kPayCellIdentifier[] = "payCell";
    static constexpr double kPanelHeightWithCoupons = 408;
    static constexpr double kPanelHeight = 352;
    static constexpr double kTotalPricePanelHeight = 261;
    /// How long the panel is on screen before its pay button takes a tap.
    static constexpr double kShowingSeconds = 0.3;

    /// The sheet of a god's response; it starts loading the coupons.
    static std::shared_ptr<CustomerConfirmResponseView> initWithResponseGod(std::shared_ptr<ResponseGod> responseGod);
    /// The sheet of a responding god's page; it starts loading the coupons.
    static std::shared_ptr<CustomerConfirmResponseView> initWithSelectGodDetailViewModel(
        std::shared_ptr<SelectGodDetailViewModel> model);
    /// The sheet of a known total; the panel stands at once.
    static std::shared_ptr<CustomerConfirmResponseView> initWithTotalPrice(std::string totalPrice, bool isFromInviteTA,
                                                                           bool balanceState);

    /// The pay type ("3" balance, "4" WeChat Pay, "5" Alipay) of pay-method row `row`.
    static std::string payTypeForRow(long row, bool isBalanceEnough);
    /// The pay type of a payment through the messenger.
    static constexpr char kMessengerPayType[] = "4";

    /// The fee with the coupon text `couponText` ("-10元"; "" for none) taken off, never below 0.01;
    /// rebuilds the pay methods. The owner reloads the table.
    void couponPrice(const std::string& couponText);
    /// Takes `chosen` off the fee, or, with none, drops the chosen coupon: the coupon's amount, its
    /// text ("-%@元") and id, the fee, and the table reloaded.
    void applyCoupon(const std::shared_ptr<const Coupon>& chosen);
    /// Pushes the coupon chooser with `coupons` onto `navigation` for this sheet; a choice or a drop
    /// is applied here, then `applied` hears the coupon text ("" when dropped).
    void pushCouponChooser(ui::NavigationController& navigation, const CouponEligibility& coupons,
                           std::function<void(const std::string& couponText)> applied);

    // Set by the owner.
    RequestBlock request;
    CouponBlock coupon;
    CreateOrderBlock createOrder;
    std::string couponMoney;
    std::string couponMoneyString;
    std::string couponId;
    void setRequest(RequestBlock block) { request = std::move(block); }
    void setCoupon(CouponBlock block) { coupon = std::move(block); }
    void setCreateOrder(CreateOrderBlock block) { createOrder = std::move(block); }
    void setCouponMoney(std::string value) { couponMoney = std::move(value); }
    void setCouponMoneyString(std::string value) { couponMoneyString = std::move(value); }
    void setCouponId(std::string value) { couponId = std::move(value); }

    // State.
    std::shared_ptr<ResponseGod> responseGod;
    std::shared_ptr<SelectGodDetailViewModel> selectGodDetailViewModel;
    std::string totalPrice;
    bool isFromInviteTA = false;
    bool isBalanceEnough = false;
    std::vector<std::shared_ptr<Coupon>> couponListArray;
    CouponEligibility chooseCouponDataSource;
    long orderCouponCount = 0;
    long selectedIndex = 0;
    std::string payType;
    std::string kvrToVn_Rate;
    /// The pay methods' names and image names, by row.
    struct PayRows {
        std::vector<std::string> names;
        std::vector<std::string> icons;
    } dataSource;
    const std::array<std::string, 3> titleArray{"费用", "优惠券", "合计"};

    const ui::TableViewPtr& tableView() const { return tableView_; }
    const ui::ButtonPtr& confirmButton() const { return confirmButton_; }
    /// The panel's height once built; 0 before.
    double panelHeight() const { return panelHeight_; }

    /// The pay button: confirms the response, or hands the row to `createOrder`.
    void clickConfirmButton();
    /// Removes the sheet from its owner's view.
    void close();

    // The panel.
    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    CustomerConfirmResponseView() = default;
    /// The set-up of the response kinds: the fee, the balance test, then the coupons.
    void startWithUnitPrice(const Money& unitPrice, const std::string& hours);
    Money unitPrice() const;
    std::string hoursText() const;
    std::string godCityName() const;
    std::string categoryId() const;
    std::string responseId() const;

    void loadCoupons();
    void couponsArrived(const std::shared_ptr<net::Request>& done);
    void couponsFailed();
    void buildPanel();
    double panelHeightForCoupons() const;
    /// Starts `remote`, holding the sheet until its reply, which goes to `arrived`; a failure is logged.
    void sendHoldingSheet(const std::shared_ptr<KVRZPRRequest>& remote,
                          void (CustomerConfirmResponseView::*arrived)(const KvrResult&));
    void loadExchangeRate();
    void exchangeRateArrived(const KvrResult& reply);
    void loadMemberInfo();
    void memberInfoArrived(const KvrResult& reply);
    void rebuildPayRows();
    std::string balanceRowName() const;
    std::string countText() const;
    void setConfirmTitle(const std::string& amount);
    void backdropTapped(ui::GestureRecognizer& recognizer);

    std::shared_ptr<ui::TableViewCell> godCell(ui::TableView& table);
    std::shared_ptr<ui::TableViewCell> couponCell(ui::TableView& table);
    std::shared_ptr<ui::TableViewCell> payMethodCell(ui::TableView& table, long row);

    ui::TableViewPtr tableView_;
    ui::ButtonPtr confirmButton_;
    bool couponsLoaded_ = false;
    double panelHeight_ = 0;
};

} // namespace kvr
