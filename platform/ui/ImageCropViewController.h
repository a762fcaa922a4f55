#pragma once
// The square-crop screen: shows a picture with a crop frame of a preset aspect ratio and offers
// "取消" and "完成". Done crops the largest centred rectangle of the preset (1: square; 0: the
// whole picture) and calls back once with the cropped picture, its rectangle in pixels and the
// angle (always 0 here); cancel dismisses the screen and reports nothing. The callback decides
// how the screen leaves.
#include "ui/Image.h"
#include "ui/ViewController.h"

#include <functional>

namespace ui {

class ImageCropViewController : public ViewController {
public:
    using DidCrop = std::function<void(ImagePtr image, Rect cropRect, long angle)>;

    explicit ImageCropViewController(ImagePtr image) : image_(std::move(image)) {}

    const ImagePtr& image() const { return image_; }
    /// Width : height of the crop frame; 1 (square) by default, 0 for the whole picture.
    long defaultAspectRatioPreset = 1;
    DidCrop onDidCropToImage;

    /// The rectangle done would cut, in pixels.
    Rect cropRect() const;
    void done();
    void cancel();

    void viewDidLoad() override;

private:
    ImagePtr image_;
};

} // namespace ui
