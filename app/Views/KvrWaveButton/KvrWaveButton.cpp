/*
 * Counts display frames for a round button and turns each full interval into a ring view added to
 * the button's superview. StartWave creates the display link whose callback does the counting and
 * calls waveAnimate; StopWave and the destructor invalidate it. The rings are independent of the
 * link, each removing itself when its animation completes.
 */
#include "Views/KvrWaveButton/KvrWaveButton.h"

#include "ui/Application.h"
#include "ui/LayerAnimation.h"
#include "ui/LayerShadow.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace kvr {
namespace {

ui::Rect waveButtonFrame()
{
    // Without a window the screen's bounds stand in. For a screen 320 wide and a window 480 high,
    // the origin is (145, 160).
    const auto& windows = ui::Application::shared().windows();
    const auto window = windows.empty() ? ui::Screen::main().bounds() : windows.front()->bounds();
    const double width = ui::Screen::main().bounds().width();
    return {{(width - KvrWaveButton::kSide) / 2, window.height() / 2 - 80}, {KvrWaveButton::kSide, KvrWaveButton::kSide}};
}

} // namespace

KvrWaveButton::KvrWaveButton(std::uint8_t type, const std::string& imageName) : KvrWaveButton(type)
{
    setImage(ui::Image::named(imageName));
    setTintColor(ui::Color::whiteColor());
}

KvrWaveButton::KvrWaveButton(std::uint8_t type) : ui::Button(waveButtonFrame()), myButtonType(type)
{
    setBorderColor(borderColor);
    setBorderWidth(borderSize);
    ui::setLayerShadow(*this, ui::paint::Shadow{ui::Color::white(0, 0.5), {0.25, 0.25}, 0});
    setClipsToBounds(true);
    setCornerRadius(bounds().width() / 2);
}

KvrWaveButton::~KvrWaveButton()
{
    // Stops the link from firing on after its button is gone.
    if (waveTimer_)
        waveTimer_->invalidate();
}

void KvrWaveButton::StartWave()
{
    if (waveTimer_)
        return;
    framesSinceRing_ = 0;
    // The button owns the link, so a strong capture in its callback would be a cycle that keeps
    // both alive.
    const std::weak_ptr<ui::View> weak = weak_from_this();
    waveTimer_ = ui::DisplayLink::create([weak](ui::DisplayLink&) {
        const auto self = std::static_pointer_cast<KvrWaveButton>(weak.lock());
        // The first ring comes after a full interval, not at once: with 45 frames on a 60 Hz
        // display, after 0.75 s. timeInterval is read on each frame, so a change takes effect
        // while waving.
        if (!self || ++self->framesSinceRing_ < self->timeInterval)
            return;
        self->framesSinceRing_ = 0;
        self->waveAnimate();
    });
    waveTimer_->addToRunLoop();
}

void KvrWaveButton::StopWave()
{
    if (waveTimer_)
        waveTimer_->invalidate();
    // A null link is what isWaving reports on and what lets StartWave begin again.
    waveTimer_.reset();
}

void KvrWaveButton::waveAnimate()
{
    auto* parent = superview();
    if (!parent)
        return;
    const auto size = bounds().size;
    // The ring is a sibling of the button, placed in the superview's coordinates, because the
    // button clips to its bounds and would cut off a growing child.
    auto ring = std::make_shared<ui::View>(ui::Rect{{center().x - size.width / 2, center().y - size.height / 2}, size});
    ring->setUserInteractionEnabled(false);
    ring->setBackgroundColor(ui::Color::clearColor());
    ring->setCornerRadius(cornerRadius());
    ring->setBorderColor(borderColor);
    ring->setBorderWidth(1);
    // Only the fade animation makes the ring visible, so it doesn't flash at full strength before
    // or after it.
    ring->setAlpha(0);
    parent->addSubview(ring);
    auto grow = ui::LayerAnimation::basic("transform.scale", ui::Transform::identity(),
                                          ui::Transform::scale(kRingScale, kRingScale), waveDuration);
    auto fade = ui::LayerAnimation::basic("opacity", kRingOpacity, 0.0, waveDuration);
    auto wave = ui::LayerAnimation::group({grow, fade}, waveDuration);
    wave->timingFunction = "easeOut";
    // Held weakly so that the animation added to the ring doesn't keep the ring alive through its
    // own completion.
    wave->completion = [weakRing = std::weak_ptr<ui::View>(ring)](bool) {
        if (const auto done = weakRing.lock())
            done->removeFromSuperview();
    };
    ring->addAnimation(wave, kRingAnimationKey);
}

void KvrWaveButton::updateMaskToBounds(ui::Rect maskBounds)
{
    // Runs at each layout, so the corners follow a new height, and changes to the plain
    // borderColor and borderSize fields show from the next layout.
    setCornerRadius(maskBounds.height() / 2);
    setBorderColor(borderColor);
    setBorderWidth(borderSize);
}

void KvrWaveButton::layoutSubviews()
{
    ui::Button::layoutSubviews();
    updateMaskToBounds(bounds());
}

} // namespace kvr
