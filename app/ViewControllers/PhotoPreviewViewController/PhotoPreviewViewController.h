#pragma once
// One photo just taken with the picker's camera, full width on black, with a confirm button under
// it. Confirming hands the photo to the confirm block (a new feed, or the picker's delegate). In
// update mode (the create-feed screen came back to change the photo) the back item confirms again
// and "删除" opens a create-feed screen without a photo.
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/ViewController.h"

#include <functional>

namespace kvr {

class PhotoPreviewViewController : public ui::ViewController {
public:
    /// `source` 1: taken with the picker's camera; 0: the screen pops itself after confirming.
    PhotoPreviewViewController(ui::ImagePtr image, unsigned long source);

    const ui::ImagePtr& image() const { return image_; }
    unsigned long imageSource() const { return imageSource_; }
    std::function<void(const ui::ImagePtr&)> confirmButtonActionBlock;
    void setConfirmButtonActionBlock(std::function<void(const ui::ImagePtr&)> block) { confirmButtonActionBlock = std::move(block); }
    bool comeFromUpdateFeedImage() const { return comeFromUpdateFeedImage_; }
    void setComeFromUpdateFeedImage(bool value) { comeFromUpdateFeedImage_ = value; }

    const std::shared_ptr<ui::ImageView>& imageView();
    const std::shared_ptr<ui::View>& bottomView();
    const std::shared_ptr<ui::Button>& confirmButton();

    void confirmButtonAction();
    void popupMyself();
    void deleteChooseImage();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    ui::ImagePtr image_;
    unsigned long imageSource_;
    bool comeFromUpdateFeedImage_ = false;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> confirmButton_;
};

} // namespace kvr
