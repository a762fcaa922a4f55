/*
 * Caps a field's text through an editing action that reads the limit back from the field on each
 * edit, and shakes a field with a key-frame animation.
 */
#include "UITextField+Shake.h"

#include "ui/Keyboard.h"
#include "ui/LayerAnimation.h"
#include "ui/TextField.h"
#include "ui/Utf16.h"

#include <any>
#include <string_view>
#include <vector>

namespace kvr::textfield {
namespace {

constexpr double kShakeOffset = 5;
// Typing in this language composes nothing, so the limit applies at once.
constexpr std::string_view kImmediateLanguage = "en-US";
constexpr double kShakeDuration = 0.5;

} // namespace

void limitTextLength(ui::TextField& field, size_t maxLength)
{
    // Read before the limit is stored, as storing makes the object present. It keeps a second call
    // from adding the action twice.
    const bool watching = field.associatedObject(kLimitTextLengthKey) != nullptr;
    field.setAssociatedObject(kLimitTextLengthKey, maxLength);
    if (watching)
        return;
    field.addAction(ui::ControlEvent::EditingChanged,
                    [](ui::Control& control) { textFieldTextLengthLimit(static_cast<ui::TextField&>(control)); });
}

void textFieldTextLengthLimit(ui::TextField& field)
{
    const auto* limit = field.associatedObject(kLimitTextLengthKey);
    // The limit must be stored as exactly size_t; another type gives null here and no limit
    // applies.
    const auto* maxLength = limit ? std::any_cast<size_t>(limit) : nullptr;
    if (!maxLength)
        return;
    // Cutting marked text would disturb the composition, so the check is left to a later edit.
    if (ui::Keyboard::inputModePrimaryLanguage() != kImmediateLanguage && field.markedText())
        return;
    std::string text = field.text();
    std::erase(text, '?');
    // With a limit of 5, "ab?cdef" becomes "abcdef", 6 units, and is cut to "abcde".
    if (ui::utf16::length(text) >= *maxLength)
        field.setText(ui::utf16::prefix(text, *maxLength));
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
    // Ten times for ten positions, 0.1 to 1.0, so neighbouring positions lie 0.05 seconds apart.
    for (int step = 1; step <= 10; ++step)
        keyTimes.push_back(step / 10.0);
    field.addAnimation(ui::LayerAnimation::keyFrames("position", positions, keyTimes, kShakeDuration), "TextAnim");
}

} // namespace kvr::textfield
