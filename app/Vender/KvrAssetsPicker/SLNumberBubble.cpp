/*
 * Shows a count as a round-ended badge and turns a drag on it into either a spring back or a
 * clear. The number is stored through setNumber, and layoutNumber derives text, width and
 * visibility from it and records the resting centre that the touch methods measure against. While
 * dragging_ is set the layout waits, so that centre stays fixed during the drag. The end of a drag
 * clears dragging_ before setNumber is called again, which then shows what was stored meanwhile.
 */
#include "Vender/KvrAssetsPicker/SLNumberBubble.h"

#include "KvrNestUtility.h"

#include "ui/Animations.h"
#include "ui/LayerAnimation.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace kvr {
namespace {

constexpr double kBubbleFontSize = 14;
// A layer animation's default duration.
constexpr double kBubblePulseSeconds = 0.25;

/// A pulse of the scale, back and forth, until it is removed.
std::shared_ptr<ui::LayerAnimation> bubblePulse()
{
    // The last list places each scale within the 0.25 s run: 0.8 comes at 0.2 of it, 0.05 s in.
    // With the way back, one beat takes 0.5 s.
    auto pulse = ui::LayerAnimation::keyFrames("transform.scale", {0.5, 0.8, 1.0, 1.3, 1.5}, {0, 0.2, 0.5, 0.8, 1}, kBubblePulseSeconds);
    pulse->timingFunction = "linear";
    pulse->autoreverses = true;
    pulse->repeatCount = 2147483648.0;
    return pulse;
}

} // namespace

SLNumberBubble::SLNumberBubble(ui::Rect frame, ui::Color color, double height)
    : ui::Label(frame), frameHeight(height), restCenter_(frame.center()), restOrigin_(frame.origin), restColor_(color)
{
    setTextColor(ui::Color::whiteColor());
    setBackgroundColor(color);
    setFont(ui::Font::systemFont(kBubbleFontSize));
    setTextAlignment(ui::TextAlignment::Center);
    setCornerRadius(height / 2);
    setClipsToBounds(true);
    setUserInteractionEnabled(true);
}

void SLNumberBubble::setNumber(int64_t number)
{
    number_ = number;
    if (!dragging_)
        layoutNumber();
}

void SLNumberBubble::layoutNumber()
{
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one. With a limit of 999, 999 shows as it is and 1000 as "999+".
    const bool overLimit = number_ > 0 && static_cast<uint64_t>(number_) > limit;
    setText(overLimit ? fmt::format("{}+", limit) : fmt::format("{}", number_));
    // The text on one line, however wide (a width of 0 sets no bound).
    const double textWidth = KvrNestUtility::sizeForString(text(), 0, font()).width;
    // The left edge stays at restOrigin_, so a longer text grows to the right. At a height of 20,
    // a text 8 wide needs 8 + 10 = 18 and gets 20, while one 30 wide gets 40.
    setFrame({restOrigin_, {std::max(frameHeight, textWidth + frameHeight / 2), frameHeight}});
    setHidden(number_ <= 0);
    restCenter_ = center();
}

double SLNumberBubble::distanceFromRest() const
{
    return std::hypot(center().x - restCenter_.x, center().y - restCenter_.y);
}

// ---- Dragging ----

void SLNumberBubble::touchesBegan(const ui::Touches& touches)
{
    if (touches.empty())
        return;
    dragging_ = true;
    touchDown_ = convertPointFrom(touches.front().location, nullptr);
}

void SLNumberBubble::touchesMoved(const ui::Touches& touches)
{
    if (touches.empty() || !dragging_)
        return;
    const ui::Point point = convertPointFrom(touches.front().location, nullptr);
    // Both points are in the bubble's own coordinates, which move with it. At normal scale and
    // with a still finger, the first move lifts the centre by 30; the finger then lies 30 lower in
    // the bubble, so the next move adds 30 - 30 = 0.
    setCenter({center().x + point.x - touchDown_.x, center().y + point.y - touchDown_.y - kRideAboveFinger});
    const int distance = static_cast<int>(distanceFromRest());
    if (distance > kEnlargeDistance && !enlarged_) {
        enlarged_ = true;
        const std::weak_ptr<ui::View> weak = weak_from_this();
        ui::Animations::animate(0.5, [weak] {
            if (auto self = weak.lock())
                self->setTransform(ui::Transform::scale(1.5, 1.5));
        });
    }
    // Comparing with lastDistance_ starts and stops the pulse on crossing 150, not on each move.
    if (distance > kClearDistance && lastDistance_ <= kClearDistance && !animationForKey(kPulseKey))
        addAnimation(bubblePulse(), kPulseKey);
    if (distance <= kClearDistance && lastDistance_ > kClearDistance)
        removeAnimation(kPulseKey);
    lastDistance_ = distance;
}

void SLNumberBubble::touchesEnded(const ui::Touches&)
{
    if (!dragging_)
        return;
    dragging_ = false;
    enlarged_ = false;
    lastDistance_ = 0;
    const std::weak_ptr<SLNumberBubble> weak = std::static_pointer_cast<SLNumberBubble>(shared_from_this());
    if (distanceFromRest() <= kClearDistance) {
        ui::Animations::animate(
            0.2,
            [weak] {
                if (auto self = weak.lock()) {
                    self->setCenter(self->restCenter_);
                    self->setTransform(ui::Transform::identity());
                    self->setBackgroundColor(self->restColor_);
                }
            },
            [weak](bool) {
                if (auto self = weak.lock())
                    self->setNumber(self->number_);
            });
        return;
    }
    removeAnimation(kPulseKey);
    ui::Animations::animate(
        0.3,
        [weak] {
            if (auto self = weak.lock())
                self->setTransform(ui::Transform::scale(0.5, 0.5));
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            // The transform is reset before setNumber sets the frame. The number is 0 before the
            // callback runs, so a number set by the callback is kept.
            self->restore();
            self->setNumber(0);
            if (self->invalidCallback)
                self->invalidCallback();
        });
}

void SLNumberBubble::touchesCancelled(const ui::Touches&)
{
    dragging_ = false;
    enlarged_ = false;
    lastDistance_ = 0;
    removeAnimation(kPulseKey);
    restore();
    setNumber(number_);
}

void SLNumberBubble::restore()
{
    setTransform(ui::Transform::identity());
    setBackgroundColor(restColor_);
    setCenter(restCenter_);
}

} // namespace kvr
