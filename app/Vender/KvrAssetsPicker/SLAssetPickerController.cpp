#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"

#include "KvrNestUtility.h"
#include "Vender/KvrAssetsPicker/SLAssetGroupViewController.h"

#include "ui/NavigationBar.h"
#include "ui/Screen.h"

namespace kvr {

double thumbnailSize(double width)
{
    return KvrNestUtility::suitableCountFitRect(width - 4, width * 76 / 320, 2).itemWidth;
}

double thumbnailSize() { return thumbnailSize(ui::Screen::main().bounds().width()); }

SLAssetPickerController::SLAssetPickerController(Passkey) : indexPathsForSelectedItems(std::make_shared<SLAssetSelection>()) {}

std::shared_ptr<SLAssetPickerController> SLAssetPickerController::init()
{
    auto picker = std::make_shared<SLAssetPickerController>(Passkey{});
    picker->pushViewController(std::make_shared<SLAssetGroupViewController>(), false);
    return picker;
}

std::shared_ptr<SLAssetPickerController> SLAssetPickerController::initWithNavigationBarClass()
{
    auto picker = init();
    picker->navigationBar().setTitleColor(ui::Color::whiteColor());
    picker->navigationBar().setBarTintColor(ui::Color::rgb(0, 185, 239));
    return picker;
}

SLAssetPickerController* SLAssetPickerController::of(const ui::ViewController& screen)
{
    return dynamic_cast<SLAssetPickerController*>(screen.navigationController());
}

void SLAssetPickerController::dismissIfAsked()
{
    if (isFinishDismissViewController)
        dismissViewController(true);
}

} // namespace kvr
