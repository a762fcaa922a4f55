#pragma once
// The god's order-taking preferences in the order-taking city: per category whether orders are
// accepted and at which of the allowed prices, whether its published orders are grabbed, and the
// master grab switch. The settings load from "GetGodPlayCatStatus"; every change stays on the
// screen until Save (or "保存" in the prompt on leaving after a change) sends them all in one
// "SetGodPlayCatStatusV305". The city is not part of that: the city picker saves it at once, and the
// screen then loads the new city's categories, dropping unsaved edits.
//
// Accepting an offline category needs a verified session: in review or refused opens the
// verification state, unverified asks to verify; either way the switch springs back off.
// Leaving before any load succeeded just closes: there is nothing to save then.
#include "Views/KvrSwitch/KvrSwitch.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/OrderReceivingGodCategoryViewModel.h"

#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

struct GodPlayCategoryStatus;

class MyselfGodCategoryPreferencesViewController : public ui::ViewController,
                                                   public ui::TableViewDataSource,
                                                   public ui::TableViewDelegate {
public:
    using RowModel = std::shared_ptr<OrderReceivingGodCategoryViewModel>;

    static constexpr long kCitySection = 0;
    static constexpr long kAcceptSection = 1;
    static constexpr long kGrabSection = 2;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void loadData();
    /// Two entries per category in `orderReceivingArr` (switch row, price row), and the accepted
    /// categories, once each, in `orderRushArr`.
    void dealWithDataSource(const std::vector<std::shared_ptr<GodCategory>>& categories);
    void ReceivingOrderSetting(const RowModel& model, KvrSwitch& control);
    void showVerifyAlert();
    void dealWithQiangDanCategory(const RowModel& model, bool isAdd);
    void QiangDanSetting(const RowModel& model, KvrSwitch& control);
    void totalQiangDangChanged();
    void saveLoad();
    void rightBarBntClick() { saveLoad(); }
    /// Sets `isUpdate` when the master switch or a category differs from the last load (sticky).
    void judegeIsChanged();
    void backBarButtonItemAction();
    /// The city picker's answer: any city but "全国" empties the lists and loads again.
    void cityChosen(const std::string& cityName);
    /// One entry per category in list order, as the save sends it.
    std::vector<GodPlayCategoryStatus> currentCategoryStatuses() const;

    long numberOfSections(ui::TableView&) override { return 3; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::string& city() const { return city_; }
    const std::vector<RowModel>& orderReceivingArr() const { return orderReceivingArr_; }
    const std::vector<RowModel>& orderRushArr() const { return orderRushArr_; }
    const nlohmann::json& originDic() const { return originDic_; }
    bool totalQiangDanOpen() const { return totalQiangDanOpen_; }
    bool isUpdate() const { return isUpdate_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TableViewCell>& cityCell() const { return cityCell_; }
    const std::shared_ptr<ui::TableViewCell>& qiangDanTotalCell() const { return qiangDanTotalCell_; }
    const std::shared_ptr<KvrSwitch>& qiangDanTotalSwitch() const { return qiangDanTotalSwitch_; }
    const ui::LabelPtr& footStaticLabel() const { return footStaticLabel_; }

private:
    static std::shared_ptr<ui::TableViewCell> titledValueCell(const std::string& title);
    void buildFooter();
    /// Reloads the list once the current turn is over, so that no row is dropped while its
    /// switch is still reporting a change.
    void reloadList();
    void loadAnswered(const std::shared_ptr<net::Request>& request);
    void saveAnswered(const std::shared_ptr<net::Request>& request);
    void requestFailed(const std::shared_ptr<net::Request>& request);
    void showPriceSheet(const RowModel& model);
    void openCityPicker();
    void leave();

    std::string city_;
    std::vector<RowModel> orderReceivingArr_;
    std::vector<RowModel> orderRushArr_;
    nlohmann::json originDic_ = nlohmann::json::object();
    bool totalQiangDanOpen_ = false;
    bool isUpdate_ = false;
    bool reloadPending_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TableViewCell> cityCell_;
    std::shared_ptr<ui::TableViewCell> qiangDanTotalCell_;
    std::shared_ptr<KvrSwitch> qiangDanTotalSwitch_;
    ui::LabelPtr footStaticLabel_;
};

} // namespace kvr
