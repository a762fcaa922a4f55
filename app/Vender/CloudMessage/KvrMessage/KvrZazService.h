#pragma once
// The one object through which the client starts the IM client, logs the user in and out of it,
// and reacts when the IM service throws the user out. The IM account of a user is the session
// token, so every IM login follows a login to the service's own server.
//
// Every end of a session goes the same way: the path leaves the IM service (`endSession`) and the
// logout's completion posts "ZIZENotificationLogout", which runs `doLogout`, the client's one
// logout: the session becomes a fresh visitor's, the tabs return to their roots, the push tags go
// and the previous user's files are removed. The settings screen's logout, a kick, a frozen
// account, a refused automatic login and the "cleanCache" link all call `endSession`.
//
// Main queue only: the IM client's callbacks and completions arrive there.
#include "foundation/NotificationCenter.h"
#include "media/AudioPlayer.h"
#include "services/im/LoginManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

/// Posting it ends the session on the client (the service observes it and runs doLogout).
inline constexpr const char* kZIZENotificationLogout = "ZIZENotificationLogout";
/// Posted after every IM login request and every client logout; screens refresh on it.
inline constexpr const char* kZIZENotificationLogin = "ZIZENotificationLogin";

class KvrZazService : public svc::im::LoginManagerDelegate, public std::enable_shared_from_this<KvrZazService> {
public:
    /// The push-certificate name registered with the IM client.
    static constexpr const char* kApnsCername = "InHouse";

    static KvrZazService& sharedInstance();
    /// Forgets the shared service and its observation (tests).
    static void resetSharedInstance();

    /// Sets the IM client up (profile hosting off, application key and push certificate, the
    /// custom-content decoder) and starts listening for logouts and the login manager's verdicts.
    /// Called once at launch, before any login.
    void startService();
    /// Logs the account (the session token) in with the IM login token. With `withAutoLogin` the
    /// automatic login starts without waiting; otherwise the login's completion decides: 301 (a
    /// frozen account) leaves the service, anything else proceeds as logged in. Either way the tab
    /// bar re-reads the user and "ZIZENotificationLogin" is posted; a refusal other than 301 is logged
    /// and the automatic login is started.
    void loginWithUsername(const std::string& username, bool withAutoLogin);

    /// Ends the session: leaves the IM service and, from the logout's completion, posts
    /// "ZIZENotificationLogout" (which runs doLogout) and then calls `afterLogout` when given.
    void endSession(std::function<void()> afterLogout = {});
    /// The client's logout, run for every "ZIZENotificationLogout"; it does not leave the IM service.
    void doLogout();
    /// The account is frozen: ends the session and shows the frozen-account alert.
    void didRemovedFromServer();
    /// Plays the new-message sound once; nothing when the sound cannot be read.
    void playNewMessageSound();
    /// The player of the new-message sound, made on first use and kept for the run.
    const std::shared_ptr<media::AudioPlayer>& player() const { return player_; }
    void setPlayer(std::shared_ptr<media::AudioPlayer> player) { player_ = std::move(player); }

    // The login manager's verdicts.
    void onKick(int code, int clientType) override;
    void onAutoLoginFailed(const svc::im::Error& error) override;

    /// The text of the alert shown after a kick with `reasonCode`.
    static std::string kickMessage(int reasonCode);

private:
    /// The service threw the session out (kick, frozen account, refused automatic login): ends the
    /// session and then shows `notice`. While such a logout is open, further ones do nothing, so
    /// the user sees one alert.
    void forceEndSession(std::optional<std::string> notice);
    void commonInitListenEvents();
    void logout(const ns::Notification& notification);

    ns::ObserverToken logoutObservation_;
    bool forcedLogoutOpen_ = false;
    std::shared_ptr<media::AudioPlayer> player_;
};

} // namespace kvr
