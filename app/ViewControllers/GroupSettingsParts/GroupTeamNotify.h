#pragma once
// What both group settings screens share about the group's chat team: fetching it behind a
// spinner, the notify row's state and caption, and the notify switch. The flag N is the team's live
// notify flag once the team is known, false before. A toggle that differs from N asks the chat
// service to change it; success reloads the screen and says "设置成功", an error says "设置失败".
// After an error, or a toggle while no team is known, the switch goes back to N, so it never shows
// a state the team does not have. Replies after the screen went away change nothing.
#include "services/im/ChatTypes.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class GroupTeamNotify : public std::enable_shared_from_this<GroupTeamNotify> {
public:
    struct Screen {
        /// The view that shows the HUDs; the screen's own.
        std::weak_ptr<ui::View> hudView;
        /// Whether an update shows a spinner while it runs.
        bool spinnerWhileUpdating = false;
        std::function<void()> reload;
        /// Puts the notify switch at the value given, without asking for an update.
        std::function<void(bool on)> setSwitch;
    };

    GroupTeamNotify(std::string teamId, Screen screen) : teamId_(std::move(teamId)), screen_(std::move(screen)) {}

    /// Fetches the team under the spinner "Processing"; the team is kept and the screen reloaded.
    void fetchHXGroupInfo();
    bool hasTeam() const { return chatGroup_.has_value(); }
    /// N: the team's notify flag, false while the team is unknown.
    bool notifies() const;
    std::string notifyCaption() const { return notifies() ? "接收并提示群消息" : "只接收不提示群消息"; }
    /// The notify switch moved to `on`, by the user or from code.
    void switchChanged(bool on);

private:
    void isIgnoreGroup(bool notify);
    void updateAnswered(const std::optional<svc::im::Error>& error);

    std::string teamId_;
    Screen screen_;
    std::optional<svc::im::Team> chatGroup_;
};

} // namespace kvr
