#pragma once
// The picker's crop screen for type-2 pickers: the photo lies under a half-dark mask with a clear
// window on the crop rectangle (outlined in white); pinching zooms the photo and dragging moves
// it. On release the photo springs back so that it is never smaller than its fitted size (the crop
// width), never larger than the zoom limit times that, and keeps covering the window. "confirm"
// cuts the window's part out of the photo at the photo's own resolution and hands it to the
// confirm block, else to the picker's delegate.
//
// Rectangles are in points of the screen's view. The photo is made upright first; a photo of no
// size shows nothing and is cut to no image.
#include "Vender/Category/UIKit/UIImage/UIImage+FixOrientation.h"

#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Orientation.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kvr {

class SLImageCropViewController : public ui::ViewController {
public:
    static constexpr double kControlBarHeight = 50;
    static constexpr double kSpringBackDuration = 0.3;

    SLImageCropViewController(const ui::ImagePtr& image, ui::Rect cropFrame, int64_t limitScaleRatio,
                              imageorientation::ImageOrientation orientation = imageorientation::ImageOrientation::Up);

    /// Hears the cut image; when unset the picker's delegate does.
    std::function<void(const ui::ImagePtr&)> confirmBlock;

    const ui::ImagePtr& originalImage() const { return originalImage_; }
    const std::shared_ptr<ui::ImageView>& showImgView() const { return showImgView_; }
    const std::shared_ptr<ui::View>& overlayView() const { return overlayView_; }
    const std::shared_ptr<ui::View>& ratioView() const { return ratioView_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }
    double limitRatio() const { return limitRatio_; }
    ui::Rect cropFrame() const { return cropFrame_; }
    ui::Rect oldFrame() const { return oldFrame_; }
    ui::Rect largeFrame() const { return largeFrame_; }
    ui::Rect latestFrame() const { return latestFrame_; }

    void viewDidLoad() override;
    /// The screen keeps its orientation.
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) const { return false; }

    void pinchView(ui::PinchGestureRecognizer& pinch);
    void panView(ui::PanGestureRecognizer& pan);
    void cancel();
    void confirm();

    /// The part of the photo under the crop rectangle, from the photo's place after the last gesture.
    ui::ImagePtr getSubImage() const;

private:
    void initView();
    void initControlBtn();
    void overlayClipping();
    std::shared_ptr<ui::Button> controlButton(const std::string& titleKey, ui::Rect frame, void (SLImageCropViewController::*action)());
    void springTo(ui::Rect frame);
    ui::Rect handleScaleOverflow(ui::Rect frame) const;
    ui::Rect handleBorderOverflow(ui::Rect frame) const;
    void showBars();

    ui::ImagePtr originalImage_;
    double limitRatio_;
    ui::Rect cropFrame_;
    ui::Rect oldFrame_;
    ui::Rect largeFrame_;
    ui::Rect latestFrame_;
    std::shared_ptr<ui::ImageView> showImgView_;
    std::shared_ptr<ui::View> overlayView_;
    std::shared_ptr<ui::View> ratioView_;
    std::shared_ptr<ui::Button> cancelButton_;
    std::shared_ptr<ui::Button> confirmButton_;
};

} // namespace kvr
