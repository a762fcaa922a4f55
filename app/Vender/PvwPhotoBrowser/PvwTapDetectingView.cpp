/*
 * Turns finished touches into tap messages for a weakly held delegate. Both views share one helper
 * that reads the tap count and calls the matching handler; the base class then gets the touches
 * whether or not a delegate exists. The image view also attaches a long-press recognizer, which
 * needs an owned object and is therefore set up in a factory.
 */
#include "Vender/PvwPhotoBrowser/PvwTapDetectingView.h"

#include "ui/GestureRecognizer.h"

namespace kvr {
namespace {

// The tap count picks the message: 1 single, 2 double, 3 triple; other counts send nothing.
template <class Single, class Double, class Triple>
void byTapCount(const ui::Touches& touches, Single single, Double twice, Triple thrice)
{
    if (touches.empty())
        return;
    // Only the first touch is examined, so several fingers lifted together give one message at
    // most.
    switch (touches.front().tapCount) {
    case 1: single(touches.front()); break;
    case 2: twice(touches.front()); break;
    case 3: thrice(touches.front()); break;
    default: break;
    }
}

} // namespace

PvwTapDetectingView::PvwTapDetectingView(ui::Rect frame) : ui::View(frame) { setUserInteractionEnabled(true); }

void PvwTapDetectingView::touchesEnded(const ui::Touches& touches)
{
    if (auto delegate = tapDelegate.lock()) {
        byTapCount(
            touches, [&](const ui::Touch& touch) { delegate->viewSingleTapDetected(*this, touch); },
            [&](const ui::Touch& touch) { delegate->viewDoubleTapDetected(*this, touch); },
            [&](const ui::Touch& touch) { delegate->viewTripleTapDetected(*this, touch); });
    }
    ui::View::touchesEnded(touches);
}

PvwTapDetectingImageView::PvwTapDetectingImageView(ui::Rect frame) : ui::ImageView(frame) { setUserInteractionEnabled(true); }

// The recognizer's handler needs a weak pointer to the view, which a constructor cannot supply.
// The constructor is private, so make_shared cannot be used here.
std::shared_ptr<PvwTapDetectingImageView> PvwTapDetectingImageView::create(ui::Rect frame)
{
    std::shared_ptr<PvwTapDetectingImageView> view(new PvwTapDetectingImageView(frame));
    // The view holds the recognizer and the recognizer its handler, so a strong capture would be a
    // cycle.
    std::weak_ptr<PvwTapDetectingImageView> weak = view;
    view->addGestureRecognizer(std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        // A long press passes through several states; reacting to Began alone gives one message
        // per press.
        if (!self || recognizer.state() != ui::GestureRecognizer::State::Began)
            return;
        if (auto delegate = self->tapDelegate.lock())
            delegate->imageViewLongPressDetected(*self, static_cast<ui::LongPressGestureRecognizer&>(recognizer));
    }));
    return view;
}

void PvwTapDetectingImageView::touchesEnded(const ui::Touches& touches)
{
    if (auto delegate = tapDelegate.lock()) {
        byTapCount(
            touches, [&](const ui::Touch& touch) { delegate->imageViewSingleTapDetected(*this, touch); },
            [&](const ui::Touch& touch) { delegate->imageViewDoubleTapDetected(*this, touch); },
            [&](const ui::Touch& touch) { delegate->imageViewTripleTapDetected(*this, touch); });
    }
    ui::ImageView::touchesEnded(touches);
}

} // namespace kvr
