// The member-card form: views, rows, the code, the two submits and the keyboard shift.
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "PhoneNumber.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIButton/UIButton+CountDown.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipInputVipCardNumberCell.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipTableViewCell.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipVerifyCodeCell.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "foundation/Utf16.h"
#include "ui/Animations.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

// Heights and the shift are in points, the rest in seconds. The table and the submit button both
// take their share from kBindingSubmitHeight, so changing it moves them together.
constexpr double kBindingRowHeight = 50;
constexpr double kBindingSubmitHeight = 44;
constexpr double kBindingShift = 60;
constexpr double kBindingShiftSeconds = 0.3;
constexpr double kBindingMissingSeconds = 1;
constexpr double kBindingRefusedSeconds = 0.5;
constexpr double kBindingCodeSentSeconds = 1.5;
constexpr double kBindingDoneSeconds = 1;
constexpr double kBindingShortScreen = 480;

/// The name with its first character as "*".
std::string maskedHolderName(const std::string& name)
{
    // Counted in UTF-16 units, so a Chinese character is one step and not several bytes: "张三"
    // gives "*三", and a single character gives just "*". The empty name is answered first because
    // length - 1 has no meaning for it.
    const auto length = ns::utf16::length(name);
    return name.empty() ? "" : "*" + ns::utf16::substring(name, 1, length - 1);
}

/// An ID-card number longer than 7 characters as its first and last four around "****"; else nothing.
std::string maskedIdCardNumber(const std::string& number)
{
    constexpr std::size_t kShown = 4;
    const auto length = ns::utf16::length(number);
    // With seven or fewer characters the first four and the last four would overlap.
    // "123456789012345678" has 18, so the tail starts at 14 and the result is "1234****5678".
    if (length <= 7)
        return "";
    return ns::utf16::prefix(number, kShown) + "****" + ns::utf16::substring(number, length - kShown, kShown);
}

/// A bound card number longer than 3 characters as "*" and its last four; else nothing.
std::string maskedBoundCard(const std::string& number) { return ns::utf16::length(number) > 3 ? maskedCardNumber(number) : ""; }

// An exact match on the height: 480 qualifies and 568 does not. It decides through watch() whether
// the fields report their editing at all.
bool onShortScreen() { return ui::Screen::main().bounds().height() == kBindingShortScreen; }

} // namespace

bool ModifyVipViewController::isBound() { return MySelfSingleton::sharedInstance().isbind() == "1"; }

// Made on first use and then kept, so the phone and the bound flag are those of that moment.
// isBound() by contrast asks the session again at each call, and the two can differ once a binding
// succeeds.
const std::shared_ptr<ModifyVipViewModel>& ModifyVipViewController::modifyVipViewModel()
{
    if (!modifyVipViewModel_)
        modifyVipViewModel_ = std::make_shared<ModifyVipViewModel>(MySelfSingleton::sharedInstance().mobile(), isBound());
    return modifyVipViewModel_;
}

// ---- Views ----

void ModifyVipViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(isBound() ? localizedString("Modify the member binding") : std::string("绑定Vurn会员卡"));
    keyboardIsDismiss_ = true;
    view()->setBackgroundColor(settingslook::backgroundColor());
    tableView_ = settingslook::table(*this);
    tableView_->separatorInset = ui::EdgeInsets{};
    // The table keeps the recognizer and this controller keeps the table, so a strong capture
    // would close an ownership cycle. The weak pointer is locked at each tap and nothing happens
    // once the controller is gone.
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weakSelf = weak_from_this()](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<ModifyVipViewController>(weakSelf.lock()))
            self->tableViewTapAction();
    });
    // The tap must not swallow the touch: the rows still need it for didSelectRow and the cells
    // for their buttons.
    tap->setCancelsTouchesInView(false);
    tableView_->addGestureRecognizer(tap);
    view()->addSubview(tableView_);
    submitButton_ = std::make_shared<ui::Button>();
    submitButton_->setBackgroundColor(themeColor());
    submitButton_->setTitle("确定");
    submitButton_->setTitleColor(ui::Color::whiteColor());
    submitButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ModifyVipViewController::submitButtonAction));
    view()->addSubview(submitButton_);
}

void ModifyVipViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    // While a field is edited on a short screen the table stands 60 points higher. Placing it
    // again during a layout pass would undo that shift, and the later move back down would then
    // leave it 60 points too low.
    if (keyboardIsDismiss_)
        settingslook::placeBelowBars(*this, *tableView_, kBindingSubmitHeight);
    submitButton_->setFrame({0, bounds.height() - kBindingSubmitHeight, bounds.width(), kBindingSubmitHeight});
}

// One cell kept for the life of the controller and not taken from the reuse queue, so the typed
// number survives reloads. rowTextField() reads this same cell when the form is submitted.
const std::shared_ptr<ModifyVipInputVipCardNumberCell>& ModifyVipViewController::vipCardNumberCell()
{
    if (!vipCardNumberCell_) {
        vipCardNumberCell_ = std::make_shared<ModifyVipInputVipCardNumberCell>(ui::TableViewCellStyle::Default, "");
        vipCardNumberCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
        vipCardNumberCell_->textField()->setAccessibilityLabel("card number");
    }
    return vipCardNumberCell_;
}

// Kept like the card-number cell. Its button carries the resend countdown, which would be lost
// from view if a reload produced a new cell.
const std::shared_ptr<ModifyVipVerifyCodeCell>& ModifyVipViewController::verifyCodeCell()
{
    if (!verifyCodeCell_) {
        verifyCodeCell_ = std::make_shared<ModifyVipVerifyCodeCell>(ui::TableViewCellStyle::Default, "");
        verifyCodeCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
        verifyCodeCell_->textField()->setAccessibilityLabel("code");
    }
    return verifyCodeCell_;
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> ModifyVipViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    const auto& model = *modifyVipViewModel();
    std::shared_ptr<ui::TableViewCell> handed;
    // The two entry rows hand out their kept cells and the other four share reusable ones. The
    // blocks are assigned again at each pass, which is harmless because they always lead to the
    // same methods.
    if (path.row == kCardNumberRow) {
        const auto& cell = vipCardNumberCell();
        cell->configWithModifyVipViewModel(model, path);
        cell->sameAsIdCardButtonActionBlock = ui::weakCall(this, &ModifyVipViewController::copyIdCardNumber);
        watch(*cell->textField());
        handed = cell;
    } else if (path.row == kCodeRow) {
        const auto& cell = verifyCodeCell();
        cell->configWithModifyVipViewModel(model, path);
        cell->getVerifyCodeButtonActionBlock = ui::weakCall(this, &ModifyVipViewController::requestCode);
        watch(*cell->textField());
        handed = cell;
    } else {
        // Null until a cell of this kind is free for reuse. A reused cell may still hold another
        // row's title, text and enabled state, so fillTextRow() sets all of them each time.
        auto cell = std::dynamic_pointer_cast<ModifyVipTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
        if (!cell) {
            cell = std::make_shared<ModifyVipTableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
            cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        }
        cell->configWithModifyVipViewModel(model, path);
        fillTextRow(*cell, path.row);
        handed = cell;
    }
    handed->separatorInset = {};
    return handed;
}

// Serves rows 0 to 3 only, since kBindingFieldLabels has four entries and is indexed by the row
// without a check. The default branch of the switch is therefore the bound-card row.
void ModifyVipViewController::fillTextRow(ModifyVipTableViewCell& cell, long row)
{
    const auto& model = *modifyVipViewModel();
    const auto& titles = model.staticLabelTextArray();
    cell.staticLabel()->setText(static_cast<size_t>(row) < titles.size() ? titles[static_cast<size_t>(row)] : "");
    auto& field = *cell.textField();
    static const char* const kBindingFieldLabels[] = {"phone", "name", "id card", "bound card"};
    field.setAccessibilityLabel(kBindingFieldLabels[row]);
    // Only an existing binding has an ID-card and card number to show. In a first binding those
    // two start empty, and the ID-card field is left for the user to fill.
    const bool bound = isBound();
    switch (row) {
    case kPhoneRow: field.setText(maskedPhoneNumber(model.phoneText())); break;
    case kNameRow: field.setText(maskedHolderName(model.realNameText())); break;
    case kIdCardRow: field.setText(bound ? maskedIdCardNumber(model.idCardNumberText()) : ""); break;
    default: field.setText(bound ? maskedBoundCard(model.vipCardNumberText()) : ""); break;
    }
    // The name and ID-card number can be typed only in a first binding. When a card is bound they
    // are masked texts for display, and updateBindCard() sends neither of them.
    field.setEnabled((row == kNameRow || row == kIdCardRow) && !model.isBind());
    // Remembers which field now serves this row, weakly, because the table owns the reusable
    // cells. The entry is replaced whenever the row is handed out again.
    textRowFields_[row] = cell.textField();
    watch(field);
}

// Without a delegate the begin and end callbacks never come from these fields, so on other screen
// heights the table stays where it is.
void ModifyVipViewController::watch(ui::TextField& field)
{
    if (onShortScreen())
        field.delegate = std::static_pointer_cast<ModifyVipViewController>(shared_from_this());
}

// Looks up without creating: the member cells are read directly instead of through their getters,
// so asking for a row that has not been shown has no side effect.
std::shared_ptr<ui::TextField> ModifyVipViewController::rowTextField(long row)
{
    if (row == kCardNumberRow)
        return vipCardNumberCell_ ? vipCardNumberCell_->textField() : nullptr;
    if (row == kCodeRow)
        return verifyCodeCell_ ? verifyCodeCell_->textField() : nullptr;
    const auto found = textRowFields_.find(row);
    return found == textRowFields_.end() ? nullptr : found->second.lock();
}

// A row without a field reads as empty text, so the checks before submitting treat it as not
// filled in.
std::string ModifyVipViewController::fieldText(long row)
{
    const auto field = rowTextField(row);
    return field ? field->text() : std::string();
}

std::optional<double> ModifyVipViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // The bound-card row keeps its index and only loses its height, so the row constants hold in
    // both modes.
    return path.row == kBoundCardRow && !isBound() ? 0 : kBindingRowHeight;
}

// The smallest positive normal double, about 2.2e-308: no visible height, yet not zero.
std::optional<double> ModifyVipViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

void ModifyVipViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // A tap beside the entry still starts typing the card number. The other rows react only to
    // taps on their own controls.
    if (path.row == kCardNumberRow)
        vipCardNumberCell()->textField()->becomeFirstResponder();
}

void ModifyVipViewController::tableViewTapAction() { view()->endEditing(true); }

void ModifyVipViewController::scrollViewDidScroll(ui::ScrollView&) { view()->endEditing(true); }

// ---- The keyboard on 480-pt screens ----

void ModifyVipViewController::textFieldDidBeginEditing(ui::TextField&)
{
    // The flag admits one shift at a time: a second begin without an end between them would
    // otherwise lift the table by 120 points.
    if (!keyboardIsDismiss_)
        return;
    keyboardIsDismiss_ = false;
    moveTable(-kBindingShift);
}

void ModifyVipViewController::textFieldDidEndEditing(ui::TextField&)
{
    if (keyboardIsDismiss_)
        return;
    // Set before endEditing(), which can lead back into this method. The nested call then returns
    // at the check above, and the table moves down once.
    keyboardIsDismiss_ = true;
    view()->endEditing(true);
    moveTable(kBindingShift);
}

void ModifyVipViewController::moveTable(double dy)
{
    // The shift is relative, so each -60 needs its +60 to bring the table back. The closure holds
    // the table itself, not the controller, and stays valid if the screen goes away during the
    // animation.
    ui::Animations::animate(kBindingShiftSeconds, [table = tableView_, dy] {
        table->setCenter({table->center().x, table->center().y + dy});
    });
}

// ---- The code ----

void ModifyVipViewController::showFor(const std::string& text, double seconds)
{
    KvrNestUtility::showTextHudInView(view().get(), true, text, seconds);
}

// Asks for the SMS code in three steps: check the card number, show the busy HUD, send the
// request. An answer goes to codeAnswered() and a failed request to requestEnded(), and both take
// the HUD down.
void ModifyVipViewController::requestCode(ui::Button& button)
{
    if (fieldText(kCardNumberRow).empty())
        return showFor("请输入会员卡号", kBindingMissingSeconds);
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // Held weakly while the request runs, so a late answer does not keep the button alive.
    std::weak_ptr<ui::Button> tapped = std::static_pointer_cast<ui::Button>(button.shared_from_this());
    // The code goes to the model's full phone number, not to the masked text that the phone row
    // shows.
    std::make_shared<SendVericodeRequest>(modifyVipViewModel()->phoneText(), isBound() ? "5" : "3", "1")
        ->start([answered = ui::weakCall(this, &ModifyVipViewController::codeAnswered),
                 tapped](const std::shared_ptr<net::Request>& done) { answered(tapped, KvrResult::of(*done)); },
                [ended = ui::weakCall(this, &ModifyVipViewController::requestEnded)](const std::shared_ptr<net::Request>&) { ended(); });
}

void ModifyVipViewController::requestEnded() { ui::ProgressHUD::hideAllForView(*view(), true); }

void ModifyVipViewController::codeAnswered(const std::weak_ptr<ui::Button>& button, const KvrResult& reply)
{
    // The busy HUD goes first. Hiding all HUDs after showFor() would also remove the message just
    // put up.
    requestEnded();
    if (!reply.succeeded())
        return showFor(reply.msg, kBindingRefusedSeconds);
    // The countdown starts only after a successful reply, so a refused request leaves the button
    // ready for another try. A button that is already gone skips the countdown, but the code still
    // counts as sent.
    if (auto tapped = button.lock())
        countdown::startTime(*tapped, kResendSeconds, localizedString("Get verify code"), localizedString("Can resend"));
    codeSent_ = true;
    showFor("验证码已发送至您手机", kBindingCodeSentSeconds);
}

// Takes the text as displayed: what the user typed in a first binding, the masked number in a
// re-binding. Keeping the copy lets updateBindCard() recognise it later.
void ModifyVipViewController::copyIdCardNumber()
{
    const auto shown = fieldText(kIdCardRow);
    vipCardNumberCell()->textField()->setText(shown);
    copiedIdCardText_ = shown;
}

// ---- Submitting ----

void ModifyVipViewController::submitButtonAction()
{
    if (isBound())
        updateBindCard();
    else
        bindCustomerCard();
}

void ModifyVipViewController::bindCustomerCard()
{
    const auto name = fieldText(kNameRow);
    const auto idCard = fieldText(kIdCardRow);
    const auto cardNumber = fieldText(kCardNumberRow);
    const auto code = fieldText(kCodeRow);
    // The first gap from top to bottom wins, so one message shows at a time. With a name but
    // neither ID-card number nor card number, the user is asked for the ID-card number.
    const char* missing = name.empty()         ? "请输入姓名"
                          : idCard.empty()     ? "请输入证件号码"
                          : cardNumber.empty() ? "请输入会员卡号"
                          : !codeSent_         ? "请先获取验证码"
                          : code.empty()       ? "请输入验证码"
                                               : nullptr;
    if (missing)
        return showFor(missing, kBindingMissingSeconds);
    sendBinding(std::make_shared<BindCustomerCardRequest>(MySelfSingleton::sharedInstance().token(), cardNumber, idCard, name, code),
                cardNumber, "绑定成功");
}

void ModifyVipViewController::updateBindCard()
{
    // For a bound ID-card number of 18 digits ending in 5678, the copied text might be
    // "1234****5678"; left untouched, it is replaced here by all 18 digits. Changing one character
    // breaks the match, and the field's own text is sent.
    auto cardNumber = fieldText(kCardNumberRow);
    // Only the masked number that "Same as Id Card" put there stands for the full ID-card number.
    if (copiedIdCardText_ && !copiedIdCardText_->empty() && cardNumber == *copiedIdCardText_)
        cardNumber = modifyVipViewModel()->idCardNumberText();
    const auto code = fieldText(kCodeRow);
    const char* missing = cardNumber.empty() ? "请输入会员卡号" : code.empty() ? "请输入验证码" : nullptr;
    if (missing)
        return showFor(missing, kBindingMissingSeconds);
    sendBinding(std::make_shared<UpdateBindCardRequest>(MySelfSingleton::sharedInstance().token(), cardNumber, code), cardNumber,
                "改绑成功");
}

// The shared end of both submits. The card number travels with the callback, so the session later
// receives the number that was sent, even if the field has been edited since.
void ModifyVipViewController::sendBinding(const std::shared_ptr<KVRZPRRequest>& request, const std::string& cardNumber,
                                          const char* doneText)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    request->start([answered = ui::weakCall(this, &ModifyVipViewController::bindingAnswered), cardNumber,
                    done = std::string(doneText)](const std::shared_ptr<net::Request>& finished) {
        answered(cardNumber, done, KvrResult::of(*finished));
    },
                   [ended = ui::weakCall(this, &ModifyVipViewController::requestEnded)](const std::shared_ptr<net::Request>&) { ended(); });
}

void ModifyVipViewController::bindingAnswered(const std::string& cardNumber, const std::string& doneText, const KvrResult& reply)
{
    // Hides the busy HUD before the refusal or success text appears, as in codeAnswered().
    requestEnded();
    if (!reply.succeeded())
        return showFor(reply.msg, kBindingRefusedSeconds);
    auto& session = MySelfSingleton::sharedInstance();
    // Both values are set before archive() so that the saved session has them together. From here
    // on isBound() is true.
    session.setIsbind(std::string("1"));
    session.setCardno(cardNumber);
    session.archive();
    // The return to the root waits for the HUD's completion so that the message can be read. By
    // then the controller may be gone or off its navigation stack, and either case ends quietly.
    KvrNestUtility::showTextHudInView(view().get(), true, doneText, kBindingDoneSeconds, [weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        if (auto* navigation = self ? self->navigationController() : nullptr)
            navigation->popToRootViewController(true);
    });
}

} // namespace kvr
