#pragma once
// The two tap-reporting views of a browser page: the backdrop behind the photo and the photo
// itself (an image view that plays animated pictures and also reports long presses). When touches
// end, the tap count picks the message (1 single, 2 double, 3 triple; other counts send nothing);
// the touches then go on to the next responder. Delegates are held weakly; every message is
// optional.
#include "ui/ImageView.h"

#include <memory>

namespace ui {
class LongPressGestureRecognizer;
}

namespace kvr {

class PvwTapDetectingViewDelegate {
public:
    virtual ~PvwTapDetectingViewDelegate() = default;
    virtual void viewSingleTapDetected(ui::View&, const ui::Touch&) {}
    virtual void viewDoubleTapDetected(ui::View&, const ui::Touch&) {}
    virtual void viewTripleTapDetected(ui::View&, const ui::Touch&) {}
};

class PvwTapDetectingImageViewDelegate {
public:
    virtual ~PvwTapDetectingImageViewDelegate() = default;
    virtual void imageViewSingleTapDetected(ui::ImageView&, const ui::Touch&) {}
    virtual void imageViewDoubleTapDetected(ui::ImageView&, const ui::Touch&) {}
    virtual void imageViewTripleTapDetected(ui::ImageView&, const ui::Touch&) {}
    virtual void imageViewLongPressDetected(ui::ImageView&, ui::LongPressGestureRecognizer&) {}
};

class PvwTapDetectingView : public ui::View {
public:
    explicit PvwTapDetectingView(ui::Rect frame = {});
    std::weak_ptr<PvwTapDetectingViewDelegate> tapDelegate;
    void touchesEnded(const ui::Touches& touches) override;
    bool takesTouches() const override { return true; }
};

class PvwTapDetectingImageView : public ui::ImageView {
public:
    static std::shared_ptr<PvwTapDetectingImageView> create(ui::Rect frame = {});
    std::weak_ptr<PvwTapDetectingImageViewDelegate> tapDelegate;
    void touchesEnded(const ui::Touches& touches) override;
    bool takesTouches() const override { return true; }

private:
    explicit PvwTapDetectingImageView(ui::Rect frame);
};

} // namespace kvr
