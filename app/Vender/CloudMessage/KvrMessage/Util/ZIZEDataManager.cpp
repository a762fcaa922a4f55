/*
 * Builds the names, avatars and notice texts the chat kit displays from whatever the IM client
 * holds at that moment. A lookup never waits: it starts with placeholders, overwrites them with
 * known data and, when a profile is lacking, hands the id to the request object. That object later
 * tells the kit to refresh, and the kit's next lookup finds the fetched record.
 */
#include "ZIZEDataManager.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentInfo.h"
#include "services/im/ChatClient.h"

namespace kvr {
namespace {

std::shared_ptr<ZIZEDataManager>& sharedDataManagerSlot()
{
    static std::shared_ptr<ZIZEDataManager> manager;
    return manager;
}

} // namespace

// The reference is to the slot itself, so it reads null after resetSharedInstance(); copy the
// pointer to keep a manager beyond that.
const std::shared_ptr<ZIZEDataManager>& ZIZEDataManager::sharedInstance()
{
    auto& slot = sharedDataManagerSlot();
    if (!slot)
        slot = std::make_shared<ZIZEDataManager>();
    return slot;
}

void ZIZEDataManager::resetSharedInstance() { sharedDataManagerSlot().reset(); }

// The request object has to be owned by a shared_ptr, because its fetch takes a weak pointer to
// itself.
ZIZEDataManager::ZIZEDataManager()
    : defaultUserAvatar_(ui::Image::named("avatar_user")), defaultTeamAvatar_(ui::Image::named("avatar_team")),
      request_(std::make_shared<ZIZEDataRequest>())
{
}

std::optional<ZazKitInfo> ZIZEDataManager::infoByUser(const std::string& userId, const svc::im::Session* session)
{
    ZazKitInfo info;
    info.infoId = userId;
    info.showName = userId;
    // Returning here leaves the avatar fields untouched and asks for no fetch.
    if (session && session->sessionType == svc::im::SessionType::ChatRoom)
        return info;

    auto& client = svc::im::ChatClient::sharedClient();
    const auto user = client.userManager().userInfo(userId);
    std::optional<svc::im::TeamMember> member;
    // A nick name in the group exists only for team sessions; elsewhere `member` stays empty and
    // nickname() passes over it.
    if (session && session->sessionType == svc::im::SessionType::Team)
        member = client.teamManager().teamMember(userId, session->sessionId);
    if (user) {
        if (auto name = nickname(*user, member))
            info.showName = std::move(*name);
        if (user->userInfo)
            info.avatarUrlString = user->userInfo->thumbAvatarUrl;
    } else if (member && !member->nickname.empty()) {
        // Without a user record the group's nick name still beats the bare id.
        info.showName = member->nickname;
    }
    info.avatarImage = defaultUserAvatar_;
    // A user record without a profile counts as lacking too. Repeated lookups of the same id are
    // harmless, since the request drops ids it already has queued.
    if (!user || !user->userInfo)
        request_->requestUserIds({userId});
    return info;
}

std::optional<ZazKitInfo> ZIZEDataManager::infoByUserWithMessage(const std::string& userId, const svc::im::Message& message)
{
    // Gives a default-made info, without the id that infoByUser fills in for chat rooms.
    if (message.session.sessionType == svc::im::SessionType::ChatRoom)
        return ZazKitInfo{};
    return infoByUser(userId, &message.session);
}

std::optional<ZazKitInfo> ZIZEDataManager::infoByTeam(const std::string& teamId)
{
    ZazKitInfo info;
    info.infoId = teamId;
    // For an unknown team the name stays unset, and only id and default picture are returned.
    if (const auto team = svc::im::ChatClient::sharedClient().teamManager().teamById(teamId))
        info.showName = team->teamName;
    info.avatarImage = defaultTeamAvatar_;
    return info;
}

std::optional<std::string> ZIZEDataManager::tipMessage(const svc::im::Message& message)
{
    if (message.messageType != svc::im::MessageType::Custom)
        return std::nullopt;
    // The cast gives null both for no attachment and for one of another type, so one check covers
    // both.
    const auto* info = dynamic_cast<const ZIZECustomAttachmentInfo*>(message.attachment().get());
    if (!info)
        return std::nullopt;
    auto text = info->formatedMessage();
    if (text.empty())
        return std::nullopt;
    return text;
}

// With an empty alias, group name "Bo" and profile name "Robert" the result is "Bo"; with all
// three empty the caller keeps its own fallback, the id.
std::optional<std::string> ZIZEDataManager::nickname(const svc::im::User& user, const std::optional<svc::im::TeamMember>& memberInfo)
{
    if (!user.alias.empty())
        return user.alias;
    if (memberInfo && !memberInfo->nickname.empty())
        return memberInfo->nickname;
    if (user.userInfo && !user.userInfo->nickName.empty())
        return user.userInfo->nickName;
    return std::nullopt;
}

} // namespace kvr
