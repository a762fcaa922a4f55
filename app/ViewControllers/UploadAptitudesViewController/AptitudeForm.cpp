#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"

#include "KvrNestUtility.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"

namespace kvr::aptitudeform {

PhotoArea photoArea(double width)
{
    PhotoArea area;
    area.head = std::make_shared<ui::View>(ui::Rect{0, 0, width, kPhotoAreaHeight});
    area.head->setBackgroundColor(zv::toColor("ebebeb"));
    area.photo = std::make_shared<ui::ImageView>(area.head->bounds());
    area.photo->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    area.photo->setContentMode(ui::ContentMode::ScaleAspectFill);
    area.photo->setClipsToBounds(true);
    area.photo->setUserInteractionEnabled(true);
    area.photo->setAccessibilityLabel("proof photo");
    area.upload = std::make_shared<ui::Button>(ui::Rect{(width - 149) / 2, (kPhotoAreaHeight - 44) / 2, 149, 44});
    area.upload->setImage(ui::Image::named("upload_aptitudes_button.png"));
    area.upload->setContentMode(ui::ContentMode::ScaleAspectFill);
    area.upload->setAccessibilityLabel("upload photo");
    area.head->addSubview(area.photo);
    return area;
}

std::shared_ptr<MyselfGodCategoryDescriptionCell> formRow()
{
    auto row = std::make_shared<MyselfGodCategoryDescriptionCell>();
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"));
    arrow->sizeToFit();
    row->setAccessoryView(arrow);
    return row;
}

void addFormSeparators(ui::TableViewCell& cell, bool levelRow)
{
    if (levelRow)
        KvrNestUtility::addCellHeadSepLine(cell, cell.bounds().height(), 0);
    KvrNestUtility::addCellSepLine(cell, cell.bounds().height(), 0, false);
}

std::shared_ptr<ui::Button> submitButton(const std::string& titleKey)
{
    auto button = std::make_shared<ui::Button>();
    button->setClipsToBounds(true);
    button->setCornerRadius(5);
    button->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    button->setTitle(localizedString(titleKey));
    button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    return button;
}

void confirmLeaving(ui::ViewController& screen)
{
    auto alert = std::make_shared<ui::AlertView>("提示", "确定退出?", std::weak_ptr<ui::AlertViewDelegate>(), "取消", std::vector<std::string>{"退出"});
    alert->showWithBlock([weakScreen = screen.weak_from_this()](long buttonIndex) {
        auto shown = weakScreen.lock();
        if (auto* navigation = shown && buttonIndex == 1 ? shown->navigationController() : nullptr)
            navigation->popViewController(true);
    });
}

void ProofPhotoForm::fetchQiNiuToken()
{
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(), [weakSelf = weak_from_this()](const auto& token) {
        if (auto self = std::static_pointer_cast<ProofPhotoForm>(weakSelf.lock()))
            self->qiniuUploadToken_ = token;
    });
}

void ProofPhotoForm::uploadPhotoButtonsAction()
{
    const auto self = std::static_pointer_cast<ProofPhotoForm>(shared_from_this());
    auto picker = SLAssetPickerController::singlePhotoPicker(std::shared_ptr<SLAssetPickerControllerDelegate>(self, self.get()));
    picker->isUploadAptitudeImage = true;
    presentViewController(picker, true);
}

void ProofPhotoForm::assetPickerControllerDidFinishPickingAssets(SLAssetPickerController&, const SLAssetSelection& assets)
{
    const auto last = assets.empty() ? nullptr : assets.back();
    dismissViewController(true, [weakSelf = weak_from_this(), last] {
        const auto self = std::static_pointer_cast<ProofPhotoForm>(weakSelf.lock());
        if (!self || !last)
            return;
        const auto compressed = KvrNestUtility::getCompressedOriginalImageByAsset(*last);
        if (!compressed)
            KVR_LOGW("the picked photo could not be read");
        self->uploadImage(compressed);
    });
}

void ProofPhotoForm::assetPickerControllerTakePhoto(SLAssetPickerController&, const ui::ImagePtr& image)
{
    dismissViewController(true, [weakSelf = weak_from_this(), image] {
        if (const auto self = std::static_pointer_cast<ProofPhotoForm>(weakSelf.lock()); self && image)
            self->uploadImage(image);
    });
}

void ProofPhotoForm::assetPickerControllerDidCancel(SLAssetPickerController&) { dismissViewController(true); }

} // namespace kvr::aptitudeform
