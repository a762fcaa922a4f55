#pragma once
// The service's public notices, newest first: a time line above a box with the text, no action on
// a row. They are fetched incrementally ("GetSystemMsg") from the newest notice received, kept in an
// archive of the user's own (".kvrPublicNoticeArchiver" + token) with the cursor in the user
// defaults ("KVR_PUBLIC_NOTICE_LASTUPDATE_TIME" + token). A notice already listed (same id) gives up
// its old copy; a row shows its time as of the day it is shown, its height as worked out at fetch.
#include "ViewControllers/KvrPublicNoticeViewController/KvrPublicNoticeViewModel.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class KvrPublicNoticeViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Row = std::shared_ptr<KvrPublicNoticeViewModel>;
    static constexpr char kArchivePrefix[] = ".kvrPublicNoticeArchiver";
    static constexpr char kCursorKey[] = "KVR_PUBLIC_NOTICE_LASTUPDATE_TIME";

    bool isDataLoaded() const { return isDataLoaded_; }
    const std::vector<Row>& dataSource() const { return dataSource_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }
    /// The signed-in user's archive and cursor key.
    static std::filesystem::path archivePath();
    static std::string cursorKey();
    /// The time the next fetch asks from.
    std::string cursor() const;
    /// The row height of `model`; 0 for none.
    static double messageHeightForMessageModel(const Row& model);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void tableViewHeaderRefresh();

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;

private:
    void noticesArrived(const KvrResult& reply);
    void archive() const;

    bool isDataLoaded_ = false;
    bool shown_ = false;
    std::filesystem::path archivePath_;
    ui::TableViewPtr tableView_;
    std::vector<Row> dataSource_;
};

} // namespace kvr
