/*
 * Shows a photo under a fixed crop rectangle and cuts out the part that ends up beneath it. While
 * fingers are down, the gestures change the image view directly; on release the resulting frame is
 * clamped, animated into place and stored in latestFrame_. The cut is computed from latestFrame_
 * and not from the view, so it reflects the last finished gesture. Both ways out bring back the
 * bars hidden on loading, and confirming also delivers the cut, which can be null.
 */
#include "Vender/KvrAssetsPicker/SLImageCropViewController.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Resize.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"

#include "ui/Animations.h"
#include "ui/Application.h"
#include "ui/LayerMask.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <cmath>

namespace kvr {

// Turning the photo upright here lets the later conversion from screen points to pixels use the
// same axes for both.
SLImageCropViewController::SLImageCropViewController(const ui::ImagePtr& image, ui::Rect cropFrame, int64_t limitScaleRatio,
                                                     imageorientation::ImageOrientation orientation)
    : originalImage_(imageorientation::fixOrientation(image, orientation)),
      limitRatio_(static_cast<double>(limitScaleRatio)),
      cropFrame_(cropFrame)
{
}

// ---- Screen ----

void SLImageCropViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // The control bar is added last so that it lies above the photo and the mask.
    initView();
    initControlBtn();
}

void SLImageCropViewController::initView()
{
    // Both bars stay hidden until showBars() runs, so each way of leaving this screen has to call
    // it.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    ui::Application::shared().setStatusBarHidden(true);
    view()->setBackgroundColor(ui::Color::blackColor());

    showImgView_ = std::make_shared<ui::ImageView>(originalImage_);
    showImgView_->setUserInteractionEnabled(true);
    // The fitted place: the crop width, the photo's aspect, centred vertically on the crop rectangle.
    const ui::Size pixels = originalImage_ ? originalImage_->pixelSize() : ui::Size{};
    const double fittedWidth = cropFrame_.width();
    // For a 3000 by 4000 photo and a crop rectangle of 300 by 300 at (10, 100), the height is 4000
    // * 300 / 3000 = 400 and the top is 100 + (300 - 400) / 2 = 50. A photo without width gets
    // height 0 instead of a division by zero.
    const double fittedHeight = pixels.width > 0 ? pixels.height * fittedWidth / pixels.width : 0;
    oldFrame_ = {cropFrame_.x(), cropFrame_.y() + (cropFrame_.height() - fittedHeight) / 2, fittedWidth, fittedHeight};
    latestFrame_ = oldFrame_;
    // Just the size matters as the zoom limit; handleScaleOverflow() takes the position from the
    // photo's centre.
    largeFrame_ = {0, 0, limitRatio_ * oldFrame_.width(), limitRatio_ * oldFrame_.height()};
    showImgView_->setFrame(oldFrame_);
    view()->addSubview(showImgView_);

    // The view holds the recognizers and this controller holds the view, so a strong capture would
    // keep all of them alive for good. shared_from_this() requires that a shared_ptr already owns
    // the controller.
    const std::weak_ptr<SLImageCropViewController> weak = std::static_pointer_cast<SLImageCropViewController>(shared_from_this());
    view()->addGestureRecognizer(std::make_shared<ui::PinchGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->pinchView(static_cast<ui::PinchGestureRecognizer&>(recognizer));
    }));
    view()->addGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->panView(static_cast<ui::PanGestureRecognizer&>(recognizer));
    }));

    overlayView_ = std::make_shared<ui::View>(view()->bounds());
    overlayView_->setAlpha(0.5);
    overlayView_->setBackgroundColor(ui::Color::blackColor());
    overlayView_->setUserInteractionEnabled(false);
    overlayView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    view()->addSubview(overlayView_);

    ratioView_ = std::make_shared<ui::View>(cropFrame_);
    ratioView_->setBorderColor(ui::Color::whiteColor());
    ratioView_->setBorderWidth(0.5);
    ratioView_->setAutoresizingMask(ui::Autoresizing::None);
    view()->addSubview(ratioView_);

    // Comes after the overlay has its frame, because the mask is measured from it.
    overlayClipping();
}

void SLImageCropViewController::overlayClipping()
{
    // With a 320 by 568 overlay and the crop rectangle {10, 100, 300, 300}, the bands are {0, 0,
    // 10, 568}, {310, 0, 10, 568}, {0, 0, 320, 100} and {0, 400, 320, 168}. The rectangle itself
    // is in none of them and stays clear.
    const ui::Size mask = overlayView_->frame().size;
    const double x = cropFrame_.x();
    const double y = cropFrame_.y();
    const double w = cropFrame_.width();
    const double h = cropFrame_.height();
    // Everything around the crop rectangle: left, right, top and bottom.
    ui::setLayerMask(*overlayView_, std::vector<ui::Rect>{{0, 0, x, mask.height},
                                                          {x + w, 0, mask.width - x - w, mask.height},
                                                          {0, 0, mask.width, y},
                                                          {0, y + h, mask.width, mask.height - y - h}});
}

void SLImageCropViewController::initControlBtn()
{
    const ui::Rect bounds = view()->bounds();
    auto controlView = std::make_shared<ui::View>(ui::Rect{0, bounds.height() - kControlBarHeight, bounds.width(), kControlBarHeight});
    controlView->setBackgroundColor(ui::Color::blackColor());
    controlView->setAlpha(0.5);
    cancelButton_ = controlButton("cancel", {0, 0, 100, kControlBarHeight}, &SLImageCropViewController::cancel);
    confirmButton_ = controlButton("confirm", {bounds.width() - 100, 0, 100, kControlBarHeight}, &SLImageCropViewController::confirm);
    controlView->addSubview(cancelButton_);
    controlView->addSubview(confirmButton_);
    view()->addSubview(controlView);
}

std::shared_ptr<ui::Button> SLImageCropViewController::controlButton(const std::string& titleKey, ui::Rect frame,
                                                                      void (SLImageCropViewController::*action)())
{
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitle(localizedString(titleKey));
    button->setTitleColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(ui::Font::boldSystemFont(18));
    button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    button->titleLabel()->setNumberOfLines(0);
    button->titleLabel()->setLineBreakMode(ui::LineBreakMode::WordWrap);
    button->setTitleEdgeInsets({5, 5, 5, 5});
    button->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, action));
    return button;
}

// ---- Gestures ----

void SLImageCropViewController::pinchView(ui::PinchGestureRecognizer& pinch)
{
    const auto state = pinch.state();
    if (state == ui::GestureRecognizer::State::Began || state == ui::GestureRecognizer::State::Changed) {
        showImgView_->setTransform(showImgView_->transform().concat(ui::Transform::scale(pinch.scale(), pinch.scale())));
        // The scale is multiplied onto the current transform, so it must restart at 1 after each
        // event. Otherwise reports of 1.1 and then 1.2 would compound to 1.32.
        pinch.setScale(1);
    } else if (state == ui::GestureRecognizer::State::Ended) {
        // The size is corrected first, because resizing about the centre moves the edges that the
        // border check then aligns.
        springTo(handleBorderOverflow(handleScaleOverflow(showImgView_->frame())));
    }
}

void SLImageCropViewController::panView(ui::PanGestureRecognizer& pan)
{
    const auto state = pan.state();
    if (state == ui::GestureRecognizer::State::Began || state == ui::GestureRecognizer::State::Changed) {
        // The farther the photo is from the crop rectangle's centre, the less it follows the finger.
        const double absCenterX = cropFrame_.x() + cropFrame_.width() / 2;
        const double absCenterY = cropFrame_.y() + cropFrame_.height() / 2;
        const double scaleRatio = showImgView_->frame().width() / cropFrame_.width();
        // With the crop centre at x = 160 and the photo's at 200, an unzoomed photo follows at 1 -
        // 40 / 160 = 0.75 of the finger's movement, and one zoomed to double width at 1 - 40 / 320
        // = 0.875.
        const double acceleratorX = 1 - std::fabs(absCenterX - showImgView_->center().x) / (scaleRatio * absCenterX);
        const double acceleratorY = 1 - std::fabs(absCenterY - showImgView_->center().y) / (scaleRatio * absCenterY);
        const ui::Point translation = pan.translationInView(view().get());
        // A crop rectangle without width, or centred on 0, makes the factors infinite or NaN; such
        // a move is dropped below.
        const ui::Point moved{showImgView_->center().x + translation.x * acceleratorX, showImgView_->center().y + translation.y * acceleratorY};
        if (std::isfinite(moved.x) && std::isfinite(moved.y))
            showImgView_->setCenter(moved);
        // Resetting makes the next event report just the movement since this one.
        pan.setTranslation({0, 0});
    } else if (state == ui::GestureRecognizer::State::Ended) {
        springTo(handleBorderOverflow(showImgView_->frame()));
    }
}

void SLImageCropViewController::springTo(ui::Rect frame)
{
    const std::weak_ptr<ui::ImageView> picture = showImgView_;
    // The zoom moves from the transform into the frame, so that the next gesture starts from it.
    ui::Animations::animate(kSpringBackDuration, [picture, frame] {
        if (auto shown = picture.lock()) {
            shown->setTransform(ui::Transform::identity());
            shown->setFrame(frame);
        }
    });
    // Set at once, not when the animation ends, so confirming during the spring back already cuts
    // from the final place.
    latestFrame_ = frame;
}

ui::Rect SLImageCropViewController::handleScaleOverflow(ui::Rect frame) const
{
    // Keeps the centre while the size is limited: with a fitted size of 300 by 400, a frame of
    // {40, 90, 240, 320} has its centre at (160, 250) and becomes {10, 50, 300, 400}. Comparing
    // widths is enough, as the photo and both limits share one aspect.
    const ui::Point center = frame.center();
    ui::Size size = frame.size;
    if (size.width < oldFrame_.width())
        size = oldFrame_.size;
    if (size.width > largeFrame_.width())
        size = largeFrame_.size;
    return {{center.x - size.width / 2, center.y - size.height / 2}, size};
}

ui::Rect SLImageCropViewController::handleBorderOverflow(ui::Rect frame) const
{
    const ui::Rect shown = showImgView_->frame();
    // Only the origin changes here. For the crop rectangle {10, 100, 300, 300}, a frame of {40,
    // 120, 300, 400} moves to (10, 100), and one whose top is at -50 ends at 350, so its top moves
    // to 400 - 400 = 0.
    if (frame.x() > cropFrame_.x())
        frame.origin.x = cropFrame_.x();
    if (frame.maxX() < cropFrame_.maxX())
        frame.origin.x = cropFrame_.maxX() - frame.width();
    if (frame.y() > cropFrame_.y())
        frame.origin.y = cropFrame_.y();
    // A 4000 by 3000 photo fitted to 300 by 225 cannot fill a window 300 high, so the centring
    // below replaces this result with 100 + (300 - 225) / 2 = 137.5.
    if (frame.maxY() < cropFrame_.maxY())
        frame.origin.y = cropFrame_.maxY() - frame.height();
    // A wide photo lower than the crop rectangle stays centred on it.
    if (shown.width() > shown.height() && frame.height() <= cropFrame_.height())
        frame.origin.y = cropFrame_.y() + (cropFrame_.height() - frame.height()) / 2;
    return frame;
}

// ---- Cutting ----

ui::ImagePtr SLImageCropViewController::getSubImage() const
{
    if (!originalImage_)
        return nullptr;
    const ui::Size pixels = originalImage_->pixelSize();
    const double pointsPerPixel = latestFrame_.width() / pixels.width;
    // Written as a negated comparison so that NaN, from a width of zero over zero, is rejected
    // too.
    if (!(pointsPerPixel > 0) || !std::isfinite(pointsPerPixel) || pixels.height <= 0)
        return nullptr;
    // With the photo at {10, 50, 300, 400} and 0.1 points per pixel, the cut starts at (100 - 50)
    // / 0.1 = 500 pixels from the top and is 3000 by 3000.
    ui::Rect cut{(cropFrame_.x() - latestFrame_.x()) / pointsPerPixel, (cropFrame_.y() - latestFrame_.y()) / pointsPerPixel,
                 cropFrame_.width() / pointsPerPixel, cropFrame_.height() / pointsPerPixel};
    // When the photo is narrower than the window, its whole width is taken and the height follows
    // the window's aspect, about the same middle.
    if (latestFrame_.width() < cropFrame_.width()) {
        const double height = pixels.width * cropFrame_.height() / cropFrame_.width();
        cut = {0, cut.y() + (cut.height() - height) / 2, pixels.width, height};
    }
    // The same for a photo lower than the window: 4000 by 3000 shown at {10, 137.5, 300, 225}
    // first gives {0, -500, 4000, 4000}, then {500, 0, 3000, 3000}. The cut keeps the window's
    // aspect without the empty bands, at the cost of the photo's sides.
    if (latestFrame_.height() < cropFrame_.height()) {
        const double width = pixels.height * cropFrame_.width() / cropFrame_.height();
        cut = {cut.x() + (cut.width() - width) / 2, 0, width, pixels.height};
    }
    return imageresize::croppedImage(originalImage_, cut);
}

// ---- Leaving ----

void SLImageCropViewController::showBars()
{
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    ui::Application::shared().setStatusBarHidden(false);
}

void SLImageCropViewController::cancel()
{
    // Done before the pop, while navigationController() still leads to the bar to be shown.
    showBars();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void SLImageCropViewController::confirm()
{
    showBars();
    // The block, the pop or the dismissal may drop the last other reference to this screen, so one
    // is held until the method returns.
    const auto keep = shared_from_this();
    if (confirmBlock) {
        confirmBlock(getSubImage());
        // Asked for again after the block, which may itself have changed the navigation.
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    // Without a confirm block the result can only go to a picker; under another navigation
    // controller nothing is delivered and the screen stays.
    auto* picker = dynamic_cast<SLAssetPickerController*>(navigationController());
    if (!picker)
        return;
    if (auto delegate = picker->delegate())
        delegate->assetPickerControllerDidFinishCrop(*picker, getSubImage());
    // Comes after the delegate has received the image, and also runs when there is no delegate.
    picker->dismissIfAsked();
}

} // namespace kvr
