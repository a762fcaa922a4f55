// The browser's open transition (the tapped picture grows from its place to full width over a
// darkening backdrop on the application window) and the vertical swipe that closes it (the page
// flies back into its source view or off the screen).
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"

#include "dispatch/DelayedCalls.h"
#include "ui/Animations.h"
#include "ui/ImageView.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/SpringAnimation.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kBounciness = 6;
constexpr double kMass = 1;
// Distance in points that the page's centre must have moved from the middle, up or down, for the
// swipe to close the browser.
constexpr double kSwipeThreshold = 40;
// Serves both as the length of the fling animation and as the delay before closing, so the two
// must stay equal.
constexpr double kFlingDuration = 0.35;

/// The page's centre when the swipe began; one swipe runs at a time in the whole process.
struct SwipeAnchor {
    float x = 0;
    float y = 0;
};
// Written when a swipe begins and read until it ends, including by the fling and the snap back.
SwipeAnchor gAnchor;

/// Full screen width, centred vertically, aspect kept; computed in single precision.
ui::Rect fullWidthFrame(const ui::ImagePtr& image, double offsetY)
{
    const ui::Rect screen = ui::Screen::main().bounds();
    const auto width = static_cast<float>(screen.width());
    const float scale = image ? static_cast<float>(image->size().width) / width : 1.0f;
    const float height = image ? static_cast<float>(image->size().height) / scale : 0.0f;
    const float top = static_cast<float>(screen.height()) / 2 - height / 2;
    return {0, static_cast<double>(top) + offsetY, static_cast<double>(width), static_cast<double>(height)};
}

} // namespace

// Takes a snapshot of a view and flattens it onto black, so transparent parts do not show what
// lies behind the moving picture. Returns null when the view cannot be rendered.
ui::ImagePtr PvwPhotoBrowser::getImageFromView(const ui::View& view)
{
    const auto drawn = ui::renderImage(view);
    if (!drawn)
        return nullptr;
    return ui::Image::draw(view.bounds().size, 2.0, [&drawn](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 0, 0, 0);
        cairo_paint(cairo);
        const auto surface = drawn->surface();
        // Cairo counts the surface's pixels as units. Dividing by its scale brings them back to
        // points: 300 pixels at scale 3 cover 100 points.
        cairo_scale(cairo, 1 / drawn->scale(), 1 / drawn->scale());
        cairo_set_source_surface(cairo, surface.get(), 0, 0);
        cairo_paint(cairo);
    });
}

// Wraps the spring animation so that completion may be empty; whether the spring finished is not
// passed on.
void PvwPhotoBrowser::animateView(ui::View& view, ui::Rect toFrame, std::function<void()> completion)
{
    ui::SpringAnimation::animateFrame(view, toFrame, kBounciness, kMass, [completion = std::move(completion)](bool) {
        if (completion)
            completion();
    });
}

void PvwPhotoBrowser::performPresentAnimation()
{
    view()->setAlpha(0);
    pagingScrollView_->setAlpha(0);
    const auto window = applicationWindow_.lock();
    if (!window)
        return;
    // A supplied scaleImage is preferred; the snapshot is the fallback and has to be taken before
    // the sender view is hidden below.
    ui::ImagePtr picture = scaleImage;
    if (!picture && senderViewForAnimation_)
        picture = getImageFromView(*senderViewForAnimation_);
    // A null target means window coordinates, the space in which the moving picture is placed. The
    // frame is kept because the close animation flies back to it.
    if (senderViewForAnimation_ && senderViewForAnimation_->superview())
        senderViewOriginalFrame_ = senderViewForAnimation_->superview()->convertRect(senderViewForAnimation_->frame(), nullptr);

    const ui::Rect screen = ui::Screen::main().bounds();
    auto backdrop = std::make_shared<ui::View>(ui::Rect{0, 0, screen.width(), screen.height()});
    backdrop->setBackgroundColor(ui::Color::clearColor());
    // Added before the picture, so the backdrop lies beneath it.
    window->addSubview(backdrop);

    auto moving = std::make_shared<ui::ImageView>(picture);
    moving->setFrame(senderViewOriginalFrame_);
    moving->setClipsToBounds(true);
    moving->setContentMode(ui::ContentMode::ScaleAspectFill);
    moving->setBackgroundColor(backdropColor(1));
    window->addSubview(moving);
    if (senderViewForAnimation_)
        senderViewForAnimation_->setHidden(true);

    ui::Animations::animate(animationDuration, [&] { backdrop->setBackgroundColor(backdropColor(1)); });

    std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    // Holds the two temporary views strongly, so they live until the animation ends, but the
    // browser only weakly, so it may go away in the meantime.
    auto completion = [weak, backdrop, moving] {
        moving->removeFromSuperview();
        backdrop->removeFromSuperview();
        if (auto self = weak.lock()) {
            self->view()->setAlpha(1);
            self->pagingScrollView_->setAlpha(1);
            moving->setBackgroundColor(self->backdropColor(1));
        }
    };
    const ui::Rect target = fullWidthFrame(picture, 0);
    if (usePopAnimation) {
        animateView(*moving, target, completion);
        ui::SpringAnimation::animateAlpha(*pagingScrollView_, 1, kBounciness, kMass);
    } else {
        ui::Animations::animate(animationDuration, [&] { moving->setFrame(target); }, [completion](bool) { completion(); });
    }
}

void PvwPhotoBrowser::performCloseAnimationWithScrollView(PvwZoomingScrollView& page)
{
    const auto window = applicationWindow_.lock();
    const ui::Rect pageFrame = page.frame();
    // Matches the darkness the swipe had reached: a page 480 high that was moved by 120 gives 1 -
    // 120 / 480 = 0.75, so the backdrop takes over without a jump.
    const double alpha = pageFrame.height() > 0 ? 1 - std::abs(pageFrame.y()) / pageFrame.height() : 1;
    const auto photo = page.photo();
    ui::ImagePtr picture = photo ? photo->underlyingImage() : nullptr;
    // If the full image has not loaded, the placeholder flies back instead.
    if (!picture && photo)
        picture = photo->placeholderImage();

    const ui::Rect screen = ui::Screen::main().bounds();
    auto backdrop = std::make_shared<ui::View>(ui::Rect{0, 0, screen.width(), screen.height()});
    backdrop->setBackgroundColor(backdropColor(alpha));
    auto moving = std::make_shared<ui::ImageView>(picture);
    // The page's vertical offset is added so that the picture starts where the finger released it.
    moving->setFrame(picture ? fullWidthFrame(picture, pageFrame.y()) : ui::Rect{});
    moving->setContentMode(ui::ContentMode::ScaleAspectFill);
    moving->setBackgroundColor(ui::Color::clearColor());
    moving->setClipsToBounds(true);
    if (window) {
        window->addSubview(backdrop);
        window->addSubview(moving);
    }
    view()->setHidden(true);

    ui::Animations::animate(animationDuration, [&] {
        backdrop->setAlpha(0);
        view()->setBackgroundColor(ui::Color::clearColor());
    });

    std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    auto completion = [weak, backdrop, moving] {
        backdrop->removeFromSuperview();
        moving->removeFromSuperview();
        auto self = weak.lock();
        if (!self)
            return;
        // The sender view must be shown again before the pointer to it is dropped.
        if (self->senderViewForAnimation_)
            self->senderViewForAnimation_->setHidden(false);
        self->senderViewForAnimation_ = nullptr;
        self->scaleImage = nullptr;
        self->prepareForClosePhotoBrowser();
        // Dismissed without animation, since the flight back has already played.
        self->dismissPhotoBrowserAnimated(false);
    };
    if (usePopAnimation)
        animateView(*moving, senderViewOriginalFrame_, completion);
    else
        ui::Animations::animate(animationDuration, [&] { moving->setFrame(senderViewOriginalFrame_); }, [completion](bool) { completion(); });
}

// Moves the page vertically with the finger and fades the background with distance. On release the
// page flies back to its source, leaves the screen, or returns to the middle.
void PvwPhotoBrowser::panGestureRecognized(ui::PanGestureRecognizer& recognizer)
{
    const auto page = pageDisplayedAtIndex(currentPageIndex_);
    if (!page)
        return;
    const auto pageHeight = static_cast<float>(page->frame().height());
    const float half = pageHeight / 2;
    const auto translationY = static_cast<float>(recognizer.translationInView(view().get()).y);
    const auto state = recognizer.state();

    if (state == ui::GestureRecognizer::State::Began) {
        // The last argument keeps the hide timer from starting during the swipe.
        setControlsHidden(true, true, true);
        gAnchor = {static_cast<float>(page->center().x), static_cast<float>(page->center().y)};
        if (senderViewForAnimation_)
            senderViewForAnimation_->setHidden(currentPageIndex_ == initalPageIndex_);
        isdraggingPhoto_ = true;
    }
    // The position is always start plus total translation, not a sum of steps, so no error builds
    // up; x stays fixed at the anchor.
    const float centreY = gAnchor.y + translationY;
    page->setCenter({gAnchor.x, centreY});
    // Full strength in the middle, fading with distance: for a page 480 high, a centre at 360
    // gives 1 - 120 / 480 = 0.75.
    const double backgroundAlpha = pageHeight > 0 ? 1 - std::abs(centreY - half) / pageHeight : 1;
    view()->setBackgroundColor(backdropColor(backgroundAlpha));

    if (state != ui::GestureRecognizer::State::Ended)
        return;
    // For a page 480 high the middle is 240, so a release below 280 or above 200 on the screen
    // closes the browser.
    if (centreY > half + kSwipeThreshold || centreY < half - kSwipeThreshold) {
        if (senderViewForAnimation_ && currentPageIndex_ == initalPageIndex_) {
            performCloseAnimationWithScrollView(*page);
            return;
        }
        const auto window = applicationWindow_.lock();
        const float windowHeight = window ? static_cast<float>(window->frame().height())
                                          : static_cast<float>(ui::Screen::main().bounds().height());
        // The distance is already over 40 here, so the 30 merely tells down from up. Downwards the
        // centre goes to twice the window height; upwards to -half, which puts the page's lower
        // edge at the top of the screen.
        const float finalY = centreY > half + 30 ? windowHeight * 2 : -half;
        ui::Animations::animate(kFlingDuration, 0, ui::AnimationOption::CurveEaseIn, [&] {
            page->setCenter({gAnchor.x, finalY});
            view()->setBackgroundColor(ui::Color::white(0, 0));
        });
        std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
        // Waits for the fling to finish, so the page has left before the browser closes.
        gcd::DelayedCalls::perform(this, kFlingDuration, [weak] {
            if (auto self = weak.lock())
                self->doneButtonPressed();
        });
        return;
    }
    isdraggingPhoto_ = false;
    view()->setBackgroundColor(backdropColor(1));
    const double velocityY = recognizer.velocityInView(view().get()).y;
    // A faster release takes slightly longer: at 1000 points per second it is 0.07 + 0.2 = 0.27 s,
    // and at rest 0.2 s.
    const double duration = std::abs(0.35 * velocityY) * 0.0002 + 0.2;
    ui::Animations::animate(duration, 0, ui::AnimationOption::CurveEaseOut, [&] { page->setCenter({gAnchor.x, half}); });
}

} // namespace kvr
