/*
 * Builds the red button shared by the group settings screens; frame and tap action are left to the
 * caller.
 */
#include "ViewControllers/GroupSettingsParts/GroupSettingsButton.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

namespace kvr::groupsettings {

std::shared_ptr<ui::Button> redButton(const std::string& title)
{
    auto button = std::make_shared<ui::Button>();
    button->setBackgroundImage(colorimage::generateImageWithColor(*hexcolor::colorWithHexString("FF6767")), ui::ControlState::Normal);
    button->setTitle(title);
    button->setTitleColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    button->setCornerRadius(5);
    // The colour is a background image, so it needs clipping to follow the rounded corners.
    button->setClipsToBounds(true);
    return button;
}

} // namespace kvr::groupsettings
