#pragma once
// One page of a god's aptitudes: one approved category with its game, level, position, property,
// introduction and pictures, then its satisfaction scores, the ratings header and the buyers'
// ratings, ten a page as the list is scrolled to its end, each load under the "Processing" spinner.
// The page index moves only when a page arrives, so a refused or failed page (the first one too) is
// asked again by the next load-more. A picture opens the photo browser on all the category's
// pictures. Its tab title is the category's name.
#include "Models/GodCategoryViewModel.h"
#include "Models/GodModels.h"
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"
#include "Views/GodAptitudeDetailCells/GodAptitudeDetailCells.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodCategoryEvaluationViewModel.h"
#include "Views/GodAptitudeDetailSatisfactionCell/GodAptitudeDetailSatisfactionCell.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class GodAptitudeDetailViewController : public ui::ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate,
                                        public ZpPagerTabStripChildItem {
public:
    static constexpr const char* kEvaluationCellIdentifier = "EvaluationCellId";
    /// The detail rows of section 0, before the satisfaction row and the ratings of section 1.
    static constexpr long kDetailRowCount = 6;

    /// `initWithGodCategory:godId:`
    GodAptitudeDetailViewController(std::shared_ptr<GodCategory> godCategory, std::optional<std::string> godId);

    const std::shared_ptr<GodCategory>& godCategory() const { return godCategory_; }
    const std::optional<std::string>& godId() const { return godId_; }
    const GodCategoryViewModel& godCategoryViewModel();
    const std::vector<std::shared_ptr<GodCategoryEvaluationViewModel>>& dataSource() const { return dataSource_; }
    /// The last ratings page that arrived; -1 before any.
    int pageIndex() const { return pages_.pageIndex(); }
    const std::shared_ptr<ui::TableView>& tableView();
    // The one instance of each row, made on first use.
    const std::shared_ptr<GodAptitudeDetailGameNameCell>& godAptitudeDetailGameNameCell() { return madeOnce(godAptitudeDetailGameNameCell_); }
    const std::shared_ptr<GodAptitudeDetailGameLevelCell>& godAptitudeDetailGameLevelCell() { return madeOnce(godAptitudeDetailGameLevelCell_); }
    const std::shared_ptr<GodAptitudeDetailGamePositionCell>& godAptitudeDetailGamePositionCell()
    {
        return madeOnce(godAptitudeDetailGamePositionCell_);
    }
    const std::shared_ptr<GodAptitudeDetailPropertyCell>& godAptitudeDetailPropertyCell() { return madeOnce(godAptitudeDetailPropertyCell_); }
    const std::shared_ptr<GodAptitudeDetailIntroductionsCell>& godAptitudeDetailIntroductionsCell()
    {
        return madeOnce(godAptitudeDetailIntroductionsCell_);
    }
    const std::shared_ptr<GodAptitudeDetailImagesCell>& godAptitudeDetailImagesCell();
    const std::shared_ptr<GodAptitudeDetailSatisfactionCell>& godAptitudeDetailSatisfaction() { return madeOnce(godAptitudeDetailSatisfaction_); }
    const std::shared_ptr<ui::TableViewCell>& godAptitudeDetailRateHeaderCell();

    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void tableViewFooterRefresh();
    /// Opens the photo browser on every picture of the category at `index`.
    void showPicture(size_t index);

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 10; }
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;

private:
    void getRateListRequest(bool firstPage);
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    std::shared_ptr<ui::TableViewCell> detailCell(long row);
    template <class Cell>
    static const std::shared_ptr<Cell>& madeOnce(std::shared_ptr<Cell>& cell)
    {
        if (!cell)
            cell = std::make_shared<Cell>();
        return cell;
    }

    std::shared_ptr<GodCategory> godCategory_;
    std::optional<std::string> godId_;
    std::optional<GodCategoryViewModel> godCategoryViewModel_;
    std::vector<std::shared_ptr<GodCategoryEvaluationViewModel>> dataSource_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<GodAptitudeDetailGameNameCell> godAptitudeDetailGameNameCell_;
    std::shared_ptr<GodAptitudeDetailGameLevelCell> godAptitudeDetailGameLevelCell_;
    std::shared_ptr<GodAptitudeDetailGamePositionCell> godAptitudeDetailGamePositionCell_;
    std::shared_ptr<GodAptitudeDetailPropertyCell> godAptitudeDetailPropertyCell_;
    std::shared_ptr<GodAptitudeDetailIntroductionsCell> godAptitudeDetailIntroductionsCell_;
    std::shared_ptr<GodAptitudeDetailImagesCell> godAptitudeDetailImagesCell_;
    std::shared_ptr<GodAptitudeDetailSatisfactionCell> godAptitudeDetailSatisfaction_;
    std::shared_ptr<ui::TableViewCell> godAptitudeDetailRateHeaderCell_;
};

} // namespace kvr
