#include "Vender/KvrAssetsPicker/SLImageCropViewController.h"

#include "ui/ImageView.h"

namespace kvr {

SLImageCropViewController::SLImageCropViewController(ui::ImagePtr image, ui::Rect cropFrame, double limitScaleRatio)
    : image_(std::move(image)), cropFrame_(cropFrame), limitScaleRatio_(limitScaleRatio)
{
    setTitle("裁剪");
}

void SLImageCropViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::blackColor());
    auto picture = std::make_shared<ui::ImageView>(image_);
    picture->setFrame(cropFrame_);
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    view()->addSubview(picture);
}

} // namespace kvr
