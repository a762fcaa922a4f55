#pragma once
// The root screen of the Exploration tab: a fixed grouped list leading to the timeline, the users
// and groups nearby, the official activities and, while the server's settings allow it
// ("is_view_laba" "1", read each time the screen is about to show), the games page. The rows are
// kept cells. The timeline row shows a red point for new feeds or, once someone replied to the
// user's feeds, the count of replies; the official-activities row a red point for new activities.
// The marks follow the notify-message store at every reload: each time the screen is about to show
// and whenever the tab bar recomputes its badges while the screen is on top (updateNotifyViews).
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class ExplorationViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr long kTimeLineRedPointTag = 200001;
    static constexpr long kTimeLineRedCountTag = 200002;
    static constexpr long kOfficialRedPointTag = 200003;
    static constexpr double kRowHeight = 50;
    static constexpr double kHeaderHeight = 18;

    /// The rows' text keys and icons, one list per section.
    static const std::vector<std::vector<std::string>>& textArray();
    static const std::vector<std::vector<std::string>>& imageArray();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    /// Shows the notify marks again (reloads the list when it exists).
    void updateNotifyViews();

    bool isShowLaba() const { return isShowLaba_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TableViewCell>& timeLineCell();
    const std::shared_ptr<ui::TableViewCell>& nearUsersCell();
    const std::shared_ptr<ui::TableViewCell>& nearGroupsCell();
    const std::shared_ptr<ui::TableViewCell>& nearActivitiesCell();
    const std::shared_ptr<ui::TableViewCell>& gameCell();
    const std::shared_ptr<ui::ImageView>& timeLineRedPointView();
    const std::shared_ptr<ui::Label>& timeLineRedCountLabel();
    const std::shared_ptr<ui::ImageView>& officialRedPointView();

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::optional<double> heightForFooter(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void viewWillLayoutSubviews() override;

private:
    /// The kept cell of `path`, made on first use.
    const std::shared_ptr<ui::TableViewCell>& keptCell(size_t section, size_t row);
    void showTimeLineMarks();
    void showOfficialMark();
    /// The screen a kept cell opens; nothing for a cell that is none of them.
    std::shared_ptr<ui::ViewController> screenOpenedBy(const ui::TableViewCell* cell);

    bool isShowLaba_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::vector<std::vector<std::shared_ptr<ui::TableViewCell>>> cells_;
    std::shared_ptr<ui::ImageView> timeLineRedPointView_;
    std::shared_ptr<ui::Label> timeLineRedCountLabel_;
    std::shared_ptr<ui::ImageView> officialRedPointView_;
};

} // namespace kvr
