#pragma once
// The app's own on/off switch: a pill with a round knob, a coloured on face and an off face, each
// with an optional short text. Every frame and bounds is held to a width of at least 40 and a
// height from 20 to 80, keeping the origin.
//
// setOn(value, animated): the same value does nothing; otherwise the value is stored, switchBlock
// runs, the knob moves (over 0.25 s when animated, the faces changing at its end) and the
// value-changed event is sent right after the move starts. A tap flips the switch at once; a pan
// stretches the knob when it begins and flips it, animated, when it ends (whatever its direction);
// a cancelled or failed pan returns the knob.
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/Label.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class GestureRecognizer;
}

namespace kvr {

class KvrSwitch : public ui::Control {
public:
    static std::shared_ptr<KvrSwitch> initWithFrame(ui::Rect frame, ui::Color onColor, ui::Color offColor, ui::Font font,
                                                    long ballSize);
    KvrSwitch(ui::Rect frame, ui::Color onColor, ui::Color offColor, ui::Font font, long ballSize);

    bool isOn() const { return on_; }
    void setOn(bool on) { setOn(on, false); }
    void setOn(bool on, bool animated);

    const ui::Color& onColor() const { return onColor_; }
    const ui::Color& offColor() const { return offColor_; }
    const ui::Font& font() const { return font_; }
    long ballSize() const { return ballSize_; }

    const ui::Color& onTintColor() const { return onTintColor_; }
    void setOnTintColor(const ui::Color& color);
    /// The off face's colour (the switch keeps no system tint).
    const ui::Color& tintColor() const { return offTintColor_; }
    void setTintColor(const ui::Color& color);
    const ui::Color& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(const ui::Color& color);
    ui::Color textColor = ui::Color::whiteColor();
    ui::Font textFont;
    const std::string& onText() const { return onText_; }
    void setOnText(const std::string& text);
    const std::string& offText() const { return offText_; }
    void setOffText(const std::string& text);
    long switchKnobSize = 0;

    std::function<void(bool)> switchBlock;
    void setSwitchBlock(std::function<void(bool)> block) { switchBlock = std::move(block); }

    const ui::ViewPtr& containerView() const { return containerView_; }
    const ui::ViewPtr& onContentView() const { return onContentView_; }
    const ui::ViewPtr& offContentView() const { return offContentView_; }
    const ui::ViewPtr& knobView() const { return knobView_; }
    const ui::LabelPtr& onLabel() const { return onLabel_; }
    const ui::LabelPtr& offLabel() const { return offLabel_; }

    void setFrame(ui::Rect frame) override;
    void setBounds(ui::Rect bounds) override;
    void layoutSubviews() override;
    bool tap() override;
    std::string visibleText() const override { return on_ ? "[on]" : "[off]"; }

    void handleTapTapGestureRecognizerEvent(ui::GestureRecognizer& recognizer);
    void handlePanGestureRecognizerEvent(ui::GestureRecognizer& recognizer);

    /// The size rule: width at least 40, height from 20 to 80, origin kept.
    static ui::Rect roundRect(ui::Rect rect);

private:
    void commonInit();
    double margin() const;
    ui::Rect knobFrame(bool on, double extra = 0) const;
    void placeFaces(bool on);

    bool on_ = false;
    bool facesOn_ = false;
    ui::Color onColor_;
    ui::Color offColor_;
    ui::Font font_;
    long ballSize_;
    ui::Color onTintColor_;
    ui::Color offTintColor_;
    ui::Color thumbTintColor_ = ui::Color::whiteColor();
    std::string onText_;
    std::string offText_;
    ui::ViewPtr containerView_;
    ui::ViewPtr onContentView_;
    ui::ViewPtr offContentView_;
    ui::ViewPtr knobView_;
    ui::LabelPtr onLabel_;
    ui::LabelPtr offLabel_;
};

} // namespace kvr
