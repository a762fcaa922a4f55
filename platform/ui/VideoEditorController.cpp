/*
 * Builds the editor's single screen and passes the outcome of an edit to the delegate. A button
 * tap goes through a weak reference to the editor, then to cancel or save, which call the delegate
 * if it still exists. The editor must be owned by a shared_ptr for this path to work.
 */
#include "ui/VideoEditorController.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"

namespace ui {
namespace {

/// The editor's one screen: the file's name and the two buttons.
class VideoEditorScreen final : public ViewController {
public:
    explicit VideoEditorScreen(VideoEditorController& editor) : editor_(editor) {}

    void viewDidLoad() override
    {
        const Rect screen = Screen::main().bounds();
        view()->setBackgroundColor(Color::blackColor());
        auto name = std::make_shared<Label>(Rect{20, (screen.height() - 44) / 2, screen.width() - 40, 44});
        // The path is read once, when the view loads, so it has to be set before that; a later
        // change does not reach the label.
        name->setText(editor_.videoPath.filename().string());
        name->setTextColor(Color::whiteColor());
        name->setTextAlignment(TextAlignment::Center);
        view()->addSubview(name);
        view()->addSubview(editorButton("取消", {10, screen.height() - 60, 70, 44}, [](VideoEditorController& editor) { editor.cancel(); }));
        view()->addSubview(editorButton("保存", {screen.width() - 80, screen.height() - 60, 70, 44},
                                        [](VideoEditorController& editor) { editor.save(editor.videoPath); }));
    }

private:
    std::shared_ptr<Button> editorButton(const std::string& title, Rect frame, void (*action)(VideoEditorController&))
    {
        auto button = std::make_shared<Button>(frame);
        button->setTitle(title);
        button->setTitleColor(Color::whiteColor());
        // The editor holds the screen and so, through its view, the button. A strong pointer in
        // the action would close that circle and keep the editor alive.
        std::weak_ptr<ViewController> owner = editor_.weak_from_this();
        button->addAction(ControlEvent::TouchUpInside, [owner, action](Control&) {
            // The cast is valid because the weak pointer was taken from a VideoEditorController.
            if (auto editor = std::static_pointer_cast<VideoEditorController>(owner.lock()))
                action(*editor);
        });
        return button;
    }

    VideoEditorController& editor_;
};

} // namespace

// The screen receives *this before delegate and videoPath are constructed, so its constructor may
// only bind the reference.
VideoEditorController::VideoEditorController() : NavigationController(std::make_shared<VideoEditorScreen>(*this)) {}

void VideoEditorController::save(const std::filesystem::path& editedPath)
{
    // The delegate may drop the last outside reference to the editor during the call; this one
    // keeps it alive until the call returns.
    auto keep = shared_from_this();
    if (auto listener = delegate.lock())
        listener->videoEditorControllerDidSaveEditedVideoToPath(*this, editedPath);
}

void VideoEditorController::cancel()
{
    auto keep = shared_from_this();
    if (auto listener = delegate.lock())
        listener->videoEditorControllerDidCancel(*this);
}

void VideoEditorController::fail(const std::string& error)
{
    auto keep = shared_from_this();
    if (auto listener = delegate.lock())
        listener->videoEditorControllerDidFailWithError(*this, error);
}

} // namespace ui
