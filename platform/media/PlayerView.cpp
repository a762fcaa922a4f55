/*
 * Moves a video's current time along on a repeating timer and shows the matching frame. setAsset,
 * seekToTime and tick set currentTime_, then showFrame fetches the frame on a background queue and
 * puts it into the view on the main queue. Requests are numbered, so a frame that arrives after a
 * newer request is dropped.
 */
#include "media/PlayerView.h"

#include "dispatch/GlobalQueue.h"

#include <algorithm>
#include <cmath>

namespace media {

PlayerView::PlayerView(ui::Rect frame) : ui::View(frame), frameView_(std::make_shared<ui::ImageView>(bounds()))
{
    setBackgroundColor(ui::Color::blackColor());
    frameView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    frameView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    addSubview(frameView_);
}

PlayerView::~PlayerView()
{
    if (timer_)
        timer_->cancel();
}

void PlayerView::setAsset(const VideoAsset& asset)
{
    pause();
    asset_ = asset;
    currentTime_ = 0;
    showFrame();
}

void PlayerView::play()
{
    // A second timer beside a running one would move the time twice as fast.
    if (!asset_ || timer_)
        return;
    // Weak, or the view would own a timer whose block owns the view.
    std::weak_ptr<ui::View> weak = weak_from_this();
    timer_ = gcd::Timer::create(kTick, kTick, [weak] {
        if (auto self = std::static_pointer_cast<PlayerView>(weak.lock()))
            self->tick();
    });
    timer_->resume();
}

void PlayerView::pause()
{
    if (timer_)
        timer_->cancel();
    timer_ = nullptr;
}

void PlayerView::seekToTime(double seconds)
{
    const double end = asset_ ? asset_->duration().seconds() : 0;
    // NaN would pass through clamp, so a time that is not finite counts as 0. In a 10-second
    // video, 12 becomes 10.
    currentTime_ = std::clamp(std::isfinite(seconds) ? seconds : 0, 0.0, end);
    showFrame();
}

void PlayerView::tick()
{
    // Keeps the view alive to the end of this call, even if the listener drops the last other
    // reference.
    auto keep = shared_from_this();
    const double end = asset_ ? asset_->duration().seconds() : 0;
    currentTime_ = std::min(currentTime_ + kTick, end);
    showFrame();
    if (auto listener = delegate.lock())
        listener->playerViewTimeDidChange(*this, currentTime_);
    // The listener may have paused the view; then neither the loop nor the end follows.
    if (currentTime_ < end || !timer_)
        return;
    if (loops) {
        seekToTime(0);
        return;
    }
    // Paused before the report, so the listener finds the view stopped and can call play again.
    pause();
    if (auto listener = delegate.lock())
        listener->playerViewDidPlayToEnd(*this);
}

void PlayerView::showFrame()
{
    if (!asset_)
        return;
    const uint64_t request = ++frameRequest_;
    std::weak_ptr<ui::View> weak = weak_from_this();
    const auto engine = MediaEngine::sharedPointer();
    const auto file = asset_->file();
    const MediaTime at{static_cast<int64_t>(currentTime_ * 600), 600};
    gcd::globalAsync([weak, engine, file, at, request] {
        auto frame = engine->frameAt(file, at, 0);
        gcd::async([weak, frame = std::move(frame), request] {
            auto self = std::static_pointer_cast<PlayerView>(weak.lock());
            if (self && frame && self->frameRequest_ == request)
                self->frameView_->setImage(frame->image);
        });
    });
}

} // namespace media
