#pragma once
// The picker's full-screen preview: library photos one per page on black, swiped sideways, each
// zoomable. In the multi-photo flow it checks or unchecks the photo in view (up to the limit) and,
// where allowed, marks a photo for sending at original size with its file size shown; its send
// button ends the picking. Results go back through notifications the grid observes; the
// selection is the grid's own list.
//
// The photo in view is the page at the settled position (offset / width, rounded down): the check
// mark, the original-size toggle and its size text act on it, and the send button tests every
// photo it sends against 5 MiB.
#include "Vender/KvrAssetsPicker/SLAssetList.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/ViewController.h"
#include "ui/ZoomingPhotoView.h"

#include <map>
#include <memory>
#include <vector>

namespace kvr {

class SLPreviewImageViewController : public ui::ViewController, public ui::ScrollViewDelegate, public ui::ZoomingPhotoViewDelegate {
public:
    /// `takePhoto`: the single-photo flow (picker type 1).
    explicit SLPreviewImageViewController(bool takePhoto);

    bool currentType() const { return currentType_; }
    SLAssetSelectionPtr indexPathsForSelectedItems;
    media::AssetPtr currentAsset;
    SLGridElementsPtr assets;
    size_t maxLimit = 0;
    bool comeFromUpdateFeedImage = false;

    const std::vector<media::AssetPtr>& allAssets() const { return allAssets_; }
    /// The index of the page in view.
    size_t currentIndex() const;
    const std::shared_ptr<ui::ScrollView>& pager() const { return pager_; }
    const std::shared_ptr<ui::Button>& checktedBtn() const { return checktedBtn_; }
    const std::shared_ptr<ui::Button>& sendBtn() const { return sendBtn_; }
    const std::shared_ptr<ui::View>& titleBar() const { return titleBar_; }
    const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<ui::Button>& orignImage() const { return orignImage_; }
    const std::shared_ptr<ui::Label>& orignImageLabel() const { return orignImageLabel_; }

    void popupMyself();
    void checkOrNot();
    void orignImagePressed();
    void finishPickingAssetsForPreview();
    void deleteChooseImage();
    void toggleFullScreen();
    void updateSendTitle(size_t count);
    void showImageSize(uint64_t bytes);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool prefersStatusBarHidden() const override { return !currentType_; }

    void scrollViewDidScroll(ui::ScrollView&) override;
    void photoViewDidSingleTap(ui::ZoomingPhotoView&) override { toggleFullScreen(); }

private:
    void addTableView();
    void addTopBar();
    void addButtomBar();
    void preparePage(size_t index);
    void showCurrentPhoto();
    std::string confirmString() const;

    bool currentType_;
    std::vector<media::AssetPtr> allAssets_;
    std::map<size_t, std::shared_ptr<ui::ZoomingPhotoView>> pages_;
    std::shared_ptr<ui::ScrollView> pager_;
    std::shared_ptr<ui::Button> checktedBtn_;
    std::shared_ptr<ui::Button> sendBtn_;
    std::shared_ptr<ui::View> titleBar_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> orignImage_;
    std::shared_ptr<ui::Label> orignImageLabel_;
    size_t shownIndex_ = SIZE_MAX;
};

} // namespace kvr
