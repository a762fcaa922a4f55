#pragma once
// The screen of a voice call to one IM account, showing the callee's name and avatar. So far it
// shows the callee's name on the call screen's dark background; the call itself is not placed.
#include "ui/ViewController.h"

#include <optional>
#include <string>

namespace kvr {

class ZIZEAudioChatViewController : public ui::ViewController {
public:
    /// `initWithCallee:withNick:withAvatar:`: calls the IM account `callee`.
    ZIZEAudioChatViewController(std::string callee, std::optional<std::string> withNick, std::optional<std::string> withAvatar)
        : callee_(std::move(callee)), calleeName_(std::move(withNick)), calleeAvatar_(std::move(withAvatar))
    {
    }

    const std::string& callee() const { return callee_; }
    const std::optional<std::string>& calleeName() const { return calleeName_; }
    const std::optional<std::string>& calleeAvatar() const { return calleeAvatar_; }

    void viewDidLoad() override;

private:
    std::string callee_;
    std::optional<std::string> calleeName_;
    std::optional<std::string> calleeAvatar_;
};

} // namespace kvr
