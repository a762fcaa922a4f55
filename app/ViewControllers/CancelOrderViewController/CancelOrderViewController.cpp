// The reason screens: their views, the reason rows, the text field, submitting and the keyboard.
#include "ViewControllers/CancelOrderViewController/CancelOrderViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"

#include "ui/AlertView.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Utf16.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

namespace kvr {
namespace {

const ui::Color kCancelReasonBackground = ui::Color::white(0.973);
const ui::Color kCancelReasonBorder = ui::Color::white(0.898);
const ui::Color kCancelReasonGrey = ui::Color::rgb(155, 155, 155);
constexpr double kCancelReasonInset = 13;
constexpr double kCancelReasonSubmitHeight = 44;
constexpr double kCancelReasonTextHeight = 100;
constexpr double kCancelReasonCheckSize = 15;
/// The height of the status and navigation bars above the content.
constexpr double kCancelReasonBarsHeight = 64;

std::vector<std::string> buyerCancelReasons()
{
    return {"大神未响应", "大神要求取消订单", "订单信息填写有误", "我临时有事", "尝试性操作"};
}

std::vector<std::string> godCancelReasons()
{
    return {"时间或距离冲突无法赴约", "身体不适无法接单", "同时段已有其它订单", "订单信息有误已和用户协商重新下单"};
}

} // namespace

CancelOrderViewController::CancelOrderViewController() : CancelOrderViewController(buyerCancelReasons()) {}

CancelOrderViewController::CancelOrderViewController(std::vector<std::string> reasons) : titleArr(std::move(reasons)) {}

void CancelOrderViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Cancel the order"));
    view()->setBackgroundColor(kCancelReasonBackground);
    // buildViews already offsets the content by topLayoutGuideLength(), so no automatic inset may
    // be added on top.
    automaticallyAdjustsScrollViewInsets = false;
    buildViews();
    // Made after buildViews because keyboardChanged uses the text field and the content view. The
    // callback can hold a plain `this` since the screen owns the observer.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) { keyboardChanged(change); });
}

// Views are added in the order in which their constraints refer to each other. The title, reasons,
// text field and placeholder sit in contentView_, which moves as one when the keyboard appears;
// the submit button is a child of the screen's own view and keeps its place at the bottom.
void CancelOrderViewController::buildViews()
{
    contentView_ = std::make_shared<ui::View>();
    contentView_->setBackgroundColor(kCancelReasonBackground);
    view()->addSubview(contentView_);
    contentView_->makeConstraints([this](ui::ConstraintMaker& make) {
        // keyboardChanged sets this same offset again, so the two expressions must stay alike.
        make.top().equalToSuperview().offset(topLayoutGuideLength() + keyboardOffset_);
        make.left().width().height().equalToSuperview();
    });

    submitButton_ = std::make_shared<ui::Button>();
    submitButton_->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    submitButton_->setTitle(localizedString("Submit"));
    submitButton_->setTitle(localizedString("Submit"), ui::ControlState::Highlighted);
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &CancelOrderViewController::rightBarButtonClick));
    view()->addSubview(submitButton_);
    submitButton_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().equalTo(contentView_);
        make.bottom().equalToSuperview();
        make.height().equalTo(kCancelReasonSubmitHeight);
    });

    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setText(fmt::format("    {}", localizedString("Cancel Reason")));
    titleLabel_->setTextColor(kCancelReasonGrey);
    titleLabel_->setFont(ui::Font::systemFont(14));
    contentView_->addSubview(titleLabel_);
    titleLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(10);
        make.left().right().equalToSuperview();
    });

    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
    tableView_->setCornerRadius(5);
    tableView_->setClipsToBounds(true);
    // The height constraint below gives each reason a full row, so there is nothing to scroll:
    // four reasons take 4 * kReasonRowHeight. It also keeps all cells on screen, which
    // tickedReason needs in order to find the tick.
    tableView_->setScrollEnabled(false);
    tableView_->setBorderWidth(0.5);
    tableView_->setBorderColor(kCancelReasonBorder);
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    contentView_->addSubview(tableView_);
    tableView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(titleLabel_, ui::LayoutAttribute::Bottom).offset(10);
        make.left().equalToSuperview().offset(kCancelReasonInset);
        make.right().equalToSuperview().offset(-kCancelReasonInset);
        make.height().equalTo(static_cast<double>(titleArr.size()) * kReasonRowHeight);
    });

    textField_ = std::make_shared<ui::TextView>();
    textField_->setCornerRadius(5);
    textField_->setClipsToBounds(true);
    textField_->setBorderWidth(1);
    textField_->setBorderColor(kCancelReasonBorder);
    textField_->textColor = ui::Color::blackColor();
    textField_->setFont(ui::Font::systemFont(16));
    textField_->returnKeyType = ui::ReturnKeyType::Done;
    textField_->setDelegate(std::dynamic_pointer_cast<ui::TextViewDelegate>(shared_from_this()));
    contentView_->addSubview(textField_);
    textField_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(tableView_, ui::LayoutAttribute::Bottom).offset(10);
        make.left().right().equalTo(tableView_);
        make.height().equalTo(kCancelReasonTextHeight);
    });

    // A separate label stands in for the placeholder, added after the text field so that it lies
    // above it. Nothing hides it by itself: each place that changes the text must also set its
    // visibility.
    placeholderLabel_ = std::make_shared<ui::Label>();
    placeholderLabel_->setText(localizedString("Other Reason"));
    placeholderLabel_->setTextColor(kCancelReasonGrey);
    placeholderLabel_->setFont(ui::Font::systemFont(16));
    contentView_->addSubview(placeholderLabel_);
    placeholderLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(textField_).offset(10);
        make.left().equalTo(textField_).offset(10);
        make.right().equalTo(textField_).offset(-20);
    });
}

void CancelOrderViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Paired with stopObserving in viewWillDisappear, so a keyboard opened on another screen does
    // not move this one.
    keyboardObserver_->startObserving();
}

void CancelOrderViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
}

void CancelOrderViewController::touchesBegan(const ui::Touches&) { view()->endEditing(true); }

// ---- The reasons ----

std::shared_ptr<ui::TableViewCell> CancelOrderViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = table.dequeueReusableCell(kReasonCellIdentifier);
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kReasonCellIdentifier);
    // `at` throws for a row outside the reasons instead of reading past the end.
    cell->textLabel()->setText(titleArr.at(static_cast<size_t>(path.row)));
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    return cell;
}

// Picks a reason. A ticked row and typed text exclude each other: picking clears the text here,
// and typing removes the tick in shouldChangeTextInRange. The tick exists only as the cell's
// accessory view, which tickedReason reads back; indexPath merely tells untick where to look.
void CancelOrderViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    textField_->resignFirstResponder();
    textField_->setText("");
    placeholderLabel_->setHidden(false);
    indexPath = path;
    // Visits all rows so that one tick at most remains. If row 1 was ticked and row 3 is picked,
    // rows 0, 1, 2 and 4 are cleared and row 3 gets the picture. Picking the ticked row again
    // leaves it ticked.
    for (long row = 0; row < numberOfRows(table, path.section); ++row) {
        const auto cell = table.cellForRow({path.section, row});
        if (!cell)
            continue;
        if (row != path.row) {
            cell->setAccessoryView(nullptr);
            continue;
        }
        auto tick = std::make_shared<ui::ImageView>(ui::Image::named("iconfontgou"));
        tick->setFrame({0, 0, kCancelReasonCheckSize, kCancelReasonCheckSize});
        cell->setAccessoryView(tick);
    }
    table.deselectRow(path, true);
}

void CancelOrderViewController::untick()
{
    // No row has been picked yet, so there is no tick to remove. indexPath is kept after
    // unticking, and a second call just clears an empty accessory again.
    if (!indexPath)
        return;
    if (const auto cell = tableView_->cellForRow(*indexPath))
        cell->setAccessoryView(nullptr);
}

// Finds the reason by looking for the cell with an accessory view, so giving these cells any other
// accessory would make their rows count as ticked. Gives nullopt when no cell has one.
std::optional<std::string> CancelOrderViewController::tickedReason() const
{
    for (long row = 0; row < static_cast<long>(titleArr.size()); ++row) {
        const auto cell = tableView_->cellForRow({0, row});
        if (cell && cell->accessoryView())
            return titleArr[static_cast<size_t>(row)];
    }
    return std::nullopt;
}

// ---- The text ----

bool CancelOrderViewController::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range,
                                                        const std::string& replacement)
{
    untick();
    // The return key submits and is not inserted, hence the false. Only a lone line break counts:
    // pasted text such as "a\nb" goes in as it is.
    if (replacement == "\n") {
        placeholderLabel_->setHidden(!textView.text().empty());
        rightBarButtonClick();
        return false;
    }
    // The text view still holds the old text at this point, so the result of the edit is worked
    // out first. Typing "b" into an empty field gives "b" and hides the placeholder; deleting the
    // only character gives "" and shows it. If the edit cannot be applied, the current text
    // decides.
    const auto changed = ui::utf16::replace(textView.text(), range, replacement);
    placeholderLabel_->setHidden(!changed.value_or(textView.text()).empty());
    return true;
}

// ---- Submitting ----

void CancelOrderViewController::rightBarButtonClick()
{
    // Typed text comes before a ticked row, and a field of blanks counts as text. With neither,
    // only the alert appears and nothing is submitted.
    if (!textField_->text().empty()) {
        cancelOrder(textField_->text());
        return;
    }
    if (const auto reason = tickedReason()) {
        cancelOrder(*reason);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("", kNoReasonMessage, std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    alert->show();
}

// Asks for confirmation; the reason goes on to handOver only if the user agrees. Virtual, so the
// god's screen can note the reason first.
void CancelOrderViewController::cancelOrder(const std::string& reason)
{
    auto alert = std::make_shared<ui::AlertView>(kConfirmTitle, kConfirmMessage, std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "取消", std::vector<std::string>{"确定"});
    const auto confirmed = ui::weakCall(this, &CancelOrderViewController::handOver);
    // The alert is answered after this method has returned, so the reason is captured as a copy;
    // the reference may no longer be valid by then.
    blockalert::showAlertViewWithBlock(*alert, [confirmed, reason](long buttonIndex) {
        // Button 0 is "取消" and does nothing, leaving the screen open with its input; button 1 is
        // "确定".
        if (buttonIndex == 1)
            confirmed(reason);
    });
}

void CancelOrderViewController::handOver(const std::string& reason)
{
    // The reason is delivered before the pop, while the screen is still on the navigation stack.
    // deliverReason is virtual and decides which callback gets it.
    deliverReason(reason);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void CancelOrderViewController::deliverReason(const std::string& reason)
{
    if (cancelOrderActionBlock)
        cancelOrderActionBlock(reason);
}

// ---- The keyboard ----

void CancelOrderViewController::keyboardChanged(const KeyboardObserver::Change& change)
{
    // Starts again from 0, so a hidden keyboard, reported with height 0, puts the content back in
    // its normal place.
    keyboardOffset_ = 0;
    if (change.height > 0) {
        const double textBottom = textField_->frame().maxY();
        // The field's frame is relative to contentView_, so an earlier shift does not distort it.
        // On a screen 667 high with the field ending at 400 and a keyboard of 258, the offset is
        // 667 - 64 - 400 - 258 = -55. The content moves up by 55 and, under bars of 64, the field
        // ends at 409, the keyboard's top edge.
        keyboardOffset_ = ui::Screen::main().bounds().height() - kCancelReasonBarsHeight - textBottom - change.height;
    }
    contentView_->updateConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(topLayoutGuideLength() + keyboardOffset_);
    });
    // Applies the new offset at once instead of waiting for the next layout pass.
    view()->layoutIfNeeded();
}

// ---- The god's refusal ----

GodCancelOrderViewController::GodCancelOrderViewController(std::shared_ptr<GodPlayOrderViewModel> model)
    : CancelOrderViewController(godCancelReasons()), godPlayOrderViewModel(std::move(model))
{
}

// The reason is stored before the confirmation, so cancelReasonText holds the last one submitted
// even if the user then declines.
void GodCancelOrderViewController::cancelOrder(const std::string& reason)
{
    cancelReasonText = reason;
    CancelOrderViewController::cancelOrder(reason);
}

// Takes the place of the base delivery: on this screen cancelOrderActionBlock is not run, only
// cancelOrderReasonActionBlock. The pop in handOver still follows, even when no block is set.
void GodCancelOrderViewController::deliverReason(const std::string& reason)
{
    if (cancelOrderReasonActionBlock)
        cancelOrderReasonActionBlock(reason);
}

} // namespace kvr
