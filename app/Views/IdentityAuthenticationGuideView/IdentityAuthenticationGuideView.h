#pragma once
// The chat-protection bubble: a god who only chats with verified users or past buyers says so, and
// its button leads to identity verification.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class IdentityAuthenticationGuideView : public ui::View {
public:
    explicit IdentityAuthenticationGuideView(ui::Rect frame = {});

    const ui::LabelPtr& titleLabel() const { return titleLabel_; }
    const ui::LabelPtr& messageLabel() const { return messageLabel_; }
    const ui::ButtonPtr& authenticationButton() const { return authenticationButton_; }

    /// Run by the "立即认证" button.
    void setJumpToIdentityAuthenticationBlock(std::function<void()> block) { jumpToIdentityAuthenticationBlock_ = std::move(block); }

    void layoutSubviews() override;

private:
    ui::LabelPtr titleLabel_;
    ui::LabelPtr messageLabel_;
    ui::ButtonPtr authenticationButton_;
    std::function<void()> jumpToIdentityAuthenticationBlock_;
};

} // namespace kvr
