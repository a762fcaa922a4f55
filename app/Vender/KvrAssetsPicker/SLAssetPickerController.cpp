/*
 * Builds photo pickers and works out the thumbnail size that the grid uses. The factories stack on
 * one another: a base step makes the controller and pushes the album list, a styling step adds the
 * coloured bar, and the photo set-ups then overwrite the default settings before the picker is
 * returned. Screens hosted on the stack find their picker through their navigation controller and
 * read those settings from it.
 */
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/KvrAssetsPicker/SLAssetGroupViewController.h"
#include "Views/KvrNavigationBar/KvrNavigationBar.h"

#include "ui/NavigationBar.h"
#include "ui/Screen.h"

namespace kvr {

// Leaves 4 points of the width out and scales the wished size from 76 at a width of 320, so a
// width of 375 passes 371 and 89.0625 to the fit.
double thumbnailSize(double width)
{
    return KvrNestUtility::suitableCountFitRect(width - 4, width * 76 / 320, 2).itemWidth;
}

double thumbnailSize() { return thumbnailSize(ui::Screen::main().bounds().width()); }

SLAssetPickerController::SLAssetPickerController(Passkey, ui::NavigationBarPtr bar)
    : NavigationController(std::move(bar)), indexPathsForSelectedItems(std::make_shared<SLAssetSelection>())
{
}

std::shared_ptr<SLAssetPickerController> SLAssetPickerController::withBar(ui::NavigationBarPtr bar)
{
    auto picker = std::make_shared<SLAssetPickerController>(Passkey{}, std::move(bar));
    picker->pushViewController(std::make_shared<SLAssetGroupViewController>(), false);
    return picker;
}

std::shared_ptr<SLAssetPickerController> SLAssetPickerController::init() { return withBar(std::make_shared<ui::NavigationBar>()); }

std::shared_ptr<SLAssetPickerController> SLAssetPickerController::initWithNavigationBarClass()
{
    auto bar = std::make_shared<KvrNavigationBar>();
    // The bar is shared with the picker, so the colours set below reach the bar in use.
    auto picker = withBar(bar);
    bar->setTitleColor(ui::Color::whiteColor());
    bar->setCustomBarTintColor(ui::Color::rgb(0, 185, 239));
    return picker;
}

std::shared_ptr<SLAssetPickerController> SLAssetPickerController::photosPicker(std::shared_ptr<SLAssetPickerControllerDelegate> delegate,
                                                                             int64_t maximum)
{
    auto picker = initWithNavigationBarClass();
    picker->selectionFilter = [](const media::Asset& asset) { return asset.type() != media::AssetType::Video; };
    picker->confirmString = localizedString("确定");
    picker->maximumNumberOfSelection = maximum;
    picker->enableOrinalImageChoose = false;
    picker->assetsFilter = media::AssetsFilter::AllPhotos;
    picker->showEmptyGroups = false;
    // Held weakly by the picker, so the caller must keep the delegate alive.
    picker->pickerDelegate = std::move(delegate);
    picker->isFinishDismissViewController = false;
    return picker;
}

std::shared_ptr<SLAssetPickerController> SLAssetPickerController::singlePhotoPicker(std::shared_ptr<SLAssetPickerControllerDelegate> delegate)
{
    auto picker = photosPicker(std::move(delegate), 1);
    picker->assertPickerType = 1;
    return picker;
}

SLAssetPickerController* SLAssetPickerController::of(const ui::ViewController& screen)
{
    // Null when the screen is on no navigation stack or on one of another class.
    return dynamic_cast<SLAssetPickerController*>(screen.navigationController());
}

void SLAssetPickerController::dismissIfAsked()
{
    if (isFinishDismissViewController)
        dismissViewController(true);
}

} // namespace kvr
