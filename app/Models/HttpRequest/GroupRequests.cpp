/*
 * Builds the JSON bodies of the group methods. Each requestBody() writes the fields stored at
 * construction into a RequestBody under the server's key names and leaves the object unchanged.
 * KVRZPRRequest::requestArgument() calls it together with methodName() to make the form that is
 * posted.
 */
#include "Models/HttpRequest/GroupRequests.h"

#include "Models/HttpRequest/RequestBody.h"

namespace kvr {

nlohmann::json GroupIdRequest::requestBody() const
{
    // GetGroupDetail, LeaveGroup and DissolveGroup inherit this body, so a field added here goes
    // out with all three.
    return RequestBody().add("token", token_).add("group_id", groupId_);
}

nlohmann::json GroupPhotoKeyRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("group_id", groupId_).add("photo_key", photoKey_);
}

nlohmann::json GetNearGroupsRequest::requestBody() const
{
    // Absent game ids are replaced by an empty list before they reach the builder, while absent
    // tags are handed over as absent.
    return RequestBody()
        .add("token", token_)
        .add("lat", latitude_)
        .add("lng", longitude_)
        .add("pageno", pageNumber_)
        .add("pagesize", pageSize_)
        .add("member_count", memberCount_)
        .add("game_id", gameId_.value_or(std::vector<std::string>()))
        .add("tags", tags_);
}

nlohmann::json SearchGroupRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("keyword", keyword_).add("pageno", pageNumber_).add("pagesize", pageSize_);
}

nlohmann::json RequestJoinGroupRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("group_id", groupId_).add("apply_content", requestMessage_);
}

nlohmann::json AuditJoinGroupApplyRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("group_member_id", groupMemberId_).add("agree", agree_);
}

nlohmann::json ApproveJoinGroupInviteRequest::requestBody() const
{
    // The answer's key is "agree_status", not the "agree" of AuditJoinGroupApplyRequest, and a
    // refusal is "0" here but "2" there, so the two answers cannot share values.
    return RequestBody().add("token", token_).add("agree_status", agreeStatus_).add("invite_id", inviteId_);
}

nlohmann::json InviteFriendJoinGroupRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("group_id", groupId_).add("friend_tokens", friendTokens_);
}

nlohmann::json CreateGroupRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("game_id", gameId_)
        .add("group_name", groupName_)
        .add("group_desc", groupDescription_)
        .add("poi_name", poiName_)
        .add("lat", latitude_)
        .add("lng", longitude_)
        .add("photo_key", photoKey_)
        .add("tag", tag_);
}

nlohmann::json UpdateGroupInfoRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("group_id", groupId_)
        .add("group_name", groupName_)
        .add("group_desc", groupDescription_);
}

nlohmann::json DeleteGroupPhotoRequest::requestBody() const
{
    // The key is "photo_id", although the member is named photoKey_; GroupPhotoKeyRequest sends
    // "photo_key" instead.
    return RequestBody().add("token", token_).add("photo_id", photoKey_);
}

nlohmann::json SetGroupHiddenStatusRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("group_id", groupId_).add("is_hidden", isHidden_);
}

nlohmann::json GetOutGroupMemberRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("group_member_id", groupMemberId_);
}

} // namespace kvr
