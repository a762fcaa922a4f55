#pragma once
// The third page of the seat reservation home: the reservable stores of the user's city
// ("GetShopList" "city"), narrowed to an area ("area") or a business circle ("bizcircle") chosen in
// a panel that slides down over the list. The city is the GPS city, else the displayed city of the
// store city cache; its areas come from that cache and its circles from "GetCircleList", both once.
//
// The panel (3/5 of the screen high) starts hidden just above the page; the pager's second tap on
// this page's tab shows or hides it (showOrHideSelectAreaView). Choosing "全部", an area or a circle
// hides it and reloads the list from its first page. While it shows, a store row only hides it, and
// a drag of the store list hides it too. Pages: refresh asks "0" and replaces, load-more appends the
// next page; a refused or failed page is asked again, an empty one moves on, and a reply superseded
// by a refresh or another filter only ends its own control. A "8000" that leaves the list empty
// says the city has no seat reservation yet.
#include "Models/CategoryModels.h"
#include "Models/StoreListPage.h"
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"
#include "ViewControllers/AreaSelectionViewController/CircleViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class AreaSelectionViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ZpPagerTabStripChildItem {
public:
    /// What the panel lists: an area or a business circle.
    struct PanelEntry {
        std::string id;
        std::string name;
    };

    static constexpr double kPanelRowHeight = 45;

    AreaSelectionViewController();

    void viewDidLoad() override;
    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return pagerTabStripTitle; }

    /// Shows the panel when hidden, hides it when shown.
    void showOrHideSelectAreaView();
    /// Loads the business circles and the city's areas, once.
    void getCircleAndArea();
    /// Page 0, replacing the rows (YES), or the next page, appended (NO).
    void getBuyerOrderList(bool firstPage);
    void tableViewHeaderRefresh() { getBuyerOrderList(true); }
    void tableViewFooterRefresh() { getBuyerOrderList(false); }
    /// The panel's buttons: `button` is regionButton (areas) or shopButton (circles).
    void shopButtonAction(const ui::Button& button);

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scroll) override;

    std::string pagerTabStripTitle;
    const std::vector<std::shared_ptr<VURNShopViewModel>>& dataSource() const { return dataSource_; }
    const std::vector<std::shared_ptr<City>>& cityModeArray() const { return cityModeArray_; }
    const std::vector<PanelEntry>& cityArray() const { return cityArray_; }
    const std::vector<std::shared_ptr<City>>& allAreaArray() const { return allAreaArray_; }
    const std::vector<std::shared_ptr<CircleViewModel>>& circleArray() const { return circleArray_; }
    bool isRegionSelected() const { return isRegionSelected_; }
    bool isShowTopView() const { return isShowTopView_; }
    const StoreListFilter& filter() const { return filter_; }
    const std::string& currentType() const { return filter_.type; }
    const std::string& cityIdStr() const { return filter_.cityId; }
    const KvrPagedLoad& pages() const { return pages_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TableView>& topTableView() const { return topTableView_; }
    const std::shared_ptr<ui::View>& topView() const { return topView_; }
    const std::shared_ptr<ui::Button>& regionButton() const { return regionButton_; }
    const std::shared_ptr<ui::Button>& shopButton() const { return shopButton_; }
    const std::shared_ptr<ui::View>& buttonBackgroundView() const { return buttonBackgroundView_; }

private:
    std::shared_ptr<AreaSelectionViewController> self();
    void buildStoreList();
    void buildPanel();
    std::shared_ptr<ui::Button> panelButton(const std::string& key);
    void pinPanel();
    void circlesArrived(const KvrResult& reply);
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply);
    void chooseFilter(std::string type, std::string areaId, std::string circleId);
    void updateRowSelectionStyles();

    std::vector<std::shared_ptr<VURNShopViewModel>> dataSource_;
    std::vector<std::shared_ptr<City>> cityModeArray_;
    std::vector<std::shared_ptr<City>> allAreaArray_;
    std::vector<std::shared_ptr<CircleViewModel>> circleArray_;
    std::vector<PanelEntry> cityArray_;
    bool isRegionSelected_ = true;
    bool isShowTopView_ = false;
    bool circlesAsked_ = false;
    StoreListFilter filter_;
    KvrPagedLoad pages_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::TableView> topTableView_;
    std::shared_ptr<ui::Button> regionButton_;
    std::shared_ptr<ui::Button> shopButton_;
    std::shared_ptr<ui::View> buttonBackgroundView_;
};

} // namespace kvr
