/*
 * Shows a full-screen image that a tap dismisses, running the caller's block before the view
 * leaves its superview.
 */
#include "Views/GuideImageView/GuideImageView.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {

std::shared_ptr<GuideImageView> GuideImageView::initWithContentImage(ui::ImagePtr image, std::function<void()> DoneActionBlock)
{
    auto view = std::make_shared<GuideImageView>(std::move(image));
    view->doneActionBlock = std::move(DoneActionBlock);
    // The view holds the recognizer, so a strong capture of the view here would form a cycle and
    // keep both alive.
    view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [tap = ui::weakCall(view.get(), &GuideImageView::tapAction)](ui::GestureRecognizer& recognizer) { tap(recognizer); }));
    return view;
}

GuideImageView::GuideImageView(ui::ImagePtr image) : ImageView(std::move(image))
{
    setFrame(ui::Screen::main().bounds());
    setUserInteractionEnabled(true);
}

void GuideImageView::tapAction(ui::GestureRecognizer&)
{
    // The block or the removal may drop the last outside owner; this reference keeps the view
    // alive until the method ends.
    const auto keep = shared_from_this();
    if (doneActionBlock)
        doneActionBlock();
    removeFromSuperview();
}

} // namespace kvr
