/*
 * Gives the notice screens one way to build their table, name their archive, push a screen, send a
 * request and merge new notices. The functions keep no state of their own; they work on the screen
 * and list passed in and on the signed-in session. send() is the piece with a lifetime rule: its
 * closures own the screen until the request ends, and callers rely on that when they capture plain
 * pointers.
 */
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/DataRoot.h"
#include "foundation/Log.h"
#include "net/Request.h"
#include "services/im/ChatClient.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <algorithm>

namespace kvr::noticescreen {

ui::TableViewPtr addNoticeTable(ui::ViewController& screen, ListLook look)
{
    const bool grouped = look == ListLook::grouped;
    auto table = grouped ? std::make_shared<ui::TableView>(screen.view()->bounds(), ui::TableViewStyle::Grouped)
                         : std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
    table->setBackgroundColor(ui::Color::white(0.973));
    if (grouped) {
        table->showsVerticalScrollIndicator = false;
        table->separatorColor = ui::Color::white(0.973);
    } else {
        table->separatorStyle = ui::TableViewSeparatorStyle::None;
    }
    // The screen must already be owned by a shared_ptr, and must implement both interfaces: a
    // failed cast would leave the table without a data source or delegate.
    table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(screen.shared_from_this()));
    table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(screen.shared_from_this()));
    screen.view()->addSubview(table);
    // Comes after addSubview because the constraints refer to the superview.
    table->makeConstraints([](ui::ConstraintMaker& make) {
        make.width().centerX().equalToSuperview();
        make.top().bottom().equalToSuperview();
    });
    return table;
}

std::filesystem::path userArchivePath(std::string_view prefix)
{
    // The token is read at each call, so the path follows whoever is signed in at that moment.
    return ns::DataRoot::documents() / (std::string(prefix) + KvrNestUtility::safeFileName(MySelfSingleton::sharedInstance().token()));
}

void logArchiving(bool written, std::string_view what, std::string_view prefix)
{
    if (written)
        KVR_LOGI("{} Archive in Path {}", what, (ns::DataRoot::documents() / (std::string(prefix) + "***")).string());
    else
        KVR_LOGE("{} Archived Failed", what);
}

void push(ui::ViewController& screen, const std::shared_ptr<ui::ViewController>& next, bool animated, TabBar tabBar)
{
    auto* navigation = screen.navigationController();
    if (!navigation)
        return;
    // Set on the incoming screen before the push, since the navigation reads it while pushing.
    next->hidesBottomBarWhenPushed = tabBar == TabBar::hidden;
    navigation->pushViewController(next, animated);
}

void send(ui::ViewController& screen, const std::shared_ptr<net::Request>& request, std::function<void(const KvrResult&)> arrived,
          std::function<void(const net::Request&)> failed)
{
    KvrNestUtility::showHudWithTextInView(screen.view().get(), true, localizedString("Processing"));
    request->start(
        [kept = screen.shared_from_this(), arrived](const std::shared_ptr<net::Request>& finished) {
            // Hidden before `arrived` runs: it clears every HUD on the view, and would otherwise
            // take away a message that `arrived` has just put there. Replies the server refused
            // come this way too, so `arrived` has to look at the result itself.
            ui::ProgressHUD::hideAllForView(*kept->view(), true);
            arrived(KvrResult::of(*finished));
        },
        [kept = screen.shared_from_this(), failed](const std::shared_ptr<net::Request>& finished) {
            ui::ProgressHUD::hideAllForView(*kept->view(), true);
            if (failed)
                failed(*finished);
        });
}

void markAccountRead(KvrSystemAccount account)
{
    svc::im::ChatClient::sharedClient().conversationManager().markAllMessagesReadInSession(
        {KvrServiceAccounts::accountId(account), svc::im::SessionType::P2P});
}

std::shared_ptr<KvrMessage> tappedNotice(ui::TableView& table, ui::IndexPath path, const std::vector<std::shared_ptr<KvrMessage>>& list)
{
    // Deselects even when the row turns out to be stale, so no highlight is left behind; callers
    // must expect a null notice.
    table.deselectRow(path, true);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(path.row)];
}

namespace {

/// A status the client writes when the user answers an invitation or a join request.
bool isAnswer(const std::optional<std::string>& status)
{
    // A missing status equals none of these and so counts as unanswered.
    return status == ApproveJoinGroupInviteRequest::kStatusAccepted || status == ApproveJoinGroupInviteRequest::kStatusRefused ||
           status == AuditJoinGroupApplyRequest::kStatusAccepted || status == AuditJoinGroupApplyRequest::kStatusRefused;
}

} // namespace

// With A and an accepted B listed, receiving C and an unanswered B gives C, B, A, and B is still
// accepted. The status is written into the received object itself, which the caller shares.
void mergeNotices(std::vector<std::shared_ptr<KvrMessage>>& list, const std::vector<std::shared_ptr<KvrMessage>>& received)
{
    for (const auto& notice : received) {
        // Two missing ids would compare equal, so without this a notice lacking an id would remove
        // every listed one that lacks it as well.
        if (!notice->id)
            continue;
        const auto sameNotice = [&](const std::shared_ptr<KvrMessage>& listed) { return listed->id == notice->id; };
        // The user's answer stays when the service sends the notice again without one of its own,
        // so the notice is not offered for answering twice.
        if (const auto listed = std::find_if(list.begin(), list.end(), sameNotice);
            listed != list.end() && isAnswer((*listed)->status) && !isAnswer(notice->status))
            notice->status = (*listed)->status;
        // Has to follow the status hand-over, as it drops the copy the answer is read from.
        std::erase_if(list, sameNotice);
    }
    list.insert(list.begin(), received.begin(), received.end());
}

} // namespace kvr::noticescreen
