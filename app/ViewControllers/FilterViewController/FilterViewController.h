#pragma once
// The filter screen: sections of options ("title", "typeString", "contentArray", "contentValue",
// "isRadio", "selectedIndex"), one choice per radio section. Filter type 1 is the nearby-users
// filter: "Confirm" stores the chosen setting, hands it to the done block and pops; leaving by the
// back button with a changed choice asks "是否保存" first.
#include "Models/Settings/ListSettings.h"

#include "ui/AlertView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace kvr {

class FilterViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::AlertViewDelegate {
public:
    using DoneBlock = std::function<void(const NearUsersSetting&)>;
    static constexpr long kNearUsersFilter = 1;

    FilterViewController(nlohmann::json sections, long filterType);

    void setDone(DoneBlock done) { done_ = std::move(done); }
    const nlohmann::json& sections() const { return sections_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    /// "Confirm".
    void confirm();
    /// The back button.
    void goBack();

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<std::string> titleForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

private:
    /// The value chosen in the section of `typeString`, or `fallback`.
    std::string chosenValue(const std::string& typeString, const std::string& fallback) const;
    bool opensOnNearUsers() const;
    void save();
    void pop();

    nlohmann::json sections_;
    long filterType_;
    DoneBlock done_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
