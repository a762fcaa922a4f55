#pragma once
// The row models of the two group notices, made anew for every display:
//   `KvrMessageGroupApplyViewModel`  a member's request to join a group ("group_apply"); its status
//                                    "1001" agreed, "1002" refused, anything else open;
//   `KvrMessageGroupInviteViewModel` an invitation into a group ("invite_join_group"); its status
//                                    "3001" accepted, "3002" refused, anything else open.
// A notice without its sub-model gives empty texts.
#include "Models/KvrMessage.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class KvrMessageGroupApplyViewModel {
public:
    explicit KvrMessageGroupApplyViewModel(std::shared_ptr<KvrMessage> message);

    const std::shared_ptr<KvrMessage> kvrMessage;
    std::string showTimeText;
    std::string applyGroupNameText;
    std::string applyAvatarUrl;
    std::string applyNickNameText;
    std::string applyContentText;
    std::optional<std::string> applyStatusText;
};

class KvrMessageGroupInviteViewModel {
public:
    explicit KvrMessageGroupInviteViewModel(std::shared_ptr<KvrMessage> message);

    const std::shared_ptr<KvrMessage> kvrMessage;
    std::string showTimeText;
    /// `"<nickname>" 邀请您加入群 "<group_name>"`.
    std::string inviteNameText;
    std::string inviteAvatarUrl;
    std::optional<std::string> inviteStatusText;
    /// Whether the group's owner invited (`is_group_owner` "1"): only then can it be answered here.
    bool isFromOwner = false;
};

} // namespace kvr
