#pragma once
// The city picker: the nationwide row, the GPS city, a grid of hot cities and every city in A-Z
// sections, with a search bar over the list and a section index at its right edge.
//
// In the normal mode (the default) it offers the cities that have gods, and a choice goes at once
// to `selectedCity` before the picker closes. In the play-city mode (`isFromMyselfGodCategory`) it
// offers every city and hides the nationwide row; a choice is confirmed, saved on the server
// ("UpdateGodCity"), and only then handed to `selectedCity`. The picker itself stores no chosen
// city: the opener keeps it.
//
// The lists are built once, from the god-city cache, when the view loads. The GPS row is located
// afresh at every appearance (reverse geocoding of the device's latest position). An empty GPS
// city is never answered or proposed: the row then shows "Locating" for a moment instead.
#include "Models/CategoryModels.h"
#include "ViewControllers/SelectCityViewController/GPSCityTableViewCell.h"
#include "ViewControllers/SelectCityViewController/HotCityTableViewCell.h"

#include "services/map/SearchClient.h"
#include "ui/AlertView.h"
#include "ui/SearchDisplayController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class SelectCityViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::SearchBarDelegate,
                                 public ui::SearchDisplayDelegate,
                                 public ui::AlertViewDelegate,
                                 public svc::map::SearchDelegate,
                                 public HotCityDelegate {
public:
    using SelectedCityBlock = std::function<void(const std::string& city)>;
    static constexpr long kLocationAlertTag = 9001;

    SelectCityViewController();
    ~SelectCityViewController() override;

    // Set by the opener before the view loads.
    bool isFromMyselfGodCategory = false;
    SelectedCityBlock selectedCity;

    const std::vector<std::shared_ptr<City>>& hotCityArray() const { return hotCityArray_; }
    const std::vector<std::shared_ptr<City>>& cityArray() const { return cityArray_; }
    const std::map<std::string, std::vector<std::shared_ptr<City>>>& cityDic() const { return cityDic_; }
    const std::vector<std::string>& indexArr() const { return indexArr_; }
    const std::vector<std::shared_ptr<City>>& searchedDataSource() const { return searchedDataSource_; }
    const std::string& gpsCityText() const { return gpsCityText_; }
    const std::string& selectedCityName() const { return selectedCityName_; }
    const std::shared_ptr<ui::TableView>& tableView();
    const ui::SearchBarPtr& searchBar();
    const std::unique_ptr<ui::SearchDisplayController>& searchController() const { return searchController_; }

    /// The name of the city at a row of letter section `path.section`.
    std::string cityAtIndexPath(ui::IndexPath path) const;
    /// Builds the lists from the god-city cache.
    void readySource();
    /// Starts the reverse geocoding of the device's position.
    void startGetCurrentCity();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    // The tables (the list and the search results).
    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::vector<std::string> sectionIndexTitles(ui::TableView& table) override;
    long sectionForSectionIndexTitle(ui::TableView& table, const std::string& title, long index) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    bool shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string& searchString) override;
    void popViewController(ui::Button& button) override;
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;
    void onReverseGeocodeDone(const svc::map::Coordinate& location, const svc::map::ReGeocode& result) override;
    void didFailWithError(const svc::map::Error& error) override;

private:
    bool isSearchResults(const ui::TableView& table) const;
    /// Answers (normal mode) or proposes (play-city mode) a city.
    void choose(const std::string& city, const char* confirmation);
    void chooseGpsCity();
    void answerAndClose(const std::string& city);
    void showLocationAlert();
    void confirmPlayCity(const char* format);
    void updateGodCity();
    void godCityUpdated(const std::shared_ptr<net::Request>& request);
    void godCityFailed(const std::shared_ptr<net::Request>& request);

    std::vector<std::shared_ptr<City>> hotCityArray_;
    std::vector<std::shared_ptr<City>> cityArray_;
    std::map<std::string, std::vector<std::shared_ptr<City>>> cityDic_;
    std::vector<std::string> indexArr_;
    std::vector<std::shared_ptr<City>> searchedDataSource_;
    std::string gpsCityText_;
    std::string selectedCityName_;
    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::unique_ptr<ui::SearchDisplayController> searchController_;
    std::shared_ptr<svc::map::SearchClient> aMapSearchAPI_;
};

} // namespace kvr
