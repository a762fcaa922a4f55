#pragma once
// The filter of the nearby lists. The nearby users list opens it with filter type 1 (gender and
// last online time), the nearby groups list with type 0 (group tags), each handing in its option
// sections (see FilterViewModel) and a done block. Each row is an option cell configured from the
// saved record whenever the table asks for it, which also resets that row's working choice to the
// saved one; taps change only the working choice.
//
// "Confirm Filter" saves a new record when the screen directly below is one of the two lists (its
// offset carried over), hands it to `done` and pops; below any other screen it only pops. The back
// button pops at once when nothing changed (users: the values; groups: any tap on the tags counts)
// and otherwise asks "是否保存" first.
//
// The group row restores the saved tag names against the tags offered now, as the tag list is
// fetched anew every week and the saved indexes may point elsewhere.
#include "Models/Settings/ListSettings.h"
#include "ViewControllers/FilterViewController/FilterViewModel.h"
#include "Views/SearchGodGenderCell/SearchGodGenderCell.h"
#include "Views/SelectCategoryCell/SelectCategoryCell.h"
#include "Views/SelectLastOnlineTimeCell/SelectLastOnlineTimeCell.h"

#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kvr {

class FilterViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::AlertViewDelegate {
public:
    using Setting = std::variant<NearUsersSetting, GroupFilterSetting>;
    using DoneBlock = std::function<void(const Setting&)>;
    static constexpr unsigned long kNearGroupsFilter = 0;
    static constexpr unsigned long kNearUsersFilter = 1;
    static constexpr double kBottomBarHeight = 40;
    static constexpr double kTableTop = 20;
    static constexpr double kMessageSeconds = 0.5;

    /// `initWithArray:filterType:`
    FilterViewController(nlohmann::json array, unsigned long filterType);

    void setDone(DoneBlock done) { done_ = std::move(done); }
    const DoneBlock& done() const { return done_; }
    const std::vector<FilterViewModel>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& filterButton() const { return filterButton_; }
    const std::string& genderString() const { return genderString_; }
    const std::string& lastOnlineTimeString() const { return lastOnlineTimeString_; }
    const std::vector<int64_t>& selectedIndexArray() const { return selectedIndexArray_; }
    const std::vector<std::string>& selectedArray() const { return selectedArray_; }
    bool groupIsChangeFilter() const { return groupIsChangeFilter_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    /// "Confirm Filter".
    void confirm();
    /// The back button.
    void goBack();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

private:
    std::shared_ptr<ui::TableViewCell> genderRow(FilterViewModel& model);
    std::shared_ptr<ui::TableViewCell> lastOnlineRow(FilterViewModel& model);
    std::shared_ptr<ui::TableViewCell> tagRow(FilterViewModel& model);
    /// The screen directly below this one on the navigation stack.
    ui::ViewController* screenBelow() const;
    void pop();

    nlohmann::json array_;
    unsigned long filterType_;
    DoneBlock done_;
    std::vector<FilterViewModel> dataSource_;
    std::string genderString_;
    std::string lastOnlineTimeString_;
    std::vector<int64_t> selectedIndexArray_;
    std::vector<std::string> selectedArray_;
    bool groupIsChangeFilter_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> filterButton_;
    std::shared_ptr<SearchGodGenderCell> genderCell_;
    std::shared_ptr<SelectLastOnlineTimeCell> lastOnlineTimeCell_;
    std::shared_ptr<SelectCategoryCell> categoryCell_;
};

} // namespace kvr
