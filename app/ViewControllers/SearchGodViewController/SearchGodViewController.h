#pragma once
// The god search of the map ordering flow: a nickname search bar above three filter rows (gender,
// categories, last online time) and "Confirm Filter". The navigation bar is hidden while the
// screen shows, with a theme-coloured strip under the status bar. The search key pushes the list
// of gods by nickname (the text as typed, the rows ignored; nothing for blanks only); the confirm
// button pushes the list of the rows' choices. While the search bar is edited the rows are dimmed,
// and a tap on the dimming ends the editing. The screen stays below the list with its choices.
#include "ViewControllers/SearchGodViewController/SearchGodViewModel.h"
#include "Views/SearchGodGenderCell/SearchGodGenderCell.h"
#include "Views/SelectCategoryCell/SelectCategoryCell.h"
#include "Views/SelectLastOnlineTimeCell/SelectLastOnlineTimeCell.h"

#include "ui/Button.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class SearchGodViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::SearchBarDelegate {
public:
    static constexpr double kStripHeight = 20;
    static constexpr double kConfirmHeight = 44;
    static constexpr double kOverlayAlpha = 0.5;
    static constexpr double kOverlaySeconds = 0.25;

    SearchGodViewController();

    const SearchGodViewModel& viewModel() const { return viewModel_; }
    const std::string& selectedGender() const { return selectedGender_; }
    const std::vector<std::string>& selectedCategoryIdArray() const { return selectedCategoryIdArray_; }
    const std::string& selectedLastOnlineTime() const { return selectedLastOnlineTime_; }
    const std::string& keyword() const { return keyword_; }
    const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<ui::View>& searchBackgroundView() const { return searchBackgroundView_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<SearchGodGenderCell>& searchGodGenderCell();
    const std::shared_ptr<SelectCategoryCell>& searchGodCategoryCell();
    const std::shared_ptr<SelectLastOnlineTimeCell>& searchGodLastOnlineTimeCell();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    bool searchBarShouldBeginEditing(ui::SearchBar& bar) override;
    bool searchBarShouldEndEditing(ui::SearchBar& bar) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    void cancelButtonAction();
    void confirmButtonAction();
    void searchBackgroundViewTapAction();

    long numberOfRows(ui::TableView&, long) override { return 3; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void pushList(std::string gender, std::vector<std::string> categoryIds, std::string lastOnlineTime, std::string keyword);

    SearchGodViewModel viewModel_;
    std::string selectedGender_;
    std::vector<std::string> selectedCategoryIdArray_{""};
    std::string selectedLastOnlineTime_;
    std::string keyword_;
    std::shared_ptr<ui::View> statusStrip_;
    std::shared_ptr<ui::SearchBar> searchBar_;
    std::shared_ptr<ui::Button> cancelButton_;
    std::shared_ptr<ui::View> separator_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> confirmButton_;
    std::shared_ptr<ui::View> searchBackgroundView_;
    std::shared_ptr<SearchGodGenderCell> searchGodGenderCell_;
    std::shared_ptr<SelectCategoryCell> searchGodCategoryCell_;
    std::shared_ptr<SelectLastOnlineTimeCell> searchGodLastOnlineTimeCell_;
};

} // namespace kvr
