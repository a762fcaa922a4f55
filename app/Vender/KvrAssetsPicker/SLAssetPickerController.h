#pragma once
// The photo picker: a navigation controller that screens present to let the user choose photos
// from the library, take one with the camera, or crop one. It holds the settings of one use and
// the weak delegate that hears the outcome, and hosts the album list (root), an album's grid, the
// previews and the crop screens on its own stack; they read the settings from it.
//
// Picker types (assertPickerType): 0 multi-pick with check boxes and a bottom bar; 1 single photo
// (camera tile first, preview or square crop, optionally ending in a new feed); 2 crop flow.
#include "Vender/KvrAssetsPicker/SLAssetList.h"

#include "ui/NavigationController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kvr {

class SLAssetPickerController;

/// Every message is optional (the defaults do nothing; shouldSelectAsset allows the tap).
class SLAssetPickerControllerDelegate {
public:
    virtual ~SLAssetPickerControllerDelegate() = default;
    virtual bool assetPickerControllerShouldSelectAsset(SLAssetPickerController&, const media::AssetPtr&) { return true; }
    virtual void assetPickerControllerDidFinishPickingAssets(SLAssetPickerController&, const SLAssetSelection&) {}
    virtual void assetPickerControllerDidCancel(SLAssetPickerController&) {}
    virtual void assetPickerControllerDidSelectAsset(SLAssetPickerController&, const media::AssetPtr&) {}
    virtual void assetPickerControllerDidDeselectAsset(SLAssetPickerController&, const media::AssetPtr&) {}
    virtual void assetPickerControllerDidMaximum(SLAssetPickerController&) {}
    virtual void assetPickerControllerDidMinimum(SLAssetPickerController&) {}
    virtual void assetPickerControllerDidFinishCrop(SLAssetPickerController&, const ui::ImagePtr&) {}
    virtual void assetPickerControllerTakePhoto(SLAssetPickerController&, const ui::ImagePtr&) {}
};

class SLAssetPickerController : public ui::NavigationController {
    struct Passkey {};

public:
    /// The form every caller uses: defaults, the album list as root, on a `KvrNavigationBar` with a
    /// white title on the theme colour (0, 185, 239).
    static std::shared_ptr<SLAssetPickerController> initWithNavigationBarClass();
    /// The styled picker set up to choose one photo (no videos, no original-image choice, no empty
    /// albums) for `delegate`, staying open after the choice until its delegate closes it.
    static std::shared_ptr<SLAssetPickerController> singlePhotoPicker(std::shared_ptr<SLAssetPickerControllerDelegate> delegate);
    /// The same set-up for up to `maximum` photos with check boxes (type 0).
    static std::shared_ptr<SLAssetPickerController> photosPicker(std::shared_ptr<SLAssetPickerControllerDelegate> delegate,
                                                                 int64_t maximum);
    /// The same defaults and root, on the plain bar without styling.
    static std::shared_ptr<SLAssetPickerController> init();
    SLAssetPickerController(Passkey, ui::NavigationBarPtr bar);

    /// The picker hosting `screen`, if any.
    static SLAssetPickerController* of(const ui::ViewController& screen);

    std::string confirmString;
    std::weak_ptr<SLAssetPickerControllerDelegate> pickerDelegate;
    media::AssetsFilter assetsFilter = media::AssetsFilter::AllAssets;
    /// The grid's selection after every check-box change (the same list).
    SLAssetSelectionPtr indexPathsForSelectedItems;
    int64_t maximumNumberOfSelection = 10;
    int64_t minimumNumberOfSelection = 0;
    std::function<bool(const media::Asset&)> selectionFilter = [](const media::Asset&) { return true; };
    bool showCancelButton = true;
    bool showEmptyGroups = false;
    bool isFinishDismissViewController = true;
    bool enableOrinalImageChoose = true;
    uint64_t assertPickerType = 0;
    bool needEditToSquare = false;
    bool isCreateFeed = false;
    bool createFeedReChoose = false;
    int64_t cropScale = 0;
    bool isUploadAptitudeImage = false;

    /// The delegate, when there is one.
    std::shared_ptr<SLAssetPickerControllerDelegate> delegate() const { return pickerDelegate.lock(); }
    /// After a finish, a cancel or a type-2 crop: the presenter dismisses the picker (animated)
    /// when isFinishDismissViewController is set.
    void dismissIfAsked();

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

private:
    /// A picker with the defaults and the album list as root, on `bar`.
    static std::shared_ptr<SLAssetPickerController> withBar(ui::NavigationBarPtr bar);
};

} // namespace kvr
