#pragma once
// The one ending of every successful sign-in and sign-up. Storing the user: the success event, the
// server's record copied into the session and archived, push tags and alias, a position report, the
// remembered phone number, and the raised first-load flags. Closing the flow: an optional notice for
// 1 s, the dismissal of the whole sign-in navigation from the finishing screen, and, once it has
// gone, the IM login of the new user without automatic login.
//
// The phone sign-in stores first, looks at the record, and closes only when it does not go on to the
// profile step; every other caller runs both halves with startSignedInSession.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

namespace kvr {

struct Myself;

/// "userIphoneNum": the phone number of the last sign-in, shown on the next sign-in screen.
inline constexpr char kUserIphoneNumKey[] = "userIphoneNum";

struct SignedInSessionOptions {
    /// Recorded first.
    std::optional<std::string> successEvent;
    /// Stored under "userIphoneNum".
    std::optional<std::string> rememberedPhone;
    /// Store the session's "mobile" under "userIphoneNum" instead (WeChat and QQ sign-ins).
    bool rememberSessionMobile = false;
    bool resetFirstLoadFlags = false;
    /// Shown for 1 s before the flow closes.
    std::optional<std::string> notice;
    bool animated = true;
};

class SignedInSession {
public:
    SignedInSession() = delete;

    /// Stores the user of `user` (the server's user dictionary). A record without a non-empty
    /// "token" stores nothing and gives nothing (one log line).
    static std::shared_ptr<Myself> storeUser(const nlohmann::json& user, const SignedInSessionOptions& options);
    /// Closes the sign-in navigation that `finishingScreen` is part of, then logs the user in to IM as
    /// `imAccount` (his public id, the record's "user_token").
    static void closeFlow(ui::ViewController& finishingScreen, const std::string& imAccount, const SignedInSessionOptions& options);
    /// Both halves; false when nothing was stored.
    static bool start(const nlohmann::json& user, ui::ViewController& finishingScreen, const SignedInSessionOptions& options);
};

} // namespace kvr
