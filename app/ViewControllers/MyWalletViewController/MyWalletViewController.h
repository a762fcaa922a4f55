#pragma once
// "My wallet": one short list of the user's money accounts, each with its figure, leading to its
// screen: the app account, the member account (bind a card first when none is bound), the member
// points, the coupons, and for gods an income row of no height. It sends no request: the figures
// come from the session, the application settings and the coupon counter. Rows are made once and
// keep their first figures; the member-account row and the coupon dot follow every reload, and
// every appearance reloads.
#include "ViewControllers/MyWalletViewController/WalletOtherCell.h"

#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class MyWalletViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::AlertViewDelegate {
public:
    static constexpr long kCouponRedPointTag = 40000013;
    static constexpr long kKvrAccountRow = 0;
    static constexpr long kVurnAccountRow = 1;
    static constexpr long kScoreRow = 2;
    static constexpr long kCouponRow = 3;
    static constexpr long kGodIncomeRow = 4;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    /// A one-shot action: run once the screen has appeared, then forgotten.
    void setJumpToAuthorViewControllerBlock(std::function<void()> block) { jumpToAuthorViewControllerBlock_ = std::move(block); }
    /// Reloads the list (the member-account row and the coupon dot).
    void updateNotifyViews();

    long numberOfRows(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& couponRedPointView();
    const std::shared_ptr<WalletOtherCell>& kvrAccoundCell();
    const std::shared_ptr<WalletOtherCell>& vurnAccoundCell();
    const std::shared_ptr<WalletOtherCell>& scoreCell();
    const std::shared_ptr<WalletOtherCell>& couponCell();
    const std::shared_ptr<WalletOtherCell>& godIncomeCell();

private:
    std::shared_ptr<WalletOtherCell> makeRow(const char* titleKey, const char* iconName, const std::string& figure);
    void showCouponRedPoint();
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::function<void()> jumpToAuthorViewControllerBlock_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> couponRedPointView_;
    std::shared_ptr<WalletOtherCell> kvrAccoundCell_;
    std::shared_ptr<WalletOtherCell> vurnAccoundCell_;
    std::shared_ptr<WalletOtherCell> scoreCell_;
    std::shared_ptr<WalletOtherCell> couponCell_;
    std::shared_ptr<WalletOtherCell> godIncomeCell_;
};

} // namespace kvr
