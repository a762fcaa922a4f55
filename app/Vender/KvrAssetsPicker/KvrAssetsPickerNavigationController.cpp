/*
 * Maps the picker type to a filtered album list and hands it as root to the constructor, which is
 * public because make_shared has to call it and takes the private Passkey to mark it as the
 * factory's.
 */
#include "Vender/KvrAssetsPicker/KvrAssetsPickerNavigationController.h"

#include "Vender/KvrAssetsPicker/KvrAssetsGroupViewController.h"

namespace kvr {
namespace {

// The album lists' filter types: videos for the video picker, photos for the photo picker.
constexpr uint64_t kVideoAlbumsFilter = 1;
constexpr uint64_t kPhotoAlbumsFilter = 2;

} // namespace

std::shared_ptr<KvrAssetsPickerNavigationController> KvrAssetsPickerNavigationController::initWithAssetsPickerType(uint64_t assetsPickerType)
{
    // Picker types and filter types are numbered differently: picker 0 takes filter 1, picker 1
    // takes filter 2.
    ui::ViewControllerPtr root;
    if (assetsPickerType == kVideoPicker)
        root = std::make_shared<KvrAssetsGroupViewController>(kVideoAlbumsFilter);
    else if (assetsPickerType == kPhotoPicker)
        root = std::make_shared<KvrAssetsGroupViewController>(kPhotoAlbumsFilter);
    return std::make_shared<KvrAssetsPickerNavigationController>(Passkey{}, assetsPickerType, root);
}

KvrAssetsPickerNavigationController::KvrAssetsPickerNavigationController(Passkey, uint64_t type, const ui::ViewControllerPtr& root)
    : KvrNavigationController(root, Look{}), assetsPickerType(type)
{
}

} // namespace kvr
