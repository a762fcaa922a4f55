#pragma once
// The withdrawal bank settings, in one of two modes fixed when the screen is made:
// - form mode (isSetted NO): five rows (account name, bank, bank locale, branch, card number); a
//   row whose session field is set is locked. The bank comes from a picker filled by
//   "GetBankList"; the locale, branch and card number from the one-field editor. Submit checks
//   the rows, warns that the account can be set only once and sends "BankAccountSetting"; on
//   "8000" the session (and a god's profile) keeps the account and the screen pops. A user who is
//   not verified is sent to identity verification or back.
// - card mode (isSetted YES): the stored account as a bank card and a line whose "联系客服" opens
//   the customer-service chat in the Message tab.
// Both modes link to the withdrawal rules page.
//
// Bank texts typed by the user are trimmed before they are tested and sent; a typed card number,
// spaces removed, must be 12 to 19 digits. The card number never reaches a log line.
#include "ViewControllers/CashSettingsViewController/CashSettingCell.h"
#include "Views/BankInfoView/BankInfoView.h"

#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/Toolbar.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class CashSettingsViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::TextFieldDelegate,
                                   public ui::PickerViewDataSource,
                                   public ui::PickerViewDelegate,
                                   public ui::AlertViewDelegate {
public:
    enum Row : long { kAccountNameRow, kBankRow, kLocaleRow, kBranchRow, kCardNumberRow, kRowCount };
    static constexpr long kVerificationAlertTag = 1001;
    static constexpr long kLeaveAlertTag = 1002;
    static constexpr double kPickerRowHeight = 50;

    explicit CashSettingsViewController(bool isSetted = false);
    static std::shared_ptr<CashSettingsViewController> initWithIsSetted(bool isSetted)
    {
        return std::make_shared<CashSettingsViewController>(isSetted);
    }

    const bool isSetted;
    bool isUpload = false;
    std::vector<std::string> cellTitleArray;
    std::vector<std::string> cellDetailArray;
    /// The banks of "GetBankList" in the server's order; none until they arrive.
    std::optional<std::vector<std::string>> dataSource;
    std::string depositBank;
    std::string accountName;
    std::string depositLocale;
    std::string branchBankName;
    std::string cardNumber;

    const std::shared_ptr<CashSettingCell>& userNameCell() { return cell(kAccountNameRow); }
    const std::shared_ptr<CashSettingCell>& bankNameCell() { return cell(kBankRow); }
    const std::shared_ptr<CashSettingCell>& localNameCell() { return cell(kLocaleRow); }
    const std::shared_ptr<CashSettingCell>& branchBankNameCell() { return cell(kBranchRow); }
    const std::shared_ptr<CashSettingCell>& cardNumCell() { return cell(kCardNumberRow); }
    const std::shared_ptr<CashSettingCell>& cell(long row);

    const std::shared_ptr<ui::TableView>& tableView();
    const std::shared_ptr<ui::Button>& rulesButton();
    const std::shared_ptr<ui::PickerView>& pickerView();
    const std::shared_ptr<ui::Toolbar>& toolbar();
    const std::shared_ptr<ui::BarButtonItem>& cancelBarButtonItem();
    const std::shared_ptr<ui::BarButtonItem>& leftSpaceBarButtonItem();
    const std::shared_ptr<ui::BarButtonItem>& confirmBarButtonItem();
    const std::shared_ptr<BankInfoView>& bankInfoView();
    const std::shared_ptr<ui::Label>& changeCardTipsLabel();
    const std::shared_ptr<ui::Label>& contactToCustomServiceLabel();

    void getBankListRequest();
    void confirmBarButtonItemAction();
    void cancelBarButtonItemAction();
    void submitBarButtonClick();
    void backBarButtonItemAction();
    void contactCustomServiceAction();
    void cashRulesButtonClick();
    /// The session's value behind a row (the legal name, the bank, locale, branch, card number).
    static std::string sessionValue(long row);
    /// Whether a typed card number (spaces removed) has 12 to 19 digits and nothing else.
    static bool isCardNumber(const std::string& typed);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(cellTitleArray.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    using ui::PickerViewDelegate::didSelectRow;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    void textFieldDidBeginEditing(ui::TextField&) override { isUpload = true; }

    long numberOfComponents(ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(ui::PickerView&, long) override;
    std::shared_ptr<ui::View> viewForRow(ui::PickerView&, long row, long component) override;
    double rowHeightForComponent(ui::PickerView&, long) override { return kPickerRowHeight; }

    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

private:
    void loadForm();
    void loadCard();
    void layoutForm();
    void layoutCard();
    void bankListArrived(const nlohmann::json& reply);
    void askToVerify();
    void goToVerification();
    void saveBankAccount();
    void popScreen();
    std::shared_ptr<ui::AlertViewDelegate> alertDelegate();

    std::array<std::shared_ptr<CashSettingCell>, kRowCount> cells_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> rulesButton_;
    std::shared_ptr<ui::PickerView> pickerView_;
    std::shared_ptr<ui::Toolbar> toolbar_;
    std::shared_ptr<ui::BarButtonItem> cancelBarButtonItem_;
    std::shared_ptr<ui::BarButtonItem> leftSpaceBarButtonItem_;
    std::shared_ptr<ui::BarButtonItem> confirmBarButtonItem_;
    std::shared_ptr<BankInfoView> bankInfoView_;
    std::shared_ptr<ui::Label> changeCardTipsLabel_;
    std::shared_ptr<ui::Label> contactToCustomServiceLabel_;
};

} // namespace kvr
