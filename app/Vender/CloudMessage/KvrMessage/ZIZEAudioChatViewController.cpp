/*
 * Builds the voice-call screen when its view loads: a dark grey background and one centred white
 * label across the full width.
 */
#include "Vender/CloudMessage/KvrMessage/ZIZEAudioChatViewController.h"

#include "ui/Label.h"

namespace kvr {
namespace {

constexpr double kAudioChatNameTop = 160;
constexpr double kAudioChatNameHeight = 30;

} // namespace

void ZIZEAudioChatViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::rgb(38, 38, 38));
    auto name = std::make_shared<ui::Label>(ui::Rect{0, kAudioChatNameTop, view()->bounds().width(), kAudioChatNameHeight});
    // Without a nick the label stays blank; the account in `callee_` is not shown in its place.
    name->setText(calleeName_.value_or(""));
    name->setTextColor(ui::Color::whiteColor());
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setFont(ui::Font::systemFont(20));
    view()->addSubview(name);
}

} // namespace kvr
