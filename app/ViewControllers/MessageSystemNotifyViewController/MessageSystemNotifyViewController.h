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

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

struct KvrResult;
class KvrMessageKestroGuideCell;

class MessageSystemNotifyViewController : public ui::ViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate {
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
    /// Puts `received` on top in its order; an older copy of a received notice (same id) goes.
    static void mergeNotices(std::vector<Notice>& list, const std::vector<Notice>& received);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void tableViewHeaderRefresh();
    void getIncNotifyRequest();
    void makeReadOrDeleteSession();
    /// The row height of `notice`; 0 for none.
    static double messageHeightForMessageModel(const Notice& notice);

    void approveInviteButtonAction(ui::View& button);
    void rejectInviteButtonAction(ui::View& button);
    void joinGroupButtonAction(ui::View& button);
    void approveGroupApplyButtonAction(ui::View& button);
    void rejectGroupApplyButtonAction(ui::View& button);
    void approveJoinGroupInvite(const Notice& notice, const std::string& agree);
    void auditJoinGroupApply(const Notice& notice, const std::string& agree);

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::shared_ptr<MessageSystemNotifyViewController> self();
    void archive() const;
    void noticesArrived(const KvrResult& reply);
    /// The notice whose row holds `button`; none when no row is there.
    Notice noticeOfButton(const ui::View& button) const;
    /// Where `notice` (by its id, or itself when it has none) stands now.
    std::optional<std::size_t> positionOf(const Notice& notice) const;
    void sendAnswer(const Notice& notice, const std::shared_ptr<net::Request>& request, std::string answeredStatus);
    void answerArrived(const Notice& notice, const std::string& answeredStatus, const KvrResult& reply);
    void push(const std::shared_ptr<ui::ViewController>& screen, bool animated = true);
    void setUpGuideBlocks(KvrMessageKestroGuideCell& cell, const Notice& notice, bool isVURNAccount);
    void applyGodGuide();
    void firstRechargeGuide();
    void openUserGuide(const Notice& notice, long position);
    void openGodCategoryApplication();
    /// Asks for the categories of `city` and keeps them; `failureText` shows when no reply comes.
    void requestGodCategories(const std::optional<std::string>& city, std::optional<std::string> failureText);

    std::vector<Notice> dataSource_;
    std::filesystem::path archivePath_;
    bool shown_ = false;
    ui::TableViewPtr tableView_;
};

} // namespace kvr
