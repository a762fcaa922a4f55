#pragma once
// Chooses one place near the user: the map service's places matching a keyword around the device's
// current position, nearest first with their distance. A row hands its name and coordinate to
// `chooseDoneBlock` and pops; the search bar searches other words (blanks are ignored).
#include "services/map/MapView.h"
#include "services/map/SearchClient.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class ChoosePOIViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::SearchBarDelegate,
                                public svc::map::MapViewDelegate,
                                public svc::map::SearchDelegate {
public:
    using ChooseDoneBlock = std::function<void(const std::string& name, const svc::map::Coordinate& coordinate)>;

    explicit ChoosePOIViewController(std::string keyWord);
    ~ChoosePOIViewController() override;

    ChooseDoneBlock chooseDoneBlock;
    const std::string& keyWord() const { return keyWord_; }
    const std::vector<svc::map::Place>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::SearchBarPtr& searchBar() const { return searchBar_; }
    const std::shared_ptr<svc::map::MapView>& mapView() const { return mapView_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    void didSingleTappedAtCoordinate(svc::map::MapView& map, const svc::map::Coordinate& coordinate) override;
    void didLongPressedAtCoordinate(svc::map::MapView& map, const svc::map::Coordinate& coordinate) override;
    void onPlaceSearchDone(const svc::map::PlaceSearchRequest& request, const std::vector<svc::map::Place>& places) override;
    void didFailWithError(const svc::map::Error& error) override;

private:
    void searchAroundUser();

    std::string keyWord_;
    std::vector<svc::map::Place> dataSource_;
    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::shared_ptr<svc::map::MapView> mapView_;
    std::shared_ptr<svc::map::SearchClient> search_;
};

} // namespace kvr
