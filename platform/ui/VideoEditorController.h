#pragma once
// The system video editor: a navigation controller whose screen shows one video file and lets the
// person keep it ("保存") or leave ("取消"). This headless device does not cut the video: saving hands
// back the file as edited (tests and the shell may hand back another path, or make the editor
// fail). The delegate hears the outcome; the editor never dismisses itself.
#include "ui/NavigationController.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ui {

class VideoEditorController;

class VideoEditorControllerDelegate {
public:
    virtual ~VideoEditorControllerDelegate() = default;
    virtual void videoEditorControllerDidSaveEditedVideoToPath(VideoEditorController&, const std::filesystem::path&) {}
    virtual void videoEditorControllerDidFailWithError(VideoEditorController&, const std::string& /*error*/) {}
    virtual void videoEditorControllerDidCancel(VideoEditorController&) {}
};

enum class VideoQuality { High, Medium, Low, Size640x480, Size1280x720, Size960x540 };

class VideoEditorController : public NavigationController {
public:
    VideoEditorController();

    std::weak_ptr<VideoEditorControllerDelegate> delegate;
    std::filesystem::path videoPath;
    VideoQuality videoQuality = VideoQuality::Medium;
    double videoMaximumDuration = 600;

    /// Saves the video as edited into `editedPath`.
    void save(const std::filesystem::path& editedPath);
    void cancel();
    void fail(const std::string& error);
};

} // namespace ui
