/*
 * Shows a voice message and drives its playback through the shared IM media manager. A tap checks
 * the download state, then either stops the running playback or starts this voice, handing the
 * player a listener owned by the view. The wave animation does not start on the tap: it waits for
 * the player to report that playback began, and ends on completion, on a stopping tap or when the
 * view is refreshed for a message. Sent and received voices use separate pictures and mirrored
 * layouts.
 */
#include "ZazSessionAudioContentView.h"

#include "Vender/Category/UIKit/UIView/UIView+Frame.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"

#include "services/im/ChatClient.h"

#include <fmt/format.h>

namespace kvr {

// Hears the IM client's player for the voice this view started; it must not keep the view alive.
class ZazSessionAudioContentView::PlayerListener final : public svc::im::MediaManagerDelegate {
public:
    explicit PlayerListener(ZazSessionAudioContentView& view) : view_(view) {}
    void playAudioBegan(const std::string& filePath, const std::optional<svc::im::Error>& error) override
    {
        view_.playAudioBegan(filePath, error);
    }
    void playAudioCompleted(const std::string& /*filePath*/, const std::optional<svc::im::Error>& /*error*/) override
    {
        // The path and the error are dropped, so playback that ends with an error resets the
        // picture just like a normal end.
        view_.playAudioCompleted();
    }

private:
    ZazSessionAudioContentView& view_;
};

namespace {

constexpr double kZazVoiceAnimationSeconds = 1;

std::vector<ui::ImagePtr> zazVoiceFrames(std::initializer_list<const char*> names)
{
    std::vector<ui::ImagePtr> frames;
    for (const char* name : names)
        frames.push_back(ui::Image::named(name));
    return frames;
}

} // namespace

// The frames are loaded on the first call and kept for the life of the view, so later refreshes
// reuse them.
const std::vector<ui::ImagePtr>& ZazSessionAudioContentView::isOutgoingMSGAnimationImagesArray()
{
    if (outgoingFrames_.empty())
        outgoingFrames_ = zazVoiceFrames({"yuyin3.png", "yuyin4.png", "yuyin5.png"});
    return outgoingFrames_;
}

const std::vector<ui::ImagePtr>& ZazSessionAudioContentView::isIntoMSGAnimationImagesArray()
{
    if (incomingFrames_.empty())
        incomingFrames_ = zazVoiceFrames({"yuyin0.png", "yuyin1.png", "yuyin2.png"});
    return incomingFrames_;
}

void ZazSessionAudioContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    // One listener serves the view through all its messages; it holds a plain reference back, as a
    // shared pointer would form an ownership cycle.
    playerListener_ = std::make_shared<PlayerListener>(*this);
    voiceImageView_ = std::make_shared<ui::ImageView>();
    voiceImageView_->setImage(ui::Image::named("yuyin3"));
    voiceImageView_->sizeToFit();
    voiceImageView_->animationDuration = kZazVoiceAnimationSeconds;
    addSubview(voiceImageView_);
    durationLabel_ = std::make_shared<ui::Label>();
    durationLabel_->setBackgroundColor(ui::Color::clearColor());
    durationLabel_->setFont(ui::Font::systemFont(14));
    addSubview(durationLabel_);
}

void ZazSessionAudioContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    // A recycled view may still be animating for its previous message, so the animation is stopped
    // before the pictures are swapped.
    voiceImageView_->stopAnimating();
    voiceImageView_->setImage(ui::Image::named(outgoing() ? "yuyin3" : "yuyin0"));
    voiceImageView_->setAnimationImages(outgoing() ? isOutgoingMSGAnimationImagesArray() : isIntoMSGAnimationImagesArray());
    const auto* audio = messageObject<svc::im::AudioObject>();
    // Whole seconds, rounded down: 3900 ms shows as 3\", and a message without an audio object
    // shows 0\".
    durationLabel_->setText(fmt::format("{}\"", audio ? audio->durationMs / 1000 : 0));
    durationLabel_->setTextColor(textColorByDirection());
    durationLabel_->sizeToFit();
}

void ZazSessionAudioContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    if (!model())
        return;
    const ui::EdgeInsets insets = model()->contentViewInsets();
    const double width = bounds().size.width;
    const double middle = bounds().size.height / 2;
    // The wave sits at the outer end of the bubble, right for outgoing and left for incoming, with
    // the length at the opposite end. Both were sized earlier, so only their positions change
    // here.
    if (outgoing()) {
        frame::setRight(*voiceImageView_, width - insets.right);
        frame::setLeft(*durationLabel_, insets.left);
    } else {
        frame::setLeft(*voiceImageView_, insets.left);
        frame::setRight(*durationLabel_, width - insets.right);
    }
    frame::setCenterY(*voiceImageView_, middle);
    frame::setCenterY(*durationLabel_, middle);
}

void ZazSessionAudioContentView::onTouchUpInside(ui::Control& /*sender*/)
{
    const auto& message = model() ? model()->message() : nullptr;
    if (!message)
        return;
    // Only a downloaded voice goes on to the player. A failed download asks the delegate to fetch
    // it again without playing it, and a tap in any other state is ignored.
    switch (message->attachmentDownloadState) {
    case svc::im::AttachmentDownloadState::Failed:
        if (const auto listener = audioUIDelegate.lock())
            listener->retryDownloadMsg();
        return;
    case svc::im::AttachmentDownloadState::Downloaded: break;
    default: return;
    }
    auto& media = svc::im::ChatClient::sharedClient().mediaManager();
    // The check covers any voice the shared player is playing, not just this one. The tap then
    // only stops it, and another tap is needed to start this voice.
    if (media.isPlaying()) {
        media.stopPlay();
        stopPlayingUI();
        return;
    }
    // The output device and the proximity monitor are set up before playback starts; the monitor
    // is left alone when the session's configuration disables it.
    media.switchAudioOutputDevice(svc::im::AudioOutputDevice::Speaker);
    if (!sessionconfig::disableProximityMonitor(model()->sessionConfig().get()))
        media.setNeedProximityMonitor(true);
    const auto* audio = messageObject<svc::im::AudioObject>();
    media.play(audio ? audio->path : std::string(), playerListener_);
}

void ZazSessionAudioContentView::playAudioBegan(const std::string& filePath, const std::optional<svc::im::Error>& error)
{
    // Without a path or with an error nothing is playing, so the delegate is not told and the
    // picture stays still.
    if (filePath.empty() || error)
        return;
    if (const auto listener = audioUIDelegate.lock())
        listener->startPlayingAudioUI();
    voiceImageView_->startAnimating();
}

void ZazSessionAudioContentView::playAudioCompleted() { stopPlayingUI(); }

void ZazSessionAudioContentView::stopPlayingUI() { voiceImageView_->stopAnimating(); }

} // namespace kvr
