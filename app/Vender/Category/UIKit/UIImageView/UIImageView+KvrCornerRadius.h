#pragma once
// Rounded corners on image views without clipping at display time: each new picture the view gets
// is drawn once, clipped to a rounded rectangle of the view's bounds, and the rounded picture takes
// its place. Pictures made this way are marked, so assigning them back starts nothing.
#include "ui/ImageView.h"

#include <memory>

namespace kvr {

/// Watches one image view's picture and content mode and renders rounded pictures for it. The view
/// owns its observer.
class CrnImageObserver : public std::enable_shared_from_this<CrnImageObserver> {
public:
    explicit CrnImageObserver(ui::ImageView& originImageView) : originImageView_(&originImageView) {}

    double cornerRadius() const { return cornerRadius_; }
    /// An unchanged radius does nothing; a positive new one renders at once.
    void setCornerRadius(double radius);
    /// Renders the view's current picture rounded. A view without a height keeps its picture until
    /// the next change; one with a height but no width is tried once more after its window's next
    /// layout pass.
    void updateImageView();
    /// The last unrounded picture taken from the view.
    const ui::ImagePtr& originImage() const { return originImage_; }

    void observeValueForKeyPath(ui::ImageView::Change change);

private:
    void retryAfterLayout();

    ui::ImageView* originImageView_;
    ui::ImagePtr originImage_;
    double cornerRadius_ = 0;
    bool retryQueued_ = false;
};

namespace cornerradius {

/// The view's observer, made on first use.
std::shared_ptr<CrnImageObserver> imageObserver(ui::ImageView& view);
double kvrCornerRadius(ui::ImageView& view);
void setKvrCornerRadius(ui::ImageView& view, double radius);

/// Whether the picture was rounded by an observer.
bool isRounded(const ui::ImagePtr& image);
void setRounded(const ui::ImagePtr& image, bool rounded);

} // namespace cornerradius
} // namespace kvr
