/*
 * Builds a switch from two full-size faces that trade places inside a clipping container, with a
 * knob on top. Creation has two steps, the constructor for the values and commonInit for the
 * subviews, which is why layout and the setters check for missing views. Taps and pans all end in
 * setOn, the one place where the value changes. on_ holds the value and facesOn_ the face on show;
 * the two differ while an animated move is running.
 */
#include "Views/KvrSwitch/KvrSwitch.h"

#include "ui/Animations.h"
#include "ui/GestureRecognizer.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

constexpr double kMoveDuration = 0.25;
// Extra knob width, in points, while a pan is under way.
constexpr double kStretch = 6;

ui::Color hexColor(const char* hex) { return ui::Color::fromHexString(hex).value_or(ui::Color::grayColor()); }

} // namespace

// Use this rather than the constructor: commonInit runs only from here, so a switch constructed
// directly has no subviews or gestures.
std::shared_ptr<KvrSwitch> KvrSwitch::initWithFrame(ui::Rect frame, ui::Color onColor, ui::Color offColor, ui::Font font,
                                                    long ballSize)
{
    auto control = std::make_shared<KvrSwitch>(frame, onColor, offColor, std::move(font), ballSize);
    control->commonInit();
    return control;
}

// textFont is declared before font_, so it copies the argument before font_ moves it away;
// swapping the two declarations would leave textFont with a moved-from font. onColor_ and
// offColor_ keep the colours given, while the tint copies are what the faces use and the setters
// change.
KvrSwitch::KvrSwitch(ui::Rect frame, ui::Color onColor, ui::Color offColor, ui::Font font, long ballSize)
    : Control(roundRect(frame)), textFont(font), onColor_(onColor), offColor_(offColor), font_(std::move(font)),
      ballSize_(ballSize), onTintColor_(onColor), offTintColor_(offColor)
{
}

ui::Rect KvrSwitch::roundRect(ui::Rect rect)
{
    // For example, 30 x 100 becomes 40 x 80.
    rect.size.width = std::max(rect.width(), 40.0);
    rect.size.height = std::clamp(rect.height(), 20.0, 80.0);
    return rect;
}

void KvrSwitch::setFrame(ui::Rect frame)
{
    Control::setFrame(roundRect(frame));
    setNeedsLayout();
}

void KvrSwitch::setBounds(ui::Rect bounds)
{
    Control::setBounds(roundRect(bounds));
    setNeedsLayout();
}

void KvrSwitch::commonInit()
{
    setBackgroundColor(ui::Color::clearColor());
    containerView_ = std::make_shared<ui::View>(bounds());
    containerView_->setBackgroundColor(ui::Color::clearColor());
    // Lets touches fall through to the switch itself, which carries the recognizers.
    containerView_->setUserInteractionEnabled(false);
    addSubview(containerView_);
    onContentView_ = std::make_shared<ui::View>(bounds());
    onContentView_->setBackgroundColor(onTintColor_);
    offContentView_ = std::make_shared<ui::View>(bounds());
    offContentView_->setBackgroundColor(offTintColor_);
    containerView_->addSubview(onContentView_);
    containerView_->addSubview(offContentView_);
    const double ball = static_cast<double>(ballSize_);
    knobView_ = std::make_shared<ui::View>(ui::Rect{0, 0, ball, ball});
    knobView_->setBackgroundColor(thumbTintColor_);
    knobView_->setCornerRadius(ball / 2);
    // Added last so that it lies over both faces.
    containerView_->addSubview(knobView_);

    const auto makeLabel = [this](const ui::Color& color) {
        auto label = ui::Label::make(font_, color, ui::TextAlignment::Center);
        label->setBackgroundColor(ui::Color::clearColor());
        return label;
    };
    onLabel_ = makeLabel(ui::Color::whiteColor());
    offLabel_ = makeLabel(hexColor("c6c6c6"));
    onContentView_->addSubview(onLabel_);
    offContentView_->addSubview(offLabel_);

    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [tap = ui::weakCall(this, &KvrSwitch::handleTapTapGestureRecognizerEvent)](ui::GestureRecognizer& r) { tap(r); }));
    addGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>(
        [pan = ui::weakCall(this, &KvrSwitch::handlePanGestureRecognizerEvent)](ui::GestureRecognizer& r) { pan(r); }));
}

// The gap between knob and edge, the same above, below and beside it: height 30 with a ball of 26
// gives 2.
double KvrSwitch::margin() const { return (bounds().height() - static_cast<double>(ballSize_)) / 2; }

// A stretched knob grows towards the middle, its outer edge staying put. With width 60, margin 2,
// ball 26 and extra 6, on gives x = 60 - 2 - 32 = 26 with the right edge still at 58, and off
// gives x = 2 with the right edge at 34.
ui::Rect KvrSwitch::knobFrame(bool on, double extra) const
{
    const double ball = static_cast<double>(ballSize_);
    const double m = margin();
    const double x = on ? containerView_->bounds().width() - m - (ball + extra) : m;
    return {x, m, ball + extra, ball};
}

// The face not in use is parked just outside the container, where clipping hides it. At width 60,
// on puts the on face at 0 and the off face at 60; off puts them at -60 and 0.
void KvrSwitch::placeFaces(bool on)
{
    const ui::Size size = containerView_->bounds().size;
    onContentView_->setFrame({on ? 0 : -size.width, 0, size.width, size.height});
    offContentView_->setFrame({0, on ? size.width : 0, size.width, size.height});
    facesOn_ = on;
}

void KvrSwitch::layoutSubviews()
{
    Control::layoutSubviews();
    if (!containerView_)
        return;
    const double r = bounds().height() / 2;
    const double m = margin();
    const double ball = static_cast<double>(ballSize_);
    containerView_->setFrame(bounds());
    containerView_->setCornerRadius(r);
    containerView_->setClipsToBounds(true);
    containerView_->setBorderWidth(1);
    containerView_->setBorderColor(hexColor("e0e0e0"));
    // Uses facesOn_ and not on_, so a layout during an animated move doesn't swap the faces before
    // the knob arrives.
    placeFaces(facesOn_);
    knobView_->setFrame(knobFrame(on_));
    knobView_->setBorderWidth(1);
    knobView_->setBorderColor(hexColor("e0e0e0"));

    // Finds where a label 20 high clears the rounded end: 100 is the square of its half height, so
    // r - sqrt(r * r - 100) is the curve's inset at the label's top and bottom. Height 40 and ball
    // 36 give 2 + 20 - 17.32 = 4.68. The minimum height of 20 keeps r at 10 or more and the root's
    // argument from going negative.
    const double x0 = m + r - static_cast<double>(std::sqrt(static_cast<float>(r * r - 100)));
    onLabel_->setFrame({x0, r - 10, onContentView_->bounds().width() - x0 - ball - 2 * m, 20});
    // Mirrors the on label on the side the knob leaves free. At width 80 with the numbers above,
    // the on label runs from 4.68 to 40 and the off label from 40 to 75.32.
    offLabel_->setFrame({2 * m + ball, r - 10, offContentView_->bounds().width() - x0 - ball - 2 * m, 20});
}

void KvrSwitch::setOn(bool on, bool animated)
{
    if (on == on_)
        return;
    // Stored before the block runs, so a block that reads isOn sees the new value.
    on_ = on;
    if (switchBlock)
        switchBlock(on);
    if (animated && containerView_) {
        const std::weak_ptr<KvrSwitch> weak = std::static_pointer_cast<KvrSwitch>(shared_from_this());
        ui::Animations::animate(kMoveDuration, [this, on] { knobView_->setFrame(knobFrame(on)); },
                                [weak, on](bool) {
                                    const auto control = weak.lock();
                                    // The switch may be gone or flipped again before the move
                                    // ends; a stale completion then leaves the faces to the later
                                    // change.
                                    if (control && control->on_ == on)
                                        control->placeFaces(on);
                                });
    } else if (containerView_) {
        placeFaces(on);
        knobView_->setFrame(knobFrame(on));
    }
    sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
}

bool KvrSwitch::tap()
{
    if (!isEnabled())
        return false;
    setOn(!on_, false);
    return true;
}

void KvrSwitch::handleTapTapGestureRecognizerEvent(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() == ui::GestureRecognizer::State::Ended)
        setOn(!on_, false);
}

void KvrSwitch::handlePanGestureRecognizerEvent(ui::GestureRecognizer& recognizer)
{
    using State = ui::GestureRecognizer::State;
    switch (recognizer.state()) {
    case State::Began:
        // The value hasn't changed yet, so the knob stretches where it stands.
        ui::Animations::animate(kMoveDuration, [this] { knobView_->setFrame(knobFrame(on_, kStretch)); });
        break;
    case State::Ended:
        // setOn asks for the knob frame without extra width, which also undoes the stretch.
        setOn(!on_, true);
        break;
    case State::Cancelled:
    case State::Failed:
        ui::Animations::animate(kMoveDuration, [this] { knobView_->setFrame(knobFrame(on_)); });
        break;
    default:
        break;
    }
}

void KvrSwitch::setOnTintColor(const ui::Color& color)
{
    // Past this check the colour is stored even when there are no views yet; commonInit picks it
    // up from the field.
    if (color == onTintColor_)
        return;
    onTintColor_ = color;
    if (onContentView_)
        onContentView_->setBackgroundColor(color);
}

void KvrSwitch::setTintColor(const ui::Color& color)
{
    if (color == offTintColor_)
        return;
    offTintColor_ = color;
    if (offContentView_)
        offContentView_->setBackgroundColor(color);
}

void KvrSwitch::setThumbTintColor(const ui::Color& color)
{
    if (color == thumbTintColor_)
        return;
    thumbTintColor_ = color;
    if (knobView_)
        knobView_->setBackgroundColor(color);
}

// The label frames don't depend on the text, so a new text needs no layout.
void KvrSwitch::setOnText(const std::string& text)
{
    if (text == onText_)
        return;
    onText_ = text;
    if (onLabel_)
        onLabel_->setText(text);
}

void KvrSwitch::setOffText(const std::string& text)
{
    if (text == offText_)
        return;
    offText_ = text;
    if (offLabel_)
        offLabel_->setText(text);
}

} // namespace kvr
