/*
 * Drives the form on which an approved aptitude is altered and sent for review. Edits of the
 * photo, level and description come in through FormScreen overrides, land in viewModel_ and set
 * haveChange_, which both the submit button and the leave question read. A picked photo is
 * uploaded first, and only the key that comes back goes into the view model. Submitting sends the
 * view model's values in one request, whose answer either shows the refusal or ends in leave().
 */
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/PictureCommit.h"
#include "Models/Upload/UploadTokenStore.h"
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/Log.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WebImage.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr char kModifyInReviewTip[] = "修改审核中，无法多次提交，仅显示审核通过内容";

} // namespace

ModifyMyselfAptitudeViewController::ModifyMyselfAptitudeViewController(std::shared_ptr<Aptitude> aptitude,
                                                                       std::shared_ptr<MyselfAptitude> myselfAptitude,
                                                                       bool isMyselfAptitudeModifyInReview)
    : viewModel_(std::move(aptitude), std::move(myselfAptitude)), isMyselfAptitudeModifyInReview_(isMyselfAptitudeModifyInReview)
{
}

// ---- Building ----

void ModifyMyselfAptitudeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    buildForm(viewModel_.aptitudeNameText() + "资质", "提交修改");
    // The cover goes on after the form, so its mask lies above the views buildForm added. Added
    // earlier, it would sit beneath them and leave them open to touches.
    if (isMyselfAptitudeModifyInReview_)
        buildReadOnlyCover();
}

void ModifyMyselfAptitudeViewController::buildHead()
{
    auto area = aptitudeform::photoArea(view()->bounds().width());
    headView_ = area.head;
    headImageView_ = area.photo;
    uploadPhotoButton_ = area.upload;
    headImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(pickerAction()));
    const auto& photos = viewModel_.myselfAptitudeImageList();
    ui::WebImage::Options progressive;
    progressive.progressive = true;
    // back() is undefined on an empty list, hence the test. The last picture is the one to show
    // because the view model also takes its key from the end of the application's pictures.
    ui::WebImage::shared().setImage(*headImageView_, photos.empty() ? "" : photos.back(), ui::Image::named("touxiang_moren.png"), nullptr,
                                    progressive);
    // The button shows only while the application has no picture; after that the photo, which
    // carries the same pickerAction, is the place to tap.
    uploadPhotoButton_->setHidden(!viewModel_.myselfAptitude()->pic_urls.empty());
    uploadPhotoButton_->addAction(ui::ControlEvent::TouchUpInside, pickerAction());
    headView_->addSubview(uploadPhotoButton_);
}

void ModifyMyselfAptitudeViewController::buildReadOnlyCover()
{
    tipLabel_ = ui::Label::make(ui::Font::systemFont(12), zv::toColor("9b9b9b"), ui::TextAlignment::Center);
    tipLabel_->setText(localizedString(kModifyInReviewTip));
    view()->addSubview(tipLabel_);
    maskView_ = std::make_shared<ui::View>();
    // Clear rather than hidden: the approved content stays visible while the view still receives
    // touches.
    maskView_->setBackgroundColor(ui::Color::clearColor());
    maskView_->setUserInteractionEnabled(true);
    maskView_->setAccessibilityLabel("in review mask");
    view()->addSubview(maskView_);
}

void ModifyMyselfAptitudeViewController::viewWillLayoutSubviews()
{
    aptitudeform::FormScreen::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double bottom = bounds.height() - bottomLayoutGuideLength();
    // The tip ends 64 above the bottom guide: with a height of 600 and a guide of 0 it runs from
    // 512 to 536. Both views are null unless a change is in review.
    if (tipLabel_)
        tipLabel_->setFrame({0, bottom - 54 - 10 - 24, bounds.width(), 24});
    if (maskView_)
        maskView_->setFrame(bounds);
}

void ModifyMyselfAptitudeViewController::changeSubmitButtonState()
{
    // The key is optional, so it is tested before it is read. A form just opened with a key and a
    // level is not ready, because haveChange_ is still false; one edit of the description makes it
    // ready.
    const auto& key = viewModel_.myselfAptitudeImageKeyText();
    setSubmitReady(key && !key->empty() && !viewModel_.myselfAptitudeLevelText().empty() && haveChange_);
}

// ---- The proof photo ----

void ModifyMyselfAptitudeViewController::uploadImage(const ui::ImagePtr& image)
{
    if (!image) {
        // A photo whose bytes cannot be read fails like a refused upload.
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Upload File Failed"), 0.5);
        changeSubmitButtonState();
        return;
    }
    // The upload can finish after the screen is gone, so the callback holds a weak pointer and
    // then does nothing. It keeps the image too, so photoStored shows the very picture the key
    // belongs to.
    commitPicture(*view(), *image, [weakSelf = weak_from_this(), image](const std::optional<std::string>& key) {
        if (auto self = std::static_pointer_cast<ModifyMyselfAptitudeViewController>(weakSelf.lock()))
            self->photoStored(image, key);
    });
}

void ModifyMyselfAptitudeViewController::photoStored(const ui::ImagePtr& image, const std::optional<std::string>& key)
{
    // Without a key the former photo, its key and haveChange_ stay as they were, so a failed
    // upload does not count as a change.
    if (key) {
        haveChange_ = true;
        headImageView_->setImage(image);
        viewModel_.updateMyselfAptitudeImageKeyText(key);
        uploadPhotoButton_->setHidden(true);
    }
    changeSubmitButtonState();
}

// ---- Level and description ----

void ModifyMyselfAptitudeViewController::levelPicked(const std::string& level)
{
    // The comparison must come before the update, or the two levels would always be equal. Picking
    // the current level again is no change, but going from one level to another and back leaves
    // haveChange_ true.
    if (level != viewModel_.myselfAptitudeLevelText())
        haveChange_ = true;
    viewModel_.updateMyselfAptitudeLevelText(level);
}

void ModifyMyselfAptitudeViewController::configureDescriptionCell(MyselfGodCategoryDescriptionCell& cell) const
{
    cell.configWithModifyMyselfAptitudeViewModel(viewModel_);
}

void ModifyMyselfAptitudeViewController::descriptionEdited(const std::string& text)
{
    // Unlike a picked level, an edit counts as a change without a comparison, even if the text
    // ends up as it began.
    haveChange_ = true;
    viewModel_.updateMyselfAptitudeDescriptionText(text);
    changeSubmitButtonState();
}

// ---- Submitting and leaving ----

void ModifyMyselfAptitudeViewController::editGodPlayItem()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const auto key = viewModel_.myselfAptitudeImageKeyText().value_or("");
    // The request takes a list of keys while the view model holds one, so the list has a single
    // entry.
    auto request = std::make_shared<ModifyAptitudeRequest>(MySelfSingleton::sharedInstance().token(), viewModel_.aptitude()->id,
                                                           viewModel_.myselfAptitudeLevelText(), std::vector<std::string>{key},
                                                           viewModel_.myselfAptitudeDescriptionText());
    request->start(ui::weakCall(this, &ModifyMyselfAptitudeViewController::modificationAnswered),
                   ui::weakCall(this, &ModifyMyselfAptitudeViewController::modificationFailed));
}

void ModifyMyselfAptitudeViewController::modificationAnswered(const std::shared_ptr<net::Request>& request)
{
    // Hiding comes first because it clears all HUDs of the view; after the message it would remove
    // that as well.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // A refusal leaves the edits and haveChange_ in place, so the user can correct the form
        // and submit again.
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    // leave() is handed over as the message's follow-up action. It skips the question that
    // backBarButtonItemAction would ask, since haveChange_ is still true here.
    KvrNestUtility::showTextHudInView(view().get(), true, "提交成功，请等待审核", 0.5, ui::weakAction(this, &ModifyMyselfAptitudeViewController::leave));
}

void ModifyMyselfAptitudeViewController::modificationFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the aptitude change got no answer (HTTP {})", request->responseStatusCode());
}

void ModifyMyselfAptitudeViewController::backBarButtonItemAction()
{
    // haveChange_ is never set back to false, so one edit is enough for the question to appear on
    // each later attempt to go back.
    if (haveChange_)
        showAlert();
    else
        leave();
}

void ModifyMyselfAptitudeViewController::showAlert() { aptitudeform::confirmLeaving(*this); }

void ModifyMyselfAptitudeViewController::leave()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
