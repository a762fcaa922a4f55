#pragma once
// One album of the photo picker as rows of square thumbnails, newest first. By picker type it lets
// the user check photos and confirm them (0), open one in the preview, the square crop or the crop
// screen (1, 2), or take a photo with the camera tile (1). It enforces the selection limit and the
// 5 MiB limit, reports to the picker's delegate and hands feed creation to the create-feed screen.
#include "Vender/KvrAssetsPicker/SLAssetList.h"
#include "Vender/KvrAssetsPicker/SLAssetViewCell.h"

#include "foundation/NotificationCenter.h"
#include "ui/Button.h"
#include "ui/ImageCropViewController.h"
#include "ui/ImagePickerController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class SLAssetPickerController;
class SLAssetPickerControllerDelegate;
class SLPreviewImageViewController;

class SLAssetViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public SLAssetViewCellDelegate,
                              public ui::ImagePickerControllerDelegate {
    struct Passkey {};

public:
    static std::shared_ptr<SLAssetViewController> init();
    /// With `singlePick` the grid has no bottom bar and its thumbnails no check boxes.
    static std::shared_ptr<SLAssetViewController> initWithStyle(bool singlePick);
    SLAssetViewController(Passkey, bool singlePick);

    media::AssetsGroupPtr assetsGroup;
    bool createFeedReChoose = false;
    const SLGridElementsPtr& assets() const { return assets_; }
    const SLAssetSelectionPtr& indexPathsForSelectedItems() const { return selection_; }
    int64_t numberOfPhotos() const { return numberOfPhotos_; }
    int64_t numberOfVideos() const { return numberOfVideos_; }
    long columns() const { return columns_; }
    const std::shared_ptr<ui::TableView>& tableView();
    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }
    const std::shared_ptr<ui::Button>& previewButton() const { return previewButton_; }
    const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }
    /// The square-crop screen while it is shown.
    const std::shared_ptr<ui::ImageCropViewController>& squareCrop() const { return squareCrop_; }

    // Actions.
    void finishPickingAssets();
    void previewImages();
    void cancel();
    void popupMyself();
    void updateSendTitle(size_t count);

    // Screen.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Table.
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;

    // Rows, camera.
    bool shouldSelectAsset(const media::AssetPtr& asset) override;
    void didSelectAsset(const media::AssetPtr& asset) override;
    void didDeselectAsset(const media::AssetPtr& asset) override;
    void touchTapAssetForFullscreen(const media::AssetPtr& asset) override;
    void takePhoto() override;
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;

private:
    SLAssetPickerController* picker() const;
    /// Sends a message to the picker's delegate, when there are both.
    void tellDelegate(const std::function<void(SLAssetPickerControllerDelegate&, SLAssetPickerController&)>& message) const;
    /// A preview set up for this grid (type, limit, selection); its pages are the caller's.
    std::shared_ptr<SLPreviewImageViewController> makePreview(const SLAssetPickerController& owner) const;
    /// Shows "您还没有选择图片" when nothing is selected.
    bool alertIfNothingSelected() const;
    void setupAssets();
    void setupBottomBar();
    void setupButtons();
    void selectionChanged();
    void showSquareCrop(ui::ImagePtr image);
    void squareCropFinished(const ui::ImagePtr& image);
    void pushPhotoPreview(ui::ImagePtr image);
    void pushCreateFeed(ui::ImagePtr image, bool fromCamera);
    void finishPickingAssetsForPreview(const ns::Notification& notification);
    void selectedPhotoReachLimt();
    std::shared_ptr<SLAssetViewController> self();

    SLGridElementsPtr assets_ = std::make_shared<SLGridElements>();
    SLAssetSelectionPtr selection_ = std::make_shared<SLAssetSelection>();
    int64_t numberOfPhotos_ = 0;
    int64_t numberOfVideos_ = 0;
    std::shared_ptr<ui::TableView> tableView_;
    long columns_ = 4;
    float minimumInteritemSpacing_ = 2;
    float minimumLineSpacing_ = 2;
    bool loaded_ = false;
    bool singlePick_ = false;
    std::shared_ptr<ui::Button> confirmButton_;
    std::shared_ptr<ui::Button> previewButton_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::ImageCropViewController> squareCrop_;
    ns::ObserverToken finishObserver_;
    ns::ObserverToken limitObserver_;
};

} // namespace kvr
