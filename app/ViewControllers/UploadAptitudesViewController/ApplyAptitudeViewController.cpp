/*
 * Supplies the parts that the shared form leaves to its screens: the head, the photo upload and
 * the application itself. Control enters at viewDidLoad, whose buildForm calls back into buildHead
 * and changeSubmitButtonState; a picked photo arrives later in uploadImage and ends in
 * photoStored. The stored key and the chosen level are the shared state, and the Submit button,
 * the tap on the photo and the back button all depend on them. Submitting sends both with the view
 * model's description, and the reply lands in applicationAnswered or applicationFailed, which
 * first take down the progress display.
 */
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/PictureCommit.h"
#include "Models/Upload/UploadTokenStore.h"
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"

#include "foundation/Log.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WebImage.h"
#include "ui/WeakCall.h"

namespace kvr {

// ---- Building ----

void ApplyAptitudeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    buildForm(applyAptitudeViewModel_.aptitudeNameText() + "资质", "Submit");
}

void ApplyAptitudeViewController::buildHead()
{
    auto area = aptitudeform::photoArea(view()->bounds().width());
    headView_ = area.head;
    headImageView_ = area.photo;
    uploadPhotoButton_ = area.upload;
    // Until a key is stored this tap does nothing and the upload button is the way to the picker;
    // photoStored hides that button, and from then on the tap takes over. The screen is captured
    // weakly because it owns the view that holds the recognizer, so a strong capture would form a
    // cycle.
    headImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakSelf = weak_from_this()](ui::GestureRecognizer&) {
        auto self = std::static_pointer_cast<ApplyAptitudeViewController>(weakSelf.lock());
        if (self && !self->uploadPhotoURLStrings_.empty())
            self->uploadPhotoButtonsAction();
    }));
    iconImageView_ = std::make_shared<ui::ImageView>(ui::Rect{0, 31, 150, 147});
    ui::WebImage::Options progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    ui::WebImage::shared().setImage(*iconImageView_, applyAptitudeViewModel_.aptitudeDefaultIconImageURL().value_or(""),
                                    ui::Image::named("touxiang_moren.png"), nullptr, progressive);
    uploadPhotoButton_->addAction(ui::ControlEvent::TouchUpInside, pickerAction());
    // photoArea has already put the photo view into the head, so the icon lies over the photo and
    // the button over both.
    headView_->addSubview(iconImageView_);
    headView_->addSubview(uploadPhotoButton_);
}

bool ApplyAptitudeViewController::isReadyToSubmit() const
{
    // A level that is present but empty counts as not chosen.
    return !uploadPhotoURLStrings_.empty() && levelString_ && !levelString_->empty();
}

void ApplyAptitudeViewController::changeSubmitButtonState() { setSubmitReady(isReadyToSubmit()); }

// ---- The proof photo ----

void ApplyAptitudeViewController::uploadImage(const ui::ImagePtr& image)
{
    if (!image)
        return;
    // The strong capture keeps the screen alive until the upload reports back, so photoStored may
    // use the views without a check even if the user has left.
    const auto self = std::static_pointer_cast<ApplyAptitudeViewController>(shared_from_this());
    commitPicture(*view(), *image, [self, image](const std::optional<std::string>& key) { self->photoStored(image, key); });
}

void ApplyAptitudeViewController::photoStored(const ui::ImagePtr& image, const std::optional<std::string>& key)
{
    // Without a key the earlier photo and its key stay as they are, so a failed replacement leaves
    // a ready form ready. With one, picture and key change together, and the list never holds more
    // than one key.
    if (key) {
        headImageView_->setImage(image);
        uploadPhotoButton_->setHidden(true);
        iconImageView_->setHidden(true);
        uploadPhotoURLStrings_ = {*key};
    }
    changeSubmitButtonState();
}

// ---- Level and description ----

void ApplyAptitudeViewController::configureDescriptionCell(MyselfGodCategoryDescriptionCell& cell) const
{
    cell.configWithApplyAptitudeViewModel(applyAptitudeViewModel_);
}

// ---- Submitting and leaving ----

void ApplyAptitudeViewController::submitButtonAction()
{
    // Checked here as well as on the button, since the method is public and the button only
    // reflects the last changeSubmitButtonState.
    if (!isReadyToSubmit())
        return;
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<ApplyAptitudeRequest>(MySelfSingleton::sharedInstance().token(), applyAptitudeViewModel_.aptitude()->id,
                                                          levelString_, uploadPhotoURLStrings_,
                                                          applyAptitudeViewModel_.aptitudeApplyDescriptionText());
    // Both handlers hold the screen strongly, so view() is still there when the reply comes.
    const auto self = std::static_pointer_cast<ApplyAptitudeViewController>(shared_from_this());
    request->start([self](const std::shared_ptr<net::Request>& done) { self->applicationAnswered(done); },
                   [self](const std::shared_ptr<net::Request>& failed) { self->applicationFailed(failed); });
}

void ApplyAptitudeViewController::applicationAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    // This block holds the screen only weakly: by the time it runs the screen may be gone or off
    // its navigation stack, and then no audit screen is pushed.
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Submit Succeed"), 0.5, [weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        auto* navigation = self ? self->navigationController() : nullptr;
        if (!navigation)
            return;
        auto audit = std::make_shared<AuthenticationWaitingForAuditViewController>(std::string("2"));
        audit->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(audit, true);
    });
}

void ApplyAptitudeViewController::applicationFailed(const std::shared_ptr<net::Request>& request)
{
    // Photo key, level and description are left untouched, so the same application can be
    // submitted again.
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the aptitude application got no answer (HTTP {})", request->responseStatusCode());
}

void ApplyAptitudeViewController::backBarButtonItemAction()
{
    // One of the two is enough to ask, whereas isReadyToSubmit needs both.
    if (!uploadPhotoURLStrings_.empty() || (levelString_ && !levelString_->empty())) {
        showAlert();
        return;
    }
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void ApplyAptitudeViewController::showAlert() { aptitudeform::confirmLeaving(*this); }

} // namespace kvr
