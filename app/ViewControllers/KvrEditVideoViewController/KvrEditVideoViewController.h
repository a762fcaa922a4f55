#pragma once
// Between picking a video and writing a video feed: the video plays in a square player; a strip of
// thumbnails chooses where the clip starts and a slider its length (3 to 10 s). "Done" exports the
// range as "upload.mp4" in the client's temporary folder and opens the video-feed screen on it.
//
// The exported range never passes the video's end: the length is cut to what is left after the
// start, and with less than 3 s left the start moves back to 3 s before the end.
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoSlider.h"

#include "media/AssetImageGenerator.h"
#include "media/PlayerView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kvr {

class KvrEditVideoViewController : public ui::ViewController, public ui::ScrollViewDelegate, public media::PlayerViewDelegate {
    struct Passkey {};

public:
    static constexpr int kMinimumSeconds = 3;
    static constexpr int kMaximumClipSeconds = 10;
    static constexpr int kMaximumVideoSeconds = 600;

    static std::shared_ptr<KvrEditVideoViewController> initWithAVAsset(media::VideoAsset asset);
    static std::shared_ptr<KvrEditVideoViewController> initWithVideoPath(std::filesystem::path videoPath);
    explicit KvrEditVideoViewController(Passkey) {}

    /// Whether a video of this duration may be trimmed: 3 to 600 whole seconds.
    static bool acceptsDuration(media::MediaTime duration);
    /// The exported range for a start and a length on a video of `duration` (whole seconds).
    static media::MediaTimeRange exportRange(double startTime, double length, media::MediaTime duration);
    /// Where "Done" writes the clip: "upload.mp4" in the temporary folder of the data root.
    static std::filesystem::path exportPath();

    const std::optional<std::filesystem::path>& videoPath() const { return videoPath_; }
    const std::optional<media::VideoAsset>& avAsset() const { return avAsset_; }
    double startTime() const { return startTime_; }
    const std::shared_ptr<media::PlayerView>& playerView() const { return playerView_; }
    const std::shared_ptr<ui::Button>& playAndPauseButton() const { return playAndPauseButton_; }
    const std::shared_ptr<KvrEditVideoSlider>& kvrEditVideoSlider() const { return slider_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::View>& scrollViewContentView() const { return contentView_; }
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::vector<std::shared_ptr<const KvrVideoThumbnail>>& thumbnails() const { return thumbnails_; }

    void playAndPauseButtonAction();
    void kvrEditVideoSliderValueChanged();
    void doneBarButtonItemAction();
    void backBarButtonItemAction();

    void viewDidLoad() override;
    void scrollViewDidScroll(ui::ScrollView&) override;
    void playerViewTimeDidChange(media::PlayerView&, double seconds) override;
    void playerViewDidPlayToEnd(media::PlayerView&) override;

private:
    void buildViews();
    void loadAsset();
    void generateAssetThumbnailsWithAsset(const media::VideoAsset& asset);
    void thumbnailsArrived();
    void showLength(double seconds);
    int64_t wholeSeconds() const;

    std::optional<std::filesystem::path> videoPath_;
    std::optional<media::VideoAsset> avAsset_;
    std::shared_ptr<media::AssetImageGenerator> generator_;
    std::shared_ptr<media::PlayerView> playerView_;
    std::shared_ptr<ui::Button> playAndPauseButton_;
    std::shared_ptr<KvrEditVideoSlider> slider_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::View> blankView_;
    std::vector<std::shared_ptr<const KvrVideoThumbnail>> thumbnails_;
    double startTime_ = 0;
};

} // namespace kvr
