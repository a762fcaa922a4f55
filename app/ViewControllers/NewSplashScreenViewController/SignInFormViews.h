#pragma once
// The look that the sign-in, sign-up and reset screens share: grey captions beside 45-pt entry
// rows with a hairline under them, wide action buttons that stay grey ("C6C6C6") until they can be
// used, the two-line step title, the agreement line, and a tap on the background that ends editing.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"

#include <memory>
#include <string>

namespace ui {
class ViewController;
}

namespace kvr::signinform {

/// Left edge of the captions, right margin of the rows and buttons.
inline constexpr double kMargin = 23;
/// Left edge of the entry fields.
inline constexpr double kFieldLeft = 91;
inline constexpr double kRowHeight = 45;
inline constexpr double kButtonHeight = 38;

/// A caption: the localised key in the system font of 15 points, grey (white 0.608).
std::shared_ptr<ui::Label> captionLabel(const std::string& key);
/// An entry of 15 points with the clear button always shown.
std::shared_ptr<ui::TextField> entryField(ui::KeyboardType keyboard);
/// The hairline under a row (white 0.898).
std::shared_ptr<ui::View> lineView();
/// A wide button with a white title and corner radius 5, disabled and grey until enabled.
std::shared_ptr<ui::Button> actionButton(const std::string& title);
/// Theme colour and usable, or "C6C6C6" and not.
void setActionEnabled(ui::Button& button, bool enabled);
/// The navigation title of a sign-up step: the title in 17 points in the theme colour over the step
/// ("(1/3)") in 11 points, grey.
std::shared_ptr<ui::View> stepTitleView(const std::string& title, const std::string& step);
/// "同意《Kestrova用户协议》" in 11 points (10 for the phone step): "同意" grey, the name in the theme
/// colour; a tap runs `tapped`.
std::shared_ptr<ui::Label> agreementLabel(double fontSize, std::function<void()> tapped);
/// A tap on the screen's background ends editing.
void endEditingOnBackgroundTap(ui::ViewController& screen);

} // namespace kvr::signinform
