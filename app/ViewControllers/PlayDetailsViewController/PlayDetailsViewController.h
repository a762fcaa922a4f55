#pragma once
// The buyer's details of a finished play order: the order header (the god, the order's facts and
// its payment), the buyer's rating of the god below it, and a floating red-envelope button that
// opens the red-envelope share when the order offers it.
//
// Opened by order id (the order centre), by a ready view model, or by an order notice; an order
// given as a model is not fetched. Opened with `shouldJumpToBuyerRate`, the first fetch that finds a
// finished order neither rated nor appealed opens the rating of the god at once and uses the flag
// up. A rating made from here reaches the opener through `done` ("orderRate"); at the next
// appearance the views are refreshed, the held notice's order reads rated and
// `shouldReloadUnevaluateCellBlock` runs once. The header opens the god's profile, the place on a
// map and the chat with the god (back to a chat directly below, else through the Message tab).
#include "Models/KvrMessage.h"
#include "Views/CommentDetailTableViewCell/CommentDetailTableViewCell.h"
#include "Views/OrderRedEnvelopeView/OrderRedEnvelopeView.h"
#include "Views/OrderViews/PlayOrderViewModel.h"
#include "Views/RateUserInfoCell/RateUserInfoCell.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

struct KvrResult;

class PlayDetailsViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    static constexpr char kTypeOrderCenter[] = "orderCenter";
    static constexpr double kRedEnvelopeButtonSide = 85;

    /// `initWithOrderId:type:`: fetched when the view loads.
    PlayDetailsViewController(std::string orderId, std::string type);
    /// `initWithModel:`: shown at once, never fetched.
    explicit PlayDetailsViewController(std::shared_ptr<PlayOrderViewModel> model);
    /// `initWithKvrMessage:`: the order of an order notice, fetched when the view loads.
    explicit PlayDetailsViewController(std::shared_ptr<KvrMessage> message);

    /// The header row's height: by whether the order has a play place and whether its total fee
    /// exceeds what was paid.
    static double headerHeight(const PlayOrderViewModel& model);

    const std::string& orderId() const { return orderId_; }
    const std::string& type() const { return type_; }
    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }
    const std::shared_ptr<KvrMessage>& yKvrMessage() const { return yKvrMessage_; }

    bool shouldJumpToBuyerRate = false;
    void setShouldJumpToBuyerRate(bool jump) { shouldJumpToBuyerRate = jump; }
    std::function<void()> shouldReloadUnevaluateCellBlock;
    void setShouldReloadUnevaluateCellBlock(std::function<void()> block) { shouldReloadUnevaluateCellBlock = std::move(block); }
    /// Hears "orderRate".
    std::function<void(const std::string&)> done;
    void setDone(std::function<void(const std::string&)> block) { done = std::move(block); }
    bool isFromChat = false;
    void setIsFromChat(bool fromChat) { isFromChat = fromChat; }

    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<RateUserInfoCell>& rateUserInfoCell() const { return rateUserInfoCell_; }
    const std::shared_ptr<CommentDetailTableViewCell>& commentDetailTableViewCell() const { return commentDetailTableViewCell_; }
    const ui::ButtonPtr& showRedEnvelopeButton() const { return showRedEnvelopeButton_; }
    const std::shared_ptr<OrderRedEnvelopeHost>& orderRedEnvelope() const { return orderRedEnvelope_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    void getPlayOrderDetailRequest();
    void updateViewsByViewModel(const std::shared_ptr<PlayOrderViewModel>& model);
    void showPingjiaGodViewController();
    void chatWithGodAction();
    /// Hides the red-envelope button when given YES.
    void showOrderRedEnvelopeGuideWithIsShowShare(bool hidden);
    void showRedEnvelopeButtonAction();

    long numberOfRows(ui::TableView&, long) override { return playOrderViewModel_ ? 2 : 0; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;

private:
    void buildViews();
    void detailArrived(const KvrResult& reply);
    void openGodProfile();
    void openPlaceMap();
    void sendMessageAction();

    std::string orderId_;
    std::string type_;
    bool createdWithViewModel_ = false;
    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;
    std::shared_ptr<KvrMessage> yKvrMessage_;
    /// A rating was made here and the views are refreshed when the screen shows again.
    bool isRate_ = false;

    ui::TableViewPtr tableView_;
    std::shared_ptr<RateUserInfoCell> rateUserInfoCell_;
    std::shared_ptr<CommentDetailTableViewCell> commentDetailTableViewCell_;
    ui::ButtonPtr showRedEnvelopeButton_;
    std::shared_ptr<OrderRedEnvelopeHost> orderRedEnvelope_;
};

} // namespace kvr
