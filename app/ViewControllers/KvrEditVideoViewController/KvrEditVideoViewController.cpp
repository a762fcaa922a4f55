/*
 * Lets the user choose a piece of a video and exports it to a temporary file, which the feed
 * screen then receives. viewDidLoad builds the views and then loads the video into the player and
 * the thumbnail strip. Two values describe the piece: startTime_, set by scrolling the strip, and
 * the slider's value, its length in seconds. Playback stops once it passes their sum, and
 * exportRange turns them into whole seconds for the export. Thumbnails and the export finish
 * asynchronously and return through gcd::async with a weak pointer, since the screen may be gone
 * by then.
 */
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/CreateVideoFeedViewController/CreateVideoFeedViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "media/AssetExportSession.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace kvr {
namespace {

constexpr double kStripHeight = 40;
constexpr double kThumbnailWidth = 40;
constexpr double kSliderHeight = 31;
constexpr double kPlayButtonSize = 124;
constexpr double kFrameMaximumWidth = 200;
constexpr double kFirstFrameSeconds = 2;
// Divides the duration into the distance between frames; the number of frames also depends on
// where the first one lies.
constexpr int kFrameSteps = 20;
constexpr const char* kOnlySupportMessage = "Only support video form 3 seconds to 10 minutes";

std::string lengthText(double seconds) { return fmt::sprintf("%s%s", fmt::sprintf("%.7g", seconds), localizedString("seconds micro video")); }

} // namespace

// ---- Creation ----

std::shared_ptr<KvrEditVideoViewController> KvrEditVideoViewController::initWithAVAsset(media::VideoAsset asset)
{
    // The screen has to be owned by a shared_ptr, because buildViews calls shared_from_this.
    auto screen = std::make_shared<KvrEditVideoViewController>(Passkey{});
    screen->avAsset_ = std::move(asset);
    return screen;
}

std::shared_ptr<KvrEditVideoViewController> KvrEditVideoViewController::initWithVideoPath(std::filesystem::path videoPath)
{
    // Only the path is kept here; loadAsset opens the file once the views exist.
    auto screen = std::make_shared<KvrEditVideoViewController>(Passkey{});
    screen->videoPath_ = std::move(videoPath);
    return screen;
}

// Both limits are inclusive and are compared in whole seconds.
bool KvrEditVideoViewController::acceptsDuration(media::MediaTime duration)
{
    const int64_t seconds = duration.wholeSeconds();
    return seconds >= kMinimumSeconds && seconds <= kMaximumVideoSeconds;
}

// Fits the chosen piece into the video, in whole seconds with a timescale of 1. With a minimum of
// 3, a video of 10 s, a start of 8.6 and a length of 15: the start becomes 8, only 2 s remain, so
// it moves back to 7, and the length is cut to 3.
media::MediaTimeRange KvrEditVideoViewController::exportRange(double startTime, double length, media::MediaTime duration)
{
    const int64_t total = duration.wholeSeconds();
    int64_t start = static_cast<int64_t>(std::trunc(std::max(0.0, startTime)));
    int64_t clip = static_cast<int64_t>(std::trunc(std::max(0.0, length)));
    // Moves the start back rather than returning a piece that is too short. A video shorter than
    // the minimum starts at 0 and is taken whole at most.
    if (total - start < kMinimumSeconds)
        start = std::max<int64_t>(0, total - kMinimumSeconds);
    clip = std::min(clip, total - start);
    return {{start, 1}, {std::max<int64_t>(0, clip), 1}};
}

// The name is fixed, so each export takes the place of the one before, including a clip already
// handed to the feed screen.
std::filesystem::path KvrEditVideoViewController::exportPath() { return ns::DataRoot::temporary() / "upload.mp4"; }

// Zero without an asset, which also puts a start computed from it at 0.
int64_t KvrEditVideoViewController::wholeSeconds() const { return avAsset_ ? avAsset_->duration().wholeSeconds() : 0; }

// ---- Screen ----

void KvrEditVideoViewController::viewDidLoad()
{
    setTitle(localizedString("Clipping"));
    view()->setBackgroundColor(ui::Color::blackColor());
    // Weak, because the bar items belong to this screen's own navigation item; a strong pointer in
    // their handlers could keep the screen alive through itself.
    std::weak_ptr<ViewController> weak = weak_from_this();
    const auto on = [weak](void (KvrEditVideoViewController::*action)()) {
        return [weak, action](ui::BarButtonItem&) {
            if (auto self = std::static_pointer_cast<KvrEditVideoViewController>(weak.lock()))
                (self.get()->*action)();
        };
    };
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withTitle(localizedString("Back"), on(&KvrEditVideoViewController::backBarButtonItemAction)));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(localizedString("Done"), on(&KvrEditVideoViewController::doneBarButtonItemAction)));
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("视频", nullptr));
    // The views come first: loading hands the asset to playerView_, and the thumbnails later go
    // into contentView_.
    buildViews();
    loadAsset();
}

void KvrEditVideoViewController::buildViews()
{
    const ui::Rect bounds = view()->bounds();
    const double width = bounds.width();
    const auto self = std::static_pointer_cast<KvrEditVideoViewController>(shared_from_this());
    std::weak_ptr<KvrEditVideoViewController> weak = self;

    // A square as wide as the screen and centred in height: on 375 by 667 its top is (667 - 375) /
    // 2 = 146.
    playerView_ = std::make_shared<media::PlayerView>(ui::Rect{0, (bounds.height() - width) / 2, width, width});
    // The aliasing constructor makes a pointer that shares the screen's ownership and points at
    // its delegate base.
    playerView_->delegate = std::shared_ptr<media::PlayerViewDelegate>(self, self.get());
    view()->addSubview(playerView_);

    playAndPauseButton_ = std::make_shared<ui::Button>(
        ui::Rect{(width - kPlayButtonSize) / 2, (bounds.height() - kPlayButtonSize) / 2, kPlayButtonSize, kPlayButtonSize});
    playAndPauseButton_->setImage(ui::Image::named("video_play_button.png"), ui::ControlState::Normal);
    playAndPauseButton_->setImage(ui::Image::named("video_pause_button.png"), ui::ControlState::Selected);
    playAndPauseButton_->setAccessibilityLabel("播放");
    playAndPauseButton_->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto screen = weak.lock())
            screen->playAndPauseButtonAction();
    });
    view()->addSubview(playAndPauseButton_);

    // The lower controls stack upwards from here: the strip above the bottom guide, the slider on
    // the strip, the length text over the slider.
    const double stripTop = bounds.height() - bottomLayoutGuideLength() - kStripHeight;
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect{0, stripTop, width, kStripHeight});
    scrollView_->setBackgroundColor(ui::Color::whiteColor());
    scrollView_->bounces = false;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->setScrollDelegate(std::shared_ptr<ui::ScrollViewDelegate>(self, self.get()));
    view()->addSubview(scrollView_);
    // No width yet; thumbnailsArrived widens it to fit the frames.
    contentView_ = std::make_shared<ui::View>(ui::Rect{0, 0, 0, kStripHeight});
    contentView_->setBackgroundColor(ui::Color::rgb(211, 211, 211));
    scrollView_->addSubview(contentView_);

    slider_ = std::make_shared<KvrEditVideoSlider>(ui::Rect{0, stripTop - kSliderHeight, width, kSliderHeight});
    slider_->minimumValue = 1;
    slider_->maximumValue = kMaximumClipSeconds;
    slider_->setValue(kMaximumClipSeconds);
    slider_->setTintColor(ui::Color::rgb(0, 185, 239));
    slider_->minimumTrackTintColor = ui::Color::rgb(0, 185, 239);
    slider_->addAction(ui::ControlEvent::ValueChanged, [weak](ui::Control&) {
        if (auto screen = weak.lock())
            screen->kvrEditVideoSliderValueChanged();
    });
    view()->addSubview(slider_);

    descriptionLabel_ = std::make_shared<ui::Label>();
    descriptionLabel_->setTextColor(ui::Color::whiteColor());
    view()->addSubview(descriptionLabel_);
    showLength(kMaximumClipSeconds);
}

void KvrEditVideoViewController::showLength(double seconds)
{
    descriptionLabel_->setText(lengthText(seconds));
    // Measured again for each text, since the width changes with the number. The frame hangs on
    // the slider's top, so slider_ must exist first: a text 15 high starts 23 above it.
    const ui::Size size = descriptionLabel_->sizeThatFits({});
    descriptionLabel_->setFrame({8, slider_->frame().y() - 8 - size.height, size.width, size.height});
}

void KvrEditVideoViewController::loadAsset()
{
    // An asset given at creation takes precedence over a path and does not go through the duration
    // check.
    if (!avAsset_ && videoPath_ && std::filesystem::is_regular_file(*videoPath_)) {
        media::VideoAsset asset(*videoPath_);
        if (!acceptsDuration(asset.duration())) {
            std::weak_ptr<ViewController> weak = weak_from_this();
            KvrNestUtility::showTextHudInView(view().get(), true, localizedString(kOnlySupportMessage), 0.5, [weak] {
                auto self = weak.lock();
                if (auto* navigation = self ? self->navigationController() : nullptr)
                    navigation->popViewController(true);
            });
        }
        avAsset_ = std::move(asset);
    }
    // Reached without an asset when the path is unset or names no regular file; the player and the
    // strip then stay empty.
    if (!avAsset_)
        return;
    playerView_->setAsset(*avAsset_);
    generateAssetThumbnailsWithAsset(*avAsset_);
}

// ---- Thumbnails ----

void KvrEditVideoViewController::generateAssetThumbnailsWithAsset(const media::VideoAsset& asset)
{
    generator_ = media::AssetImageGenerator::create(asset);
    generator_->maximumWidth = kFrameMaximumWidth;
    generator_->appliesPreferredTrackTransform = true;
    const media::MediaTime duration = asset.duration();
    if (!duration.isValid())
        return;
    std::vector<media::MediaTime> times;
    // For 60 s at a timescale of 600 the value is 36000 and the step 1800, or 3 s; starting at
    // 1200, the frames lie at 2, 5, 8 up to 59 s, 20 in all. The lower bound of 1 keeps the loop
    // moving when the value is below 20.
    const int64_t step = std::max<int64_t>(1, duration.value / kFrameSteps);
    for (int64_t at = static_cast<int64_t>(kFirstFrameSeconds * duration.timescale); at <= duration.value; at += step)
        times.push_back({at, duration.timescale});
    // A video that ends before the first frame's time asks for no frames, so thumbnailsArrived
    // does not run.
    if (times.empty())
        return;

    // Frames arrive one at a time on the media queue; the list and the count are touched only there.
    struct Collected {
        std::vector<std::shared_ptr<const KvrVideoThumbnail>> thumbnails;
        size_t remaining;
    };
    // Shared, because the callback goes on using it after this method has returned. The count is
    // read here, before the times are moved into the call below.
    auto collected = std::make_shared<Collected>(Collected{{}, times.size()});
    std::weak_ptr<ViewController> weak = weak_from_this();
    generator_->generateImagesAsynchronously(
        std::move(times), [weak, collected](media::MediaTime, ui::ImagePtr image, media::MediaTime actual,
                                            media::AssetImageGenerator::Result result, const std::string& error) {
            if (result != media::AssetImageGenerator::Result::Succeeded)
                KVR_LOGV("Error: {}", error);
            else
                collected->thumbnails.push_back(KvrVideoThumbnail::thumbnailWithImage(image, actual));
            // Failed frames count down too; otherwise a single failure would keep the count above
            // zero and the strip would never be filled.
            if (--collected->remaining > 0)
                return;
            // Views are changed on the main queue only, so the finished list crosses over in one
            // piece.
            gcd::async([weak, thumbnails = std::move(collected->thumbnails)] {
                if (auto self = std::static_pointer_cast<KvrEditVideoViewController>(weak.lock())) {
                    self->thumbnails_ = thumbnails;
                    self->thumbnailsArrived();
                }
            });
        });
}

void KvrEditVideoViewController::thumbnailsArrived()
{
    // Places the frames edge to edge: 20 of them make a strip 20 * 40 = 800 wide.
    double x = 0;
    for (const auto& thumbnail : thumbnails_) {
        auto frame = std::make_shared<ui::ImageView>(thumbnail->image());
        frame->setFrame({x, 0, kThumbnailWidth, kStripHeight});
        frame->setContentMode(ui::ContentMode::ScaleAspectFill);
        frame->setClipsToBounds(true);
        contentView_->addSubview(frame);
        x += kThumbnailWidth;
    }
    blankView_ = std::make_shared<ui::View>(ui::Rect{x, 0, 0, kStripHeight});
    blankView_->setBackgroundColor(ui::Color::rgb(255, 0, 0, 0.5));
    contentView_->addSubview(blankView_);
    contentView_->setFrame({0, 0, x, kStripHeight});
    // This width stands for the whole duration when scrollViewDidScroll turns an offset into a
    // time.
    scrollView_->setContentSize({x, kStripHeight});
    scrollView_->layoutIfNeeded();
    const int64_t seconds = wholeSeconds();
    // A piece cannot be longer than the video, so an 8-second video starts with 8 when the maximum
    // is higher.
    slider_->setValue(seconds < kMaximumClipSeconds ? static_cast<double>(seconds) : kMaximumClipSeconds);
    showLength(slider_->value());
}

// ---- Length, start and playback ----

void KvrEditVideoViewController::kvrEditVideoSliderValueChanged()
{
    // The slider's own range begins at 1, so the thumb can be dragged below the minimum and is put
    // back here before the value is used.
    if (slider_->value() <= kMinimumSeconds)
        slider_->setValue(kMinimumSeconds);
    const double value = slider_->value();
    showLength(value);
    ui::EdgeInsets insets = scrollView_->contentInset();
    // The shorter the piece, the further the strip may scroll, so that later starts come within
    // reach. At two thirds of the maximum on a screen 375 wide the inset is a third of the width,
    // 125; at the maximum it is 0.
    insets.right = (slider_->maximumValue - value) / slider_->maximumValue * view()->bounds().width();
    scrollView_->setContentInset(insets);
}

void KvrEditVideoViewController::scrollViewDidScroll(ui::ScrollView& strip)
{
    // Stops playback before seeking. The test is needed because the action is a toggle and would
    // start a paused player.
    if (playerView_->isPlaying())
        playAndPauseButtonAction();
    const double width = strip.contentSize().width;
    // The offset's share of the strip is the same share of the video: 200 of 800 in a 60-second
    // video is 15 s. Before the thumbnails arrive the width is 0, and the test avoids dividing by
    // it.
    startTime_ = width > 0 ? strip.contentOffset().x / width * static_cast<double>(wholeSeconds()) : 0;
    playerView_->seekToTime(startTime_);
}

void KvrEditVideoViewController::playAndPauseButtonAction()
{
    // The selected state stands for playing and decides what the player does. Scrolling, the end
    // of the piece and the end of the video also stop through this method, which keeps the picture
    // and the player in step.
    playAndPauseButton_->setSelected(!playAndPauseButton_->isSelected());
    if (playAndPauseButton_->isSelected())
        playerView_->play();
    else
        playerView_->pause();
}

void KvrEditVideoViewController::playerViewTimeDidChange(media::PlayerView&, double seconds)
{
    // A time reported while paused must not reach the toggle below, which would start playback.
    if (!playerView_->isPlaying())
        return;
    // The time is cut to whole seconds, the limit is not: a start of 15.4 and a length of 10 give
    // 25.4, first reached at second 26.
    if (std::floor(seconds) >= startTime_ + slider_->value()) {
        playAndPauseButtonAction();
        // Back to the start of the piece, so the next tap plays it again.
        playerView_->seekToTime(startTime_);
    }
}

void KvrEditVideoViewController::playerViewDidPlayToEnd(media::PlayerView&) { playAndPauseButtonAction(); }

// ---- Leaving ----

void KvrEditVideoViewController::backBarButtonItemAction()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void KvrEditVideoViewController::doneBarButtonItemAction()
{
    if (!avAsset_)
        return;
    const auto output = exportPath();
    auto session = media::AssetExportSession::create(*avAsset_, media::kAssetExportPresetHighestQuality);
    session->outputURL = output;
    session->outputFileType = media::kFileTypeMPEG4;
    session->timeRange = exportRange(startTime_, slider_->value(), avAsset_->duration());
    // The client's own temporary folder; a link planted at the name is removed, never followed.
    ns::Files::makePrivateFolder(output.parent_path());
    // The error_code overload does not throw, and having no earlier clip to remove is a normal
    // case.
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");

    std::weak_ptr<ViewController> weak = weak_from_this();
    // The handler holds the session as well, which keeps it alive until the export ends and lets
    // its status and error be read here.
    session->exportAsynchronously([weak, session, output] {
        const auto status = session->status();
        if (status == media::AssetExportSession::Status::Failed) {
            KVR_LOGV("ERROR = {}", session->error());
            KVR_LOGV("{}", "the export could not write the clip");
            KVR_LOGV("{}", output.string());
        }
        // Only a final status goes on to the main queue; for others the progress display stays up.
        if (status != media::AssetExportSession::Status::Completed && status != media::AssetExportSession::Status::Failed &&
            status != media::AssetExportSession::Status::Cancelled)
            return;
        gcd::async([weak, status, output] {
            auto self = weak.lock();
            if (!self)
                return;
            // Hidden before the status is tested, so a failed or cancelled export also gives the
            // screen back to the user.
            KvrNestUtility::hideHudInView(self->view().get());
            if (status != media::AssetExportSession::Status::Completed)
                return;
            if (auto* navigation = self->navigationController())
                navigation->pushViewController(std::make_shared<CreateVideoFeedViewController>(output), true);
        });
    });
}

} // namespace kvr
