#pragma once
// The coupon chooser at payment: the coupons the paying screen fetched, split into usable and
// unusable (`CouponEligibility`). A tap on a usable coupon hands its `Coupon` to `selectedCoupon` and
// closes the chooser; the bottom button (shown only when the payer has a coupon chosen) drops it
// through `cancelSelectedCoupon`. Back closes it without calling either.
#include "ViewControllers/ChooseCouponViewController/CouponEligibility.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kvr {

class ChooseCouponViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    using SelectedCouponBlock = std::function<void(const std::shared_ptr<const Coupon>& coupon)>;
    using CancelSelectedCouponBlock = std::function<void()>;

    /// `initWithDataSource:sectionTitleArray:hasSelectedCoupon:`
    ChooseCouponViewController(CouponEligibility dataSource, std::array<std::string, 2> sectionTitleArray,
                               bool hasSelectedCoupon);

    void setSelectedCoupon(SelectedCouponBlock block) { selectedCoupon_ = std::move(block); }
    void setCancelSelectedCoupon(CancelSelectedCouponBlock block) { cancelSelectedCoupon_ = std::move(block); }

    static constexpr char kCellIdentifier[] = "ChooseCouponTableViewCellID";

    void viewDidLoad() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& cancelSelectedCouponButton() const { return cancelSelectedCouponButton_; }

private:
    const std::vector<CouponViewModelPtr>& listOf(long section) const;
    void cancelSelected();
    void close();

    CouponEligibility dataSource_;
    std::array<std::string, 2> sectionTitleArray_;
    bool hasSelectedCoupon_;
    bool isShowUsableCouponList_;
    bool isShowUnusableCouponList_;
    SelectedCouponBlock selectedCoupon_;
    CancelSelectedCouponBlock cancelSelectedCoupon_;
    ui::TableViewPtr tableView_;
    std::shared_ptr<ui::Button> cancelSelectedCouponButton_;
};

} // namespace kvr
