#pragma once
// Finds the chain's reservable stores by name in the user's GPS city ("GetShopList" "search",
// twenty a page, pages "0", "1", "2", ...). Only the keyboard's search button starts a search, with
// the bar's text as it stands (spaces count). Without the city's id in the store city cache every
// search and load-more says "请开启定位服务来搜索哦" and sends nothing. A new search replaces the
// results when its first page arrives and drops the answers of older ones; an empty first page
// says "没有查询到相关门店" and leaves "无结果"; a refused page shows the service's message and keeps
// the results; an empty further page is asked again. A store opens its seat screen.
#include "Models/VURNShopViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/KvrSearchResultsLook/KvrSearchScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class SearchShopViewController : public KvrSearchScreen {
public:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    /// The first page of the current search while none has arrived, else the next one.
    void getBuyerOrderList();
    /// The results' load-more.
    void getMoreShopList() { getBuyerOrderList(); }

    long numberOfRows(ui::TableView& table, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::vector<std::shared_ptr<VURNShopViewModel>>& searchedDataSource() const { return searchedDataSource_; }
    const std::optional<std::string>& keyWord() const { return keyWord_; }
    const std::optional<std::string>& cityId() const { return cityId_; }

private:
    bool hasResults() const override { return !searchedDataSource_.empty(); }
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, long httpStatus);
    void endFooterRefreshing();

    std::vector<std::shared_ptr<VURNShopViewModel>> searchedDataSource_;
    std::optional<std::string> keyWord_;
    std::optional<std::string> cityId_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
};

} // namespace kvr
