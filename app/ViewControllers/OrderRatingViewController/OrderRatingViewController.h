#pragma once
// What the buyer's rating of the god and the god's rating of the buyer share: two rows, the order
// header in its compact layout (216 high) and the rating entry (screen height − 280), on a plain
// table that fills the view. The order is loaded by id ("GetPlayOrderDetail", "Processing", a
// refusal's "msg" for 1.5 s); the rating goes out with the entered text (possibly empty), the
// whole stars, "is_hidden" "1" and an empty tag list; a refusal shows "msg" for 1 s and keeps
// stars and text.
//
// On phones of neither the 4.7- nor the 5.5-inch class the first star slides the table up (0.5 s)
// and the end of a scroll slides it back; the keyboard lifts the table by its height ÷ 1.7 (5.5
// inch), ÷ 1.5 (4.7 inch) or ÷ 1. The header's avatar opens the other party's profile and its
// send-message button goes back to a chat directly below, else opens the chat with the other party
// in the Message tab.
//
// Loading replies keep the screen until they have run; rating replies hold it weakly, so a reply
// after the user left changes nothing. Each side says what differs: who the other party is, the
// request, what an accepted rating writes and in which order it leaves, the back targets and the
// back item, the slide and whether the table scrolls.
#include "Navigation/ChatOpening.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "Views/CommentDetailTableViewCell/CommentDetailTableViewCell.h"
#include "Views/OrderViews/OrderViewFacts.h"
#include "Views/RateUserInfoCell/RateUserInfoCell.h"

#include "net/Request.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"
#include "ui/WeakCall.h"

#include <memory>
#include <string>

namespace kvr {

struct KvrResult;

class OrderRatingViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kHeaderRowHeight = 216;
    static constexpr char kRatedNotice[] = "评价成功";

    const std::string& playOrderId() const { return playOrderId_; }
    /// The whole stars last chosen; 0 before the first choice.
    unsigned rateScore() const { return rateScore_; }
    bool isFromChat = false;
    void setIsFromChat(bool fromChat) { isFromChat = fromChat; }

    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<RateUserInfoCell>& rateUserInfoCell() const { return rateUserInfoCell_; }
    const std::shared_ptr<CommentDetailTableViewCell>& commentDetailTableViewCell() const { return commentDetailTableViewCell_; }
    /// How far the table's top sits above the view's (slide or keyboard).
    double tableLift() const { return tableLift_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getPlayOrderDetailRequest();
    void submitRateGodWithRateContentString(const std::string& text);
    /// Back to the first back target from the bottom of the stack without animation, else one
    /// screen back, animated.
    void backBarButtonItemAction();
    /// Back to the chat below, else the chat with the other party in the Message tab.
    void chatWithGodAction();

    long numberOfRows(ui::TableView&, long) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scroll) override;

protected:
    OrderRatingViewController(std::string title, std::string playOrderId);

    /// Phones of neither the 4.7- nor the 5.5-inch class.
    static bool isSmallPhone();

    // What each side does its own way.
    virtual bool hasViewModel() const = 0;
    /// Whether the order is loaded also when a view model was given.
    virtual bool loadsOrderAlways() const = 0;
    virtual const OrderViewFacts* facts() const = 0;
    virtual ChatOpening::ChatPartner chatPartner() const = 0;
    virtual bool tableScrolls() const = 0;
    virtual double firstStarSlide() const = 0;
    virtual void installBackItemIfNeeded() = 0;
    virtual void takeLoadedOrder(std::shared_ptr<PlayOrder> order) = 0;
    virtual void fillRows(RateUserInfoCell& header, CommentDetailTableViewCell& entry) = 0;
    virtual std::shared_ptr<net::Request> ratingRequest(const std::string& text, const std::string& score) const = 0;
    /// Writes the rating into the order, reports to the opener and leaves, in the side's order.
    virtual void ratingAccepted(const std::string& text) = 0;
    virtual bool isBackTarget(const ui::ViewController& screen) const = 0;

    /// backBarButtonItemAction bound to this screen weakly, for bar items and notices.
    auto backAction() { return ui::weakAction(this, &OrderRatingViewController::backBarButtonItemAction); }
    /// Shows "评价成功" for 1 s; `afterwards` runs once it has gone.
    void showRatedNotice(std::function<void()> afterwards = nullptr);

private:
    void buildTable();
    void detailArrived(const KvrResult& reply);
    void levelChanged(unsigned score);
    void ratingArrived(const std::string& text, const KvrResult& reply);
    void sendMessageAction();
    void openProfile();
    void openPlaceMap();
    /// Puts the table's top `lift` above the view's top.
    void liftTable(double lift);
    void keyboardChanged(const KeyboardObserver::Change& change);

    std::string title_;
    std::string playOrderId_;
    unsigned rateScore_ = 0;
    double tableLift_ = 0;
    ui::TableViewPtr tableView_;
    std::shared_ptr<RateUserInfoCell> rateUserInfoCell_;
    std::shared_ptr<CommentDetailTableViewCell> commentDetailTableViewCell_;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
};

} // namespace kvr
