#pragma once
// The place picker of a play order. A search bar and a map with a fixed centre marker sit above one
// list: the user's favourite places of the order's category (outside search mode), the chain's
// recommended stores for the category near the map centre, and up to ten places that the map
// service finds around the centre for the category's keyword and place type. The keyboard's search
// key enters search mode, where the user's own words replace the keyword; Cancel leaves it. A tap
// on a row with a name and an address hands its view model to `completionBlock` and pops.
//
// Each row carries a star that adds the place to the user's favourites of the category and city
// (the opener's own list object, kept up to date here) or removes it, and rewrites the favourites
// cache.
//
// A search runs at the map's first region report after opening, at every later move of the centre
// by more than 5 m, at the search key and at Cancel. Each search has a generation: replies that
// belong to an older search are dropped.
#include "Models/Caches/FavoritePlaceCache.h"
#include "Models/CategoryModels.h"
#include "Models/KVRMapPOIViewModel.h"
#include "Views/PromptHudView/PromptHudView.h"

#include "foundation/NotificationCenter.h"
#include "services/map/MapView.h"
#include "services/map/SearchClient.h"
#include "ui/ImageView.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class OrderChoosePOIViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::SearchBarDelegate,
                                     public svc::map::MapViewDelegate,
                                     public svc::map::SearchDelegate {
public:
    using Place = std::shared_ptr<KVRMapPOIViewModel>;
    using CompletionBlock = std::function<void(const Place&)>;
    using FavoriteList = std::shared_ptr<FavoritePlaces>;

    static constexpr double kHeaderHeight = 324;
    static constexpr double kSearchHeaderHeight = 44;
    static constexpr double kMapHeight = 280;
    static constexpr double kRowHeight = 55;
    static constexpr double kMinimumMove = 5;
    static constexpr std::size_t kMostFoundPlaces = 10;

    /// `favoritePOIArray` is the opener's own list (never null: an empty list when the opener has none).
    OrderChoosePOIViewController(std::string title, std::string searchText, std::string catId, std::string typeCode,
                                 std::string cityName, CompletionBlock completionBlock, FavoriteList favoritePOIArray);
    ~OrderChoosePOIViewController() override;

    // Set by the invite flow before the view loads.
    bool isFromInviteTA = false;
    std::string godCityName;
    std::string godCurrentCityName;
    svc::map::Coordinate godLocationCoordinate2D;

    const std::string& searchText() const { return searchText_; }
    const std::string& catId() const { return catId_; }
    const std::string& cityName() const { return cityName_; }
    const FavoriteList& favoriteLocalArray() const { return favoriteLocalArray_; }
    const std::vector<Place>& recommendedDataSource() const { return recommendedDataSource_; }
    const std::vector<Place>& dataSource() const { return dataSource_; }
    const City& city() const { return city_; }
    const svc::map::Coordinate& searchCoordinate2D() const { return searchCoordinate2D_; }
    bool isSearchMode() const { return isSearchMode_; }
    std::size_t pageIndex() const { return pageIndex_; }
    std::optional<ui::IndexPath> selectedIndexPath() const { return selectedIndexPath_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::SearchBarPtr& searchBar() const { return searchBar_; }
    const std::shared_ptr<svc::map::MapView>& mapView() const { return mapView_; }
    const std::shared_ptr<ui::View>& searchBarAndMapContainerView() const { return searchBarAndMapContainerView_; }
    const ui::ButtonPtr& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<ui::ImageView>& mapCenterImageView() const { return mapCenterImageView_; }
    const std::shared_ptr<PromptHudView>& promptHudView() const { return promptHudView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    /// Searches with the search bar's words (blank keeps the keyword).
    void search();
    void cancelButtonAction();
    /// The star of the row showing `place`.
    void starTapped(const Place& place);
    void addFavoritePOIRequest(const Place& place);
    void deleteFavoritePOIRequest(const Place& place);
    /// Writes the favourites into the cache under the city and category.
    void archivePOI();

    // The list.
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    // The search bar.
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    /// A touch that reaches the screen (the dimming view passes its touches on) puts the keyboard away.
    void touchesBegan(const ui::Touches& touches) override;

    // The map and the place search.
    void regionDidChange(svc::map::MapView& map, bool animated) override;
    std::shared_ptr<svc::map::AnnotationView> viewForAnnotation(svc::map::MapView& map,
                                                                 const svc::map::AnnotationPtr& annotation) override;
    void didSelectAnnotationView(svc::map::MapView& map, svc::map::AnnotationView& view) override;
    void onPlaceSearchDone(const svc::map::PlaceSearchRequest& request, const std::vector<svc::map::Place>& places) override;

private:
    void buildViews();
    void layOutHeader();
    void observeKeyboard();
    void dim(bool dimmed);
    City lookUpCity(const std::string& name) const;
    svc::map::Coordinate startCentre() const;
    void takeCategoryFavorites();
    void refreshFavoriteDistances();
    void addPin(const KVRMapPOIViewModel& place);
    void sendStoreRequest();
    void sendPlaceSearch();
    void storesArrived(std::uint64_t generation, const std::shared_ptr<net::Request>& request);
    /// The favourite of the same name, if any.
    Place favoriteNamed(const std::optional<std::string>& name) const;
    bool isListed(const Place& place) const;
    Place placeAt(long row) const;
    void favoriteAdded(const Place& place, const std::shared_ptr<net::Request>& request);
    void favoriteDeleted(const Place& place, const std::shared_ptr<net::Request>& request);
    void hideHuds();

    std::string searchText_;
    std::string originKeyWord_;
    std::string catId_;
    std::string typeCode_;
    std::string cityName_;
    CompletionBlock completionBlock_;
    FavoriteList favoriteLocalArray_;
    std::vector<Place> recommendedDataSource_;
    std::vector<Place> dataSource_;
    City city_;
    svc::map::Coordinate searchCoordinate2D_;
    bool isSearchMode_ = false;
    std::size_t pageIndex_ = 1;
    std::optional<ui::IndexPath> selectedIndexPath_;
    bool regionReported_ = false;
    std::uint64_t searchGeneration_ = 0;

    ui::SearchBarPtr searchBar_;
    std::shared_ptr<svc::map::MapView> mapView_;
    std::shared_ptr<svc::map::SearchClient> placeSearch_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> searchBarAndMapContainerView_;
    ui::ButtonPtr cancelButton_;
    std::shared_ptr<ui::ImageView> mapCenterImageView_;
    std::shared_ptr<ui::View> blackView_;
    std::shared_ptr<PromptHudView> promptHudView_;
    std::vector<ns::ObserverToken> keyboardObservers_;
};

} // namespace kvr
