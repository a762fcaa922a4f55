#pragma once
// The order form: one table of rows (category, level, gender, a price row kept at height 0, start
// time with duration, and the meeting place for categories played offline) with "发布订单" floating
// over its bottom edge. It opens with the choices of the user's last published order (category,
// gender, level, place; never the time) and publishes a play order request to the gods of the
// displayed city, then pushes the waiting screen above itself.
//
// Before a category is chosen every row opens the category picker; choosing a category clears the
// level (its default level is taken), the time and the place. The favourite places of the city and
// category (OrderFavoritePlaces) are reloaded at each appearance while an offline category is chosen.
#include "Models/Caches/CityCategoryCache.h"
#include "Models/CategoryModels.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KVRMapPOIViewModel.h"
#include "Models/SelectTimeDataModel.h"
#include "ViewControllers/OrderViewController/CreatOrderCell.h"
#include "ViewControllers/OrderViewController/OrderFavoritePlaces.h"
#include "ViewControllers/OrderViewController/OrderGender.h"
#include "Views/CreateOrderLocaleCell/CreateOrderLocaleCell.h"
#include "Views/OnePickerView/OnePickerView.h"
#include "Views/OrderSelectTimeAndDurationView/OrderSelectTimeAndDurationView.h"
#include "Views/SelectRankPickerView/SelectRankPickerView.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class OrderViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    enum Row : long { CategoryRow = 0, LevelRow = 1, GenderRow = 2, PriceRow = 3, TimeRow = 4, PlaceRow = 5 };
    static constexpr const char* kOrderButtonTitle = "发布订单";

    OrderViewController();

    // The form's state.
    bool isChooseTime() const { return isChooseTime_; }
    bool haveFavorite() const { return favorites_->haveFavorite(); }
    bool hideAddress() const { return hideAddress_; }
    const SubCityCategoryList& allSubCityCategoryList() const { return allSubCityCategoryList_; }
    const std::shared_ptr<KVRMapPOIViewModel>& kvrMapPOIViewModel() const { return kvrMapPOIViewModel_; }
    const std::string& meno() const { return meno_; }
    const std::shared_ptr<Level>& selectLevel() const { return selectLevel_; }
    const std::vector<OrderGender>& orderGenderList() const { return orderGenderList_; }
    const OrderGender& selectedOrderGender() const { return selectedOrderGender_; }
    const std::shared_ptr<SubCityCategory>& selectedSubCityCategory() const { return selectedSubCityCategory_; }
    const std::shared_ptr<FavoritePlaces>& favoriteArray() const { return favorites_->favoriteArray(); }
    const std::shared_ptr<OrderFavoritePlaces>& favorites() const { return favorites_; }
    const SelectTimeDataModel& selectTimeDataModel() const { return selectTimeDataModel_; }

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::ButtonPtr& orderButton() const { return orderButton_; }
    const std::shared_ptr<CreateOrderLocaleCell>& localCell();
    const std::shared_ptr<OnePickerView>& categoryPickerView();
    const std::shared_ptr<SelectRankPickerView>& rankPickerView();
    const std::shared_ptr<OrderSelectTimeAndDurationView>& orderSelectTimeAndDurationView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    /// Closes the form: dismisses its navigation, without animation.
    void dismiss();
    void showCategoryPickerViewWithTableView();
    void showRankPickerViewWithTableView();
    /// Reloads the favourite places of the city and the chosen category.
    void getFavoriteList() { favorites_->getFavoriteList(); }
    /// Publishes the order request (OrderViewControllerPublish.cpp).
    void orderButtonAction();

    // The table.
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path) override;

private:
    void initUI();
    void loadCategoryList();
    void categoryListArrived(const std::shared_ptr<net::Request>& request);
    void restoreLastOrder();
    void chooseCategory(const std::shared_ptr<SubCityCategory>& category);
    void chooseLevel(const std::shared_ptr<Level>& level);
    void chooseTime(const SelectTimeDataModel& time);
    void choosePlace(const std::shared_ptr<KVRMapPOIViewModel>& place);
    /// Gives the level picker the category's levels and takes its default level (`is_default` "1"),
    /// turning the wheel to it when `preselectDefault` (a category the user chose; a restored one
    /// turns the wheel only to a restored level).
    void offerLevels(const SubCityCategory& category, bool preselectDefault);
    void selectRow(Row row);
    void pushPlaceChooser();
    void showTimePicker();
    void showFavoritePlaces();
    void reloadRow(Row row);
    void fillValue(CreatOrderCell& cell, const std::string& title, const std::optional<std::string>& value,
                   const std::string& prompt);
    std::shared_ptr<ui::TableViewCell> placeCell();
    std::shared_ptr<ui::TableViewCell> genderCell(ui::TableView& table);

    // Publishing (OrderViewControllerPublish.cpp).
    bool hasPlace() const;
    void published(const std::shared_ptr<net::Request>& request);
    void publishSucceeded(const KvrResult& reply);
    void openWaitingScreen(const std::string& orderId);
    void saveOrderDefaults();
    void showBannedTip(const KvrResult& reply);
    void hideHuds();

    bool isChooseTime_ = false;
    bool hideAddress_ = true;
    SubCityCategoryList allSubCityCategoryList_;
    std::shared_ptr<KVRMapPOIViewModel> kvrMapPOIViewModel_;
    std::string meno_;
    std::shared_ptr<Level> selectLevel_;
    std::vector<OrderGender> orderGenderList_;
    OrderGender selectedOrderGender_;
    std::shared_ptr<SubCityCategory> selectedSubCityCategory_;
    SelectTimeDataModel selectTimeDataModel_;
    std::shared_ptr<OrderFavoritePlaces> favorites_;

    std::shared_ptr<ui::TableView> tableView_;
    ui::ButtonPtr orderButton_;
    std::shared_ptr<CreatOrderCell> categoryCell_;
    std::shared_ptr<RidIroLevelCell> levelCell_;
    std::shared_ptr<CreatOrderCell> timeCell_;
    std::shared_ptr<CreateOrderLocaleCell> localCell_;
    std::shared_ptr<OnePickerView> categoryPickerView_;
    std::shared_ptr<SelectRankPickerView> rankPickerView_;
    std::shared_ptr<OrderSelectTimeAndDurationView> orderSelectTimeAndDurationView_;
};

} // namespace kvr
