#pragma once
// Ordering on a map. The map of the display city shows the gods of the chosen sub-category as round
// avatars, those close together merged into one by a shared geohash prefix that grows with the
// zoom; a bar of sub-categories along the bottom, a city button, a button that centres the map
// again, a gender filter and a pin in the middle that tells how many gods were found.
//
// States: browsing (the bars), order (a panel with the place row, the time row and the publish
// button), waiting (a new `IwantSelectGodView` over the map for the published request: responses,
// choosing and paying a god) and served (the chosen god alone on the map with a card to call or
// chat). Opened in resume mode (`initWithSelectGod:` YES) it starts waiting for the request stored
// for the session ("PlayOrderId" + token).
//
// The gender filter's row is kept per user and applied from the opening (everybody when none is).
// Gods are asked for at once on a category tap or a filter choice, and after a map move when the
// integer zoom step changed, on the first move after centring, or 10 km or more from the search
// point; never in resume mode and never once a god is served. Only the reply to the latest god
// load is drawn.
#include "Models/CategoryModels.h"
#include "Models/GodModels.h"
#include "Models/KVRMapPOIViewModel.h"
#include "Models/SelectTimeDataModel.h"
#include "Views/GodAnnotationView/GodPointAnnotation.h"

#include "services/map/MapView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Toolbar.h"
#include "ui/ViewController.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ContactGodView;
class IwantSelectGodView;
class KvrActionSheet;
class MnpMenuPopover;
class OrderSelectTimeAndDurationView;
struct Order;
struct PlayOrderViewModel;

class IWantMapViewController : public ui::ViewController,
                               public svc::map::MapViewDelegate,
                               public ui::AlertViewDelegate {
public:
    static constexpr float kDefaultZoom = 10.8f;
    static constexpr double kCategoryBarHeight = 70;
    static constexpr double kOrderPanelHeight = 150;
    static constexpr long kCategoryScrollTag = 328;
    static constexpr long kFirstCategoryTag = 1000;
    static constexpr long kCancelAlertTag = 1001;
    static constexpr double kReloadDistance = 10000;
    static constexpr const char* kPlaceReuseIdentifier = "mengdian";

    enum class State { Browsing, Order, Waiting, Served };
    /// The chosen category as the requests read it: "cat_name", "poi_keyword", "play_category",
    /// "game_name" (always empty), "typeCode", "online"; a key without a value is left out.
    using CategoryType = std::map<std::string, std::string>;

    IWantMapViewController() = default;
    /// `initWithSelectGod:`: YES opens waiting for the stored request.
    explicit IWantMapViewController(bool selectGod) : isSelectGod_(selectGod) {}
    ~IWantMapViewController() override;

    bool selectGod() const { return isSelectGod_; }
    State state() const { return state_; }
    static CategoryType typeOf(const SubCityCategory& category);
    const std::optional<CategoryType>& type() const { return type_; }
    const std::vector<std::shared_ptr<SubCityCategory>>& subCityCategoryList() const { return subCityCategoryList_; }
    const std::optional<std::string>& currentCity() const { return currentCity_; }
    const svc::map::Coordinate& searchCoordinate2D() const { return searchCoordinate2D_; }
    float zoomLevel() const { return zoomLevel_; }
    const std::optional<std::string>& genderString() const { return genderString_; }
    long selectedCategoryIndex() const { return selectedCategoryIndex_; }
    const std::shared_ptr<KVRMapPOIViewModel>& kvrMapPOIViewModel() const { return kvrMapPOIViewModel_; }
    const SelectTimeDataModel& selectTimeDataModel() const { return selectTimeDataModel_; }
    const std::string& playOrderId() const { return playOrderId_; }
    bool isFree() const { return isFree_; }
    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }

    const std::shared_ptr<svc::map::MapView>& mapView() const { return mapView_; }
    const std::shared_ptr<ui::Button>& cityButton() const { return cityButton_; }
    const std::shared_ptr<ui::Button>& resetButton() const { return resetButton_; }
    const std::shared_ptr<ui::Button>& centerPin() const { return centerPin_; }
    const std::shared_ptr<ui::Label>& godCountLabel() const { return godCountLabel_; }
    const std::shared_ptr<ui::Toolbar>& categoryBar() const { return categoryBar_; }
    const std::shared_ptr<ui::Toolbar>& orderPanel() const { return orderPanel_; }
    const std::shared_ptr<ui::Button>& addressButton() const { return addressButton_; }
    const std::shared_ptr<ui::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<IwantSelectGodView>& selectGodView() const { return selectGodView_; }
    const std::shared_ptr<ContactGodView>& contactGodView() const { return contactGodView_; }
    const std::shared_ptr<svc::map::PointAnnotation>& mengdianAno() const { return mengdianAno_; }
    const std::shared_ptr<MnpMenuPopover>& filterMenu() const { return filterMenu_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    // Browsing and order (IWantMapViewController.cpp).
    void categorySelected(long index);
    void filterBarButtonItemAction();
    void filterChosen(long row);
    void citySelect();
    void cityChosen(const std::string& city);
    void getCurrentCityCategory();
    void moveToCurrentLocation(bool animated);
    void comeBackBtnClick();
    void navToSelectTime();
    void SwitchToSelectCategory();
    void addressBtnClick();
    void placeChosen(const std::shared_ptr<KVRMapPOIViewModel>& place);
    void timeBtnClick();
    void timeChosen(const SelectTimeDataModel& time);
    void searchBarButtonItemAction();
    void dismiss();
    /// The city button's width for a name of 2, 3 or 4 characters; none for any other length.
    static std::optional<double> cityButtonWidth(const std::string& city);
    /// The time row's text: the begin alone without a duration, else the order's begin and end.
    static std::string timeRowText(const SelectTimeDataModel& time);

    // Gods (IWantMapViewControllerGods.cpp).
    /// The geohash prefix length that groups gods at a zoom level.
    static std::size_t geohashPrefixLength(float zoom);
    /// Groups by the first `geohashPrefixLength(zoom)` characters of the geohash (a shorter one
    /// groups under itself), each in the reply's order, the groups in the order of their first god;
    /// gods without a geohash are left out.
    static std::vector<std::vector<God>> mergeGod(const std::vector<God>& gods, float zoom);
    /// Whether a map move reloads the gods: the integer zoom steps differ, the first move after
    /// centring, or `metresMoved` of 10 km or more.
    static bool movesReloadGods(float storedZoom, double newZoom, bool firstEnterOrReset, double metresMoved);
    void getNearGodListRequest();
    void refreshGodList();
    void generateOldGodPointAnnotation(const std::vector<God>& group);
    void regionWillChange(svc::map::MapView& map, bool animated) override;
    void regionDidChange(svc::map::MapView& map, bool animated) override;
    std::shared_ptr<svc::map::AnnotationView> viewForAnnotation(svc::map::MapView& map,
                                                                const svc::map::AnnotationPtr& annotation) override;
    void didSelectAnnotationView(svc::map::MapView& map, svc::map::AnnotationView& view) override;

    // Publishing, waiting and the chosen god (IWantMapViewControllerOrder.cpp).
    void submitBtnClick();
    void requestCustomerRequestGod();
    void publishSuccess(const Order& order);
    void showSelectGodView();
    void getPlayOrderDetailRequest(const std::string& orderId);
    void afterPayUI();
    void showReceivingGodInMap();
    void chatWithGodClick();
    void godDetailClick();
    void showMoreView();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;
    void cancelRidIroRequest();
    void deleteWodeYedanChat();

private:
    void buildMapAndButtons();
    void buildOrderPanel();
    void fecthBarView();
    void formatCityBtn(const std::string& city);
    void setBrowsingBarItems();
    void setSearchBarItem();
    void applyStoredFilter();
    void cityCategoriesArrived(const std::string& city, const std::shared_ptr<net::Request>& request);
    void showMengDianInMap(bool centre);
    void slideCategoryBar(double fromY, double toY, double duration);
    void godsArrived(uint64_t load, const std::shared_ptr<net::Request>& request);
    void godsFailed(uint64_t load, const std::shared_ptr<net::Request>& request);
    void publishArrived(const std::shared_ptr<net::Request>& request);
    void orderDetailArrived(const std::shared_ptr<net::Request>& request);
    void cancelArrived(const std::shared_ptr<net::Request>& request);
    void closeLater();
    void openOrderDetail();
    void hideHuds();

    bool isSelectGod_ = false;
    State state_ = State::Browsing;
    std::optional<CategoryType> type_;
    std::vector<std::shared_ptr<SubCityCategory>> subCityCategoryList_;
    std::shared_ptr<City> city_;
    std::optional<std::string> currentCity_;
    svc::map::Coordinate searchCoordinate2D_;
    float zoomLevel_ = kDefaultZoom;
    std::optional<std::string> genderString_;
    long selectedCategoryIndex_ = 0;
    std::shared_ptr<KVRMapPOIViewModel> kvrMapPOIViewModel_;
    SelectTimeDataModel selectTimeDataModel_;
    bool firstEnterOrReset_ = false;
    bool isResetMap_ = false;
    bool isIntoGodDetai_ = false;
    uint64_t godLoads_ = 0;
    std::string playOrderId_;
    bool isFree_ = false;
    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;

    std::shared_ptr<svc::map::MapView> mapView_;
    std::shared_ptr<ui::Button> cityButton_;
    std::shared_ptr<ui::Button> resetButton_;
    std::shared_ptr<ui::Button> centerPin_;
    std::shared_ptr<ui::Label> godCountLabel_;
    std::shared_ptr<ui::Toolbar> categoryBar_;
    std::shared_ptr<ui::Toolbar> orderPanel_;
    std::shared_ptr<ui::Button> addressButton_;
    std::shared_ptr<ui::Label> addressLabel_;
    std::shared_ptr<ui::Button> timeButton_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<OrderSelectTimeAndDurationView> timeView_;
    std::shared_ptr<MnpMenuPopover> filterMenu_;
    std::shared_ptr<svc::map::PointAnnotation> mengdianAno_;
    std::shared_ptr<IwantSelectGodView> selectGodView_;
    std::shared_ptr<ContactGodView> contactGodView_;
    std::shared_ptr<KvrActionSheet> actionSheet_;
};

} // namespace kvr
