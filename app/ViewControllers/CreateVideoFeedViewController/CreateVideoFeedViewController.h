#pragma once
// The screen on which the user writes and posts a video feed with a local video file (the feed
// issue builds it whole).
#include "ui/ViewController.h"

#include <filesystem>

namespace kvr {

class CreateVideoFeedViewController : public ui::ViewController {
public:
    explicit CreateVideoFeedViewController(std::filesystem::path videoPath);

    const std::filesystem::path& videoPath() const { return videoPath_; }

    void viewDidLoad() override;

private:
    std::filesystem::path videoPath_;
};

} // namespace kvr
