#pragma once
// A voice message: the sound-wave picture, animated while it plays, and the length in seconds. A
// tap plays the downloaded voice through the IM client's player, or stops whatever plays.
#include "ZazSessionMessageContentView.h"
#include "services/im/MediaManager.h"
#include "ui/Label.h"

namespace kvr {

class ZazSessionAudioContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onTouchUpInside(ui::Control& sender) override;
    void stopPlayingUI();
    const std::shared_ptr<ui::ImageView>& voiceImageView() const { return voiceImageView_; }
    const std::shared_ptr<ui::Label>& durationLabel() const { return durationLabel_; }
    const std::vector<ui::ImagePtr>& isOutgoingMSGAnimationImagesArray();
    const std::vector<ui::ImagePtr>& isIntoMSGAnimationImagesArray();
    std::weak_ptr<ZazPlayAudioUIDelegate> audioUIDelegate;

private:
    class PlayerListener;
    void playAudioBegan(const std::string& filePath, const std::optional<svc::im::Error>& error);
    void playAudioCompleted();

    std::shared_ptr<ui::ImageView> voiceImageView_;
    std::shared_ptr<ui::Label> durationLabel_;
    std::vector<ui::ImagePtr> outgoingFrames_;
    std::vector<ui::ImagePtr> incomingFrames_;
    std::shared_ptr<PlayerListener> playerListener_;
};

} // namespace kvr
