#pragma once
// A one-line prompt that shows at the top of a screen for a while and then hides itself.
#include "ui/Label.h"
#include "ui/View.h"

#include "dispatch/MainQueue.h"

#include <optional>
#include <string>

namespace kvr {

class PromptHudView : public ui::View {
public:
    explicit PromptHudView(ui::Rect frame = {});
    ~PromptHudView() override;

    /// Shows `text` for `duration` seconds; a later call replaces the text and the time.
    void showTopHudInViewWithTitleText(const std::optional<std::string>& text, double duration);
    const ui::LabelPtr& titleLabel() const { return titleLabel_; }

    void layoutSubviews() override;

private:
    ui::LabelPtr titleLabel_;
    gcd::ScheduledId hiding_ = 0;
};

} // namespace kvr
