#pragma once
// The withdraw screen ("Get Cash"): the bank row from the session, an amount field pre-filled
// with the balance rounded down to a multiple of 10 and typed on the amount keypad, and
// "确认提现". An amount of at least 100, at most the balance and a multiple of 10 yuan is sent
// with two decimals ("ApplyGetCash"); "8000" turns the screen into its confirmation, whose
// "Finish" asks the screen below to refresh (when it can) and pops.
#include "ViewControllers/GetCashViewController/GetCashOKView.h"
#include "ViewControllers/GetCashViewController/TowLabelCell.h"
#include "Views/CustomNumbleKeyboardView/CustomNumbleKeyboardView.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class GetCashViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::TextFieldDelegate,
                              public CustomNumberKeyBoardDelegate {
public:
    GetCashViewController() = default;

    bool isOK = false;
    /// The largest amount offered: the balance's whole part rounded down to a multiple of 10,
    /// with two decimals; worked out once.
    const std::string& cashMaxNumberString();

    const std::shared_ptr<ui::TableView>& tableView();
    const std::shared_ptr<ui::TextField>& textfield();
    const std::shared_ptr<ui::Label>& tipOneLabel();
    const std::shared_ptr<ui::Label>& tipTowLaebl();
    const std::shared_ptr<ui::Button>& submitButton();

    void submitButtonAction();
    /// The available-amount tip for `amount`, with the amount and "元" in orange.
    static ui::AttributedString availableTip(const std::string& amount);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void touchesBegan(const ui::Touches& touches) override;

    long numberOfSections(ui::TableView&) override { return isOK ? 1 : 2; }
    long numberOfRows(ui::TableView&, long) override { return isOK ? 2 : 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return isOK ? 88 : 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    bool textFieldShouldBeginEditing(ui::TextField& field) override;

    void numberKeyBoardInput(int number) override;
    void numberKeyBoardAddFloat() override;
    void numberKeyBoardFinish() override;
    void numberKeyBoardBackspace() override;

private:
    void applyArrived(const nlohmann::json& reply);
    void showConfirmation();
    std::shared_ptr<ui::TableViewCell> enteringCell(ui::IndexPath path);
    std::shared_ptr<ui::TableViewCell> confirmationCell(ui::IndexPath path);

    std::optional<std::string> cashMaxNumberString_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TextField> textfield_;
    std::shared_ptr<ui::Label> tipOneLabel_;
    std::shared_ptr<ui::Label> tipTowLaebl_;
    std::shared_ptr<ui::Button> submitButton_;
    std::shared_ptr<TowLabelCell> bankCell_;
    std::shared_ptr<ui::TableViewCell> amountCell_;
};

} // namespace kvr
