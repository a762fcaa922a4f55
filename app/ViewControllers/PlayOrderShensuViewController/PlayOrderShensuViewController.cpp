/*
 * Collects a reason and optional text for an appeal, sends them and leaves the screen once the
 * appeal is accepted. The chosen row in indexPath drives the check mark, the submit button and the
 * text that is sent; isOtherReason decides whether typing affects the button. submitShensu passes
 * the reply to appealArrived, which updates the shared order model, tells the opener and ends in
 * backBarButtonItemAction. The keyboard observer is created in viewDidLoad, but it runs only
 * between appearing and disappearing. The order comes either as a model or as a bare id, and only
 * a model can be marked as appealed afterwards.
 */
#include "ViewControllers/PlayOrderShensuViewController/PlayOrderShensuViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"

#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

const ui::Color kAppealBackground = ui::Color::white(0.973);
const ui::Color kAppealBorder = ui::Color::white(0.898);
const ui::Color kAppealTheme = ui::Color::rgb(0, 185, 239);
const ui::Color kAppealInert = ui::Color::hex(0xC6C6C6);
constexpr double kAppealInset = 13;
// Used for the refusal text and also for the success notice, so changing it also changes how long
// the user waits before the screen goes back.
constexpr double kAppealRefusedSeconds = 1;
constexpr double kAppealCheckSide = 15;
/// The height of the status and navigation bars above the content.
constexpr double kAppealBarsHeight = 64;

} // namespace

// The two lists are parallel by row: the first holds titles, the second explanations. The titles
// are also sent as part of the appeal, so editing one changes the request as well as the display.
// The free-text reason has to stay last, because didSelectRow recognises it by its position.
PlayOrderShensuViewController::PlayOrderShensuViewController(std::shared_ptr<PlayOrderViewModel> model, std::string playOrderID)
    : reasonArr{{{"大神各种原因未履约", "大神接单态度恶劣", "大神资料描述不符", "大神向我索要额外支出", "使用其他支付方式支付",
                  "其他原因"},
                 {"联系不上/临时有事/身体不适", "迟到,早退,不积极沟通,爆粗口等", "大神技术或形象与大神资质不符",
                  "索要车费,网费,加班费,小费等额外支出", "大神让我使用现金或微信/支付宝等方式支付订单费用", ""}}},
      playOrderViewModel_(std::move(model)),
      playOrderID_(std::move(playOrderID))
{
}

PlayOrderShensuViewController::PlayOrderShensuViewController(std::shared_ptr<PlayOrderViewModel> model)
    : PlayOrderShensuViewController(std::move(model), std::string())
{
}

// Uses new directly because the two-argument constructor is private and std::make_shared could not
// reach it. With a null model, submitting falls back on playOrderID_.
std::shared_ptr<PlayOrderShensuViewController> PlayOrderShensuViewController::initWithPlayOrderID(std::string playOrderID)
{
    return std::shared_ptr<PlayOrderShensuViewController>(new PlayOrderShensuViewController(nullptr, std::move(playOrderID)));
}

// ---- The views ----

void PlayOrderShensuViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("申诉");
    view()->setBackgroundColor(kAppealBackground);
    automaticallyAdjustsScrollViewInsets = false;
    buildViews();
    // Has to follow buildViews, which creates the button. No reason is chosen yet, so it starts
    // inert.
    enableSubmit(false);
    // A raw `this` is enough in the callback: the screen owns the observer through a unique_ptr,
    // so the observer does not outlive it.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) { keyboardChanged(change); });
}

void PlayOrderShensuViewController::buildViews()
{
    contentView_ = std::make_shared<ui::View>();
    contentView_->setBackgroundColor(kAppealBackground);
    view()->addSubview(contentView_);

    auto title = std::make_shared<ui::Label>();
    title->setText("    申诉原因");
    title->setTextColor(ui::Color::rgb(155, 155, 155));
    title->setFont(ui::Font::systemFont(14));
    contentView_->addSubview(title);

    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
    tableView_->setCornerRadius(5);
    tableView_->setClipsToBounds(true);
    tableView_->setBorderWidth(0.5);
    tableView_->setBorderColor(kAppealBorder);
    tableView_->setScrollEnabled(false);
    // The data source and delegate interfaces are sibling bases of ui::ViewController, so a
    // dynamic cast is needed to cross over to them. shared_from_this also requires that a
    // shared_ptr already owns the screen when its view loads.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    contentView_->addSubview(tableView_);

    textView_ = std::make_shared<ui::TextView>();
    textView_->setBackgroundColor(ui::Color::whiteColor());
    textView_->textColor = ui::Color::blackColor();
    textView_->setFont(ui::Font::systemFont(14));
    textView_->setPlaceholder("其他原因");
    textView_->setAccessibilityLabel("申诉说明");
    textView_->placeholderColor = ui::Color::white(0.608);
    textView_->setBorderWidth(0.5);
    textView_->setBorderColor(kAppealBorder);
    textView_->textContainerInset = ui::EdgeInsets{12, 12, 12, 12};
    textView_->setCornerRadius(5);
    textView_->setClipsToBounds(true);
    textView_->setDelegate(std::dynamic_pointer_cast<ui::TextViewDelegate>(shared_from_this()));
    contentView_->addSubview(textView_);

    submitButton_ = std::make_shared<ui::Button>();
    submitButton_->setCornerRadius(5);
    submitButton_->setClipsToBounds(true);
    submitButton_->setTitle(localizedString("Submit"));
    submitButton_->setTitle(localizedString("Submit"), ui::ControlState::Highlighted);
    submitButton_->addAction(ui::ControlEvent::TouchUpInside,
                             ui::weakAction(this, &PlayOrderShensuViewController::submitButtonClick));
    // Added to the root view and not to contentView_, so the button keeps its vertical place when
    // the keyboard shifts the content.
    view()->addSubview(submitButton_);

    contentView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(topLayoutGuideLength());
        make.left().width().height().equalToSuperview();
    });
    title->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(10);
        make.left().right().equalToSuperview();
    });
    tableView_->makeConstraints([&title](ui::ConstraintMaker& make) {
        make.top().equalTo(title, ui::LayoutAttribute::Bottom).offset(10);
        make.left().equalToSuperview().offset(kAppealInset);
        make.right().equalToSuperview().offset(-kAppealInset);
        // Six rows of 50 pt make 300 pt, exactly the whole list, which is why scrolling can be
        // switched off above.
        make.height().equalTo(static_cast<double>(kReasonCount) * kReasonRowHeight);
    });
    textView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(tableView_, ui::LayoutAttribute::Bottom).offset(10);
        make.left().right().equalTo(tableView_);
        make.height().equalTo(100);
    });
    submitButton_->makeConstraints([this](ui::ConstraintMaker& make) {
        // Starting 54 pt above the bottom with a height of 44 leaves a 10-pt margin underneath.
        make.top().equalTo(nullptr, ui::LayoutAttribute::Bottom).offset(-54);
        make.left().equalTo(contentView_).offset(10);
        make.right().equalToSuperview().offset(-10);
        make.height().equalTo(44);
    });
}

void PlayOrderShensuViewController::enableSubmit(bool enabled)
{
    submitButton_->setEnabled(enabled);
    submitButton_->setBackgroundColor(enabled ? kAppealTheme : kAppealInert);
}

void PlayOrderShensuViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Observing is limited to the time on screen, so a keyboard raised on another screen does not
    // move this content.
    keyboardObserver_->startObserving();
}

void PlayOrderShensuViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
}

void PlayOrderShensuViewController::touchesBegan(const ui::Touches&) { view()->endEditing(true); }

// With the keyboard up, the text box's bottom meets the keyboard's top edge.
void PlayOrderShensuViewController::keyboardChanged(const KeyboardObserver::Change& change)
{
    // Starting from zero puts the content back in its normal place when the keyboard goes away and
    // the height is 0.
    keyboardOffset_ = 0;
    // On a 667-pt screen with the text box ending at 447 and a 258-pt keyboard, this gives 667 -
    // 64 - 447 - 258 = -102, so the content moves up 102 pt. A positive result moves it down. The
    // box's frame is relative to contentView_, so an earlier shift does not enter the sum and
    // repeated changes do not add up.
    if (change.height > 0)
        keyboardOffset_ = ui::Screen::main().bounds().height() - kAppealBarsHeight - textView_->frame().maxY() - change.height;
    contentView_->updateConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(topLayoutGuideLength() + keyboardOffset_);
    });
    // Applies the changed constraint now instead of at the next layout pass.
    view()->layoutIfNeeded();
}

// ---- The reasons and the text ----

std::shared_ptr<ui::TableViewCell> PlayOrderShensuViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = table.dequeueReusableCell(kReasonCellIdentifier);
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, kReasonCellIdentifier);
    const auto row = static_cast<size_t>(path.row);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->textLabel()->setText(reasonArr[0].at(row));
    cell->textLabel()->setFont(ui::Font::systemFont(14));
    cell->textLabel()->setTextColor(ui::Color::white(0.29));
    cell->detailTextLabel()->setText(reasonArr[1].at(row));
    cell->detailTextLabel()->setTextColor(ui::Color::white(0.608));
    if (indexPath && *indexPath == path) {
        auto check = std::make_shared<ui::ImageView>(ui::Image::named("iconfontgou"));
        check->setFrame({0, 0, kAppealCheckSide, kAppealCheckSide});
        cell->setAccessoryView(check);
    } else {
        // Cells are reused, so a row that is not chosen must drop a check mark left from earlier
        // use.
        cell->setAccessoryView(nullptr);
    }
    return cell;
}

void PlayOrderShensuViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Ending the edit can trigger textViewDidEndEditing while isOtherReason still describes the
    // previous choice. The button is therefore settled afterwards, from the new row.
    textView_->resignFirstResponder();
    indexPath = path;
    // Redraws all rows, so the check mark leaves the old reason and appears on the new one;
    // indexPath has to be set first.
    table.reloadData();
    // Row 5 is the free-text reason: with an empty box the button turns inert, even if another
    // reason had enabled it. Rows 0 to 4 enable it at once, whatever the box holds.
    isOtherReason = path.row == kReasonCount - 1;
    if (isOtherReason)
        followOtherReasonText();
    else
        enableSubmit(true);
    table.deselectRow(path, true);
}

void PlayOrderShensuViewController::followOtherReasonText()
{
    // For the other reasons typing changes nothing, as choosing them has already enabled the
    // button.
    if (isOtherReason)
        enableSubmit(!textView_->text().empty());
}

void PlayOrderShensuViewController::textViewDidChange(ui::TextView&) { followOtherReasonText(); }

void PlayOrderShensuViewController::textViewDidEndEditing(ui::TextView&) { followOtherReasonText(); }

// ---- Submitting ----

void PlayOrderShensuViewController::submitShensu()
{
    if (!indexPath)
        return;
    // The model's id takes precedence; the bare id counts only when there is no model.
    const auto orderId = playOrderViewModel_ ? playOrderViewModel_->id.value_or("") : playOrderID_;
    if (!playOrderViewModel_ && orderId.empty())
        return;
    // Text typed in the box goes along with any reason. Row 0 with "abc" gives "大神各种原因未履约: abc";
    // with an empty box the content ends in the colon and a space.
    const auto content = std::string(reasonArr[0].at(static_cast<size_t>(indexPath->row))) + ": " + textView_->text();
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<BuyerPlayOrderShenSuRequest>(MySelfSingleton::sharedInstance().token(), orderId, content);
    // The reply is handled also after the user left: the request keeps the screen until then.
    const auto screen = std::static_pointer_cast<PlayOrderShensuViewController>(shared_from_this());
    request->start(
        [screen](const std::shared_ptr<net::Request>& finished) {
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            screen->appealArrived(KvrResult::of(*finished));
        },
        [screen](const std::shared_ptr<net::Request>& failed) {
            // After a failed request the chosen reason, the text and the enabled button stay as
            // they are, so the user can submit again.
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            KVR_LOGE("the appeal was not sent: {}", failed->responseString());
        });
}

void PlayOrderShensuViewController::appealArrived(const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kAppealRefusedSeconds);
        return;
    }
    // The flag is kept both on the view model and on the order inside it, and both are set so that
    // they agree. With a bare id there is nothing to mark, and only the block reports the success.
    if (playOrderViewModel_) {
        playOrderViewModel_->is_shensu = "1";
        if (playOrderViewModel_->playOrder)
            playOrderViewModel_->playOrder->is_shensu = "1";
    }
    // Runs before the notice, so the opener is informed while this screen is still showing.
    if (shensuSuccessBlock)
        shensuSuccessBlock();
    // The notice's completion holds the screen strongly, so it still exists when the step back is
    // due.
    const auto screen = std::static_pointer_cast<PlayOrderShensuViewController>(shared_from_this());
    KvrNestUtility::showTextHudInView(view().get(), true, kSubmittedNotice, kAppealRefusedSeconds,
                                      [screen] { screen->backBarButtonItemAction(); });
}

void PlayOrderShensuViewController::backBarButtonItemAction()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // With an order centre, a details screen and this one on the stack, the search stops at the
    // order centre and the details screen is removed too. It returns right after the pop, because
    // the pop changes the stack being walked.
    for (const auto& below : navigation->viewControllers()) {
        if (dynamic_cast<MessageOrderStatusViewController*>(below.get()) || dynamic_cast<OrderCenterViewController*>(below.get())) {
            navigation->popToViewController(below.get(), false);
            return;
        }
    }
    // Reached only when neither kind of screen is on the stack; unlike the jump above, this single
    // step is animated.
    navigation->popViewController(true);
}

} // namespace kvr
