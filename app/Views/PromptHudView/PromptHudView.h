#pragma once
// A dark, rounded, half-transparent bar with one line of white text and a close image at its right
// end. It starts hidden; showTopHudInViewWithTitleText shows it with a text for some seconds. The
// latest call decides when the bar hides: an earlier call's time no longer hides a bar shown again
// since. A tap on the close image hides it at once.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include "dispatch/MainQueue.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class GestureRecognizer;
}

namespace kvr {

class PromptHudView : public ui::View {
public:
    static std::shared_ptr<PromptHudView> initWithFrame(ui::Rect frame);
    explicit PromptHudView(ui::Rect frame);

    void showTopHudInViewWithTitleText(const std::optional<std::string>& text, double duration);
    void hidePromptAction(ui::GestureRecognizer& recognizer);

    const std::shared_ptr<ui::Label>& promptTitleLabel();
    const std::shared_ptr<ui::ImageView>& hidePromptImageView();

private:
    void build();
    void setPromptHidden(bool hidden);

    std::shared_ptr<ui::Label> promptTitleLabel_;
    std::shared_ptr<ui::ImageView> hidePromptImageView_;
    gcd::ScheduledId scheduledHide_ = 0;
};

} // namespace kvr
