/*
 * Gathers a typed explanation and evidence photos, uploads the photos and reports their keys to
 * the caller. The photo vector is the state the four buttons are redrawn from after each change,
 * so a photo's position in it is also its slot. A tap on a slot leads either to the photo source
 * sheet, which comes back through the picker callbacks, or to deletion. Confirm compresses the
 * photos and starts the upload, and picturesStored ends the attempt: it pops the screen and calls
 * done_, or shows a message and stays.
 */
#include "ViewControllers/SupplementIntroductionsViewController/SupplementIntroductionsViewController.h"

#include "KvrNestUtility.h"
#include "Models/Upload/MediaUploader.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Compress.h"
#include "Views/KvrActionSheet/KvrPhotoSourceSheet.h"
#include "Views/KvrActionSheet/PhotoSlots.h"

#include "foundation/Log.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kSupplementTextHeight = 128;

} // namespace

void SupplementIntroductionsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    auto& root = *view();
    root.setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    setTitle(localizedString("supplement"));
    textView_ = std::make_shared<ui::TextView>();
    textView_->setPlaceholder(localizedString("Please explain ......"));
    textView_->setFont(KvrNestUtility::getFontForDeviceSize());
    root.addSubview(textView_);
    using SlotAction = void (SupplementIntroductionsViewController::*)();
    // A button action carries no slot number, so each button is bound to a wrapper that supplies
    // its own. The order here must stay 0 to 3, because slotActions[slot] is attached to
    // slots_[slot].
    constexpr std::array<SlotAction, kSlotCount> slotActions{
        &SupplementIntroductionsViewController::addImageButton_0_Action, &SupplementIntroductionsViewController::addImageButton_1_Action,
        &SupplementIntroductionsViewController::addImageButton_2_Action, &SupplementIntroductionsViewController::addImageButton_3_Action};
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        auto button = std::make_shared<ui::Button>();
        button->setAccessibilityLabel("slot " + std::to_string(slot));
        button->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, slotActions[slot]));
        slots_[slot] = button;
        root.addSubview(button);
    }
    // This has to follow the loop: redraw is given the whole button array, whose entries are null
    // until the loop has filled them.
    photoslots::redraw(slots_, imageMutableArray_);
    staticLabel_ = std::make_shared<ui::Label>();
    staticLabel_->setFont(ui::Font::systemFont(14));
    staticLabel_->setTextColor(ui::Color::darkGrayColor());
    staticLabel_->setText(localizedString("Please upload evidence"));
    root.addSubview(staticLabel_);
    confirmButton_ = std::make_shared<ui::Button>();
    confirmButton_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::rgb(0, 185, 239)));
    confirmButton_->setTitleColor(ui::Color::whiteColor());
    confirmButton_->setTitle(localizedString("Confirm"));
    confirmButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &SupplementIntroductionsViewController::confirmButtonAction));
    root.addSubview(confirmButton_);
    fetchQiNiuToken();
}

// Each frame is computed from the bottom edge of the one above it, so the order of the statements
// matters: text, slots, hint, button.
void SupplementIntroductionsViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    const auto [side, gap] = KvrNestUtility::uploadSlotSideAndGap();
    textView_->setFrame({15, topLayoutGuideLength() + 15, width - 30, kSupplementTextHeight});
    // The gap comes before the first slot and between neighbours: with a side of 70 and a gap of
    // 10 the slots start at x 10, 90, 170 and 250.
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        slots_[slot]->setFrame({gap + static_cast<double>(slot) * (side + gap), textView_->frame().maxY() + gap, side, side});
    // The hint keeps 15 points on the left and 8 on the right, so a view 320 wide leaves it 297.
    // Its height is measured at that width, which lets a longer translation push the Confirm
    // button down instead of running under it.
    const double hintWidth = width - 15 - 8;
    staticLabel_->setFrame({15, slots_[0]->frame().maxY() + 8, hintWidth, staticLabel_->sizeThatFits({hintWidth, 0}).height});
    confirmButton_->setFrame({8, staticLabel_->frame().maxY() + 8, width - 16, 44});
}

void SupplementIntroductionsViewController::touchesBegan(const ui::Touches& touches)
{
    // A touch that reaches the screen itself closes the keyboard.
    view()->endEditing(true);
    ui::ViewController::touchesBegan(touches);
}

void SupplementIntroductionsViewController::fetchQiNiuToken()
{
    // The reply may come after the screen has gone. The block therefore holds a weak pointer, and
    // an expired one casts to null and drops the answer.
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(), [weakSelf = weak_from_this()](const auto& token) {
        if (auto self = std::static_pointer_cast<SupplementIntroductionsViewController>(weakSelf.lock()))
            self->qiniuUploadToken_ = token;
    });
}

// ---- Photos ----

void SupplementIntroductionsViewController::addImageButtonAction(size_t slot)
{
    if (slot >= kSlotCount)
        return;
    // Photos fill the slots from the front without holes, so comparing with the list size tells
    // empty from filled: with two photos, slots 0 and 1 offer deletion, 2 and 3 the photo sources.
    if (slot >= imageMutableArray_.size()) {
        // The style is read before the sheet opens, because the picker callback below switches it
        // to light. If no picker follows, the stored value stays until the next tap on an empty
        // slot overwrites it.
        statusBarStyleBeforePicker_ = ui::Application::shared().statusBarStyle();
        showPhotoSourceSheet(*this, std::static_pointer_cast<SupplementIntroductionsViewController>(shared_from_this()),
                             [](ui::ImagePickerController&) { ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent); });
        return;
    }
    // The slot number is captured now but used when the user answers, so deleteImage checks it
    // against the list again.
    showDeleteImageSheet([weakSelf = weak_from_this(), slot] {
        if (auto self = std::static_pointer_cast<SupplementIntroductionsViewController>(weakSelf.lock()))
            self->deleteImage(slot);
    });
}

void SupplementIntroductionsViewController::closePicker(ui::ImagePickerController& picker)
{
    picker.dismissViewController(true);
    if (statusBarStyleBeforePicker_)
        ui::Application::shared().setStatusBarStyle(*statusBarStyleBeforePicker_);
    // The saved style serves one closing only; without the reset a later call could bring back an
    // outdated one.
    statusBarStyleBeforePicker_.reset();
}

void SupplementIntroductionsViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    // The picker closes before the checks, so it also goes away when the result holds no image or
    // the list is already full.
    closePicker(picker);
    if (!info.originalImage || imageMutableArray_.size() >= kSlotCount)
        return;
    // The photo goes to the end of the list, whichever empty slot was tapped: with one photo
    // present, a tap on slot 3 fills slot 1.
    imageMutableArray_.push_back(info.originalImage);
    photoslots::redraw(slots_, imageMutableArray_);
}

bool SupplementIntroductionsViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    closePicker(picker);
    return true;
}

void SupplementIntroductionsViewController::deleteImage(size_t slot)
{
    if (slot >= imageMutableArray_.size())
        return;
    // Later photos move up by one: deleting slot 1 of A, B, C leaves A, C, with C now in slot 1.
    imageMutableArray_.erase(imageMutableArray_.begin() + static_cast<long>(slot));
    photoslots::redraw(slots_, imageMutableArray_);
}

// ---- Confirming ----

void SupplementIntroductionsViewController::confirmButtonAction()
{
    if (imageMutableArray_.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Please upload evidence"), 0.5);
        return;
    }
    std::vector<std::string> jpegs;
    // The bytes are taken here in list order, so a photo added or removed afterwards does not
    // change what this upload sends.
    for (const auto& image : imageMutableArray_)
        jpegs.push_back(imagecompress::compressedData(*image));
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    MediaUploader(MySelfSingleton::sharedInstance().token())
        .uploadPictures(std::move(jpegs), ui::weakCall(this, &SupplementIntroductionsViewController::picturesStored));
}

void SupplementIntroductionsViewController::picturesStored(const std::optional<std::vector<std::string>>& keys)
{
    // The progress display is removed first for both outcomes; hiding everything later would take
    // the failure message away as well.
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!keys) {
        KVR_LOGE("the supplementary evidence was not uploaded");
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Upload File Failed"), 0.5);
        return;
    }
    // The pop may drop the last outside reference to this screen, while done_ and the text view
    // are still needed below.
    const auto keepAlive = shared_from_this();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
    if (done_)
        done_(textView_->text(), *keys);
}

} // namespace kvr
