/*
 * Flattens a group notice's message into plain texts once, at construction, so that the row never
 * has to unwrap an optional. A null message leaves the texts at their empty defaults.
 */
#include "Views/NoticeViews/KvrGroupNoticeViewModels.h"

#include "DateFormatterUtil.h"

namespace kvr {
namespace {

std::string groupNoticeTime(const std::shared_ptr<KvrMessage>& message)
{
    return message ? DateFormatterUtil::formatterOrderCellTime(message->create_time.value_or("")) : "";
}

} // namespace

// The parameter has been moved from when the time text is made, so that initialiser reads the
// member; this relies on `kvrMessage` being declared before `showTimeText`.
KvrMessageGroupApplyViewModel::KvrMessageGroupApplyViewModel(std::shared_ptr<KvrMessage> message)
    : kvrMessage(std::move(message)), showTimeText(groupNoticeTime(kvrMessage))
{
    if (!kvrMessage)
        return;
    applyStatusText = kvrMessage->status;
    if (const auto& apply = kvrMessage->group_apply_model) {
        applyGroupNameText = apply->groupname.value_or("");
        applyAvatarUrl = apply->avatar.value_or("");
        applyNickNameText = apply->nickname.value_or("");
        applyContentText = apply->apply_content.value_or("");
    }
}

KvrMessageGroupInviteViewModel::KvrMessageGroupInviteViewModel(std::shared_ptr<KvrMessage> message)
    : kvrMessage(std::move(message)), showTimeText(groupNoticeTime(kvrMessage))
{
    if (!kvrMessage)
        return;
    inviteStatusText = kvrMessage->status;
    const auto& invite = kvrMessage->invite_group_model;
    // Without the sub-model the quotes and fixed words still appear, around two empty names.
    inviteNameText = "\"" + (invite ? invite->nickname.value_or("") : "") + "\" 邀请您加入群 \"" +
                     (invite ? invite->group_name.value_or("") : "") + "\"";
    if (invite) {
        inviteAvatarUrl = invite->group_avatar.value_or("");
        isFromOwner = invite->is_group_owner == "1";
    }
}

} // namespace kvr
