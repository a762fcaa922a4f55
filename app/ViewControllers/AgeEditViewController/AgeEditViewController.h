#pragma once
// The birthday editor: the age ("%@岁") and star sign of the stored birthday in two rows over a
// date wheel that keeps the birth date between 1920-01-01 and 31 December twelve years back.
// Every turn shows the age and sign of the wheel's day; "Save" sends that day as "birthday" at
// once. Leaving asks only when the age or the sign differs from the stored birthday's.
#include "ViewControllers/ProfileFieldEditor/ProfileFieldEditor.h"
#include "Views/AgeDatePickerView/AgeDateWheel.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"

#include <memory>
#include <string>

namespace kvr {

class AgeEditViewController : public ProfileFieldEditor, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    AgeEditViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    /// Turns the wheel to the stored birthday (today when it cannot be read), kept in range.
    void viewDidAppear(bool animated) override;

    /// Every turn of the wheel: keeps the date in range and shows its age and sign.
    void datePickerAction();
    /// The Save button: saves at once.
    void rightBarBntClick() { saveLoad(); }

    long numberOfRows(ui::TableView&, long) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 52; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override { table.deselectRow(path, true); }

    const std::shared_ptr<AgeDateWheel>& datePicker() const { return datePicker_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::string& userAge() const { return userAge_; }
    const std::string& constellationStr() const { return constellationStr_; }

protected:
    std::optional<std::string> valueToSend() const override;
    bool hasUnsavedChange() const override;

private:
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<AgeDateWheel> datePicker_;
    std::string userAge_;
    std::string constellationStr_;
};

} // namespace kvr
