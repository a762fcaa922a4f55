#pragma once
// The detail of an event order, loaded once from "GetActiveOrderInfo": a header row with the
// event's picture (tap: the photo browser) and name, the server's field rows in two groups (the
// place row opens the map), the total, the lottery note under the table, and at the bottom the
// buttons "查看活动" (the event's page) and "Share" (to a WeChat chat or the timeline), each only
// when the detail has its address. Nothing shows until the detail has loaded. The back button
// returns to the root inside a GodNavigationController, else one screen.
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailAvatarTableViewCell.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewModel.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventTotalFeeTableViewCell.h"

#include "net/Request.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace kvr {

class KvrEventOrderDetailViewController : public ui::ViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate {
public:
    /// `initWithKvrEventId:`: the event order's id, which is its play order's id.
    explicit KvrEventOrderDetailViewController(std::string kvrEventId) : kvrEventId_(std::move(kvrEventId)) {}

    const std::string& kvrEventId() const { return kvrEventId_; }
    const std::shared_ptr<ui::TableView>& tableView();
    const ui::ButtonPtr& kvrEventInfoButton();
    const ui::ButtonPtr& shareKvrEventButton();
    /// None until the detail has loaded.
    const std::shared_ptr<KvrEventOrderDetailViewModel>& kvrEventOrderDetailViewModel() const { return viewModel_; }
    const std::shared_ptr<KvrEventOrderDetailAvatarTableViewCell>& kvrEventOrderDetailAvatarTableViewCell();
    const std::shared_ptr<OrderKvrEventTotalFeeTableViewCell>& orderKvrEventTotalFeeTableViewCell();
    const ui::LabelPtr& footerLabel();

    void backBarButtonItemAction();
    void kvrEventInfoButtonAction();
    void shareKvrEventButtonAction();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidLayoutSubviews() override;

    long numberOfSections(ui::TableView&) override;
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    /// Which of the two bottom buttons the loaded detail has.
    enum class Buttons { None, InfoAndShare, InfoOnly, ShareOnly };

    void detailArrived(const std::shared_ptr<net::Request>& request);
    void detailFailed(const std::shared_ptr<net::Request>& request);
    void placeButtons();
    void layOutButtons();
    bool isTotalRow(ui::IndexPath path) const;
    /// The share thumbnail's address: the event's picture at 120 pixels.
    std::string thumbnailURL() const;
    /// The sheet whose WeChat buttons share the event with `thumbnail`, marked as having it.
    std::shared_ptr<ui::ViewController> shareSheet(const ui::ImagePtr& thumbnail);
    void showAvatar(ui::ImageView& tapped);

    std::string kvrEventId_;
    std::shared_ptr<ui::TableView> tableView_;
    ui::ButtonPtr kvrEventInfoButton_;
    ui::ButtonPtr shareKvrEventButton_;
    std::shared_ptr<KvrEventOrderDetailViewModel> viewModel_;
    std::shared_ptr<KvrEventOrderDetailAvatarTableViewCell> avatarCell_;
    std::shared_ptr<OrderKvrEventTotalFeeTableViewCell> totalFeeCell_;
    ui::LabelPtr footerLabel_;
    Buttons buttons_ = Buttons::None;
};

} // namespace kvr
