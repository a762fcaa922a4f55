#pragma once
// The detail of one published order, where a god reads it and grabs it: the customer (avatar, sign
// and age, the buyer's rating that leads to the ratings he received), the category, time and
// place, the fee at the god's own price, and the grab button at the bottom. The screen works on the
// list's own object, so what it writes (the price on opening, the status after a grab) shows in the
// list, and it tells the list of a grab through `responseResult` and of a refusal through
// `orderCannotCompeteBlock`; a refused grab shows the server's message for a second and leaves.
#include "Models/CompeteOrder.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Views/OrderViews/FeeForOrderDetailTableViewCell.h"

#include "ui/Button.h"
#include "ui/Color.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace net {
class Request;
}

namespace kvr {

/// The grab button of an order's (`status`, `request_status`).
struct CompeteButtonState {
    std::string title;
    bool enabled = false;

    static CompeteButtonState of(const CompeteOrder& order);
};

class CompeteOrderDetailViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kAvatarCellIdentifier = "CompeteOrderDetailAvatarCellID";
    static constexpr const char* kCellIdentifier = "CompeteOrderDetailCellID";
    static constexpr double kRowHeight = 50;
    static constexpr const char* kThumbnailSuffix = "?imageView2/0/w/160/h/160";

    using ResponseResult = std::function<void(const std::string& status)>;

    /// `initWithTitle:andCompeteOrder:andResponseResultBlock:orderCannotCompeteBlock:`; either block
    /// may be empty.
    CompeteOrderDetailViewController(std::string title, std::shared_ptr<CompeteOrder> competeOrder,
                                     ResponseResult responseResult, std::function<void()> orderCannotCompeteBlock);

    /// The customer row's height: the text "星座" at 12 pt plus 180.
    static double avatarRowHeight();
    /// The fee row's height: 0 for a free order, else its texts at 15 pt and their gaps.
    static double feeRowHeight(const CompeteOrder& order);

    const std::shared_ptr<CompeteOrder>& competeOrder() const { return competeOrder_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::ButtonPtr& competeButton() const { return competeButton_; }
    /// The one fee row of the screen, made on first use.
    const std::shared_ptr<FeeForOrderDetailTableViewCell>& feeForOrderDetailTableViewCell();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void clickCompeteButton();
    void changeCompeteButtonStatus();
    void godConfirmRequst();

    long numberOfSections(ui::TableView&) override { return 3; }
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 0.01; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 10; }
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void initUI();
    void grabAnswered(const KvrResult& reply);
    void grabFailed(const net::Request& request);
    std::shared_ptr<ui::TableViewCell> customerRow(ui::TableView& table, ui::IndexPath path);
    std::shared_ptr<ui::TableViewCell> orderRow(ui::TableView& table, ui::IndexPath path);
    void openAvatar(const std::shared_ptr<ui::ImageView>& avatar);
    void openReceivedRatings();
    bool isOnline() const;

    std::shared_ptr<CompeteOrder> competeOrder_;
    ResponseResult responseResult_;
    std::function<void()> orderCannotCompeteBlock_;
    std::shared_ptr<ui::TableView> tableView_;
    ui::ButtonPtr competeButton_;
    std::shared_ptr<FeeForOrderDetailTableViewCell> feeForOrderDetailTableViewCell_;
};

} // namespace kvr
