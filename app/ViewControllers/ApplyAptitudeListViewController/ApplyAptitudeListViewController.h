#pragma once
// The aptitudes a user can apply for, one section per category of "GetCertList" (archived as the
// aptitude list), each row with the state of the user's own application. The list is loaded once;
// its rows appear only after "GetMemberInfo" has brought the states (the session and its archives
// take the answer), which is asked again on every later appearance, so coming back from an
// application or a review state shows fresh states. A tap opens what the state calls for: in review
// or rejected the review state, not applied the application; an approved aptitude opens nothing.
// A list the server refuses ("msg", 0.5 s) or does not answer ("请求失败,请重试", 2 s) closes the
// screen.
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewModel.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ApplyAptitudeListViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Section = std::vector<std::shared_ptr<ApplyAptitudeListViewModel>>;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    /// Asks "GetMemberInfo" and gives every row the user's own record of its aptitude.
    void fetchMyselfInfo();

    long numberOfSections(ui::TableView&) override { return statesArrived_ ? static_cast<long>(dataSource_.size()) : 0; }
    long numberOfRows(ui::TableView&, long section) override { return static_cast<long>(dataSource_.at(static_cast<size_t>(section)).size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 44; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 32; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::vector<Section>& dataSource() const { return dataSource_; }
    const std::vector<std::string>& sectionTitleArray() const { return sectionTitleArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

private:
    void loadAptitudeList();
    void aptitudeListAnswered(const std::shared_ptr<net::Request>& request);
    void aptitudeListFailed(const std::shared_ptr<net::Request>& request);
    void ownRecordsArrived(const Myself& member);
    void leaveAfterHud(const std::string& text, double seconds);

    std::vector<Section> dataSource_;
    std::vector<std::string> sectionTitleArray_;
    /// Rows show only once a state refresh succeeded: without states every aptitude would offer
    /// an application, those in review too.
    bool statesArrived_ = false;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
