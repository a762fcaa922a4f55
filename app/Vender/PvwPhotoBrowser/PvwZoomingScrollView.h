#pragma once
// One page of the photo browser: a scroll view that shows one photo fitted to the page, zooms it
// by pinch or double tap, keeps a smaller-than-page picture centred, shows a progress ring while a
// web photo loads, and turns taps into browser actions (single tap: close 0.2 s later; double
// tap: zoom in or out; long press: the save menu 0.2 s later). The browser is held weakly.
#include "Vender/PvwPhotoBrowser/PvwCaptionView.h"
#include "Vender/PvwPhotoBrowser/PvwPhoto.h"
#include "Vender/PvwPhotoBrowser/PvwTapDetectingView.h"

#include "ui/CircularProgressView.h"
#include "ui/ScrollView.h"

#include <memory>

namespace kvr {

class PvwPhotoBrowser;

class PvwZoomingScrollView : public ui::ScrollView,
                             public ui::ScrollViewDelegate,
                             public PvwTapDetectingViewDelegate,
                             public PvwTapDetectingImageViewDelegate {
    struct Passkey {};

public:
    static constexpr double kRingSize = 35;

    static std::shared_ptr<PvwZoomingScrollView> initWithPhotoBrowser(const std::shared_ptr<PvwPhotoBrowser>& browser);
    explicit PvwZoomingScrollView(Passkey) {}

    const PvwPhotoPtr& photo() const { return photo_; }
    /// Clears the shown picture, keeps the photo and shows it (or starts its loading).
    void setPhoto(PvwPhotoPtr photo);
    /// Drops the photo and the caption view.
    void prepareForReuse();
    void displayImage();
    void displayImageFailure();
    /// Moves the ring forward for the page's own photo (same address text) only; values that are
    /// negative or not finite are ignored, values above 1 count as 1.
    void setProgress(double progress, const PvwPhotoPtr& photo);
    void setMaxMinZoomScalesForCurrentBounds();

    const std::shared_ptr<PvwCaptionView>& captionView() const { return captionView_; }
    void setCaptionView(std::shared_ptr<PvwCaptionView> view) { captionView_ = std::move(view); }
    const std::shared_ptr<PvwTapDetectingView>& tapView() const { return tapView_; }
    const std::shared_ptr<PvwTapDetectingImageView>& photoImageView() const { return photoImageView_; }
    const std::shared_ptr<ui::CircularProgressView>& progressView() const { return progressView_; }

    void handleSingleTap(ui::Point point);
    void handleDoubleTap(ui::Point point);
    void handleLongPress();

    // Scroll and tap delegates.
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override;
    void scrollViewWillBeginDragging(ui::ScrollView&) override;
    void scrollViewWillBeginZooming(ui::ScrollView&, ui::View*) override;
    void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override;
    void scrollViewDidZoom(ui::ScrollView&) override;
    void viewSingleTapDetected(ui::View& view, const ui::Touch& touch) override;
    void viewDoubleTapDetected(ui::View& view, const ui::Touch& touch) override;
    void imageViewSingleTapDetected(ui::ImageView& view, const ui::Touch& touch) override;
    void imageViewDoubleTapDetected(ui::ImageView& view, const ui::Touch& touch) override;
    void imageViewLongPressDetected(ui::ImageView& view, ui::LongPressGestureRecognizer& recognizer) override;

protected:
    void layoutSubviews() override;

private:
    void build(const std::shared_ptr<PvwPhotoBrowser>& browser);

    std::weak_ptr<PvwPhotoBrowser> photoBrowser_;
    PvwPhotoPtr photo_;
    std::shared_ptr<PvwCaptionView> captionView_;
    std::shared_ptr<PvwTapDetectingView> tapView_;
    std::shared_ptr<PvwTapDetectingImageView> photoImageView_;
    std::shared_ptr<ui::CircularProgressView> progressView_;
};

} // namespace kvr
