#pragma once
// Remote methods of the groups: finding and reading groups, joining and inviting, creating, editing
// and managing them. A group's chat runs on the IM service; these methods manage the group itself.
#include "Models/HttpRequest/KVRZPRRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// A method whose body is the session token and one group's id ("group_id").
class GroupIdRequest : public KVRZPRRequest {
public:
    GroupIdRequest(std::optional<std::string> token, std::optional<std::string> groupId)
        : token_(std::move(token)), groupId_(std::move(groupId)) {}

    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> groupId_;
};

/// A method whose body is the session token, a group's id and an uploaded picture's key ("photo_key").
class GroupPhotoKeyRequest : public KVRZPRRequest {
public:
    GroupPhotoKeyRequest(std::optional<std::string> token, std::optional<std::string> groupId,
                         std::optional<std::string> photoKey)
        : token_(std::move(token)), groupId_(std::move(groupId)), photoKey_(std::move(photoKey)) {}

    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> groupId_;
    std::optional<std::string> photoKey_;
};

/// "GetNearGroupList": a page of groups near a position. The game ids travel as a JSON array, an
/// empty one when none are given.
class GetNearGroupsRequest final : public KVRZPRRequest {
public:
    GetNearGroupsRequest(std::optional<std::string> token, std::optional<std::string> pageNumber,
                         std::optional<std::string> pageSize, std::optional<std::string> latitude,
                         std::optional<std::string> longitude, std::optional<std::string> memberCount,
                         std::optional<std::vector<std::string>> gameId,
                         std::optional<std::vector<std::string>> tags)
        : token_(std::move(token)), pageNumber_(std::move(pageNumber)), pageSize_(std::move(pageSize)),
          latitude_(std::move(latitude)), longitude_(std::move(longitude)), memberCount_(std::move(memberCount)),
          gameId_(std::move(gameId)), tags_(std::move(tags)) {}

    std::string methodName() const override { return "GetNearGroupList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> pageNumber_;
    std::optional<std::string> pageSize_;
    std::optional<std::string> latitude_;
    std::optional<std::string> longitude_;
    std::optional<std::string> memberCount_;
    std::optional<std::vector<std::string>> gameId_;
    std::optional<std::vector<std::string>> tags_;
};

/// "SearchGroup": a page of groups found by keyword.
class SearchGroupRequest final : public KVRZPRRequest {
public:
    SearchGroupRequest(std::optional<std::string> token, std::optional<std::string> keyword,
                       std::optional<std::string> pageNumber, std::optional<std::string> pageSize)
        : token_(std::move(token)), keyword_(std::move(keyword)), pageNumber_(std::move(pageNumber)),
          pageSize_(std::move(pageSize)) {}

    std::string methodName() const override { return "SearchGroup"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> keyword_;
    std::optional<std::string> pageNumber_;
    std::optional<std::string> pageSize_;
};

/// "GetGroupDetail": a whole group with its members and album.
class GetGroupDetailRequest final : public GroupIdRequest {
public:
    /// The group cannot be shown any more: the detail page shows "msg" and closes.
    static constexpr char kGroupUnavailable[] = "8082";

    using GroupIdRequest::GroupIdRequest;

    std::string methodName() const override { return "GetGroupDetail"; }
};

/// "JoinGroup": asks the owner to let the user in, with a verification message.
class RequestJoinGroupRequest final : public KVRZPRRequest {
public:
    RequestJoinGroupRequest(std::optional<std::string> token, std::optional<std::string> groupId,
                            std::optional<std::string> requestMessage)
        : token_(std::move(token)), groupId_(std::move(groupId)), requestMessage_(std::move(requestMessage)) {}

    std::string methodName() const override { return "JoinGroup"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> groupId_;
    std::optional<std::string> requestMessage_;
};

/// "AuditJoinGroupApply": the owner's answer to a join application ("agree" "1" accept, "2" refuse).
class AuditJoinGroupApplyRequest final : public KVRZPRRequest {
public:
    /// The application is no longer valid: its notice leaves the list.
    static constexpr char kNoticeInvalid[] = "8081";
    /// The notice's status after an accepted and after a refused answer.
    static constexpr char kStatusAccepted[] = "1001";
    static constexpr char kStatusRefused[] = "1002";

    AuditJoinGroupApplyRequest(std::optional<std::string> token, std::optional<std::string> agree,
                               std::optional<std::string> group_member_id)
        : token_(std::move(token)), agree_(std::move(agree)), groupMemberId_(std::move(group_member_id)) {}

    std::string methodName() const override { return "AuditJoinGroupApply"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> agree_;
    std::optional<std::string> groupMemberId_;
};

/// "ApproveJoinGroupInvite": the invitee's answer to an invitation ("agree_status" "1" accept, "0" refuse).
class ApproveJoinGroupInviteRequest final : public KVRZPRRequest {
public:
    /// The invitation is no longer valid: its notice leaves the list.
    static constexpr char kNoticeInvalid[] = "8081";
    /// The notice's status after an accepted and after a refused answer.
    static constexpr char kStatusAccepted[] = "3001";
    static constexpr char kStatusRefused[] = "3002";

    ApproveJoinGroupInviteRequest(std::optional<std::string> token, std::optional<std::string> agree_status,
                                  std::optional<std::string> invite_id)
        : token_(std::move(token)), agreeStatus_(std::move(agree_status)), inviteId_(std::move(invite_id)) {}

    std::string methodName() const override { return "ApproveJoinGroupInvite"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> agreeStatus_;
    std::optional<std::string> inviteId_;
};

/// "InviteFriendJoinGroup": invites friends, by user token, in the order given.
class InviteFriendJoinGroupRequest final : public KVRZPRRequest {
public:
    InviteFriendJoinGroupRequest(std::optional<std::string> token, std::optional<std::string> groupId,
                                 std::optional<std::vector<std::string>> friendTokens)
        : token_(std::move(token)), groupId_(std::move(groupId)), friendTokens_(std::move(friendTokens)) {}

    std::string methodName() const override { return "InviteFriendJoinGroup"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> groupId_;
    std::optional<std::vector<std::string>> friendTokens_;
};

/// "CreateGroup": a new group at a chosen place, with its uploaded avatar's key.
class CreateGroupRequest final : public KVRZPRRequest {
public:
    CreateGroupRequest(std::optional<std::string> token, std::optional<std::string> gameId,
                       std::optional<std::string> groupName, std::optional<std::string> groupDescription,
                       std::optional<std::string> poiName, std::optional<std::string> latitude,
                       std::optional<std::string> longitude, std::optional<std::string> photoKey,
                       std::optional<std::string> tag)
        : token_(std::move(token)), gameId_(std::move(gameId)), groupName_(std::move(groupName)),
          groupDescription_(std::move(groupDescription)), poiName_(std::move(poiName)),
          latitude_(std::move(latitude)), longitude_(std::move(longitude)), photoKey_(std::move(photoKey)),
          tag_(std::move(tag)) {}

    std::string methodName() const override { return "CreateGroup"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> gameId_;
    std::optional<std::string> groupName_;
    std::optional<std::string> groupDescription_;
    std::optional<std::string> poiName_;
    std::optional<std::string> latitude_;
    std::optional<std::string> longitude_;
    std::optional<std::string> photoKey_;
    std::optional<std::string> tag_;
};

/// "UpdateGroupInfo": a group's new name and description.
class UpdateGroupInfoRequest final : public KVRZPRRequest {
public:
    UpdateGroupInfoRequest(std::optional<std::string> token, std::optional<std::string> groupId,
                           std::optional<std::string> groupName, std::optional<std::string> groupDescription)
        : token_(std::move(token)), groupId_(std::move(groupId)), groupName_(std::move(groupName)),
          groupDescription_(std::move(groupDescription)) {}

    std::string methodName() const override { return "UpdateGroupInfo"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> groupId_;
    std::optional<std::string> groupName_;
    std::optional<std::string> groupDescription_;
};

/// "UpdateGroupAvatar": a group's new avatar, by the uploaded picture's key.
class UpdateGroupAvatarRequest final : public GroupPhotoKeyRequest {
public:
    using GroupPhotoKeyRequest::GroupPhotoKeyRequest;

    std::string methodName() const override { return "UpdateGroupAvatar"; }
};

/// "UploadGroupPhoto": adds an uploaded picture to a group's album.
class UploadGroupPhotoRequest final : public GroupPhotoKeyRequest {
public:
    using GroupPhotoKeyRequest::GroupPhotoKeyRequest;

    std::string methodName() const override { return "UploadGroupPhoto"; }
};

/// "DeleteGroupPhoto": removes an album photo; the second argument is the photo's id ("photo_id").
class DeleteGroupPhotoRequest final : public KVRZPRRequest {
public:
    DeleteGroupPhotoRequest(std::optional<std::string> token, std::optional<std::string> photoKey)
        : token_(std::move(token)), photoKey_(std::move(photoKey)) {}

    std::string methodName() const override { return "DeleteGroupPhoto"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> photoKey_;
};

/// "SetGroupHiddenStatus": hides ("1") or shows ("0") a group.
class SetGroupHiddenStatusRequest final : public KVRZPRRequest {
public:
    SetGroupHiddenStatusRequest(std::optional<std::string> token, std::optional<std::string> group_id,
                                std::optional<std::string> is_hidden)
        : token_(std::move(token)), groupId_(std::move(group_id)), isHidden_(std::move(is_hidden)) {}

    std::string methodName() const override { return "SetGroupHiddenStatus"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> groupId_;
    std::optional<std::string> isHidden_;
};

/// "GetOutGroupMember": removes a member, by the membership's id.
class GetOutGroupMemberRequest final : public KVRZPRRequest {
public:
    GetOutGroupMemberRequest(std::optional<std::string> token, std::optional<std::string> groupMemberId)
        : token_(std::move(token)), groupMemberId_(std::move(groupMemberId)) {}

    std::string methodName() const override { return "GetOutGroupMember"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> groupMemberId_;
};

/// "LeaveGroup": the user leaves a group.
class QuitGroupRequest final : public GroupIdRequest {
public:
    using GroupIdRequest::GroupIdRequest;

    std::string methodName() const override { return "LeaveGroup"; }
};

/// "DissolveGroup": the owner ends a group.
class DissolveGroupRequest final : public GroupIdRequest {
public:
    using GroupIdRequest::GroupIdRequest;

    std::string methodName() const override { return "DissolveGroup"; }
};

} // namespace kvr
