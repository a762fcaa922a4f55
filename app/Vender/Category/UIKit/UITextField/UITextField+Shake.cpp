#include "UITextField+Shake.h"

#include "ui/LayerAnimation.h"
#include "ui/TextField.h"
#include "ui/Utf16.h"

#include <vector>

namespace kvr::textfield {
namespace {

constexpr double kShakeOffset = 5;
constexpr double kShakeDuration = 0.5;

} // namespace

void limitTextLength(ui::TextField& field, size_t maxLength)
{
    field.addAction(ui::ControlEvent::EditingChanged, [maxLength](ui::Control& control) {
        textFieldTextLengthLimit(static_cast<ui::TextField&>(control), maxLength);
    });
}

void textFieldTextLengthLimit(ui::TextField& field, size_t maxLength)
{
    if (field.markedText())
        return;
    std::string text = field.text();
    std::erase(text, '?');
    if (ui::utf16::length(text) >= maxLength)
        field.setText(ui::utf16::prefix(text, maxLength));
}

void shake(ui::TextField& field)
{
    const auto center = field.center();
    const ui::Point still = center;
    const ui::Point leftward{center.x - kShakeOffset, center.y};
    const ui::Point rightward{center.x + kShakeOffset, center.y};
    const std::vector<ui::AnimationValue> positions{still, leftward, rightward, still, leftward,
                                                    rightward, still, leftward, rightward, still};
    std::vector<double> keyTimes;
    for (int step = 1; step <= 10; ++step)
        keyTimes.push_back(step / 10.0);
    field.addAnimation(ui::LayerAnimation::keyFrames("position", positions, keyTimes, kShakeDuration), "TextAnim");
}

} // namespace kvr::textfield
