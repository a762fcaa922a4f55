#pragma once
// The job editor: the server's list of positions ("GetPositionList"), one row with a small logo
// each, in the server's order; the chosen row carries a round mark. It opens on the row whose name
// is the stored job, and saves the chosen row's name as "position". Leaving asks only when another
// row with a name was chosen; "Save" without a chosen row does nothing.
#include "Models/Position.h"
#include "ViewControllers/ProfileFieldEditor/ProfileFieldEditor.h"

#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One row of the position list.
struct PositionViewModel {
    /// `initWithPosition:`
    explicit PositionViewModel(std::shared_ptr<Position> position);
    std::shared_ptr<Position> position;
    std::string logo_url;
    std::string name;
};

/// A position row: the logo, the name and the round mark of the chosen row.
class JobTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";
    JobTableViewCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    /// Fills the row with `row`, marked when chosen.
    void config(const PositionViewModel& row, bool chosen);
    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& modeImg() const { return modeImg_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& selectedLabel() const { return selectedLabel_; }

private:
    std::shared_ptr<ui::ImageView> modeImg_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> selectedLabel_;
};

class JobViewController : public ProfileFieldEditor, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    JobViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    /// The Save button.
    void saveButtonAction() { saveLoad(); }

    /// The twelve localised position names of the client, built on first use.
    const std::vector<std::string>& jobNameArray();

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(jobArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 52; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::string& userJob() const { return userJob_; }
    const std::optional<size_t>& selectIndex() const { return selectIndex_; }
    const std::vector<PositionViewModel>& jobArray() const { return jobArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

protected:
    std::optional<std::string> valueToSend() const override;
    bool hasUnsavedChange() const override;

private:
    void positionsArrived(const std::shared_ptr<net::Request>& request);
    void positionsFailed(const std::shared_ptr<net::Request>& request);
    const PositionViewModel* chosenRow() const;

    std::string userJob_;
    std::optional<size_t> selectIndex_;
    std::vector<PositionViewModel> jobArray_;
    std::vector<std::string> jobNameArray_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
