/*
 * Moves the signed-in account to a new phone number, using a code sent to that number and the
 * account's password. Three fixed rows hold the current number, the new one and the password, and
 * the table's footer holds the code entry and its button. A successful code request sets
 * codeSent_, without which confirming stops at once. After the server accepts the change, the
 * session gets the new number and is archived, and the first row is redrawn. The row cells are
 * made once and kept, so their fields are where the typed values live.
 */
#include "ViewControllers/ModifyBindingIphoneViewController/ModifyBindingIphoneViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "PhoneNumber.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Regular.h"
#include "Vender/Category/UIKit/UIButton/UIButton+CountDown.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipTableViewCell.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Row numbers also serve as indexes into cells_, nameArray_ and the accessibility labels, so all
// of them must keep this order.
constexpr long kCurrentNumberRow = 0;
constexpr long kNewNumberRow = 1;
constexpr long kPasswordRow = 2;
constexpr int kNewPhoneResendSeconds = 59;
constexpr char kNewPhonePurpose[] = "4";
constexpr double kFooterHeight = 50;
// Used twice: as the height of the button and as the space the table leaves free at the bottom.
constexpr double kConfirmHeight = 44;

} // namespace

ModifyBindingIphoneViewController::ModifyBindingIphoneViewController()
    : nameArray_{localizedString("OriginalPhone"), localizedString("NewPhone"), localizedString("Password")}
{
    setTitle(localizedString("ModifyBindingIphone"));
}

const std::shared_ptr<ModifyVipViewModel>& ModifyBindingIphoneViewController::modifyVipViewModel()
{
    // Made on first use from the session's values at that moment and then kept for the life of the
    // screen.
    if (!modifyVipViewModel_) {
        auto& session = MySelfSingleton::sharedInstance();
        modifyVipViewModel_ = std::make_shared<ModifyVipViewModel>(session.mobile(), session.isbind() == "1");
    }
    return modifyVipViewModel_;
}

// ---- Loading ----

void ModifyBindingIphoneViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(settingslook::backgroundColor());
    tableView_ = settingslook::table(*this);
    tableView_->setTableFooterView(makeFooter());
    view()->addSubview(tableView_);
    confirmButton_ = settingslook::themeButton("确定");
    confirmButton_->setCornerRadius(0);
    // The screen owns the button and the button owns its action. A strong pointer to the screen in
    // the action would close that ring and keep both alive.
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ModifyBindingIphoneViewController::confirmButtonClick));
    view()->addSubview(confirmButton_);
    signinform::endEditingOnBackgroundTap(*this);
}

std::shared_ptr<ui::View> ModifyBindingIphoneViewController::makeFooter()
{
    // The frames are worked out once, from the width at loading. At a width of 375 the entry runs
    // from 15 to 187.5 and the button from 260 to 360.
    const double width = view()->bounds().width();
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, width, kFooterHeight});
    footer->setBackgroundColor(ui::Color::whiteColor());
    verifyTextField_ = settingslook::entry("Input validation code", ui::KeyboardType::NumberPad, false);
    verifyTextField_->clearButtonMode = ui::TextFieldViewMode::Never;
    verifyTextField_->setAccessibilityLabel("code");
    verifyTextField_->setFrame({15, 7, width / 2 - 15, 35});
    verifyButton_ = settingslook::themeButton(localizedString("Access to verify"));
    verifyButton_->setFrame({width - 15 - 100, 7, 100, 35});
    // A block is used here because verifyButtonClick needs the tapped button itself, to start the
    // countdown on it later.
    verifyButton_->addAction(ui::ControlEvent::TouchUpInside, [weakSelf = weak_from_this()](ui::Control& sender) {
        auto self = std::static_pointer_cast<ModifyBindingIphoneViewController>(weakSelf.lock());
        if (auto* button = dynamic_cast<ui::Button*>(&sender); self && button)
            self->verifyButtonClick(*button);
    });
    auto line = settingslook::hairline();
    line->setFrame({0, kFooterHeight - 0.5, width, 0.5});
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{verifyTextField_, verifyButton_, line})
        footer->addSubview(part);
    return footer;
}

void ModifyBindingIphoneViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    // The table ends where the button begins: with a height of 667 the button starts at 623 and
    // takes the last 44. Both are placed again at each layout pass.
    settingslook::placeBelowBars(*this, *tableView_, kConfirmHeight);
    confirmButton_->setFrame({0, bounds.height() - kConfirmHeight, bounds.width(), kConfirmHeight});
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> ModifyBindingIphoneViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // A negative row turns into a very large unsigned number, so the single comparison below
    // catches both ends of the range.
    const auto row = static_cast<size_t>(path.row);
    if (row >= cells_.size())
        return nullptr;
    // A reference to the slot, so that the new cell is stored by the assignment. Cells are not
    // shared between rows, which is why typed text survives scrolling.
    auto& cell = cells_[row];
    if (!cell) {
        cell = std::make_shared<ModifyVipTableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        cell->separatorInset = {};
        cell->staticLabel()->setText(row < nameArray_.size() ? nameArray_[row] : "");
        auto& field = *cell->textField();
        static const char* const kEntryLabels[] = {"current phone", "new phone", "password"};
        // The index is bounded by the size of cells_, not by this array, so a new row needs a
        // label here as well.
        field.setAccessibilityLabel(kEntryLabels[row]);
        field.setEnabled(path.row != kCurrentNumberRow);
        field.secureTextEntry = path.row == kPasswordRow;
        field.keyboardType = path.row == kNewNumberRow ? ui::KeyboardType::NumberPad : ui::KeyboardType::Default;
        // The masked number is written only when the cell is made, so changeAnswered has to update
        // the field itself after a change.
        if (path.row == kCurrentNumberRow)
            field.setText(maskedPhoneNumber(MySelfSingleton::sharedInstance().mobile()));
    }
    // Runs at each request for the row, not only for a new cell.
    cell->configWithModifyVipViewModel(*modifyVipViewModel(), path);
    return cell;
}

std::shared_ptr<ui::TextField> ModifyBindingIphoneViewController::rowTextField(long row) const
{
    const auto index = static_cast<size_t>(row);
    // Null for a row out of range and for one whose cell has not been made yet, so callers must
    // test the result.
    return index < cells_.size() && cells_[index] ? cells_[index]->textField() : nullptr;
}

void ModifyBindingIphoneViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (auto field = rowTextField(path.row))
        field->resignFirstResponder();
}

void ModifyBindingIphoneViewController::scrollViewDidScroll(ui::ScrollView&) { view()->endEditing(true); }

// ---- The code ----

std::string ModifyBindingIphoneViewController::newNumber() const
{
    const auto field = rowTextField(kNewNumberRow);
    // A row not built yet reads as empty text, which numberProblem then reports as a missing
    // number.
    return field ? field->text() : std::string();
}

// No value means the number can be used. Emptiness is tested before the format, so an untouched
// field asks for a number instead of calling it malformed. Requesting the code and confirming
// share this check.
std::optional<std::string> ModifyBindingIphoneViewController::numberProblem() const
{
    const auto number = newNumber();
    if (number.empty())
        return "请输入新手机号码";
    if (!regular::isMobileNumber(number))
        return "新手机号码格式错误";
    return std::nullopt;
}

void ModifyBindingIphoneViewController::verifyButtonClick(ui::Button& sender)
{
    if (const auto problem = numberProblem()) {
        KvrNestUtility::showTextHudInView(view().get(), true, *problem, 0.5);
        return;
    }
    // The button is held weakly until the reply arrives, so a pending request does not keep it
    // alive after the screen has closed.
    std::weak_ptr<ui::Button> button = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
    std::make_shared<SendVericodeRequest>(newNumber(), kNewPhonePurpose, "1")
        ->start([weakSelf = weak_from_this(), button](const std::shared_ptr<net::Request>& done) {
            if (auto self = std::static_pointer_cast<ModifyBindingIphoneViewController>(weakSelf.lock()))
                self->codeAnswered(button, done);
        }, nullptr);
}

void ModifyBindingIphoneViewController::codeAnswered(const std::weak_ptr<ui::Button>& button, const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // A refusal starts no countdown and leaves codeSent_ as it was, so the user can ask again
    // straight away.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    if (auto tapped = button.lock())
        countdown::startTime(*tapped, kNewPhoneResendSeconds, localizedString("Access to verify"), localizedString("Can resend"));
    codeSent_ = true;
    KvrNestUtility::showTextHudInView(view().get(), true, "验证码已发送至您手机", 1.5);
}

// ---- Confirming ----

void ModifyBindingIphoneViewController::confirmButtonClick()
{
    // The checks run in the order code, new number, password, and only the first problem found is
    // shown. With no code requested, the other fields are not even looked at.
    const auto password = rowTextField(kPasswordRow);
    std::optional<std::string> problem;
    if (!codeSent_)
        problem = "请先获取验证码";
    else if (!(problem = numberProblem())) {
        // Reached only when numberProblem() has just left `problem` empty, so these tests can fill
        // it. A password row that was never built counts as empty.
        if (!password || password->text().empty())
            problem = "请输入密码";
        else if (!regular::isPassword(password->text()))
            problem = "密码为6-20位的字母或数字";
    }
    if (problem) {
        KvrNestUtility::showTextHudInView(view().get(), true, *problem, 0.5);
        return;
    }
    // The number is copied at the moment of sending. The field can still be edited while the
    // request runs, and changeAnswered must store the number that was sent.
    const auto newMobile = newNumber();
    auto& session = MySelfSingleton::sharedInstance();
    // The password goes out as its MD5 text, not as typed, and the session's current number is
    // sent along with the new one.
    std::make_shared<UpdateMobileRequest>(session.token(), session.mobile(), newMobile,
                                          KvrNestUtility::generateMd5_32Bit_String(password->text()), "1", verifyTextField_->text())
        ->start([weakSelf = weak_from_this(), newMobile](const std::shared_ptr<net::Request>& done) {
            if (auto self = std::static_pointer_cast<ModifyBindingIphoneViewController>(weakSelf.lock()))
                self->changeAnswered(newMobile, done);
        }, nullptr);
}

void ModifyBindingIphoneViewController::changeAnswered(const std::string& newMobile, const std::shared_ptr<net::Request>& request)
{
    // The session is touched only after success, so a refusal leaves the stored number and the
    // first row unchanged.
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, "修改成功", 0.5);
    auto& session = MySelfSingleton::sharedInstance();
    // The number must be set before archive() is called, or the archive would keep the old one.
    session.setMobile(newMobile);
    session.archive();
    if (auto current = rowTextField(kCurrentNumberRow))
        current->setText(maskedPhoneNumber(newMobile));
}

} // namespace kvr
