#pragma once
// Changing the bound phone: the current number (masked), the new number, the account password, and a
// code the service texts to the new number ("SendVericode", purpose "4"; the button then counts down
// 59 s). Confirming checks, in order, that a code was sent, the new number and the password, and
// sends "UpdateMobile" with the code typed. On "8000" the session takes the new number and keeps it.
// The three rows are held, each with its entry.
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ModifyVipTableViewCell;

class ModifyBindingIphoneViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr char kCellIdentifier[] = "modifyCell";

    ModifyBindingIphoneViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void verifyButtonClick(ui::Button& sender);
    void confirmButtonClick();

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(nameArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 50; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewDidScroll(ui::ScrollView&) override;

    const std::vector<std::string>& nameArray() const { return nameArray_; }
    const std::shared_ptr<ModifyVipViewModel>& modifyVipViewModel();
    bool codeSent() const { return codeSent_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    /// The entry of row `row` (0 the current number, 1 the new number, 2 the password).
    std::shared_ptr<ui::TextField> rowTextField(long row) const;
    const std::shared_ptr<ui::TextField>& verifyTextField() const { return verifyTextField_; }
    const std::shared_ptr<ui::Button>& verifyButton() const { return verifyButton_; }
    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }

private:
    std::shared_ptr<ui::View> makeFooter();
    std::string newNumber() const;
    std::optional<std::string> numberProblem() const;
    void codeAnswered(const std::weak_ptr<ui::Button>& button, const std::shared_ptr<net::Request>& request);
    void changeAnswered(const std::string& newMobile, const std::shared_ptr<net::Request>& request);

    std::vector<std::string> nameArray_;
    /// One input row per entry, made on first use and kept, so each entry keeps its text.
    std::array<std::shared_ptr<ModifyVipTableViewCell>, 3> cells_;
    std::shared_ptr<ModifyVipViewModel> modifyVipViewModel_;
    bool codeSent_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TextField> verifyTextField_;
    std::shared_ptr<ui::Button> verifyButton_;
    std::shared_ptr<ui::Button> confirmButton_;
};

} // namespace kvr
