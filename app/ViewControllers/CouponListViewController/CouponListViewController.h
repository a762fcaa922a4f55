#pragma once
// "My coupon": the user's usable coupons as tickets, a code box to redeem a coupon, links to the
// coupon history and the coupon help. A tapped category coupon opens the gods of its category; a
// tapped member-account coupon is cashed into the member account, after which the user is taken to
// the Me tab's wallet and its member-account screen.
//
// A successful load clears the "notify_coupon" counter. Every reply, and a failed request, ends the
// pull-to-refresh.
#include "Models/CategoryModels.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "Views/CouponTableViewCell/CouponViewModel.h"

#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class CouponListViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::AlertViewDelegate {
public:
    static constexpr char kCellIdentifier[] = "couponListTableViewCellID";
    static constexpr double kRowHeight = 112.5;

    void viewDidLoad() override;

    // The list request's fields; nothing sets them, so the defaults are always sent.
    const std::string& couponType() const { return couponType_; }
    const std::string& couponStatus() const { return couponStatus_; }
    const std::string& cityName() const { return cityName_; }
    const std::string& catID() const { return catID_; }
    const std::vector<CouponViewModelPtr>& dataSource() const { return dataSource_; }

    void fetchCouponList();
    void tableViewHeaderRefresh() { fetchCouponList(); }
    void exchangeButtonAction();
    /// Dims the list and lets a tap on it end editing while the keyboard is up.
    void dimListForKeyboard(bool dimmed);
    void rightItemAction();
    void footButtonAction();

    long numberOfSections(ui::TableView&) override { return dataSource_.empty() ? 0 : 1; }
    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TextField>& sendCodeTextField() const { return sendCodeTextField_; }
    const std::shared_ptr<ui::View>& hideView() const { return hideView_; }

private:
    /// How long a message of the list or of a coupon's use stays on screen.
    static constexpr double kMessageSeconds = 0.5;

    // Layout and list (CouponListViewController.cpp).
    void buildTopBar();
    void buildTable();
    void couponsArrived(const nlohmann::json& reply);
    void endRefreshing();
    void exchangeArrived(const nlohmann::json& reply);

    // Using a coupon (CouponListViewControllerUse.cpp).
    void useCategoryCoupon(const CouponViewModel& model);
    void categoriesArrived(const std::optional<std::string>& limitCatId, const nlohmann::json& reply);
    void hideHuds();
    /// An empty `limitCatId` opens every category; a missing one matches no sub-category.
    void openCategory(const std::vector<std::shared_ptr<CityCategory>>& categories,
                      const std::optional<std::string>& limitCatId);
    void useMemberAccountCoupon(const CouponViewModel& model);
    void chargeArrived(const nlohmann::json& reply);
    void chargeFailed();
    void showMemberAccount();

    std::string couponType_;
    std::string couponStatus_ = "1";
    std::string cityName_;
    std::string catID_;
    std::vector<CouponViewModelPtr> dataSource_;

    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::TextField> sendCodeTextField_;
    ui::TableViewPtr tableView_;
    std::shared_ptr<ui::View> hideView_;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
};

} // namespace kvr
