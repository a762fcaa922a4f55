#pragma once
// The system-notice channel: the service's system notices, newest first, for the signed-in user.
//
//   notice kind              row                                  tap
//   "invite_join_group"      invitation: accept / refuse, or join  the group's page
//   "group_apply"            join request: agree / refuse          the applicant's profile
//   "created_withdraw"       withdrawal (card number masked)       -
//   "new_user_register"      welcome card with its guide rows      -
//   "coupon_user_receive"    received coupon                       the coupon list
//   "new_god_pass"           a new god's guide card                -
//   any other                plain text                            by kind: the coupon list, the
//                                                                  verification screens, the god's
//                                                                  categories
//
// The list lives in an archive of the user's own (".messageSystemNotifyArchive" + token), read
// once at load and written at every disappearance, and stays at logout. A fetch asks for what
// changed since the newest notice's "update_time"; the reply goes on top in its order, and a
// notice already listed (same id) gives up its old copy. After each fetch the system notice
// account's conversation is marked read. An answer in flight remembers its notice, not its row,
// so a refresh landing meanwhile cannot move the answer to another notice.
#include "Models/KvrMessage.h"
#include "ViewControllers/NoticeScreens/SystemNoticeActions.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class MessageSystemNotifyViewController : public ui::ViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate,
                                          public SystemNoticeActions {
public:
    using Notice = std::shared_ptr<KvrMessage>;
    static constexpr char kArchivePrefix[] = ".messageSystemNotifyArchive";

    MessageSystemNotifyViewController();

    const std::vector<Notice>& dataSource() const { return dataSource_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }
    /// The archive of the notices of the user who opened the screen (before: the signed-in user's).
    std::filesystem::path archivePath() const;
    /// The time the next fetch asks from: the newest notice's "update_time", or 1970.
    std::string cursor() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void tableViewHeaderRefresh();
    void getIncNotifyRequest();
    void makeReadOrDeleteSession();
    /// The row height of `notice`; 0 for none.
    static double messageHeightForMessageModel(const Notice& notice);

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
    ui::ViewController& noticeScreen() override { return *this; }
    std::vector<Notice>& noticeList() override { return dataSource_; }
    ui::TableView& noticeTable() override { return *tableView_; }
    /// The welcome card's order guide leads to the coupons.
    void orderGuide() override;
    void noticesAnswered() override;

private:
    std::shared_ptr<MessageSystemNotifyViewController> self();
    void archive() const;
    void noticesArrived(const KvrResult& reply);

    std::vector<Notice> dataSource_;
    std::filesystem::path archivePath_;
    bool shown_ = false;
    ui::TableViewPtr tableView_;
};

} // namespace kvr
