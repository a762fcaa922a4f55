#pragma once
// The follow-back bar of a one-to-one chat: a 40-pt strip under the navigation bar saying that the
// partner follows the user, with a follow button (the owner's action) and a close button that only
// takes the bar away.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class MessageAttentionView : public ui::View {
public:
    static constexpr const char* kTipKey = "对方已关注你，是否关注对方";

    explicit MessageAttentionView(ui::Rect frame = {});

    const std::shared_ptr<ui::View>& bgView() const { return bgView_; }
    const ui::LabelPtr& tipLab() const { return tipLab_; }
    const ui::ButtonPtr& followBtn() const { return followBtn_; }
    const ui::ButtonPtr& closeBtn() const { return closeBtn_; }
    void setAttentionBlock(std::function<void()> block) { attentionBlock_ = std::move(block); }

    /// Runs the follow action, when one is set; the bar stays.
    void followBtnClick();
    /// Takes the bar out of its superview; nothing is sent or remembered.
    void closeBtnClick();
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> bgView_;
    ui::LabelPtr tipLab_;
    ui::ButtonPtr followBtn_;
    ui::ButtonPtr closeBtn_;
    std::function<void()> attentionBlock_;
};

} // namespace kvr
