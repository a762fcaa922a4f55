#pragma once
// What a screen listing system notices does with them: the rows of the kinds that act (group
// invitations and join requests with their buttons, withdrawals, the welcome card with its guide
// rows, received coupons), their heights, the answers to invitations and requests, the welcome
// card's guides and where a tap on a system notice leads. An answer acts on its notice where it
// stands when the reply lands ("8081", gone on the server: the row leaves) and on nothing once that
// notice was deleted. The screen mixes this in and gives its list, its table and what the welcome
// card's order guide opens.
#include "Models/KvrMessage.h"

#include "ui/TableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}
namespace ui {
class View;
class ViewController;
}

namespace kvr {

struct KvrResult;
class KvrMessageKestroGuideCell;

class SystemNoticeActions {
public:
    using Notice = std::shared_ptr<KvrMessage>;

    /// The row height of a system notice of the kinds with rows of their own; none for others.
    static std::optional<double> systemNoticeHeight(const Notice& notice);
    /// Whether the signed-in user came from the member system (the welcome card's extra guide).
    static bool isVURNAccount();

    void approveInviteButtonAction(ui::View& button);
    void rejectInviteButtonAction(ui::View& button);
    void joinGroupButtonAction(ui::View& button);
    void approveGroupApplyButtonAction(ui::View& button);
    void rejectGroupApplyButtonAction(ui::View& button);
    void approveJoinGroupInvite(const Notice& notice, const std::string& agree);
    void auditJoinGroupApply(const Notice& notice, const std::string& agree);

protected:
    SystemNoticeActions() = default;
    SystemNoticeActions(const SystemNoticeActions&) = delete;
    SystemNoticeActions& operator=(const SystemNoticeActions&) = delete;
    virtual ~SystemNoticeActions() = default;

    /// The screen, its notices and its table.
    virtual ui::ViewController& noticeScreen() = 0;
    virtual std::vector<Notice>& noticeList() = 0;
    virtual ui::TableView& noticeTable() = 0;
    /// The welcome card's order guide.
    virtual void orderGuide() = 0;
    /// An answer changed the list.
    virtual void noticesAnswered() {}
    /// Whether the welcome card is taken from the table's reuse queue or made anew for every display.
    virtual bool reusesWelcomeCard() const { return true; }

    /// The row of a notice of the kinds with rows of their own, made or reused from `table`; none
    /// for other kinds.
    std::shared_ptr<ui::TableViewCell> systemNoticeRow(ui::TableView& table, const Notice& notice);
    /// Opens what a tap on a system notice leads to; false for a kind that is not one.
    bool openSystemNotice(const Notice& notice);

private:
    /// Runs `action` on this screen while it is still there.
    std::function<void()> whileShown(std::function<void(SystemNoticeActions&)> action);
    void setUpGuideBlocks(KvrMessageKestroGuideCell& cell, const Notice& notice, bool vurn);
    void applyGodGuide();
    void firstRechargeGuide();
    void openUserGuide(const Notice& notice, long position);
    void openGodCategoryApplication();
    /// Asks for the categories of `city` and keeps them; `failureText` shows when no reply comes.
    void requestGodCategories(const std::optional<std::string>& city, std::optional<std::string> failureText);
    /// The notice whose row holds `button`; none when no row is there.
    Notice noticeOfButton(const ui::View& button);
    /// Where `notice` (by its id, or itself when it has none) stands now.
    std::optional<std::size_t> positionOf(const Notice& notice);
    void sendAnswer(const Notice& notice, const std::shared_ptr<net::Request>& request, std::string answeredStatus);
    void answerArrived(const Notice& notice, const std::string& answeredStatus, const KvrResult& reply);
};

} // namespace kvr
