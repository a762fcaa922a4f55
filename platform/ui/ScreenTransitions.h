#pragma once
// How screens come and go on the drawing: a pushed screen slides in from the right over the one it
// covers, which draws back a third of the way; a pop slides the top screen out to the right; a
// presented screen rises from the bottom and falls back when dismissed (or fades in and out when it
// dissolves). The model changes at once
// (the leaving screen's view is out of the tree, the new one in place, the screens' appearance
// told); what leaves is drawn from a picture of it taken as it left, which takes no touch, says
// nothing in the outline and is gone when its move ends.
#include "ui/Image.h"
#include "ui/View.h"

#include <memory>

namespace ui {

/// A picture of a view as it was when it left, standing where it stood.
class TransitionSnapshot : public View {
public:
    /// The picture of `view` (in its superview, at its frame); nothing when it has no size.
    static std::shared_ptr<TransitionSnapshot> of(const View& view);
    /// Pictures are taken at the main screen's scale, or at `scale` pixels a point when it is
    /// positive: a harness that draws only to run the views' drawing takes them smaller.
    static void setPictureScale(double scale);

    /// The picture as it was taken.
    const Image& picture() const { return *picture_; }

    void draw(cairo_t* cairo, Rect rect) const override;

private:
    TransitionSnapshot(Rect frame, std::shared_ptr<Image> picture);

    std::shared_ptr<Image> picture_;
};

namespace transitions {

/// How long a push or a pop slides, and a presented screen rises or falls, as on the phone.
constexpr double kSlideDuration = 0.35;
constexpr double kRiseDuration = 0.4;

/// A push or a pop in `container`: `arriving` (in place already) slides in, and `leaving` (still
/// in the tree, about to be taken out) is drawn sliding away; the picture of `leaving` lies below
/// `arriving` on a push and above it on a pop.
void slide(View& container, View& arriving, const View* leaving, bool pushing);

/// A presented screen's view, in place in its window already, rises from the bottom, or fades in
/// when it `dissolves`.
void appear(View& presented, bool dissolves);
/// A presented screen's view, about to be taken out of `window`, is drawn falling down, or fading
/// out when it `dissolves`.
void disappear(View& window, const View& leaving, bool dissolves);

} // namespace transitions
} // namespace ui
