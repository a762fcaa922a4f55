/*
 * Builds the keys of the emoticon keyboard through two factories and passes their taps on. Both
 * factories end in wireTouches(), which stores the delegate and installs the tap action. The tap
 * reports whatever the factory stored, so a delete key is recognised by its missing emoticon and
 * catalog.
 */
#include "ZazInputEmoticonButton.h"

#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"

namespace kvr {

std::shared_ptr<ZazInputEmoticonButton> ZazInputEmoticonButton::iconButtonWithData(
    ZazInputEmoticonPtr data, std::string catalogID, std::weak_ptr<ZazEmoticonButtonTouchDelegate> delegate)
{
    auto button = std::make_shared<ZazInputEmoticonButton>();
    // Read before data is moved into the button below. A null emoticon gives a button without a
    // picture.
    const auto image = data ? zazimage::zaz_fetchImage(data->filename) : nullptr;
    button->setImage(image, ui::ControlState::Normal);
    button->setImage(image, ui::ControlState::Highlighted);
    button->setContentMode(ui::ContentMode::ScaleToFill);
    button->imageView()->setContentMode(ui::ContentMode::ScaleToFill);
    // Fill alignment lets the picture take up the whole button; the scale mode alone would leave
    // it at its own size.
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Fill);
    button->setContentVerticalAlignment(ui::ContentVerticalAlignment::Fill);
    button->emoticonData_ = std::move(data);
    button->catalogID_ = std::move(catalogID);
    button->wireTouches(std::move(delegate));
    return button;
}

std::shared_ptr<ZazInputEmoticonButton> ZazInputEmoticonButton::deleteButton(std::weak_ptr<ZazEmoticonButtonTouchDelegate> delegate)
{
    auto button = std::make_shared<ZazInputEmoticonButton>();
    button->setImage(zazimage::zaz_imageInKit("Emoticon/Emoji/emoji_del_normal"), ui::ControlState::Normal);
    button->setImage(zazimage::zaz_imageInKit("Emoticon/Emoji/emoji_del_pressed"), ui::ControlState::Highlighted);
    button->imageView()->setContentMode(ui::ContentMode::Center);
    button->wireTouches(std::move(delegate));
    return button;
}

void ZazInputEmoticonButton::wireTouches(std::weak_ptr<ZazEmoticonButtonTouchDelegate> delegate)
{
    delegate_ = std::move(delegate);
    setUserInteractionEnabled(true);
    // The handler works on the control it is given and captures nothing, so the button does not
    // keep itself alive. The cast holds because the action is installed only on this class.
    addAction(ui::ControlEvent::TouchUpInside, [](ui::Control& control) { static_cast<ZazInputEmoticonButton&>(control).onIconSelected(); });
}

void ZazInputEmoticonButton::onIconSelected()
{
    // The delegate is held weakly; a tap after it is gone does nothing.
    if (const auto delegate = delegate_.lock())
        delegate->selectedEmoticon(emoticonData_, catalogID_);
}

} // namespace kvr
