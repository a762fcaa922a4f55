/*
 * Builds the parts the sign-in forms are made of and hands each to its caller, which adds it to a
 * screen. Captions, entries, lines and buttons come without a frame, so the caller also has to lay
 * them out; the step title has fixed frames. setActionEnabled ties a button's colour to its
 * usability, and screens should switch buttons through it to keep the two in step.
 */
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/GestureRecognizer.h"
#include "ui/ViewController.h"

namespace kvr::signinform {
namespace {

const ui::Color kCaptionGrey = ui::Color::white(0.608);

} // namespace

std::shared_ptr<ui::Label> captionLabel(const std::string& key)
{
    auto label = ui::Label::make(ui::Font::systemFont(15), kCaptionGrey);
    label->setText(localizedString(key));
    return label;
}

std::shared_ptr<ui::TextField> entryField(ui::KeyboardType keyboard)
{
    auto field = std::make_shared<ui::TextField>();
    field->keyboardType = keyboard;
    field->clearButtonMode = ui::TextFieldViewMode::Always;
    field->setFont(ui::Font::systemFont(15));
    return field;
}

std::shared_ptr<ui::View> lineView()
{
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::white(0.898));
    return line;
}

std::shared_ptr<ui::Button> actionButton(const std::string& title)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(ui::Color::whiteColor());
    button->setCornerRadius(5);
    // Gives the new button its first background as well as its disabled state, so it needs no
    // separate colour here.
    setActionEnabled(*button, false);
    return button;
}

void setActionEnabled(ui::Button& button, bool enabled)
{
    button.setBackgroundColor(enabled ? themeColor() : hexcolor::colorWithHex(0xC6C6C6));
    button.setEnabled(enabled);
}

std::shared_ptr<ui::View> stepTitleView(const std::string& title, const std::string& step)
{
    // The frames stack by hand inside 44 points: the title runs from 4 to 26 and the step from 26
    // to 40, leaving 4 points free above and below.
    auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 150, 44});
    auto top = std::make_shared<ui::Label>(ui::Rect{0, 4, 150, 22});
    top->setText(title);
    top->setFont(ui::Font::systemFont(17));
    top->setTextColor(themeColor());
    top->setTextAlignment(ui::TextAlignment::Center);
    auto bottom = std::make_shared<ui::Label>(ui::Rect{0, 26, 150, 14});
    bottom->setText(step);
    bottom->setFont(ui::Font::systemFont(11));
    bottom->setTextColor(ui::Color::grayColor());
    bottom->setTextAlignment(ui::TextAlignment::Center);
    view->addSubview(top);
    view->addSubview(bottom);
    return view;
}

std::shared_ptr<ui::Label> agreementLabel(double fontSize, std::function<void()> tapped)
{
    auto label = ui::Label::make(ui::Font::systemFont(fontSize), ui::Color::blackColor(), ui::TextAlignment::Center);
    ui::AttributedString text;
    text.append({"同意", std::nullopt, kCaptionGrey});
    text.append({"《Kestrova用户协议》", std::nullopt, themeColor()});
    label->setAttributedText(text);
    label->setUserInteractionEnabled(true);
    // The recognizer sits on the whole label, so the grey part answers a tap too. `tapped` is
    // called unchecked and must not be empty.
    label->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([tapped = std::move(tapped)](ui::GestureRecognizer&) { tapped(); }));
    return label;
}

void endEditingOnBackgroundTap(ui::ViewController& screen)
{
    // The view holds the recognizer and the recognizer holds this closure; a strong pointer here
    // would close a cycle and keep the view alive.
    std::weak_ptr<ui::View> weakView = screen.view();
    screen.view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakView](ui::GestureRecognizer&) {
        if (auto view = weakView.lock())
            view->endEditing(true);
    }));
}

} // namespace kvr::signinform
