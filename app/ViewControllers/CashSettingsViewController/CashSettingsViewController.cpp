/*
 * Runs the bank form of the withdrawal settings; isSetted, given at construction, picks between
 * loadForm and loadCard and between their layouts. In the form, the cells' text fields are the
 * working copy of the input: the picker, the editor screen and the session write into them, and
 * Submit reads them back. Submit copies the values into members, checks them and asks for
 * confirmation; the alert's answer then starts saveBankAccount, which sends those members and,
 * once the server accepts, writes them to the session. A value already in the session locks its
 * row. Views are made on first use, so their getters may be called in any order once a shared_ptr
 * owns the controller.
 */
#include "ViewControllers/CashSettingsViewController/CashSettingsViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "MySelfSingleton.h"
#include "AppDelegate.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "ViewControllers/EditCashInfoViewController/EditCashInfoViewController.h"
#include "ViewControllers/SettingsViewController/SettingsViewController.h"

#include "foundation/Log.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

// One row of the form. loadForm passes title and placeholder through localizedString, while
// missing is shown as it stands.
struct CashFormRow {
    const char* title;
    const char* placeholder;
    const char* missing;  // Submit's message when the row is empty
};

// Indexed by the row constants, so the order here must match them. The first message is empty
// because Submit starts its check at kBankRow and never asks for the account name.
constexpr CashFormRow kCashFormRows[CashSettingsViewController::kRowCount] = {
    {"Account Name", "Fill The Name Bank Of Deposit", ""},
    {"Bank Of Deposit", "Choose Deposit Bank", "请输入银行"},
    {"Deposit Bank Locale", "Fill The Deposit Bank Locale", "请输入开户地"},
    {"Branch Bank", "Fill The Branch Bank", "请输入开户行"},
    {"Card Number", "Input Card Number", "请输入卡号"},
};

constexpr double kCashFormMessageSeconds = 0.5;
constexpr double kCashBankListMessageSeconds = 1;
// This bound and the next count digits after spaces are removed, and both are inclusive: 12 and 19
// digits pass, 11 and 20 do not.
constexpr size_t kShortestCardNumber = 12;
constexpr size_t kLongestCardNumber = 19;

} // namespace

CashSettingsViewController::CashSettingsViewController(bool setted) : isSetted(setted) {}

// --- Views --------------------------------------------------------------------------------------

const std::shared_ptr<CashSettingCell>& CashSettingsViewController::cell(long row)
{
    // Each cell is made once and kept, not recycled by the table, because its field holds what the
    // user has entered. An index outside cells_ makes at() throw.
    auto& made = cells_.at(static_cast<size_t>(row));
    if (!made) {
        made = std::make_shared<CashSettingCell>();
        made->selectionStyle = ui::TableViewCellSelectionStyle::None;
        made->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        made->textLabel()->setTextColor(ui::Color::grayColor());
        made->textField()->setFont(KvrNestUtility::getFontForDeviceSize());
        // shared_from_this() gives a base pointer, so it is cast down to this class and then up to
        // the delegate interface. This needs a shared_ptr that already owns the controller, so no
        // cell can be made in the constructor.
        made->textField()->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(
            std::static_pointer_cast<CashSettingsViewController>(shared_from_this()));
        if (row != kAccountNameRow)
            made->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
        // The bank field is the one that takes focus itself, with the picker standing in for the
        // keyboard. The other fields take no touches, so a tap on them selects the row and
        // didSelectRow opens the editor.
        if (row == kBankRow) {
            made->textField()->inputView = pickerView();
            made->textField()->inputAccessoryView = toolbar();
            made->setTintColor(ui::Color::clearColor());
        } else {
            made->textField()->setUserInteractionEnabled(false);
        }
    }
    return made;
}

const std::shared_ptr<ui::TableView>& CashSettingsViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
        tableView_->setBackgroundColor(ui::Color::white(0.973));
        tableView_->separatorColor = ui::Color::white(0.898);
        const auto self = std::static_pointer_cast<CashSettingsViewController>(shared_from_this());
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    return tableView_;
}

const std::shared_ptr<ui::Button>& CashSettingsViewController::rulesButton()
{
    if (!rulesButton_) {
        rulesButton_ = std::make_shared<ui::Button>();
        ui::TextRun title(localizedString("Cash Rules"), ui::Font::systemFont(13), themeColor());
        title.underline = true;
        rulesButton_->setAttributedTitle(ui::AttributedString().append(title));
        // The highlighted state gets the same title, so the underlined text looks alike while
        // pressed.
        rulesButton_->setAttributedTitle(ui::AttributedString().append(title), ui::ControlState::Highlighted);
        // The controller owns the button, so the action refers back weakly; a strong reference
        // would keep both alive in a cycle.
        rulesButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &CashSettingsViewController::cashRulesButtonClick));
    }
    return rulesButton_;
}

const std::shared_ptr<ui::PickerView>& CashSettingsViewController::pickerView()
{
    if (!pickerView_) {
        pickerView_ = std::make_shared<ui::PickerView>(ui::Rect{0, 0, ui::Screen::main().bounds().width(), 216});
        pickerView_->setBackgroundColor(ui::Color::whiteColor());
        const auto self = std::static_pointer_cast<CashSettingsViewController>(shared_from_this());
        pickerView_->dataSource = std::static_pointer_cast<ui::PickerViewDataSource>(self);
        pickerView_->delegate = std::static_pointer_cast<ui::PickerViewDelegate>(self);
    }
    return pickerView_;
}

const std::shared_ptr<ui::Toolbar>& CashSettingsViewController::toolbar()
{
    // Starts without items; loadForm puts the buttons in, and the bank cell attaches the bar to
    // its field.
    if (!toolbar_) {
        toolbar_ = std::make_shared<ui::Toolbar>(ui::Rect{0, 0, ui::Screen::main().bounds().width(), 40});
        toolbar_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::whiteColor()));
    }
    return toolbar_;
}

const std::shared_ptr<ui::BarButtonItem>& CashSettingsViewController::cancelBarButtonItem()
{
    if (!cancelBarButtonItem_) {
        cancelBarButtonItem_ = ui::BarButtonItem::withTitle(localizedString("Cancel"),
                                                            ui::weakAction(this, &CashSettingsViewController::cancelBarButtonItemAction));
        cancelBarButtonItem_->tintColor = ui::Color::blackColor();
    }
    return cancelBarButtonItem_;
}

const std::shared_ptr<ui::BarButtonItem>& CashSettingsViewController::leftSpaceBarButtonItem()
{
    // Takes up the free width between Cancel and Confirm, pushing them to opposite ends of the
    // bar.
    if (!leftSpaceBarButtonItem_)
        leftSpaceBarButtonItem_ = ui::BarButtonItem::system(ui::BarButtonItem::SystemItem::FlexibleSpace);
    return leftSpaceBarButtonItem_;
}

const std::shared_ptr<ui::BarButtonItem>& CashSettingsViewController::confirmBarButtonItem()
{
    if (!confirmBarButtonItem_) {
        confirmBarButtonItem_ = ui::BarButtonItem::withTitle(localizedString("Confirm"),
                                                             ui::weakAction(this, &CashSettingsViewController::confirmBarButtonItemAction));
        confirmBarButtonItem_->tintColor = themeColor();
    }
    return confirmBarButtonItem_;
}

const std::shared_ptr<BankInfoView>& CashSettingsViewController::bankInfoView()
{
    if (!bankInfoView_)
        bankInfoView_ = std::make_shared<BankInfoView>();
    return bankInfoView_;
}

const std::shared_ptr<ui::Label>& CashSettingsViewController::changeCardTipsLabel()
{
    if (!changeCardTipsLabel_) {
        changeCardTipsLabel_ = std::make_shared<ui::Label>();
        changeCardTipsLabel_->setText("如需修改银行卡设置，请");
        changeCardTipsLabel_->setFont(ui::Font::systemFont(13));
        changeCardTipsLabel_->setTextColor(ui::Color::white(0.608));
    }
    return changeCardTipsLabel_;
}

const std::shared_ptr<ui::Label>& CashSettingsViewController::contactToCustomServiceLabel()
{
    if (!contactToCustomServiceLabel_) {
        contactToCustomServiceLabel_ = std::make_shared<ui::Label>();
        contactToCustomServiceLabel_->setText("联系客服");
        contactToCustomServiceLabel_->setFont(ui::Font::systemFont(13));
        contactToCustomServiceLabel_->setTextColor(themeColor());
        // Labels ignore touches by default, so without this the tap recognizer below would not
        // fire.
        contactToCustomServiceLabel_->setUserInteractionEnabled(true);
        contactToCustomServiceLabel_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            ui::weakAction(this, &CashSettingsViewController::contactCustomServiceAction)));
    }
    return contactToCustomServiceLabel_;
}

// --- Loading ------------------------------------------------------------------------------------

void CashSettingsViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white(0.973));
    if (isSetted)
        loadCard();
    else
        loadForm();
}

void CashSettingsViewController::loadForm()
{
    // Both arrays must be filled before the table asks for its rows, since cellForRow reads them
    // with at(). The rows are appended, so a second run would double them.
    for (const auto& row : kCashFormRows) {
        cellTitleArray.push_back(localizedString(row.title));
        cellDetailArray.push_back(localizedString(row.placeholder));
    }
    view()->addSubview(rulesButton());
    view()->addSubview(tableView());
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Submit"), ui::weakAction(this, &CashSettingsViewController::submitBarButtonClick)));
    // The reply comes later, through bankListArrived. Until then dataSource is unset and the
    // picker reports zero rows.
    getBankListRequest();
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &CashSettingsViewController::backBarButtonItemAction)));
    setTitle(localizedString("Cash Settings"));
    toolbar()->setItems({cancelBarButtonItem(), leftSpaceBarButtonItem(), confirmBarButtonItem()});
    // Any value but the string "1" counts as not verified. The set-up still runs to its end behind
    // the alert, and either answer to it leaves this screen.
    if (MySelfSingleton::sharedInstance().is_auth() != "1")
        askToVerify();
    // Prefills the locale with the displayed city. "全国" (the whole country) names no city, so the
    // field is left empty and shows its placeholder. A city stored in the session replaces this
    // text when cellForRow fills the row.
    const std::string city = AppDelegate::shared().displayCity();
    localNameCell()->textField()->setText(city == "全国" ? "" : city);
}

void CashSettingsViewController::viewWillLayoutSubviews()
{
    const double width = view()->bounds().width();
    rulesButton()->setFrame({0, view()->bounds().height() - 10 - 20, width, 20});
    if (isSetted)
        layoutCard();
    else
        layoutForm();
}

void CashSettingsViewController::layoutForm()
{
    const double top = topLayoutGuideLength();
    // The 40 points left free at the bottom hold the rules button. With a view 600 high and top =
    // 64, the table is 496 high and ends at 560, while the button spans 570 to 590.
    tableView()->setFrame({0, top, view()->bounds().width(), view()->bounds().height() - 40 - top});
}

// Takes the picker down with the screen if the bank field still has focus.
void CashSettingsViewController::viewWillDisappear(bool) { tableView()->endEditing(true); }

// An empty result means nothing is stored and the row is open for input; a value locks it.
// cellForRow and didSelectRow rely on this, and Submit does for the card number. An absent name is
// treated as empty.
std::string CashSettingsViewController::sessionValue(long row)
{
    auto& session = MySelfSingleton::sharedInstance();
    switch (row) {
    case kAccountNameRow:
        return session.name().value_or("");
    case kBankRow:
        return session.bank_name();
    case kLocaleRow:
        return session.bank_city();
    case kBranchRow:
        return session.branch_bank();
    case kCardNumberRow:
        return session.bank_card_no();
    default:
        return {};
    }
}

std::shared_ptr<ui::TableViewCell> CashSettingsViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& row = cell(path.row);
    const auto index = static_cast<size_t>(path.row);
    row->textLabel()->setText(cellTitleArray.at(index));
    row->textField()->setPlaceholder(cellDetailArray.at(index));
    // A stored value replaces the field's text, and the arrow goes because the row no longer opens
    // anything. The bank field must also lose its touches here, as it would otherwise still raise
    // the picker. With nothing stored the text is left alone, so input survives when the table
    // asks for the row again.
    if (const auto stored = sessionValue(path.row); !stored.empty()) {
        row->textField()->setText(stored);
        row->setAccessoryView(nullptr);
        if (path.row == kBankRow)
            row->textField()->setUserInteractionEnabled(false);
    }
    return row;
}

// --- The bank list ------------------------------------------------------------------------------

void CashSettingsViewController::getBankListRequest()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<GetBankListRequest>(MySelfSingleton::sharedInstance().token());
    // Both handlers hold the screen weakly, so a reply that comes after it has gone is dropped.
    // saveBankAccount does the opposite on purpose.
    request->start([arrived = ui::weakCall(this, &CashSettingsViewController::bankListArrived)](
                       const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [weak = std::weak_ptr<ui::ViewController>(shared_from_this())](const std::shared_ptr<net::Request>& failed) {
                       KVR_LOGW("GetBankList failed: HTTP {}", failed->responseStatusCode());
                       if (auto self = weak.lock())
                           ui::ProgressHUD::hideAllForView(*self->view(), true);
                   });
}

void CashSettingsViewController::bankListArrived(const nlohmann::json& reply)
{
    // Must come before any message is shown: it hides every HUD on the view and would take the
    // message away too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto result = KvrResult::fromReply(reply);
    if (!result.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kCashBankListMessageSeconds);
        return;
    }
    std::vector<std::string> banks;
    if (result.result.is_array()) {
        for (const auto& bank : result.result) {
            // Entries without a string "bankname" are skipped, so positions in dataSource may
            // differ from those in the reply: three entries with a malformed second one give two
            // picker rows.
            if (bank.is_object() && bank.contains("bankname") && bank["bankname"].is_string())
                banks.push_back(bank["bankname"].get<std::string>());
        }
    } else {
        KVR_LOGW("GetBankList answered without a list");
    }
    // Set before the reload, because the picker asks this class for its row count and labels. A
    // successful reply without a list still ends here, with an empty vector and so no rows.
    dataSource = std::move(banks);
    pickerView()->reloadAllComponents();
}

long CashSettingsViewController::numberOfRowsInComponent(ui::PickerView&, long)
{
    return dataSource ? static_cast<long>(dataSource->size()) : 0;
}

std::shared_ptr<ui::View> CashSettingsViewController::viewForRow(ui::PickerView&, long row, long)
{
    auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, ui::Screen::main().bounds().width(), kPickerRowHeight});
    label->setTextAlignment(ui::TextAlignment::Center);
    // A row outside the list gets a blank label; at() would throw there.
    if (dataSource && row >= 0 && static_cast<size_t>(row) < dataSource->size())
        label->setText(dataSource->at(static_cast<size_t>(row)));
    return label;
}

void CashSettingsViewController::confirmBarButtonItemAction()
{
    const long row = pickerView()->selectedRowInComponent(0);
    // Without a list, or with an empty one, no row passes this test: the field keeps its text and
    // the picker just closes. The sign is tested before the cast because a negative row would
    // become a huge size_t.
    if (!isSetted && dataSource && row >= 0 && static_cast<size_t>(row) < dataSource->size())
        bankNameCell()->textField()->setText(dataSource->at(static_cast<size_t>(row)));
    tableView()->endEditing(true);
}

// Closes the picker and leaves the bank field as it was, since turning the wheel alone writes
// nothing; the choice is taken over on Confirm.
void CashSettingsViewController::cancelBarButtonItemAction() { tableView()->endEditing(true); }

// --- Rows ---------------------------------------------------------------------------------------

void CashSettingsViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    table.endEditing(true);
    // Three kinds of row do not open: all of them when isSetted, the account name, which comes
    // from the session, and any row with a stored value.
    if (isSetted || path.row == kAccountNameRow || !sessionValue(path.row).empty())
        return;
    if (path.row == kBankRow) {
        // Focus is what raises the picker and its toolbar, as they are this field's input views.
        bankNameCell()->textField()->becomeFirstResponder();
        return;
    }
    const auto& field = cell(path.row)->textField();
    auto editor = EditCashInfoViewController::initWithCashInfo(cellTitleArray.at(static_cast<size_t>(path.row)));
    editor->cashInfoDetail = field->text();
    // The edited text goes straight into the cell's field, where Submit later finds it; no member
    // is updated here. The weak pointer keeps the editor from prolonging the field's life.
    editor->setSaveInfo([weakField = std::weak_ptr<ui::TextField>(field)](const std::string& text) {
        if (auto shown = weakField.lock())
            shown->setText(text);
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(editor, true);
}

// --- Submitting ---------------------------------------------------------------------------------

bool CashSettingsViewController::isCardNumber(const std::string& typed)
{
    // Spaces may stand anywhere, as in grouped card numbers: "1234 5678 9012" has 14 characters
    // but 12 digits and passes. A hyphen or a letter fails. Length and digits are all that is
    // checked, no checksum.
    std::string digits = typed;
    std::erase(digits, ' ');
    return digits.size() >= kShortestCardNumber && digits.size() <= kLongestCardNumber &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CashSettingsViewController::submitBarButtonClick()
{
    const auto typed = [this](long row) { return zv::trim(cell(row)->textField()->text()); };
    depositBank = typed(kBankRow);
    depositLocale = typed(kLocaleRow);
    branchBankName = typed(kBranchRow);
    // A stored card number is used exactly as it is, with neither the format check nor the removal
    // of spaces below; those are for typed numbers.
    const bool cardLocked = !sessionValue(kCardNumberRow).empty();
    cardNumber = cardLocked ? sessionValue(kCardNumberRow) : typed(kCardNumberRow);
    accountName = MySelfSingleton::sharedInstance().name().value_or("");
    // Positions follow the row constants. The null stands for the account name and is not
    // dereferenced, because the loop starts at kBankRow.
    const std::string* values[] = {nullptr, &depositBank, &depositLocale, &branchBankName, &cardNumber};
    for (long row = kBankRow; row < kRowCount; ++row) {
        // The first refused row in form order ends the submit, so one message shows at a time:
        // with an empty locale and an 11-digit card number, only the locale is asked for. The card
        // row's message serves for an empty number and a malformed one alike.
        const bool refused = values[row]->empty() || (row == kCardNumberRow && !cardLocked && !isCardNumber(cardNumber));
        if (refused) {
            KvrNestUtility::showTextHudInView(view().get(), true, kCashFormRows[row].missing, kCashFormMessageSeconds);
            return;
        }
    }
    // Done after the check, so the number sent and later stored is bare digits: "1234 5678 9012"
    // becomes "123456789012".
    if (!cardLocked)
        std::erase(cardNumber, ' ');
    // Has no tag, so clickedButtonAtIndex handles its answer in the default branch. Nothing has
    // been sent yet; button 1 starts saveBankAccount.
    auto alert = std::make_shared<ui::AlertView>(localizedString("The information can only be set up once.Do you wang to submit?"), "",
                                                 alertDelegate(), localizedString("Cancel"),
                                                 std::vector<std::string>{localizedString("Submit")});
    alert->show();
}

void CashSettingsViewController::saveBankAccount()
{
    // Reads the members that submitBarButtonClick filled, not the fields, so what is sent is what
    // was checked and confirmed. It must therefore not be called without that step before it.
    auto request = std::make_shared<BankAccountSettingRequest>(MySelfSingleton::sharedInstance().token(), depositBank, accountName,
                                                               cardNumber, branchBankName, depositLocale);
    // The reply holds the screen: a save that lands after the user has left still counts.
    auto self = std::static_pointer_cast<CashSettingsViewController>(shared_from_this());
    request->start(
        [self](const std::shared_ptr<net::Request>& done) {
            const auto result = KvrResult::of(*done);
            if (!result.succeeded()) {
                KvrNestUtility::showTextHudInView(self->view().get(), true, result.msg, kCashFormMessageSeconds);
                return;
            }
            // The session changes only after the server has accepted, so a refused save locks no
            // row and the user can submit again. From here on the stored values make sessionValue
            // non-empty. The account name is not set, as it was read from the session.
            auto& session = MySelfSingleton::sharedInstance();
            session.setBank_card_no(self->cardNumber);
            session.setBank_city(self->depositLocale);
            session.setBank_name(self->depositBank);
            session.setBranch_bank(self->branchBankName);
            // A god's model carries its own copy of the bank data, the account name included. It
            // is brought in line before archive(), so that both copies are changed by then.
            if (session.is_god() == "1") {
                const auto& god = session.god_model();
                god->bank_name = self->depositBank;
                god->bank_username = self->accountName;
                god->bank_card_no = self->cardNumber;
                god->bank_city = self->depositLocale;
                god->branch_bank = self->branchBankName;
            }
            session.archive();
            // The pop waits for the HUD's callback, so the message can be seen first. The callback
            // holds the screen weakly: if the user has left by then, nothing is popped.
            KvrNestUtility::showTextHudInView(self->view().get(), true, localizedString("Submit Succeed"), kCashFormMessageSeconds,
                                              [weak = std::weak_ptr<CashSettingsViewController>(self)] {
                                                  if (auto shown = weak.lock())
                                                      shown->popScreen();
                                              });
        },
        [](const std::shared_ptr<net::Request>& failed) {
            KVR_LOGW("BankAccountSetting failed: HTTP {}", failed->responseStatusCode());
        });
}

// --- Alerts and leaving -------------------------------------------------------------------------

std::shared_ptr<ui::AlertViewDelegate> CashSettingsViewController::alertDelegate()
{
    return std::static_pointer_cast<ui::AlertViewDelegate>(std::static_pointer_cast<CashSettingsViewController>(shared_from_this()));
}

void CashSettingsViewController::askToVerify()
{
    auto alert = std::make_shared<ui::AlertView>("用户未认证", "请前往:设置/身份认证", alertDelegate(), localizedString("Cancel"),
                                                 std::vector<std::string>{localizedString("Confirm")});
    // The tag leads the answer to its own case. Without it, button 1 would fall into the default
    // branch and submit the bank account.
    alert->setTag(kVerificationAlertTag);
    alert->show();
}

void CashSettingsViewController::goToVerification()
{
    // The switch to the settings comes first, while this screen is still in the navigation stack;
    // the pop to the root then removes it. Each step is skipped when its controller is null.
    if (auto* tabs = tabBarController())
        SettingsViewController::jumpToIdentityVerification(*tabs);
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(true);
}

void CashSettingsViewController::popScreen()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void CashSettingsViewController::backBarButtonItemAction()
{
    if (!isUpload) {
        popScreen();
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "是否退出当前界面", alertDelegate(), "取消", std::vector<std::string>{"退出"});
    // Keeps "退出" apart from the untagged submit alert, whose button 1 saves the account.
    alert->setTag(kLeaveAlertTag);
    alert->show();
}

// Serves all three alerts of this class, told apart by tag. In each of them index 1 is the action
// button, as Cancel comes first with 0. A new alert needs its own tag and case, or its button 1
// would save the account.
void CashSettingsViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    switch (alert.tag()) {
    case kVerificationAlertTag:
        // Declining leaves the screen as well, so a user who is not verified does not stay on the
        // form.
        if (buttonIndex == 1)
            goToVerification();
        else
            popScreen();
        break;
    case kLeaveAlertTag:
        // Any other answer keeps the screen and its input as they are.
        if (buttonIndex == 1)
            popScreen();
        break;
    default:
        if (buttonIndex == 1)
            saveBankAccount();
        break;
    }
}

} // namespace kvr
