#pragma once
// The picker's crop screen for type-2 pickers (no screen of the app opens one); a later issue
// builds its cropping. Made with the picture, the crop frame and the limit of the zoom ratio.
#include "ui/Image.h"
#include "ui/ViewController.h"

namespace kvr {

class SLImageCropViewController : public ui::ViewController {
public:
    SLImageCropViewController(ui::ImagePtr image, ui::Rect cropFrame, double limitScaleRatio);

    const ui::ImagePtr& image() const { return image_; }
    ui::Rect cropFrame() const { return cropFrame_; }
    double limitScaleRatio() const { return limitScaleRatio_; }

    void viewDidLoad() override;

private:
    ui::ImagePtr image_;
    ui::Rect cropFrame_;
    double limitScaleRatio_;
};

} // namespace kvr
