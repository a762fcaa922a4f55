#pragma once
// A scroll view showing one picture fitted inside its bounds and centred, zoomable up to three
// times (a double tap zooms in, or back out when zoomed), that reports single and double taps to a
// delegate. Two-finger taps exist on the delegate for completeness; this device never makes one.
#include "ui/ImageView.h"
#include "ui/ScrollView.h"

#include <memory>

namespace ui {

class ZoomingPhotoView;

class ZoomingPhotoViewDelegate {
public:
    virtual ~ZoomingPhotoViewDelegate() = default;
    virtual void photoViewDidSingleTap(ZoomingPhotoView&) {}
    virtual void photoViewDidDoubleTap(ZoomingPhotoView&) {}
    virtual void photoViewDidTwoFingerTap(ZoomingPhotoView&) {}
    virtual void photoViewDidDoubleTwoFingerTap(ZoomingPhotoView&) {}
};

class ZoomingPhotoView : public ScrollView, public ScrollViewDelegate {
    struct Passkey {};

public:
    static std::shared_ptr<ZoomingPhotoView> create(Rect frame);
    ZoomingPhotoView(Passkey, Rect frame);

    const ImagePtr& image() const { return imageView_->image(); }
    void setImage(ImagePtr image);
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
    std::weak_ptr<ZoomingPhotoViewDelegate> photoViewDelegate;

    void touchesEnded(const Touches& touches) override;
    bool takesTouches() const override { return true; }
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return imageView_; }

protected:
    void layoutSubviews() override;

private:
    void fitImage();

    std::shared_ptr<ImageView> imageView_;
    Size fittedFor_;
};

} // namespace ui
