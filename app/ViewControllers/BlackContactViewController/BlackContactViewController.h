#pragma once
// The black list: the users the viewer black-listed, in letter sections by the pinyin of their
// display names, with an index; a row opens its user's profile. Every opening loads the list from
// the server under the refresh spinner, and shows the rows of the last load (".blackListArchiver",
// the rows grouped per section) meanwhile. Nothing here takes a user off the list.
#include "Models/Contacts/ContactSections.h"
#include "ViewControllers/BlackContactViewController/BlackListViewModel.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class BlackContactViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Row = std::shared_ptr<BlackListViewModel>;
    using Section = contactsections::LetterSection<Row>;
    static constexpr const char* kCellId = "NBlackListCellId";
    static constexpr double kRowHeight = 86;

    BlackContactViewController();
    ~BlackContactViewController() override;

    static std::filesystem::path archivePath();

    /// The rows grouped per letter section, as archived.
    const std::vector<std::vector<Row>>& contactsSource() const { return contactsSource_; }
    const std::vector<Section>& dataSource() const { return dataSource_; }
    const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;

    void tableViewHeaderRefresh();
    /// The letter sections of `rows`; `sectionTitles` and `contactsSource` follow them.
    std::vector<Section> sortDataArray(const std::vector<Row>& rows);

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::vector<std::string> sectionIndexTitles(ui::TableView& table) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void buildViews();
    void restoreArchive();
    void listArrived(const std::shared_ptr<net::Request>& request);
    void endRefreshing();

    std::vector<std::vector<Row>> contactsSource_;
    std::vector<Section> dataSource_;
    std::vector<std::string> sectionTitles_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
