#pragma once
// The dimmed overlay of picture and video bubbles while a file moves: a spinner and the percentage
// ("%d%%"), standing centred together, over a half-black mask shaped like a chat bubble.
#include "ui/ActivityIndicatorView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace kvr {

class ZazLoadProgressView : public ui::View {
public:
    explicit ZazLoadProgressView(ui::Rect frame = {});

    /// Above the maximum: the maximum's percentage and the spinner stops; else it spins and shows
    /// 0% for p <= 0, else p x 100 cut to a whole number.
    void setProgress(double progress);
    double maxProgress = 1;

    /// Shapes `view` as a chat bubble over `rect`: the picture "bk_bubble_mark" stretched with caps
    /// 15, 20, 15, 20 becomes its mask, and it clips to its bounds.
    static void maskBubbleImageView(ui::Rect rect, ui::View& view);

    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& maskView() const { return maskView_; }
    const std::shared_ptr<ui::Label>& progressLabel() const { return progressLabel_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }

private:
    std::shared_ptr<ui::ImageView> maskView_;
    std::shared_ptr<ui::Label> progressLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
};

/// The mask `maskBubbleImageView` gave a view, and its frame.
struct ZazBubbleMask {
    ui::ImagePtr image;
    ui::Rect frame;
};

} // namespace kvr
