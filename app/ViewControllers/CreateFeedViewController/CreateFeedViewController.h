#pragma once
// The screen on which the user writes and posts a photo feed (the feed issue builds it whole). It
// is pushed on the photo picker's stack with the chosen picture (or none), runs `done` once the
// feed is posted, and can go back to choose or preview the picture again.
#include "ui/Image.h"
#include "ui/ViewController.h"

#include <functional>

namespace kvr {

class CreateFeedViewController : public ui::ViewController {
public:
    explicit CreateFeedViewController(ui::ImagePtr image);

    const ui::ImagePtr& image() const { return image_; }
    std::function<void()> done;
    void setDone(std::function<void()> block) { done = std::move(block); }
    std::function<void()> goIntoAlbum;
    void setGoIntoAlbum(std::function<void()> block) { goIntoAlbum = std::move(block); }
    bool comeFromTakePhoto = false;
    void setComeFromTakePhoto(bool value) { comeFromTakePhoto = value; }

    /// Back to the preview the picture came from (the camera's or the album's), in update mode.
    void previewPhoto();
    /// Choose another picture: back to the grid on the stack in re-choose mode, else goIntoAlbum.
    void changePhoto();

    void viewDidLoad() override;

private:
    ui::ImagePtr image_;
};

} // namespace kvr
