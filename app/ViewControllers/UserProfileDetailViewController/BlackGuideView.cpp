/*
 * Everything happens in the constructor: two translucent black shades and one picture get fixed
 * frames and become subviews, and nothing is laid out again afterwards.
 */
#include "ViewControllers/UserProfileDetailViewController/BlackGuideView.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kGuideUpperShadeHeight = 303;
constexpr double kGuideBandHeight = 92.5 - 0.5;
constexpr double kGuidePictureWidth = 128.5;
constexpr double kGuidePictureHeight = 97;
constexpr double kGuidePictureBottomGap = 15;

} // namespace

BlackGuideView::BlackGuideView(ui::Rect frame)
    : ui::View(frame),
      upperShade_(std::make_shared<ui::ImageView>(colorimage::generateImageWithColor(ui::Color::white(0, 0.7)))),
      lowerShade_(std::make_shared<ui::ImageView>(colorimage::generateImageWithColor(ui::Color::white(0, 0.7)))),
      guideImageView_(std::make_shared<ui::ImageView>(ui::Image::named("user_god_guide")))
{
    const auto screen = ui::Screen::main().bounds();
    setBackgroundColor(ui::Color::clearColor());
    for (const auto& shade : {upperShade_, lowerShade_})
        shade->setContentMode(ui::ContentMode::ScaleToFill);
    upperShade_->setFrame({0, 0, frame.width(), kGuideUpperShadeHeight});
    // The height comes from the screen but the position from the bottom of the frame, so the clear
    // band is 92 points only when both have the same height. On a 667-point screen the shade is
    // 667 - 303 - 92 = 272 high and starts at 395.
    const double lowerHeight = screen.height() - kGuideUpperShadeHeight - kGuideBandHeight;
    lowerShade_->setFrame({0, frame.height() - lowerHeight, frame.width(), lowerHeight});
    // The picture ends 15 points above the band: its top is 303 - 15 - 97 = 191.
    guideImageView_->setFrame({screen.width() / 2 - 18, kGuideUpperShadeHeight - kGuidePictureBottomGap - kGuidePictureHeight,
                               kGuidePictureWidth, kGuidePictureHeight});
    addSubview(upperShade_);
    addSubview(lowerShade_);
    addSubview(guideImageView_);
    setUserInteractionEnabled(true);
}

} // namespace kvr
