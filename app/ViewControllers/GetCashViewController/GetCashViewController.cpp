/*
 * Builds the withdraw screen's views on first use and fills one table in two states chosen by
 * isOK: entering the amount, or confirming it. The largest amount is worked out once from the
 * session balance and feeds the tip, the field's placeholder and its first text. The amount field
 * links the two states: it sits in the entering row, and the confirmation reads its text. Cells,
 * headers, row heights and the table's frame all depend on isOK, so a change of it needs both a
 * table reload and a new layout pass.
 */
#include "ViewControllers/GetCashViewController/GetCashViewController.h"

#include "Money.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Views/BankInfoView/BankInfoView.h"

#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// These heights are sums of the delegate's answers and must change with them, because the table
// does not scroll. Entering: headers 10 + 10 and rows 88 + 44 make 152. Submitted: a header of 88
// and two rows of 44 make 176. The 0.01 footers are left out.
constexpr double kGetCashEnteringTableHeight = 152;
constexpr double kGetCashSubmittedTableHeight = 176;

double getCashSideInset() { return ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5 ? 20 : 15; }

} // namespace

// --- State --------------------------------------------------------------------------------------

const std::string& GetCashViewController::cashMaxNumberString()
{
    // Whole-number division drops the last digit: a balance of 1234.56 gives 1234, then 1230, then
    // "1230.00"; one of 9.99 gives "0.00". The result is kept, so a balance that changes later
    // does not alter it on this screen.
    if (!cashMaxNumberString_) {
        const auto whole = Money::fromText(MySelfSingleton::sharedInstance().kvr_balance()).wholePart();
        cashMaxNumberString_ = Money::fromText(std::to_string(whole / 10 * 10)).fixedText(2);
    }
    return *cashMaxNumberString_;
}

ui::AttributedString GetCashViewController::availableTip(const std::string& amount)
{
    const ui::Color grey = ui::Color::lightGrayColor();
    ui::AttributedString tip;
    tip.append({"可提现金额：", std::nullopt, grey});
    tip.append({amount + "元", std::nullopt, ui::Color::orangeColor()});
    tip.append({",仅可输入10的倍数金额", std::nullopt, grey});
    return tip;
}

// --- Views --------------------------------------------------------------------------------------

const std::shared_ptr<ui::TableView>& GetCashViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
        tableView_->setScrollEnabled(false);
        tableView_->setBackgroundColor(ui::Color::white(0.973));
        tableView_->separatorColor = ui::Color::white(0.898);
        // shared_from_this needs a shared_ptr that already owns the controller, so this getter and
        // textfield() must not be called from a constructor.
        const auto self = std::static_pointer_cast<GetCashViewController>(shared_from_this());
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    return tableView_;
}

const std::shared_ptr<ui::TextField>& GetCashViewController::textfield()
{
    if (!textfield_) {
        const double width = ui::Screen::main().bounds().width();
        // The field becomes the amount row's accessory view; the 150 held back leaves space for
        // the row's title on its left.
        textfield_ = std::make_shared<ui::TextField>(ui::Rect{0, 0, width - 150, 44});
        textfield_->textAlignment = ui::TextAlignment::Left;
        auto yuan = std::make_shared<ui::Label>(ui::Rect{0, 0, 14, 20});
        yuan->setText("¥");
        yuan->setFont(ui::Font::systemFont(13));
        textfield_->leftView = yuan;
        textfield_->leftViewMode = ui::TextFieldViewMode::Always;
        // The same amount serves as placeholder and text, so once didSelectRow empties the field
        // the largest amount still shows as a hint.
        textfield_->setPlaceholder(cashMaxNumberString());
        textfield_->setText(cashMaxNumberString());
        const auto self = std::static_pointer_cast<GetCashViewController>(shared_from_this());
        // As the field's input view, this keypad appears in place of the system keyboard, and its
        // keys reach the controller through the delegate.
        auto keypad = std::make_shared<CustomNumbleKeyboardView>(ui::Rect{0, 0, width, CustomNumbleKeyboardView::kHeight});
        keypad->delegate = std::static_pointer_cast<CustomNumberKeyBoardDelegate>(self);
        textfield_->inputView = keypad;
        textfield_->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self);
    }
    return textfield_;
}

const std::shared_ptr<ui::Label>& GetCashViewController::tipOneLabel()
{
    if (!tipOneLabel_) {
        tipOneLabel_ = std::make_shared<ui::Label>();
        tipOneLabel_->setFont(ui::Font::systemFont(13));
        tipOneLabel_->setAttributedText(availableTip(cashMaxNumberString()));
    }
    return tipOneLabel_;
}

const std::shared_ptr<ui::Label>& GetCashViewController::tipTowLaebl()
{
    if (!tipTowLaebl_) {
        tipTowLaebl_ = std::make_shared<ui::Label>();
        tipTowLaebl_->setFont(ui::Font::systemFont(13));
        tipTowLaebl_->setTextColor(ui::Color::lightGrayColor());
        tipTowLaebl_->setText("默认全部提现，可输入金额");
        // Hidden from the start, yet still measured and placed in viewWillLayoutSubviews, so it
        // can be shown without moving anything else.
        tipTowLaebl_->setHidden(true);
    }
    return tipTowLaebl_;
}

const std::shared_ptr<ui::Button>& GetCashViewController::submitButton()
{
    if (!submitButton_) {
        submitButton_ = std::make_shared<ui::Button>();
        submitButton_->setCornerRadius(3);
        submitButton_->setBackgroundColor(themeColor());
        submitButton_->setTitle("确认提现");
        submitButton_->setTitleColor(ui::Color::whiteColor());
        submitButton_->setTitleColor(ui::Color::lightGrayColor(), ui::ControlState::Highlighted);
        submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &GetCashViewController::submitButtonAction));
    }
    return submitButton_;
}

// --- Loading and layout -------------------------------------------------------------------------

void GetCashViewController::viewDidLoad()
{
    setTitle(localizedString("Get Cash"));
    // The view starts below the navigation bar, and the table at the view's top shows its rows there.
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::white(0.973));
    for (const ui::ViewPtr& part : {ui::ViewPtr(tableView()), ui::ViewPtr(tipOneLabel()), ui::ViewPtr(tipTowLaebl()),
                                    ui::ViewPtr(submitButton())})
        view()->addSubview(part);
}

// Reloading on each appearance makes the bank row read the session's bank name and card number
// again.
void GetCashViewController::viewWillAppear(bool) { tableView()->reloadData(); }

void GetCashViewController::viewWillLayoutSubviews()
{
    const double width = view()->bounds().width();
    const double inset = getCashSideInset();
    // The frames build on one another: the table's height places the first tip, and that tip
    // places the second. While entering, the table ends at 152, so the first tip starts at 162.
    tableView()->setFrame({0, 0, width, isOK ? kGetCashSubmittedTableHeight : kGetCashEnteringTableHeight});
    const double textWidth = width - 2 * inset;
    const auto tip = tipOneLabel()->sizeThatFits({textWidth, 0});
    tipOneLabel()->setFrame({inset, tableView()->frame().maxY() + 10, textWidth, tip.height});
    const auto second = tipTowLaebl()->sizeThatFits({textWidth, 0});
    tipTowLaebl()->setFrame({inset, tipOneLabel()->frame().maxY() + 5, textWidth, second.height});
    const double buttonWidth = width - 2 * inset;
    // Placed from the bottom edge, not from the tips: in a view 600 high the button runs from 550
    // to 590.
    submitButton()->setFrame({(width - buttonWidth) / 2, view()->bounds().height() - 10 - 40, buttonWidth, 40});
}

void GetCashViewController::touchesBegan(const ui::Touches&) { textfield()->resignFirstResponder(); }

// --- The table ----------------------------------------------------------------------------------

std::optional<double> GetCashViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // The condition covers both tests: only the bank row of the entering state is 88 high.
    return !isOK && path.section == 0 ? 88 : 44;
}

std::shared_ptr<ui::View> GetCashViewController::viewForHeader(ui::TableView&, long)
{
    // No header view while entering; heightForHeader still leaves a gap of 10 above each section.
    if (!isOK)
        return nullptr;
    const double width = ui::Screen::main().bounds().width();
    // The height of 88 matches heightForHeader. The check mark's lowest point is then at 88 / 2 -
    // 10 = 34, which leaves the label at 47 clear of the stroke.
    auto header = std::make_shared<GetCashOKView>(ui::Rect{0, 0, width, 88});
    auto done = std::make_shared<ui::Label>(ui::Rect{0, 47, width, 20});
    done->setText(localizedString("Cash Application Has Been Submitted"));
    done->setTextAlignment(ui::TextAlignment::Center);
    done->setTextColor(ui::Color::lightGrayColor());
    done->setFont(ui::Font::systemFont(13));
    header->addSubview(done);
    return header;
}

std::shared_ptr<ui::TableViewCell> GetCashViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    return isOK ? confirmationCell(path) : enteringCell(path);
}

std::shared_ptr<ui::TableViewCell> GetCashViewController::enteringCell(ui::IndexPath path)
{
    auto& session = MySelfSingleton::sharedInstance();
    if (path.section == 0) {
        // The entering cells are made once and kept across reloads, while their texts are set
        // again on each request.
        if (!bankCell_)
            bankCell_ = std::make_shared<TowLabelCell>();
        const std::string bank = session.bank_name();
        // Without a bank name a general caption stands in; without a card tail only the "Tail
        // Number" wording shows.
        bankCell_->labelOne()->setText(bank.empty() ? "开户银行" : bank);
        bankCell_->labelTwo()->setText(localizedString("Tail Number") +
                                       BankInfoView::cardTail(session.bank_card_no()).value_or(""));
        return bankCell_;
    }
    if (!amountCell_) {
        amountCell_ = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle);
        amountCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
        amountCell_->textLabel()->setFont(ui::Font::systemFont(16));
    }
    amountCell_->textLabel()->setText(localizedString("Cash Number"));
    // The same field object is handed over each time, so an amount already typed survives a
    // reload.
    amountCell_->setAccessoryView(textfield());
    return amountCell_;
}

std::shared_ptr<ui::TableViewCell> GetCashViewController::confirmationCell(ui::IndexPath path)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->textLabel()->setFont(ui::Font::systemFont(16));
    cell->detailTextLabel()->setFont(ui::Font::systemFont(16));
    auto& session = MySelfSingleton::sharedInstance();
    if (path.row == 0) {
        cell->textLabel()->setText(localizedString("Bank For Cash"));
        const std::string bank = session.bank_name();
        const auto tail = BankInfoView::cardTail(session.bank_card_no());
        // The brackets appear only with a card tail: bank "B" and tail "1234" give "B(1234)", and
        // no tail gives "B".
        cell->detailTextLabel()->setText(tail ? bank + "(" + *tail + ")" : bank);
    } else {
        cell->textLabel()->setText(localizedString("Cash Number"));
        ui::AttributedString amount;
        amount.append({"¥", ui::Font::systemFont(13)});
        // The amount is read from the field whenever this row is built, so the field must keep its
        // text after the amount is submitted.
        amount.append({textfield()->text(), ui::Font::systemFont(16)});
        cell->detailTextLabel()->setAttributedText(amount);
    }
    return cell;
}

void GetCashViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Only the amount row reacts. The isOK test also protects the confirmation, whose amount would
    // be lost if a tap emptied the field.
    if (isOK || path.section != 1)
        return;
    // Emptied before editing begins, so typing starts a new amount instead of adding to the
    // pre-filled one.
    textfield()->setText("");
    textfield()->becomeFirstResponder();
}

} // namespace kvr
