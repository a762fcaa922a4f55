#pragma once
// The chat screen of the kit: one IM session with its partner's (or group's) display name, token
// and avatar, set by whoever opens it.
#include "Models/UserModels.h"
#include "services/im/ChatTypes.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace kvr {

class ZazSessionViewController : public ui::ViewController {
public:
    explicit ZazSessionViewController(svc::im::Session session) : session_(std::move(session)) {}

    const svc::im::Session& session() const { return session_; }
    void viewDidLoad() override;

    std::string chatName;     // the partner's or group's display name
    std::string chatToken;    // the user or group token
    std::string chatAvatar;   // the avatar URL
    std::shared_ptr<User> shareFriend;  // a user to send as a card, when the chat opens for that

private:
    svc::im::Session session_;
};

} // namespace kvr
