#pragma once
// Binding the member card of the café chain to the account, or replacing the bound card.
//
// Six rows: the phone (masked), the holder's name and ID-card number, the bound card (masked; a
// row of no height while none is bound), the new card number with "Same as Id Card", and the SMS
// code with its button. A card counts as bound only while the session's "isbind" is exactly "1",
// read afresh at each point: the title, the masked texts, the hidden row, the code's purpose
// ("typeid" "5" to re-bind, "3" to bind) and the request that submits.
//
// A first binding checks, in order, the name, the ID-card number, the card number, that a code was
// sent and the code, and sends "BindCustomerCard"; a re-binding checks the card number and the code
// and sends "UpdateBindCard". On "8000" the session takes the card (and "isbind" "1"), is archived,
// and the stack goes back to its root once "绑定成功"/"改绑成功" has shown.
//
// "Same as Id Card" copies what the ID row shows. When re-binding, a card number that is exactly
// the masked ID-card number so copied is sent as the full ID-card number; anything typed is sent as
// typed.
//
// On 480-pt screens the table moves 60 pt up while a field is edited.
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class KVRZPRRequest;
class ModifyVipInputVipCardNumberCell;
class ModifyVipVerifyCodeCell;
class ModifyVipTableViewCell;
struct KvrResult;

class ModifyVipViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::TextFieldDelegate {
public:
    static constexpr char kCellIdentifier[] = "modifyVipTableViewCellId";
    static constexpr long kRowCount = 6;
    static constexpr long kPhoneRow = 0;
    static constexpr long kNameRow = 1;
    static constexpr long kIdCardRow = 2;
    static constexpr long kBoundCardRow = 3;
    static constexpr long kCardNumberRow = 4;
    static constexpr long kCodeRow = 5;
    static constexpr int kResendSeconds = 59;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void submitButtonAction();
    void bindCustomerCard();
    void updateBindCard();
    void tableViewTapAction();

    long numberOfRows(ui::TableView&, long) override { return kRowCount; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewDidScroll(ui::ScrollView&) override;
    void textFieldDidBeginEditing(ui::TextField&) override;
    void textFieldDidEndEditing(ui::TextField&) override;

    const std::shared_ptr<ModifyVipViewModel>& modifyVipViewModel();
    const std::shared_ptr<ModifyVipInputVipCardNumberCell>& vipCardNumberCell();
    const std::shared_ptr<ModifyVipVerifyCodeCell>& verifyCodeCell();
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& submitButton() const { return submitButton_; }
    bool codeSent() const { return codeSent_; }
    bool keyboardIsDismiss() const { return keyboardIsDismiss_; }
    /// The entry of `row`; nothing before the table handed it out.
    std::shared_ptr<ui::TextField> rowTextField(long row);

private:
    static bool isBound();
    std::string fieldText(long row);
    void showFor(const std::string& text, double seconds);
    void requestCode(ui::Button& button);
    void codeAnswered(const std::weak_ptr<ui::Button>& button, const KvrResult& reply);
    void copyIdCardNumber();
    void sendBinding(const std::shared_ptr<KVRZPRRequest>& request, const std::string& cardNumber, const char* doneText);
    void bindingAnswered(const std::string& cardNumber, const std::string& doneText, const KvrResult& reply);
    void requestEnded();
    void fillTextRow(ModifyVipTableViewCell& cell, long row);
    void watch(ui::TextField& field);
    void moveTable(double dy);

    std::shared_ptr<ModifyVipViewModel> modifyVipViewModel_;
    std::shared_ptr<ModifyVipInputVipCardNumberCell> vipCardNumberCell_;
    std::shared_ptr<ModifyVipVerifyCodeCell> verifyCodeCell_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> submitButton_;
    std::map<long, std::weak_ptr<ui::TextField>> textRowFields_;
    /// What "Same as Id Card" last put in the card-number field.
    std::optional<std::string> copiedIdCardText_;
    bool codeSent_ = false;
    bool keyboardIsDismiss_ = true;
};

} // namespace kvr
