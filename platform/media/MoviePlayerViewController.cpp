/*
 * Builds a black screen with a looping video and a close button, and starts the video if the
 * address is a local one. The player view is made in viewDidLoad(), before which playerView() is
 * null. Playback is paused whenever the screen disappears, whether or not the button closed it.
 */
#include "media/MoviePlayerViewController.h"

#include "ui/Button.h"

#include <filesystem>

namespace media {
namespace {

std::optional<std::filesystem::path> localFile(const std::string& url)
{
    constexpr std::string_view scheme = "file://";
    const std::string path = url.starts_with(scheme) ? url.substr(scheme.size()) : url;
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    return std::filesystem::path(path);
}

} // namespace

void MoviePlayerViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::blackColor());
    playerView_ = std::make_shared<PlayerView>(view()->bounds());
    playerView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    playerView_->loops = true;
    view()->addSubview(playerView_);
    auto close = std::make_shared<ui::Button>(ui::Rect{10, 25, 60, 30});
    close->setTitle("完成");
    close->setTitleColor(ui::Color::whiteColor());
    // A strong pointer in the button's action would let the controller keep itself alive through
    // its own view.
    std::weak_ptr<MoviePlayerViewController> weak = std::static_pointer_cast<MoviePlayerViewController>(shared_from_this());
    close->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto player = weak.lock())
            player->done();
    });
    view()->addSubview(close);
    if (const auto file = localFile(contentURL_)) {
        playerView_->setAsset(VideoAsset(*file));
        playerView_->play();
    }
}

void MoviePlayerViewController::viewDidDisappear(bool) { playerView_->pause(); }

void MoviePlayerViewController::done() { dismissViewController(true); }

} // namespace media
