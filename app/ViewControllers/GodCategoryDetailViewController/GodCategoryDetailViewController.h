#pragma once
// The page of one of a god's categories, opened from the god's profile: the category card, a header
// with the number of ratings and the buyers' ratings, ten a page as the list is scrolled to its end.
// Below, unless it is the user's own category, "下单" opens the direct order to this god with the
// category chosen; a visitor is shown the login screen instead. The page index moves only when a
// page arrives, so a failed page is asked again; an empty page still moves it on.
#include "Models/CategoryDetailViewModel.h"
#include "Models/UserProfileViewModel.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodCategoryEvaluationViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/UserProfileGodCategoryListCell/UserProfileGodCategoryListCell.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class GodCategoryDetailViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kRateCellIdentifier = "rateID";
    static constexpr double kOrderButtonHeight = 49;

    /// `initWithUserProfileViewModel:categoryIndex:categoryDetailViewModel:`
    GodCategoryDetailViewController(std::shared_ptr<UserProfileViewModel> userProfileViewModel, long categoryIndex,
                                    std::shared_ptr<CategoryDetailViewModel> categoryDetailViewModel);

    const std::shared_ptr<UserProfileViewModel>& userProfileViewModel() const { return userProfileViewModel_; }
    long categoryIndex() const { return categoryIndex_; }
    const std::shared_ptr<CategoryDetailViewModel>& categoryDetailViewModel() const { return categoryDetailViewModel_; }
    const std::vector<std::shared_ptr<GodCategoryEvaluationViewModel>>& rateListDataSource() const { return rates_; }
    /// The last page of ratings that arrived.
    int pageIndex() const { return pages_.pageIndex(); }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    /// Nothing on the user's own category.
    const std::shared_ptr<ui::Button>& createOrderButton() const { return createOrderButton_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    /// Asks the first page (true) or the next one.
    void getRateListRequest(bool firstPage);
    void tableViewFooterRefresh();
    void createOrderButtonAction();
    void showBigImage(const std::shared_ptr<ui::ImageView>& imageView);
    bool mainTabBarControllerShowLoginViewController();

    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path) override;

private:
    bool isOwnCategory() const;
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);

    std::shared_ptr<UserProfileViewModel> userProfileViewModel_;
    long categoryIndex_ = 0;
    std::shared_ptr<CategoryDetailViewModel> categoryDetailViewModel_;
    std::vector<std::shared_ptr<GodCategoryEvaluationViewModel>> rates_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> createOrderButton_;
    std::shared_ptr<UserProfileGodCategoryListCell> userProfileGodCategoryListCell_;
    std::shared_ptr<ui::TableViewCell> godAptitudeDetailRateHeaderCell_;
};

} // namespace kvr
