#include "Vender/KvrAssetsPicker/KvrAssetsPickerNavigationController.h"

#include "Vender/KvrAssetsPicker/KvrAssetsGroupViewController.h"

#include "ui/TabBarItem.h"

namespace kvr {
namespace {

// The album lists' filter types: videos for the video picker, photos for the photo picker.
constexpr uint64_t kVideoAlbumsFilter = 1;
constexpr uint64_t kPhotoAlbumsFilter = 2;

} // namespace

std::shared_ptr<KvrAssetsPickerNavigationController> KvrAssetsPickerNavigationController::initWithAssetsPickerType(uint64_t assetsPickerType)
{
    auto picker = std::make_shared<KvrAssetsPickerNavigationController>(Passkey{}, assetsPickerType);
    if (assetsPickerType == kVideoPicker)
        picker->pushViewController(std::make_shared<KvrAssetsGroupViewController>(kVideoAlbumsFilter), false);
    else if (assetsPickerType == kPhotoPicker)
        picker->pushViewController(std::make_shared<KvrAssetsGroupViewController>(kPhotoAlbumsFilter), false);
    return picker;
}

void KvrAssetsPickerNavigationController::viewDidLoad()
{
    ui::NavigationController::viewDidLoad();
    tabBarItem().setImageInsets({5, 0, -5, 0});
    auto& bar = navigationBar();
    bar.setTranslucent(true);
    bar.setBarTintColor(ui::Color::rgb(0, 185, 239));
    bar.setTitleColor(ui::Color::whiteColor());
    bar.setTintColor(ui::Color::whiteColor());
    bar.setShadowImage(std::make_shared<ui::Image>());
    view()->setBackgroundColor(ui::Color::whiteColor());
}

} // namespace kvr
