#pragma once
// How visible the user is to others: "默认" (1), "不出现在附近" (2) or "关闭距离" (3). The session's
// "view_type" marks the current choice each time the screen is about to appear (empty or not a
// number reads as 1; a value outside 1 to 3 marks nothing). Any row, the marked one too, sends
// "SetUserViewType"; on "8000" the session keeps and archives the choice and the mark moves.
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

class InvisibleSettingViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr char kCellIdentifier[] = "InvisibleSettingCellID";

    InvisibleSettingViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(titleArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 50; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 8; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    /// The current choice, 1 to 3 (other values mark no row).
    int view_type() const { return viewType_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    /// The row whose check mark shows, if any.
    std::optional<long> markedRow() const;

private:
    void choiceAnswered(long row, const std::shared_ptr<net::Request>& request);
    void choiceFailed(const std::shared_ptr<net::Request>& request);
    static std::shared_ptr<ui::View> checkMark(const ui::TableViewCell& cell);

    int viewType_ = 1;
    std::vector<std::string> titleArray_;
    std::vector<std::string> subTitleArray_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
