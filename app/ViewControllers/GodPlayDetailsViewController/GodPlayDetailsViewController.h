#pragma once
// The god's details of a play order that has ended: the order header (the buyer, the order's facts
// and the god's money), the god's own rating of the buyer below it (a finished order the god has
// rated), or a white bottom bar with the state ("已作废" for an order voided after confirmation,
// "已过期", "已取消") for an order that did not finish.
//
// Opened with a ready view model (the god's order list, the order-status channel, the chat's order
// panel), or with an order notice: then the order is fetched, the notice's order takes the fetched
// `is_rate`, `is_shensu` and `status`, and the screen has its own back button, which goes straight
// back to the order-status channel when that is on the stack. With `shouldJumpToGodRate` the first
// fetch that finds a finished order the god has not rated opens the rating at once. After a rating
// made from here the opener hears "orderRate"; a notice's order reads rated by the god and
// `shouldReloadUnevaluateCellBlock` runs once, right when the rating is done (the rating returns
// straight to the channel, passing this screen over). The header opens the buyer's profile, the
// place on a map and the chat with the buyer.
#include "Models/KvrMessage.h"
#include "Views/CommentDetailTableViewCell/CommentDetailTableViewCell.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/RateUserInfoCell/RateUserInfoCell.h"

#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

struct KvrResult;

class GodPlayDetailsViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    static constexpr double kBottomBarHeight = 50;
    static constexpr double kStatusBarTableGap = 44;

    /// `initWithModel:`: shown at once, never fetched.
    explicit GodPlayDetailsViewController(std::shared_ptr<GodPlayOrderViewModel> model);
    /// `initWithKvrMessage:`: the order of an order notice, fetched when the view loads.
    explicit GodPlayDetailsViewController(std::shared_ptr<KvrMessage> message);

    /// The header row: 407 pt without a play place (empty or only white space), 437 with one.
    static double headerHeight(const GodPlayOrderViewModel& model);
    /// The bottom bar's line for an order that did not finish; none for "1" to "3".
    static std::optional<std::string> statusLineFor(const GodPlayOrderViewModel& model);

    const std::string& orderId() const { return orderId_; }
    const std::shared_ptr<GodPlayOrderViewModel>& godPlayOrderViewModel() const { return godPlayOrderViewModel_; }
    const std::shared_ptr<KvrMessage>& yKvrMessage() const { return yKvrMessage_; }
    bool hiddenCommentDetail() const { return hiddenCommentDetail_; }

    bool shouldJumpToGodRate = false;
    void setShouldJumpToGodRate(bool jump) { shouldJumpToGodRate = jump; }
    std::function<void()> shouldReloadUnevaluateCellBlock;
    void setShouldReloadUnevaluateCellBlock(std::function<void()> block) { shouldReloadUnevaluateCellBlock = std::move(block); }
    /// Hears "orderRate".
    std::function<void(const std::string&)> done;
    void setDone(std::function<void(const std::string&)> block) { done = std::move(block); }
    bool isFromChat = false;

    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }
    const ui::LabelPtr& orderStatusLabel() const { return orderStatusLabel_; }
    const std::shared_ptr<RateUserInfoCell>& rateUserInfoCell() const { return rateUserInfoCell_; }
    const std::shared_ptr<CommentDetailTableViewCell>& commentDetailTableViewCell() const { return commentDetailTableViewCell_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void getPlayOrderDetailRequest();
    void updateViewsByViewModel(const std::shared_ptr<GodPlayOrderViewModel>& model);
    /// Opens the god's rating of the buyer of a finished order the god has not rated.
    void confirmOperateAction();
    void chatWithGodAction();
    void backBarButtonItemAction();

    long numberOfRows(ui::TableView&, long) override { return godPlayOrderViewModel_ ? 2 : 0; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::shared_ptr<GodPlayDetailsViewController> self();
    void buildViews();
    void layoutTable(double bottomGap);
    void detailArrived(const KvrResult& reply);
    void ratingDone(bool rated, const std::shared_ptr<GodPlayOrderViewModel>& model);
    void redrawAfterRating();
    void openBuyerProfile();
    void openPlaceMap();
    void sendMessageAction();

    std::string orderId_;
    bool createdWithViewModel_ = false;
    std::shared_ptr<GodPlayOrderViewModel> godPlayOrderViewModel_;
    std::shared_ptr<KvrMessage> yKvrMessage_;
    bool hiddenCommentDetail_ = true;
    /// A rating was made here and the views are redrawn when the screen shows again.
    bool isRate_ = false;

    ui::TableViewPtr tableView_;
    std::shared_ptr<ui::View> bottomView_;
    ui::LabelPtr orderStatusLabel_;
    std::shared_ptr<RateUserInfoCell> rateUserInfoCell_;
    std::shared_ptr<CommentDetailTableViewCell> commentDetailTableViewCell_;
};

} // namespace kvr
