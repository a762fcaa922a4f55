/*
 * Keeps a settings screen's notify switch in step with the chat service. The fetch must succeed
 * before a toggle can send anything; each update then ends in a reload on success or a switch put
 * back on error. Both replies hold the helper weakly and do nothing once it or its view is gone.
 */
#include "ViewControllers/GroupSettingsParts/GroupTeamNotify.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "ui/ProgressHUD.h"

namespace kvr {
namespace {

constexpr double kGroupTeamNotifyHudSeconds = 0.5;

svc::im::TeamManager& groupTeams() { return svc::im::ChatClient::sharedClient().teamManager(); }

} // namespace

void GroupTeamNotify::fetchHXGroupInfo()
{
    if (const auto view = screen_.hudView.lock())
        KvrNestUtility::showHudWithTextInView(view.get(), true, localizedString("Processing"));
    groupTeams().fetchTeamInfo(teamId_, [weakSelf = weak_from_this()](const auto& error, const auto& team) {
        const auto self = weakSelf.lock();
        const auto view = self ? self->screen_.hudView.lock() : nullptr;
        if (!view)
            return;
        ui::ProgressHUD::hideAllForView(*view, true);
        if (error) {
            KVR_LOGW("the group's chat team is not known ({})", error->code);
            return;
        }
        // Stored before the reload, because the rows read notifies(), which stays false without a
        // team.
        self->chatGroup_ = team;
        self->screen_.reload();
    });
}

// The stored team only gates the answer; the flag itself is read from the team manager on each
// call.
bool GroupTeamNotify::notifies() const { return chatGroup_ && groupTeams().notifyForNewMsg(teamId_); }

void GroupTeamNotify::switchChanged(bool on)
{
    if (!hasTeam()) {
        screen_.setSwitch(notifies());
        return;
    }
    // A switch set from code to the current flag ends here, so a reload or a reset can't start
    // another update.
    if (on != notifies())
        isIgnoreGroup(on);
}

void GroupTeamNotify::isIgnoreGroup(bool notify)
{
    const auto view = screen_.hudView.lock();
    if (view && screen_.spinnerWhileUpdating)
        KvrNestUtility::showHudWithTextInView(view.get(), true, localizedString("Processing"));
    groupTeams().updateNotifyState(notify, teamId_, [weakSelf = weak_from_this()](const auto& error) {
        if (const auto self = weakSelf.lock())
            self->updateAnswered(error);
    });
}

void GroupTeamNotify::updateAnswered(const std::optional<svc::im::Error>& error)
{
    const auto view = screen_.hudView.lock();
    if (!view)
        return;
    // Clears the spinner before either result text appears, as it would remove that text too.
    ui::ProgressHUD::hideAllForView(*view, true);
    if (error) {
        KvrNestUtility::showTextHudInView(view.get(), true, "设置失败", kGroupTeamNotifyHudSeconds);
        screen_.setSwitch(notifies());
        return;
    }
    screen_.reload();
    KvrNestUtility::showTextHudInView(view.get(), true, "设置成功", kGroupTeamNotifyHudSeconds);
}

} // namespace kvr
