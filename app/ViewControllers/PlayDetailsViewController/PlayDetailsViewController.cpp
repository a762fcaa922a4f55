/*
 * Runs the buyer's order screen from loading through rating to chat. An order given as a model
 * goes straight to updateViewsByViewModel; otherwise getPlayOrderDetailRequest fetches it and
 * detailArrived stores the result before the same refresh. Everything shown is read from
 * playOrderViewModel_, and while that is null the table has no rows. Rating happens on a pushed
 * screen whose callback swaps in the rated model and sets isRate_; viewWillAppear later consumes
 * that flag to finish the follow-up work. buildViews has to come before any refresh, because the
 * refresh dereferences the table, the comment cell and the button.
 */
#include "ViewControllers/PlayDetailsViewController/PlayDetailsViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Navigation/ChatOpening.h"
#include "Navigation/OrderLinks.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "Views/OrderViews/OrderDetailScreens.h"
#include "Views/OrderViews/OrderViewText.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

constexpr double kPlayDetailsRefusedSeconds = 1.5;

} // namespace

PlayDetailsViewController::PlayDetailsViewController(std::string orderId, std::string type)
    : orderId_(std::move(orderId)), type_(std::move(type))
{
}

// orderId_ is declared before playOrderViewModel_, so it is initialised first and reads the id
// before the pointer is moved away. Swapping the two declarations would read a moved-from, null
// pointer. A null model yields an empty id.
PlayDetailsViewController::PlayDetailsViewController(std::shared_ptr<PlayOrderViewModel> model)
    : orderId_(model ? model->id.value_or("") : ""), createdWithViewModel_(true), playOrderViewModel_(std::move(model))
{
}

// The same declaration order matters here: the id is taken from the message before yKvrMessage_
// takes the pointer over.
PlayDetailsViewController::PlayDetailsViewController(std::shared_ptr<KvrMessage> message)
    : orderId_(message ? message->out_id.value_or("") : ""), yKvrMessage_(std::move(message))
{
}

// Picks one of four fixed heights. With a place, a total of 100 against 80 paid counts as reduced
// and gives 434, while equal amounts give 387; without a place the same two cases give 422 and
// 360.
double PlayDetailsViewController::headerHeight(const PlayOrderViewModel& model)
{
    const bool place = !orderview::isBlank(model.playPoiName);
    const auto paid = model.playOrder ? model.playOrder->pay_fee : std::nullopt;
    const bool reduced = Money::fromText(model.totalFee) > Money::fromText(paid);
    if (place)
        return reduced ? 434 : 387;
    return reduced ? 422 : 360;
}

// ---- Load ----

void PlayDetailsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    isRate_ = false;
    // Only an order handed over as a model can be recognised as free here. The title is set before
    // a fetch starts and is not changed afterwards, so a fetched order keeps the ordinary title.
    const bool free = createdWithViewModel_ && playOrderViewModel_ && playOrderViewModel_->playOrder &&
                      playOrderViewModel_->playOrder->is_free == "1";
    setTitle(localizedString(free ? "Invite Detail" : "Play with details"));
    buildViews();
    orderRedEnvelope_ = OrderRedEnvelopeHost::create();
    if (playOrderViewModel_)
        updateViewsByViewModel(playOrderViewModel_);
    else
        getPlayOrderDetailRequest();
}

void PlayDetailsViewController::buildViews()
{
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = orderdetail::installTable(*this, ui::Color::whiteColor(), ui::Color::clearColor());
    tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });

    // Both cells are made once and returned by cellForRow instead of being dequeued, so settings
    // made on them in updateViewsByViewModel survive a reload. The screen owns the cells, hence
    // the weak actions: a strong capture would form a reference cycle.
    rateUserInfoCell_ = std::make_shared<RateUserInfoCell>();
    rateUserInfoCell_->setAvatarTapActionBlock(ui::weakAction(this, &PlayDetailsViewController::openGodProfile));
    rateUserInfoCell_->setJumpAddressDetailTapActionBlock(ui::weakAction(this, &PlayDetailsViewController::openPlaceMap));
    rateUserInfoCell_->setSendMessageButtonActionBlock(ui::weakAction(this, &PlayDetailsViewController::sendMessageAction));
    commentDetailTableViewCell_ = std::make_shared<CommentDetailTableViewCell>(ui::TableViewCellStyle::Default, "");

    showRedEnvelopeButton_ = std::make_shared<ui::Button>();
    showRedEnvelopeButton_->setBackgroundImage(ui::Image::named("orderRedGuide"));
    showRedEnvelopeButton_->setAccessibilityLabel("红包");
    // Stays hidden until an order has arrived and updateViewsByViewModel decides by its
    // is_show_share.
    showRedEnvelopeButton_->setHidden(true);
    showRedEnvelopeButton_->addAction(ui::ControlEvent::TouchUpInside,
                                      ui::weakAction(this, &PlayDetailsViewController::showRedEnvelopeButtonAction));
    view()->addSubview(showRedEnvelopeButton_);
    showRedEnvelopeButton_->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-10);
        make.bottom().equalToSuperview().offset(-30);
        make.size().equalTo(ui::Size{kRedEnvelopeButtonSide, kRedEnvelopeButtonSide});
    });
}

void PlayDetailsViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // isRate_ is raised only by the rating callback, so a first appearance, or a return without a
    // rating, stops here.
    if (!isRate_ || !playOrderViewModel_)
        return;
    updateViewsByViewModel(playOrderViewModel_);
    isRate_ = false;
    if (yKvrMessage_ && yKvrMessage_->play_order_model)
        yKvrMessage_->play_order_model->is_rate = "1";
    // The block is moved out of the member before it is called. It therefore runs once, and a new
    // block set during the call is not lost.
    if (const auto reload = std::exchange(shouldReloadUnevaluateCellBlock, nullptr))
        reload();
}

// ---- The order ----

void PlayDetailsViewController::getPlayOrderDetailRequest()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), orderId_);
    const auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    request->start(
        [arrived = ui::weakCall(this, &PlayDetailsViewController::detailArrived)](const std::shared_ptr<net::Request>& finished) {
            arrived(KvrResult::of(*finished));
        },
        [weak](const std::shared_ptr<net::Request>& failed) {
            // The failure handler holds the screen weakly, so a slow request doesn't keep a closed
            // screen alive; the log line is written either way.
            if (const auto screen = weak.lock())
                ui::ProgressHUD::hideAllForView(*screen->view(), true);
            KVR_LOGW("play details failed to load: {}", failed->responseString());
        });
}

void PlayDetailsViewController::detailArrived(const KvrResult& reply)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!reply.succeeded()) {
        // A refusal leaves playOrderViewModel_ as it was, so after a first load the table stays
        // empty behind the message.
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kPlayDetailsRefusedSeconds);
        return;
    }
    playOrderViewModel_ = PlayOrderViewModel::buyerDetail(reply.result);
    const auto& model = *playOrderViewModel_;
    // Status "3" with is_rate "0" and is_shensu "0" opens the rating, while "1" in either of the
    // last two prevents it. The flag is cleared so that a later fetch does not open it again.
    if (shouldJumpToBuyerRate && model.status == "3" && model.is_rate != "1" && model.is_shensu != "1") {
        showPingjiaGodViewController();
        shouldJumpToBuyerRate = false;
    }
    updateViewsByViewModel(playOrderViewModel_);
    orderdetail::noteOrderState(yKvrMessage_.get(), model);
}

void PlayDetailsViewController::updateViewsByViewModel(const std::shared_ptr<PlayOrderViewModel>& model)
{
    if (!model)
        return;
    showOrderRedEnvelopeGuideWithIsShowShare(model->is_show_share != "1");
    // The table scrolls only when the order carries a written comment.
    tableView_->setScrollEnabled(!model->rate_content.value_or("").empty());
    if (model->status == "3") {
        const bool rated = playOrderViewModel_ && ns::TextValue::intValue(playOrderViewModel_->is_rate.value_or("")) == 1;
        commentDetailTableViewCell_->hiddenCommentStarRatingWith(!rated);
        commentDetailTableViewCell_->hiddenCommentConfirmButtonAndShensuButtonWith(true);
        commentDetailTableViewCell_->setUserInteractionEnabled(false);
    }
    tableView_->reloadData();
}

void PlayDetailsViewController::showOrderRedEnvelopeGuideWithIsShowShare(bool hidden) { showRedEnvelopeButton_->setHidden(hidden); }

void PlayDetailsViewController::showRedEnvelopeButtonAction() { orderRedEnvelope_->show(); }

// ---- The table ----

std::shared_ptr<ui::TableViewCell> PlayDetailsViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // Dereferencing without a check relies on numberOfRows giving 0 while no model is held. The
    // height method below depends on the same rule.
    const auto& model = *playOrderViewModel_;
    if (path.row == 0) {
        rateUserInfoCell_->configPlayOrderViewModel(model, model.is_rate != "1", false);
        return rateUserInfoCell_;
    }
    commentDetailTableViewCell_->configWithPlayOrderViewModel(playOrderViewModel_, CommentDetailTableViewCell::kBuyerDisplayOrigin);
    return commentDetailTableViewCell_;
}

std::optional<double> PlayDetailsViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = *playOrderViewModel_;
    return path.row == 0 ? headerHeight(model) : model.commentDetailsTableViewCellHeight;
}

std::optional<double> PlayDetailsViewController::heightForHeader(ui::TableView&, long)
{
    // For a double, min() is the smallest positive normal value, not the most negative one, so the
    // header takes practically no space without being exactly zero.
    return std::numeric_limits<double>::min();
}

// ---- The rating ----

void PlayDetailsViewController::showPingjiaGodViewController()
{
    auto* navigation = navigationController();
    if (!navigation || !playOrderViewModel_)
        return;
    auto rating = std::make_shared<BuyerRateGodViewController>(playOrderViewModel_);
    const std::weak_ptr<PlayDetailsViewController> weak =
        std::static_pointer_cast<PlayDetailsViewController>(shared_from_this());
    // The pushed screen stores this callback, so it captures the details screen weakly. The model
    // is replaced and updated before the reload because row heights and cell contents are read
    // from it. Leaving without a rating still refreshes the table but skips the flag and `done`.
    rating->setDone([weak](bool rated, const std::shared_ptr<PlayOrderViewModel>& model) {
        const auto screen = weak.lock();
        if (!screen || !model)
            return;
        screen->playOrderViewModel_ = model;
        model->updatePlayOrderViewModel();
        screen->tableView_->reloadData();
        if (!rated)
            return;
        screen->isRate_ = true;
        if (screen->done)
            screen->done("orderRate");
    });
    navigation->pushViewController(rating, true);
}

// ---- The god, the place and the chat ----

void PlayDetailsViewController::openGodProfile()
{
    if (playOrderViewModel_)
        OrderLinks::pushGodProfile(*this, *playOrderViewModel_);
}

void PlayDetailsViewController::openPlaceMap()
{
    if (playOrderViewModel_)
        OrderLinks::pushPlaceMap(*this, *playOrderViewModel_);
}

void PlayDetailsViewController::sendMessageAction()
{
    // The flag is raised here but never lowered, so a true value set by the opener holds.
    if (ChatOpening::chatLiesBelowTop(*this, 1))
        isFromChat = true;
    chatWithGodAction();
}

void PlayDetailsViewController::chatWithGodAction()
{
    // Returning to an existing chat works without a loaded order; opening a new one does not,
    // because the god is taken from the order.
    if (!isFromChat && !playOrderViewModel_)
        return;
    ChatOpening::returnToChatOrOpen(*this, isFromChat, OrderLinks::godOf(playOrderViewModel_.get()));
}

} // namespace kvr
