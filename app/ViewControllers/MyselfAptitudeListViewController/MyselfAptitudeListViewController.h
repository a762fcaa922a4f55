#pragma once
// The god's own aptitudes: every aptitude the service offers, one section per category, each with
// the state of the god's application. The hub builds the rows from "GetCertList"; every appearance
// asks "GetMemberInfo" again (the session and its archives take the answer) and gives each row the
// god's own record of its aptitude, so coming back from a screen opened here shows fresh states.
// A tap opens what the state calls for: in review or rejected the review state, approved the modify
// screen (read-only while a change is in review), not applied the application.
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewModel.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class MyselfAptitudeListViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Section = std::vector<std::shared_ptr<MyselfAptitudeListViewModel>>;

    /// `initWithDataSource:sectionTitleList:`
    explicit MyselfAptitudeListViewController(std::vector<Section> dataSource = {}, std::vector<std::string> sectionTitleList = {})
        : dataSource_(std::move(dataSource)), sectionTitleList_(std::move(sectionTitleList))
    {
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    /// The state refresh of every appearance.
    void jundgeIsCityChanged();

    long numberOfSections(ui::TableView&) override { return static_cast<long>(dataSource_.size()); }
    long numberOfRows(ui::TableView&, long section) override { return static_cast<long>(dataSource_.at(static_cast<size_t>(section)).size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 69; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 30; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::vector<Section>& dataSource() const { return dataSource_; }
    const std::vector<std::string>& sectionTitleList() const { return sectionTitleList_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

private:
    void ownRecordsArrived(const Myself& member);

    std::vector<Section> dataSource_;
    std::vector<std::string> sectionTitleList_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
