#include "ui/ScreenTransitions.h"

#include "ui/Motion.h"
#include "ui/Painter.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"

namespace ui {
namespace {

double pictureScale = 0;

} // namespace

TransitionSnapshot::TransitionSnapshot(Rect frame, std::shared_ptr<Image> picture) : View(frame), picture_(std::move(picture))
{
    setUserInteractionEnabled(false);
}

std::shared_ptr<TransitionSnapshot> TransitionSnapshot::of(const View& view)
{
    auto picture = renderImage(view, pictureScale > 0 ? pictureScale : Screen::main().scale());
    if (!picture)
        return nullptr;
    return std::shared_ptr<TransitionSnapshot>(new TransitionSnapshot(view.frame(), std::move(picture)));
}

void TransitionSnapshot::setPictureScale(double scale) { pictureScale = scale; }

void TransitionSnapshot::draw(cairo_t* cairo, Rect) const { paint::image(cairo, *picture_, bounds(), ContentMode::ScaleToFill); }

namespace transitions {
namespace {

MotionTiming timingOf(double duration)
{
    MotionTiming timing;
    timing.duration = duration;
    return timing;
}

/// Drops `picture` once `animation` ends (at once without one).
void dropAtEnd(View& picture, const std::shared_ptr<LayerAnimation>& animation)
{
    if (!animation) {
        picture.removeFromSuperview();
        return;
    }
    animation->completion = [weak = picture.weak_from_this()](bool) {
        if (const auto shown = weak.lock())
            shown->removeFromSuperview();
    };
}

/// Moves `view` to its model position from `offset` away.
std::shared_ptr<LayerAnimation> moveFrom(View& view, Point offset, double duration)
{
    const Point end = view.center();
    return motion::move(view, "position", Point{end.x + offset.x, end.y + offset.y}, timingOf(duration));
}

/// A picture of `leaving` put in `container` above or below `sibling` (in front of all when there
/// is none).
std::shared_ptr<TransitionSnapshot> pictureIn(View& container, const View& leaving, const View* sibling, bool above)
{
    auto picture = TransitionSnapshot::of(leaving);
    if (!picture)
        return nullptr;
    if (above)
        container.insertSubviewAbove(picture, sibling);
    else
        container.insertSubviewBelow(picture, sibling);
    return picture;
}

/// The picture moved `shift` away from where it stood, drawn going there.
void moveAway(View& picture, Point shift, double duration)
{
    const Point from = picture.center();
    picture.setCenter({from.x + shift.x, from.y + shift.y});
    dropAtEnd(picture, moveFrom(picture, {-shift.x, -shift.y}, duration));
}

} // namespace

void slide(View& container, View& arriving, const View* leaving, bool pushing)
{
    // The covered screen draws back a third of the way behind the one over it.
    const double width = container.bounds().width();
    const double behind = -width / 3;
    if (const auto picture = leaving ? pictureIn(container, *leaving, &arriving, !pushing) : nullptr)
        moveAway(*picture, {pushing ? behind : width, 0}, kSlideDuration);
    moveFrom(arriving, {pushing ? width : behind, 0}, kSlideDuration);
}

void appear(View& presented, bool dissolves)
{
    if (dissolves)
        motion::move(presented, "opacity", 0.0, timingOf(kRiseDuration));
    else
        moveFrom(presented, {0, presented.bounds().height()}, kRiseDuration);
}

void disappear(View& window, const View& leaving, bool dissolves)
{
    const auto picture = pictureIn(window, leaving, nullptr, true);
    if (!picture)
        return;
    if (!dissolves) {
        moveAway(*picture, {0, leaving.bounds().height()}, kRiseDuration);
        return;
    }
    picture->setAlpha(0);
    dropAtEnd(*picture, motion::move(*picture, "opacity", 1.0, timingOf(kRiseDuration)));
}

} // namespace transitions
} // namespace ui
