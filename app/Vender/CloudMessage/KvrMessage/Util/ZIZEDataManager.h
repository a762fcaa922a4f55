#pragma once
// An information provider for the chat kit: a user's display name and avatar from the IM client's
// user, team and member records, a team's name, and the notice text of custom messages. A user
// without a profile yet is queued for fetching (ZIZEDataRequest) and shows their id until the kit
// refreshes them. Chat rooms answer the id alone, without a fetch. Nothing installs it as the kit's
// provider yet.
#include "Vender/CloudMessage/ZazKit/ZazKit.h"
#include "ZIZEDataRequest.h"

#include "services/im/ChatTypes.h"
#include "ui/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class ZIZEDataManager : public ZazKitDataProvider {
public:
    static const std::shared_ptr<ZIZEDataManager>& sharedInstance();
    /// A fresh provider in place of the shared one (tests).
    static void resetSharedInstance();

    ZIZEDataManager();

    std::optional<ZazKitInfo> infoByUser(const std::string& userId, const svc::im::Session* session) override;
    std::optional<ZazKitInfo> infoByUserWithMessage(const std::string& userId, const svc::im::Message& message) override;
    std::optional<ZazKitInfo> infoByTeam(const std::string& teamId) override;
    std::optional<std::string> tipMessage(const svc::im::Message& message) override;

    /// The first non-empty of: the user's remark alias, the member's nick name in the group, the
    /// profile's nick name.
    static std::optional<std::string> nickname(const svc::im::User& user, const std::optional<svc::im::TeamMember>& memberInfo);

    const ui::ImagePtr& defaultUserAvatar() const { return defaultUserAvatar_; }
    void setDefaultUserAvatar(ui::ImagePtr image) { defaultUserAvatar_ = std::move(image); }
    const ui::ImagePtr& defaultTeamAvatar() const { return defaultTeamAvatar_; }
    void setDefaultTeamAvatar(ui::ImagePtr image) { defaultTeamAvatar_ = std::move(image); }
    const std::shared_ptr<ZIZEDataRequest>& request() const { return request_; }
    void setRequest(std::shared_ptr<ZIZEDataRequest> request) { request_ = std::move(request); }

private:
    ui::ImagePtr defaultUserAvatar_;
    ui::ImagePtr defaultTeamAvatar_;
    std::shared_ptr<ZIZEDataRequest> request_;
};

} // namespace kvr
