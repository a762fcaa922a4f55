#pragma once
// The chat kit's one shared object: the name of its resource bundle (pictures, emoticon and sticker
// files) and the display information of users and teams, which an information provider the app may
// install answers. This client installs none, so every query answers nothing and the callers use
// their own defaults. Reports of changed information go through the notification firer.
//
// The resource bundle is the folder "ZazKitResouce.bundle" (spelt so) of the application's resource
// folder: app/Resources of the source tree, or the folder KVR_APP_BUNDLE names; tests install a
// fixture folder with setMainBundlePath.
#include "ZazKitInfo.h"
#include "ZazKitNotificationFirer.h"

#include "services/im/Message.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// The application's source of display information; every member is optional (answers nothing).
class ZazKitDataProvider {
public:
    virtual ~ZazKitDataProvider() = default;
    virtual std::optional<ZazKitInfo> infoByUser(const std::string& /*userId*/, const svc::im::Session* /*session*/)
    {
        return std::nullopt;
    }
    virtual std::optional<ZazKitInfo> infoByUserWithMessage(const std::string& /*userId*/, const svc::im::Message& /*message*/)
    {
        return std::nullopt;
    }
    virtual std::optional<ZazKitInfo> infoByTeam(const std::string& /*teamId*/) { return std::nullopt; }
    virtual std::optional<std::string> tipMessage(const svc::im::Message& /*message*/) { return std::nullopt; }
};

class ZazKit {
public:
    static ZazKit& sharedKit();
    /// A fresh kit in place of the shared one (tests).
    static void resetSharedKit();

    std::shared_ptr<ZazKitDataProvider> provider() const { return provider_; }
    void setProvider(std::shared_ptr<ZazKitDataProvider> provider) { provider_ = std::move(provider); }
    const std::string& bundleName() const { return bundleName_; }
    void setBundleName(std::string name) { bundleName_ = std::move(name); }
    ZazKitNotificationFirer& firer() { return *firer_; }

    /// Each id becomes a person-to-person (or team) session handed to the firer; an empty list does
    /// nothing.
    void notfiyUserInfoChanged(const std::vector<std::string>& userIds);
    void notfiyTeamInfoChanged(const std::vector<std::string>& teamIds);

    // The provider's answers; nothing without a provider.
    std::optional<ZazKitInfo> infoByUser(const std::string& userId) const { return infoByUser(userId, nullptr); }
    std::optional<ZazKitInfo> infoByUser(const std::string& userId, const svc::im::Session* session) const;
    std::optional<ZazKitInfo> infoByTeam(const std::string& teamId) const;
    std::optional<ZazKitInfo> infoByUser(const std::string& userId, const svc::im::Message& message) const;

    /// The application's resource folder.
    static std::filesystem::path mainBundlePath();
    static void setMainBundlePath(std::filesystem::path path);
    /// The kit's resource bundle inside it.
    static std::filesystem::path resourceBundlePath();

private:
    void notify(const std::vector<std::string>& ids, svc::im::SessionType type);

    std::shared_ptr<ZazKitDataProvider> provider_;
    std::string bundleName_ = "ZazKitResouce.bundle";
    std::shared_ptr<ZazKitNotificationFirer> firer_ = std::make_shared<ZazKitNotificationFirer>();
};

} // namespace kvr
