/*
 * Builds and runs a form made of a proof photo, a level row, a description row and a Submit
 * button, leaving the content to hooks that a subclass overrides. The free functions make the
 * shared pieces. ProofPhotoForm opens the picker, waits for it to close and hands the image to
 * uploadImage. FormScreen assembles everything in buildForm, which must run before its other
 * methods because they use the table, rows and button without checks. Edits to a level or
 * description go to the subclass first, and the table is then reloaded to read them back.
 */
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"

#include "KvrNestUtility.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "ViewControllers/MyselfGodCategoryDetailDescriptionInputViewController/MyselfGodCategoryDetailDescriptionInputViewController.h"

#include "foundation/Log.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"

namespace kvr::aptitudeform {
namespace {

// Any other section is treated as the description row.
constexpr long kFormLevelSection = 0;

} // namespace

// The upload button is returned but not added to the head, so the caller can first add views that
// belong beneath it.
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
    // Centred in the area: with a width of 375 the button starts at x = (375 - 149) / 2 = 113.
    area.upload = std::make_shared<ui::Button>(ui::Rect{(width - 149) / 2, (kPhotoAreaHeight - 44) / 2, 149, 44});
    area.upload->setImage(ui::Image::named("upload_aptitudes_button.png"));
    area.upload->setContentMode(ui::ContentMode::ScaleAspectFill);
    area.upload->setAccessibilityLabel("upload photo");
    area.head->addSubview(area.photo);
    return area;
}

// Makes a new row on each call; FormScreen calls it twice and keeps both rows, so they are not
// taken from a reuse queue.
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
    // Only the level row gets a line at its head; the line below is drawn for both rows.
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
    // Index 1 is "退出", the first button after the cancel button; any other index leaves the screen
    // where it is. The weak reference covers a screen that has gone while the alert was up.
    alert->showWithBlock([weakScreen = screen.weak_from_this()](long buttonIndex) {
        auto shown = weakScreen.lock();
        if (auto* navigation = shown && buttonIndex == 1 ? shown->navigationController() : nullptr)
            navigation->popViewController(true);
    });
}

void ProofPhotoForm::fetchQiNiuToken()
{
    // The answer may come after the screen is gone, in which case the token is dropped.
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(), [weakSelf = weak_from_this()](const auto& token) {
        if (auto self = std::static_pointer_cast<ProofPhotoForm>(weakSelf.lock()))
            self->qiniuUploadToken_ = token;
    });
}

void ProofPhotoForm::uploadPhotoButtonsAction()
{
    const auto self = std::static_pointer_cast<ProofPhotoForm>(shared_from_this());
    // The delegate pointer shares ownership with self while pointing at the screen's delegate
    // base, so no second reference count is created for the same object.
    auto picker = SLAssetPickerController::singlePhotoPicker(std::shared_ptr<SLAssetPickerControllerDelegate>(self, self.get()));
    picker->isUploadAptitudeImage = true;
    presentViewController(picker, true);
}

void ProofPhotoForm::assetPickerControllerDidFinishPickingAssets(SLAssetPickerController&, const SLAssetSelection& assets)
{
    // Taken before the dismissal because the block runs later, when the selection passed by
    // reference may no longer exist. If several assets come, the last one counts; an empty
    // selection gives null, since back() on an empty container is undefined.
    const auto last = assets.empty() ? nullptr : assets.back();
    dismissViewController(true, [weakSelf = weak_from_this(), last] {
        const auto self = std::static_pointer_cast<ProofPhotoForm>(weakSelf.lock());
        if (!self || !last)
            return;
        const auto compressed = KvrNestUtility::getCompressedOriginalImageByAsset(*last);
        if (!compressed)
            KVR_LOGW("the picked photo could not be read");
        // A photo that could not be read is passed on as null after the log line, so every
        // uploadImage override has to accept null; ApplyAptitudeViewController returns at once.
        self->uploadImage(compressed);
    });
}

void ProofPhotoForm::assetPickerControllerTakePhoto(SLAssetPickerController&, const ui::ImagePtr& image)
{
    // Unlike a picked asset, a photo just taken is passed on without compression here, and a null
    // image stops before uploadImage.
    dismissViewController(true, [weakSelf = weak_from_this(), image] {
        if (const auto self = std::static_pointer_cast<ProofPhotoForm>(weakSelf.lock()); self && image)
            self->uploadImage(image);
    });
}

void ProofPhotoForm::assetPickerControllerDidCancel(SLAssetPickerController&) { dismissViewController(true); }

// ---- The form's screen ----

void FormScreen::buildForm(const std::string& title, const std::string& submitTitleKey)
{
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    setTitle(title);
    tableView_ = std::make_shared<ui::TableView>();
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    const auto self = std::static_pointer_cast<FormScreen>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    // The subclass has to set headView_ in buildHead, as the next line installs it as the table's
    // header.
    buildHead();
    tableView_->setTableHeaderView(headView_);
    // Both rows must exist before the table first asks for cells, because cellForRow and the hooks
    // it calls dereference them.
    levelCell_ = formRow();
    myselfGodCategoryDescriptionCell_ = formRow();
    submitButton_ = aptitudeform::submitButton(submitTitleKey);
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &FormScreen::submitButtonAction));
    view()->addSubview(submitButton_);
    // Has to follow the creation of submitButton_, which setSubmitReady dereferences. It gives the
    // button its state for a form that is still empty.
    changeSubmitButtonState();
    fetchQiNiuToken();
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &FormScreen::backBarButtonItemAction)));
}

void FormScreen::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    const double bottom = bounds.height() - bottomLayoutGuideLength();
    // The lowest 60 points are kept for the button. With a height of 667, a top guide of 64 and no
    // bottom guide, the table runs from 64 to 607 and the button from 613 to 657, which leaves
    // gaps of 6 and 10.
    tableView_->setFrame({0, top, bounds.width(), bottom - 60 - top});
    submitButton_->setFrame({10, bottom - 54, bounds.width() - 20, 44});
}

void FormScreen::setSubmitReady(bool ready)
{
    submitButton_->setUserInteractionEnabled(ready);
    submitButton_->setAlpha(ready ? 1.0 : 0.5);
}

std::shared_ptr<ui::TableViewCell> FormScreen::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // The same two cells are filled again on each call, so a reloadData is all it takes to show a
    // changed level or description.
    if (path.section == kFormLevelSection) {
        levelCell_->configWithLevel(levelText());
        return levelCell_;
    }
    configureDescriptionCell(*myselfGodCategoryDescriptionCell_);
    return myselfGodCategoryDescriptionCell_;
}

std::optional<double> FormScreen::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return path.section == kFormLevelSection ? kLevelRowHeight : descriptionRowHeight();
}

void FormScreen::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path)
{
    addFormSeparators(cell, path.section == kFormLevelSection);
}

void FormScreen::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, false);
    if (path.section == kFormLevelSection)
        showLevelSheet();
    else
        openDescriptionInput();
}

void FormScreen::showLevelSheet()
{
    // The levels follow the cancel button in their own order, which is what the index arithmetic
    // in levelChosen relies on.
    auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>(), localizedString("Cancel"),
                                                   std::nullopt, levels());
    sheet->showInView(*view(), ui::weakCall(this, &FormScreen::levelChosen));
}

void FormScreen::levelChosen(long buttonIndex)
{
    const auto& offered = levels();
    // Index 0 is cancel and level n sits at index n. With three levels, 1 gives offered[0] and 3
    // gives offered[2], while 0, 4 and negative values change nothing. The test for less than 1
    // comes first, so a negative index is never cast to an unsigned one.
    if (buttonIndex < 1 || static_cast<size_t>(buttonIndex) > offered.size())
        return;
    // The level is stored before the two calls below, since both read it back through the
    // subclass.
    levelPicked(offered[static_cast<size_t>(buttonIndex) - 1]);
    changeSubmitButtonState();
    tableView_->reloadData();
}

void FormScreen::openDescriptionInput()
{
    auto input = std::make_shared<MyselfGodCategoryDetailDescriptionInputViewController>(descriptionText());
    // The input screen may outlive this one, hence the weak capture. The text is stored before the
    // reload, so that the table asks for the row height that belongs to the new text. Submit is
    // not re-evaluated here.
    input->setDone([weakSelf = weak_from_this()](const std::string& text) {
        auto self = std::static_pointer_cast<FormScreen>(weakSelf.lock());
        if (!self)
            return;
        self->descriptionEdited(text);
        self->tableView_->reloadData();
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(input, true);
}

} // namespace kvr::aptitudeform
