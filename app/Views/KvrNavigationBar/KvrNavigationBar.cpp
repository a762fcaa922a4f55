/*
 * Recolours a navigation bar, either through its own background image or through a colour view
 * laid behind its content.
 */
#include "Views/KvrNavigationBar/KvrNavigationBar.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/Screen.h"

namespace kvr {

void KvrNavigationBar::setCustomBarImage(ui::ImagePtr image)
{
    setBackgroundImage(std::move(image));
    setShadowImage(ui::Image::filled(ui::Color::clearColor()));
}

void KvrNavigationBar::setCustomBarTintColor(const ui::Color& color)
{
    // Runs before the new view is added, which would otherwise be hidden too; a colour view from
    // an earlier call is hidden here.
    for (const auto& subview : subviews())
        if (dynamic_cast<ui::ImageView*>(subview.get()))
            subview->setHidden(true);
    auto colour = std::make_shared<ui::ImageView>(colorimage::generateImageWithColor(color));
    colour->setFrame({0, -20, ui::Screen::main().bounds().width(), 64});
    addSubview(colour);
    sendSubviewToBack(colour.get());
}

} // namespace kvr
