/*
 * Shows a spinner above a percentage on a half-transparent dark layer. A progress change updates
 * the text and spinner at once and requests a layout pass, which measures the new text, centres
 * the pair and renews the bubble mask from the current bounds.
 */
#include "ZazLoadProgressView.h"

#include "ui/TextMeasurer.h"

#include <cmath>

namespace kvr {

ZazLoadProgressView::ZazLoadProgressView(ui::Rect frame)
    : maskView_(std::make_shared<ui::ImageView>()),
      progressLabel_(std::make_shared<ui::Label>()),
      activityIndicator_(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::White))
{
    setFrame(frame);
    maskView_->setBackgroundColor(ui::Color::white(0, 0.5));
    progressLabel_->setBackgroundColor(ui::Color::clearColor());
    progressLabel_->setFont(ui::Font::systemFont(16));
    progressLabel_->setTextColor(ui::Color::whiteColor());
    // Added first so that the dark layer lies beneath the label and the spinner.
    addSubview(maskView_);
    addSubview(progressLabel_);
    addSubview(activityIndicator_);
}

void ZazLoadProgressView::setProgress(double progress)
{
    if (progress > maxProgress) {
        progressLabel_->setText(std::to_string(static_cast<int>(maxProgress * 100)) + "%");
        activityIndicator_->stopAnimating();
    } else {
        activityIndicator_->startAnimating();
        // Truncates instead of rounding, so 0.456 shows "45%"; negative progress shows "0%".
        progressLabel_->setText(progress <= 0 ? "0%" : std::to_string(static_cast<int>(std::trunc(progress * 100))) + "%");
    }
    setNeedsLayout();
}

void ZazLoadProgressView::layoutSubviews()
{
    View::layoutSubviews();
    const auto bounds = this->bounds();
    maskView_->setFrame(bounds);
    const auto text = progressLabel_->text().empty()
                          ? ui::Size{}
                          : ui::TextMeasurer::shared().measure(progressLabel_->text(), progressLabel_->font());
    const double indicatorHeight = activityIndicator_->frame().size.height;
    // Spinner, 8-point gap and text are centred as one block: with height 100 and both parts 20
    // high, the block is 48, the spinner starts at 26 and the text at 54. Without text the spinner
    // is centred alone.
    const double together = text.height == 0 ? indicatorHeight : indicatorHeight + text.height + 8;
    activityIndicator_->setCenter({bounds.size.width / 2, (bounds.size.height - together) / 2 + indicatorHeight / 2});
    const double indicatorBottom = activityIndicator_->frame().origin.y + indicatorHeight;
    progressLabel_->setFrame({{(bounds.size.width - text.width) / 2, indicatorBottom + 8}, text});
    maskBubbleImageView({{bounds.origin.x - 4, bounds.origin.y - 4}, {bounds.size.width + 12, bounds.size.height + 8}}, *maskView_);
}

void ZazLoadProgressView::maskBubbleImageView(ui::Rect rect, ui::View& view)
{
    const auto mark = ui::Image::named("bk_bubble_mark");
    // The rectangle is stored even when the picture isn't found; the image is then null.
    view.setAssociatedObject("ZazBubbleMask", ZazBubbleMask{mark ? mark->resizable({15, 20, 15, 20}) : nullptr, rect});
    view.setClipsToBounds(true);
}

} // namespace kvr
