#pragma once
// The sign-up form of one event item: its picture and name, its fields as rows (counts typed on a
// keypad, options picked from a wheel, a place shown on a map, plain texts) and the total; "报名"
// opens the confirm-and-pay sheet, whose chosen method creates the event order ("CreateActiveToOrder").
// A balance order opens its detail at once; a WeChat Pay or Alipay order opens it when the payment
// app reports success (through the paying base, so a result that comes twice lands once).
//
// The form has one order count: each count row's "确定" sets it, while each row keeps the text
// typed into it ("007" stays "007"). The count bar, the picker and the dim layer lie on the
// window (OrderKvrEventOverlays), one shown at a time.
#include "Payments/PayingScreen.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventAvatarTableViewCell.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventOverlays.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventTotalFeeTableViewCell.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewModel.h"
#include "Models/HttpRequest/EventRequests.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseView.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class OrderKvrEventViewController : public PayingViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
public:
    static constexpr double kReplyHudSeconds = 1.5;

    explicit OrderKvrEventViewController(std::shared_ptr<KvrEvent> kvrEvent);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    /// Pushes, animated, the detail of the ordered event.
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    const OrderKvrEventViewModel& orderKvrEventViewModel() const { return *orderKvrEventViewModel_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const ui::ButtonPtr& enrollButton() const { return enrollButton_; }
    /// Nothing before the view has loaded.
    OrderKvrEventOverlays* overlays() const { return overlays_.get(); }
    const std::shared_ptr<CustomerConfirmResponseView>& customerConfirmResponseView() const
    {
        return customerConfirmResponseView_;
    }
    const std::vector<KvrEventOrderField>& commitDataSource() const { return commitDataSource_; }
    const std::string& orderCount() const { return orderCount_; }
    const std::string& payType() const { return payType_; }

    std::string orderID;

    /// "报名".
    void enrollButtonAction();
    /// A tap on the dim layer: closes every overlay, changing nothing.
    void blackViewTapAction();

    long numberOfSections(ui::TableView&) override { return 3; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    /// The field row at `path`; nothing for the picture and total rows.
    std::shared_ptr<OrderKvrEventCellViewModel> rowModel(ui::IndexPath path) const;
    void makeTable();
    void makeEnrollButton();
    void avatarTapped();

    // Option picker.
    void showPicker(const std::shared_ptr<OrderKvrEventCellViewModel>& row);
    void closePicker();
    // Count entry.
    void showCountEntry(const std::shared_ptr<OrderKvrEventCellViewModel>& row);
    void setupSelectionTimesBlock(const std::shared_ptr<OrderKvrEventCellViewModel>& row);
    /// Keeps the count field to digits within the open count row's maximum.
    void countTextChanged();
    void finishCount(const ui::Button& key, const std::shared_ptr<OrderKvrEventCellViewModel>& row);
    void closeCountEntry();
    void keyboardChanges(const KeyboardObserver::Change& change);

    // Ordering (OrderKvrEventViewControllerOrder.cpp).
    void collectCommitDataSource();
    void payRowChosen(long row);
    void submitEventOrderRequest();
    void orderArrived(const std::shared_ptr<net::Request>& request);
    void orderFailed();
    void startPayment(const KvrResult& reply);
    void eventGone(const std::string& message);
    void hideSpinners();

    std::shared_ptr<OrderKvrEventViewModel> orderKvrEventViewModel_;
    ui::TableViewPtr tableView_;
    ui::ButtonPtr enrollButton_;
    std::shared_ptr<OrderKvrEventAvatarTableViewCell> orderKvrEventAvatarTableViewCell_;
    std::shared_ptr<OrderKvrEventTotalFeeTableViewCell> orderKvrEventTotalFeeTableViewCell_;
    std::unique_ptr<OrderKvrEventOverlays> overlays_;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
    std::shared_ptr<CustomerConfirmResponseView> customerConfirmResponseView_;
    std::vector<KvrEventOrderField> commitDataSource_;
    bool isNotFirstPush_ = false;
    std::string orderCount_ = "1";
    unsigned long countMaximum_ = 0;
    std::string payType_;
};

} // namespace kvr
