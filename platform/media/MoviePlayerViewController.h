#pragma once
// The full-screen movie player: plays the video at a local file address ("file://" or a path),
// starting again at its end, until its own "完成" button closes it. A web address shows a black
// screen (this device plays only local files).
#include "media/PlayerView.h"

#include "ui/ViewController.h"

#include <string>

namespace media {

class MoviePlayerViewController : public ui::ViewController {
public:
    explicit MoviePlayerViewController(std::string contentURL) : contentURL_(std::move(contentURL)) {}

    const std::string& contentURL() const { return contentURL_; }
    const std::shared_ptr<PlayerView>& playerView() const { return playerView_; }
    /// Closes the player (its "完成" button).
    void done();

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    std::string contentURL_;
    std::shared_ptr<PlayerView> playerView_;
};

} // namespace media
