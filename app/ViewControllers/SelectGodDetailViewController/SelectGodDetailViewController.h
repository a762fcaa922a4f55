#pragma once
// The page of one god who responded to the buyer's order request: the god's profile header, a card
// with the god's offer in the order's category, the category's rating summary and its ratings
// (20 a page, more at the end of the list), and "选TA", which confirms and pays for this god's
// response on the confirm-and-pay sheet without going back to the list.
//
// The page works on the request stored for the session ("PlayOrderId" + token). Its navigation bar
// starts clear over the cover and takes on the theme colour as the list scrolls (fully at 90
// points); the god's name shows as the title beyond 100 points. A page of ratings that failed is
// asked for again; a load from the list's end before the first success does the first load.
// Once the response has become a paid order the request is forgotten on the device.
#include "Models/ResponseGod.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"
#include "Payments/PayingScreen.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodCategoryDetailCell.h"
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseView.h"
#include "Views/GodAptitudeDetailSatisfactionCell/GodAptitudeDetailSatisfactionCell.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/UserProfileHeaderView/UserProfileHeaderView.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"

#include <memory>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class SelectGodDetailViewController : public PayingViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    static constexpr std::size_t kPageSize = 20;
    /// How far the list scrolls before the bar is fully coloured, and before the title shows.
    static constexpr double kBarFadeDistance = 90;
    static constexpr double kTitleDistance = 100;
    static constexpr char kEvaluationCellIdentifier[] = "EvaluationCellId";

    /// `initWithResponseGod:categoryId:`: the god of `response`, in the request's category `category`.
    explicit SelectGodDetailViewController(const std::shared_ptr<ResponseGod>& response = nullptr, std::string category = "");

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    /// The paid order opens as a placed order of type "ridiro"; the request is forgotten.
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    /// Loads the god and the first page of ratings (`firstLoad`), or the next page.
    void getSelectGodInfo(bool firstLoad);
    void tableViewFooterRefresh();
    /// "选TA": the confirm-and-pay sheet for this god's response.
    void selectTAButtonAction();

    // State.
    std::string godId;
    std::string orderHours;
    std::string response_id;
    std::string categoryId;
    std::string playOrderId;
    /// The last page of ratings that arrived.
    int pageIndex() const { return pages_.pageIndex(); }
    const std::shared_ptr<SelectGodDetailViewModel>& selectGodDetailViewModel() const { return selectGodDetailViewModel_; }
    const std::shared_ptr<CustomerConfirmResponseView>& customerConfirmResponseView() const { return customerConfirmResponseView_; }
    bool dontChangeNavigationBarColor() const { return dontChangeNavigationBarColor_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<UserProfileHeaderView>& headerView() const { return headerView_; }
    const ui::ButtonPtr& selectTAButton() const { return selectTAButton_; }
    const std::shared_ptr<SelectGodCategoryDetailCell>& categoryDetailCell() const { return categoryDetailCell_; }

    // The list.
    long numberOfSections(ui::TableView&) override;
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

private:
    void buildViews();
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    bool takeFirstPage(const nlohmann::json& result);
    void showPhoto(const std::string& url, const ui::ImageViewPtr& from);
    void confirmArrived(const std::shared_ptr<net::Request>& request, const std::shared_ptr<ResponseGod>& response,
                        const std::string& payType);
    void chooseCoupon(const CouponEligibility& coupons);
    void colourBar(double alpha);

    std::shared_ptr<SelectGodDetailViewModel> selectGodDetailViewModel_;
    std::shared_ptr<CustomerConfirmResponseView> customerConfirmResponseView_;
    bool dontChangeNavigationBarColor_ = false;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    ui::TableViewPtr tableView_;
    std::shared_ptr<UserProfileHeaderView> headerView_;
    std::shared_ptr<SelectGodCategoryDetailCell> categoryDetailCell_;
    std::shared_ptr<GodAptitudeDetailSatisfactionCell> satisfactionCell_;
    ui::ButtonPtr selectTAButton_;
};

} // namespace kvr
