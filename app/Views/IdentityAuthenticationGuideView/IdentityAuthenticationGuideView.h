#pragma once
// The chat-protection guide: a dark speech bubble whose arrow points down at the input bar (20 pt
// left of the centre on 3.5- and 4-inch screens). A god who only chats with verified users or past
// buyers says so, and the "立即认证" button leads to identity verification. The chat screen and the
// profile page place it and set the button's action.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class IdentityAuthenticationGuideView : public ui::View {
public:
    static constexpr double kArrowHeight = 15;

    explicit IdentityAuthenticationGuideView(ui::Rect frame = {});

    const ui::LabelPtr& titleLabel() const { return titleLabel_; }
    const ui::LabelPtr& detailLabel() const { return detailLabel_; }
    const ui::ButtonPtr& authenticationButton() const { return authenticationButton_; }

    /// Run by the "立即认证" button.
    void setJumpToIdentityAuthenticationBlock(std::function<void()> block) { jumpToIdentityAuthenticationBlock_ = std::move(block); }
    void authenButtonAction();

    /// How far the arrow's tip stands left of the centre: 20 on screens 480 or 568 points long, else 0.
    static double arrowShift();
    void layoutSubviews() override;
    void draw(cairo_t* cairo, ui::Rect rect) const override;

private:
    ui::LabelPtr titleLabel_;
    ui::LabelPtr detailLabel_;
    ui::ButtonPtr authenticationButton_;
    std::function<void()> jumpToIdentityAuthenticationBlock_;
};

} // namespace kvr
