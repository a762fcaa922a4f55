#pragma once
// A view that plays a video asset, fitted inside its bounds with its aspect kept on black. Playing
// moves the current time on the main queue's clock and shows the frame of each tick (the time is
// reported to the delegate every tick) until the end, which stops it and is reported once; a
// looping view starts again from the beginning instead. Seeking shows the frame at the new time.
#include "media/VideoAsset.h"

#include "dispatch/Timer.h"
#include "ui/ImageView.h"

#include <memory>
#include <optional>

namespace media {

class PlayerView;

class PlayerViewDelegate {
public:
    virtual ~PlayerViewDelegate() = default;
    virtual void playerViewTimeDidChange(PlayerView&, double /*seconds*/) {}
    virtual void playerViewDidPlayToEnd(PlayerView&) {}
};

class PlayerView : public ui::View {
public:
    /// Seconds between time reports while playing.
    static constexpr double kTick = 0.1;

    explicit PlayerView(ui::Rect frame = {});
    ~PlayerView() override;

    void setAsset(const VideoAsset& asset);
    const std::optional<VideoAsset>& asset() const { return asset_; }
    void play();
    void pause();
    bool isPlaying() const { return timer_ != nullptr; }
    /// Jumps to `seconds` (kept inside the video).
    void seekToTime(double seconds);
    double currentTime() const { return currentTime_; }
    bool muted = false;
    /// Whether playing starts again from the beginning at the end (then the end is not reported).
    bool loops = false;
    std::weak_ptr<PlayerViewDelegate> delegate;

    const std::shared_ptr<ui::ImageView>& frameView() const { return frameView_; }

private:
    void tick();
    void showFrame();

    std::optional<VideoAsset> asset_;
    double currentTime_ = 0;
    std::shared_ptr<gcd::Timer> timer_;
    std::shared_ptr<ui::ImageView> frameView_;
    uint64_t frameRequest_ = 0;
};

} // namespace media
