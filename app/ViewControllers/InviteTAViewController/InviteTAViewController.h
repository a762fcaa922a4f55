#pragma once
// The direct order to one god: the god's avatar and name, then the god's category, the start time
// with the duration, the place (not for online categories), and, once a paid category is chosen,
// the fee, the coupon and the total; "约TA" at the bottom creates the order.
//
// Loading: the god's profile ("GetUserProfile") and the user's coupons start together and arrive in
// either order. The profile builds the form and presets it: an order placed again (or the chat's
// order bar) takes the category of its id and keeps its place; otherwise the choices remembered for
// this god (category and place of the last paid direct order) apply, the category handed in by the
// opener first; without them the handed-in category. A refused profile shows its "msg" and leaves
// the screen without a form.
//
// The price rule, in exact decimal: total = price × hours − coupon once a time is chosen, else the
// price; never below "0.01元". Coupons (InviteTACoupons) are sorted again at each category and time
// choice. The favourite places of the god's city and the category (OrderFavoritePlaces) are reloaded
// at each appearance while an offline category is chosen.
//
// Ordering (InviteTAViewControllerOrder.cpp): a free category creates the order at once and opens
// the chat with the god; a paid one goes through the confirm-and-pay sheet, then the order's detail
// (balance) or the payment app, and remembers the category and place for the god.
#include "Models/GodModels.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KVRMapPOIViewModel.h"
#include "Models/SelectTimeDataModel.h"
#include "Models/UserProfileViewModel.h"
#include "Payments/PayingScreen.h"
#include "ViewControllers/InviteTAViewController/InviteTACoupons.h"
#include "ViewControllers/OrderViewController/CreatOrderCell.h"
#include "ViewControllers/OrderViewController/OrderFavoritePlaces.h"
#include "Views/CreateOrderLocaleCell/CreateOrderLocaleCell.h"
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseView.h"
#include "Views/InviteTATypePickerView/InviteTATypePickerView.h"
#include "Views/OrderSelectTimeAndDurationView/OrderSelectTimeAndDurationView.h"

#include "ui/Button.h"
#include "ui/TableView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class InviteTAViewController : public PayingViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    enum Section : long { GodSection = 0, FormSection = 1, PriceSection = 2 };
    enum FormRow : long { CategoryRow = 0, TimeRow = 1, PlaceRow = 2 };
    enum PriceRow : long { FeeRow = 0, CouponRow = 1, TotalRow = 2 };
    static constexpr double kRowHeight = 45;
    static constexpr double kOrderButtonHeight = 44;
    static constexpr double kReplyHudSeconds = 0.5;

    InviteTAViewController() : InviteTAViewController(std::string()) {}
    /// `initWithUserToken:` and `initWithUserToken:godCategory:`: the order to the god `godToken`,
    /// with `godCategory` (of the god's category page) chosen first when given.
    explicit InviteTAViewController(std::string godToken, std::shared_ptr<GodCategory> godCategory = nullptr);
    /// `initWithUserToken:categoryID:poiName:poiAddress:poiLatitude:poiLongitude:`: the order to the
    /// god `godToken` with the category of `categoryID` and the place of an earlier order preset
    /// (coordinates that are no numbers read as 0).
    static std::shared_ptr<InviteTAViewController> initWithUserToken(std::string godToken, std::string categoryID,
                                                                     std::string poiName, std::string poiAddress,
                                                                     std::string poiLatitude, std::string poiLongitude);

    /// The god's user token.
    std::string userToken;
    /// The create reply's "result" of an order paid in a payment app.
    nlohmann::json rechargeArgument = nlohmann::json::object();

    // The form's state.
    const std::shared_ptr<GodCategory>& godCategory() const { return godCategory_; }
    const std::string& selectedCategoryID() const { return selectedCategoryID_; }
    const std::shared_ptr<UserProfileViewModel>& userProfileViewModel() const { return userProfileViewModel_; }
    const std::vector<std::shared_ptr<GodCategory>>& userGodCategoryList() const { return userGodCategoryList_; }
    const std::shared_ptr<GodCategory>& selectedGodCategory() const { return selectedGodCategory_; }
    const std::optional<SelectTimeDataModel>& selectTimeDataModel() const { return selectTimeDataModel_; }
    const std::shared_ptr<KVRMapPOIViewModel>& kvrMapPOIViewModel() const { return kvrMapPOIViewModel_; }
    const InviteTACoupons& coupons() const { return coupons_; }
    bool hideAddress() const { return hideAddress_; }
    bool haveFavorite() const { return favorites_->haveFavorite(); }
    const std::shared_ptr<FavoritePlaces>& favoriteArray() const { return favorites_->favoriteArray(); }
    /// The total row's value without "元": what the order charges.
    const std::string& totalPrice() const { return totalPrice_; }
    const std::string& payType() const { return payType_; }

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::ButtonPtr& orderTAButton() const { return orderTAButton_; }
    const std::shared_ptr<CreateOrderLocaleCell>& localCell();
    const std::shared_ptr<InviteTATypePickerView>& categoryPickerView();
    const std::shared_ptr<OrderSelectTimeAndDurationView>& orderSelectTimeAndDurationView();
    const std::shared_ptr<CustomerConfirmResponseView>& customerConfirmResponseView() const { return customerConfirmResponseView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    void getUserProfile();
    void initUI();
    /// Reloads the favourite places of the god's city and the chosen category.
    void getFavoriteList() { favorites_->getFavoriteList(); }
    void getUserCouponList();
    /// Sorts the coupons for the category handed in by the opener, without an amount test.
    void getCurrentCategoryCouponCount();

    // Ordering (InviteTAViewControllerOrder.cpp).
    /// The order button: opens what the form still lacks, else creates the order.
    void orderTAButtonAction();
    /// Creates the paid order with `payType`.
    void createPlayOrderRequest();
    /// The paid order (the "play_order_id" of `rechargeArgument`) opens as a placed order.
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    // The table.
    long numberOfSections(ui::TableView&) override { return 3; }
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path) override;

private:
    static bool isOnlineCategory(const std::shared_ptr<GodCategory>& category) { return category && category->is_online == "1"; }
    static std::string categoryIdOf(const std::shared_ptr<GodCategory>& category)
    {
        return category ? category->cat_id.value_or("") : "";
    }

    // Loading and presets.
    void profileArrived(const std::shared_ptr<net::Request>& request);
    void presetChoices();
    std::shared_ptr<GodCategory> godCategoryWithId(const std::string& categoryId) const;
    void couponsArrived(const std::shared_ptr<net::Request>& request);
    std::string godText(std::optional<std::string> GodProfile::*field) const;
    std::optional<std::string> godCityName() const;
    bool hasPriceRows() const;
    void applyFirstCategory();

    // Rows.
    std::shared_ptr<ui::TableViewCell> avatarCell(ui::TableView& table);
    std::shared_ptr<ui::TableViewCell> formCell(long row);
    std::shared_ptr<ui::TableViewCell> priceCell(long row);
    std::shared_ptr<ui::TableViewCell> placeCell();
    void showAvatar(const std::shared_ptr<ui::ImageView>& avatar);
    std::string durationText() const;
    /// Price × hours − coupon (the price alone before a time is chosen) without "元", "0.01" when not
    /// above 0: the total row's value and what the order charges.
    std::string totalText() const;

    // Taps and choices.
    void selectFormRow(FormRow row);
    void showCategoryPicker();
    void showTimePicker();
    void pushPlaceChooser();
    void pushCouponChooser();
    void showFavoritePlaces();
    void chooseCategory(const std::shared_ptr<GodCategory>& category);
    void chooseTime(const SelectTimeDataModel& time);
    void choosePlace(const std::shared_ptr<KVRMapPOIViewModel>& place);
    void chooseCoupon(const std::shared_ptr<const Coupon>& coupon);
    void cancelCoupon();
    void setOrderTitles();
    void reloadPlaceRow();
    void reloadTable();

    // Ordering (InviteTAViewControllerOrder.cpp).
    void openConfirmSheet();
    void payRowChosen(long row);
    void createFreeOrder();
    void freeOrderArrived(const std::shared_ptr<net::Request>& request);
    void openChatWithGod();
    void paidOrderArrived(const std::shared_ptr<net::Request>& request);
    void startPayment(const KvrResult& reply);
    void saveInviteOrderDefaults();
    std::shared_ptr<net::Request> createRequest(const std::string& payType, bool endWithSeconds);
    /// Ends the spinners over the screen; messages stay their time.
    void hideHuds();

    std::shared_ptr<GodCategory> godCategory_;
    std::string selectedCategoryID_;
    bool firstCategory_ = false;
    bool hideAddress_ = false;
    std::shared_ptr<UserProfileViewModel> userProfileViewModel_;
    std::vector<std::shared_ptr<GodCategory>> userGodCategoryList_;
    std::shared_ptr<GodCategory> selectedGodCategory_;
    std::optional<SelectTimeDataModel> selectTimeDataModel_;
    std::shared_ptr<KVRMapPOIViewModel> kvrMapPOIViewModel_;
    InviteTACoupons coupons_;
    std::shared_ptr<OrderFavoritePlaces> favorites_;
    std::string totalPrice_;
    std::string payType_;

    std::shared_ptr<ui::TableView> tableView_;
    ui::ButtonPtr orderTAButton_;
    std::shared_ptr<CreateOrderLocaleCell> localCell_;
    std::shared_ptr<InviteTATypePickerView> categoryPickerView_;
    std::shared_ptr<OrderSelectTimeAndDurationView> orderSelectTimeAndDurationView_;
    std::shared_ptr<CustomerConfirmResponseView> customerConfirmResponseView_;
};

} // namespace kvr
