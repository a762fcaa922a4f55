#pragma once
// The caption strip at the bottom of a browser page: the photo's caption in up to three centred
// white lines over a gradient that fades into the photo above.
#include "Vender/PvwPhotoBrowser/PvwPhoto.h"

#include "ui/View.h"

namespace ui {
class Label;
}

namespace kvr {

class PvwCaptionView : public ui::View {
public:
    explicit PvwCaptionView(PvwPhotoPtr photo);

    const PvwPhotoPtr& photo() const { return photo_; }
    const std::shared_ptr<ui::Label>& label() const { return label_; }
    /// Zero for an empty text; otherwise the given width and the text's height (at most three
    /// lines, 20 points narrower) plus 20.
    ui::Size sizeThatFits(ui::Size size) const override;

private:
    PvwPhotoPtr photo_;
    std::shared_ptr<ui::Label> label_;
};

} // namespace kvr
