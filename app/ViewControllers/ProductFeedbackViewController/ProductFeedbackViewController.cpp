/*
 * Collects a feedback text and pictures and sends them in one request. Picking a picture appends
 * it to the list, redraws the slots and starts its upload; the answer later puts the key on that
 * picture, found by its id. Submitting reads the text and the keys present at that moment, shows a
 * spinner and waits for one of two callbacks, both of which take the spinner away first. The
 * placeholder is ordinary text in the text view, so the editing callbacks and the check before
 * sending all compare with the same stored string.
 */
#include "ViewControllers/ProductFeedbackViewController/ProductFeedbackViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/PictureCommit.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"
#include "Views/KvrActionSheet/KvrPhotoSourceSheet.h"
#include "Views/KvrActionSheet/PhotoSlots.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kBandHeight = 132;

} // namespace

// The placeholder is looked up once and kept, since the text is later compared with it to tell
// whether anything was typed.
ProductFeedbackViewController::ProductFeedbackViewController() : placeholder_(localizedString("Please enter the product feedback"))
{
    setTitle(localizedString("Feedback"));
}

// ---- Loading ----

void ProductFeedbackViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    auto& root = *view();
    root.setBackgroundColor(settingslook::backgroundColor());
    band_ = std::make_shared<ui::View>();
    band_->setBackgroundColor(ui::Color::whiteColor());
    feedbackTextView_ = std::make_shared<ui::TextView>();
    feedbackTextView_->setFont(ui::Font::systemFont(14));
    feedbackTextView_->setText(placeholder_);
    feedbackTextView_->textColor = settingslook::lightGrayColor();
    // shared_from_this needs a shared_ptr that already owns the controller, so this cannot move
    // into the constructor.
    feedbackTextView_->setDelegate(std::static_pointer_cast<ProductFeedbackViewController>(shared_from_this()));
    band_->addSubview(feedbackTextView_);
    root.addSubview(band_);
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        auto button = std::make_shared<ui::Button>();
        button->setCornerRadius(5);
        button->setClipsToBounds(true);
        button->setAccessibilityLabel("slot " + std::to_string(slot));
        // The controller owns the button and the button owns this closure. A strong capture would
        // close that circle and keep the controller alive.
        button->addAction(ui::ControlEvent::TouchUpInside, [weakSelf = weak_from_this(), slot](ui::Control&) {
            if (auto self = std::static_pointer_cast<ProductFeedbackViewController>(weakSelf.lock()))
                self->addImageButtonAction(slot);
        });
        slots_[slot] = button;
        root.addSubview(button);
    }
    hintLabel_ = std::make_shared<ui::Label>();
    hintLabel_->setText(localizedString("Click to add or replace images, a total of four"));
    hintLabel_->setFont(ui::Font::systemFont(10));
    root.addSubview(hintLabel_);
    submitButton_ = settingslook::themeButton(localizedString("Submit"));
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ProductFeedbackViewController::confirmButtonAction));
    root.addSubview(submitButton_);
    signinform::endEditingOnBackgroundTap(*this);
    getQiNiuToken();
    // The first redraw runs with an empty picture list, after all the buttons have been made.
    redrawSlots();
}

// Frames are worked out from top to bottom, and each one builds on the one above: band, slots,
// hint, button. Keep that order, because a frame read too early still holds its old value.
void ProductFeedbackViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    const auto [side, margin] = KvrNestUtility::uploadSlotSideAndGap();
    band_->setFrame({0, topLayoutGuideLength() + 20, width, kBandHeight});
    feedbackTextView_->setFrame({margin, 0, width - 2 * margin, kBandHeight});
    // With a side of 70 and a margin of 10, for example, the slots start at 10, 90, 170 and 250.
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        slots_[slot]->setFrame({margin + static_cast<double>(slot) * (side + margin), band_->frame().maxY() + margin, side, side});
    const double hintHeight = hintLabel_->sizeThatFits({200, 100}).height;
    hintLabel_->setFrame({margin, slots_[0]->frame().maxY() + 10, 200, hintHeight});
    submitButton_->setFrame({margin, hintLabel_->frame().maxY() + 10, width - 2 * margin, 45});
}

void ProductFeedbackViewController::getQiNiuToken()
{
    // The answer may come after the screen has gone, hence the weak reference. If no token
    // arrives, the stored string stays as it was.
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(), [weakSelf = weak_from_this()](const auto& token) {
        if (auto self = std::static_pointer_cast<ProductFeedbackViewController>(weakSelf.lock()); self && token)
            self->qiniuUploadToken_ = *token;
    });
}

// ---- The text ----

void ProductFeedbackViewController::textViewDidBeginEditing(ui::TextView& textView)
{
    // Only the placeholder is cleared; text typed earlier stays when editing starts again.
    if (textView.text() == placeholder_) {
        textView.setText("");
        textView.textColor = ui::Color::blackColor();
    }
}

void ProductFeedbackViewController::textViewDidEndEditing(ui::TextView& textView)
{
    if (textView.text().empty()) {
        textView.setText(placeholder_);
        textView.textColor = settingslook::lightGrayColor();
    }
}

// Text that consists of spaces counts as text. Typing exactly the placeholder counts as none.
bool ProductFeedbackViewController::hasText() const
{
    const auto& text = feedbackTextView_->text();
    return !text.empty() && text != placeholder_;
}

// ---- Pictures ----

std::vector<ui::ImagePtr> ProductFeedbackViewController::imageMutableArray() const
{
    std::vector<ui::ImagePtr> images;
    for (const auto& picture : pictures_)
        images.push_back(picture.image);
    return images;
}

// Pictures still being uploaded have no key yet and are skipped too, so a position in this list
// need not be the slot number.
std::vector<std::string> ProductFeedbackViewController::imageUrlArray() const
{
    std::vector<std::string> keys;
    for (const auto& picture : pictures_)
        if (picture.key)
            keys.push_back(*picture.key);
    return keys;
}

// Pictures fill the slots from 0 without gaps. With two pictures, slots 0 and 1 are full and slots
// 2 and 3 are empty.
bool ProductFeedbackViewController::isEmptySlot(size_t slot) const { return slot >= pictures_.size(); }

void ProductFeedbackViewController::redrawSlots() { photoslots::redraw(slots_, imageMutableArray()); }

void ProductFeedbackViewController::addImageButtonAction(size_t slot)
{
    // Ending the editing first puts the keyboard away before a sheet appears.
    view()->endEditing(true);
    if (slot >= kSlotCount)
        return;
    if (isEmptySlot(slot)) {
        showPhotoSourceSheet(*this, std::static_pointer_cast<ProductFeedbackViewController>(shared_from_this()));
        return;
    }
    // The slot number is kept until the sheet is answered, and deletePicture checks it again
    // against the list as it is then.
    showDeleteImageSheet([weakSelf = weak_from_this(), slot] {
        if (auto self = std::static_pointer_cast<ProductFeedbackViewController>(weakSelf.lock()))
            self->deletePicture(slot);
    });
}

void ProductFeedbackViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    // The picker is closed in any case, even when it delivers no image or the slots are already
    // full.
    picker.dismissViewController(true);
    if (!info.originalImage || pictures_.size() >= kSlotCount)
        return;
    // An id is used instead of the index because deleting shifts the indices. If pictures 1, 2 and
    // 3 are held and slot 0 is deleted while 3 is uploading, picture 3 moves from index 2 to 1 and
    // its key still finds it.
    const long pictureId = nextPictureId_++;
    pictures_.push_back({info.originalImage, std::nullopt, pictureId});
    redrawSlots();
    commitPicture(*view(), *info.originalImage, [weakSelf = weak_from_this(), pictureId](const std::optional<std::string>& key) {
        if (auto self = std::static_pointer_cast<ProductFeedbackViewController>(weakSelf.lock()))
            self->pictureStored(pictureId, key);
    });
}

// No match means the picture was deleted during its upload, and the key is dropped. An answer
// without a key leaves the picture in its slot with none.
void ProductFeedbackViewController::pictureStored(long pictureId, const std::optional<std::string>& key)
{
    const auto picture = std::find_if(pictures_.begin(), pictures_.end(), [pictureId](const Picture& held) { return held.id == pictureId; });
    if (picture != pictures_.end())
        picture->key = key;
}

void ProductFeedbackViewController::deletePicture(size_t slot)
{
    if (slot >= pictures_.size())
        return;
    // Later pictures move down one slot, so the buttons have to be redrawn.
    pictures_.erase(pictures_.begin() + static_cast<long>(slot));
    redrawSlots();
}

// ---- Submitting ----

void ProductFeedbackViewController::confirmButtonAction()
{
    if (!hasText()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请输入产品反馈", 0.5);
        return;
    }
    // The keys are read now; one that arrives after this point is not part of the request.
    auto request = std::make_shared<SuggestionRequest>(MySelfSingleton::sharedInstance().token(), feedbackTextView_->text(), imageUrlArray());
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    request->start(ui::weakCall(this, &ProductFeedbackViewController::suggestionAnswered),
                   ui::weakCall(this, &ProductFeedbackViewController::suggestionFailed));
}

void ProductFeedbackViewController::suggestionAnswered(const std::shared_ptr<net::Request>& request)
{
    // The spinner goes before any message is shown, because hiding all HUDs afterwards would take
    // the message away as well.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        // The screen is popped from the message's callback, not right here, so that the message
        // can be read. By then the controller may be gone or outside a navigation stack, and both
        // cases are checked.
        KvrNestUtility::showTextHudInView(view().get(), true, "反馈成功", 1, [weakSelf = weak_from_this()] {
            auto self = weakSelf.lock();
            if (auto* navigation = self ? self->navigationController() : nullptr)
                navigation->popViewController(true);
        });
    } else if (reply.code == SuggestionRequest::kCodeRefused) {
        // This code is the one failure whose server message reaches the user; other codes are only
        // logged.
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
    } else {
        KVR_LOGW("反馈失败");
        KVR_LOGW("{} {}", reply.code, reply.msg);
    }
}

// The text and the pictures are left untouched, so the user can submit again.
void ProductFeedbackViewController::suggestionFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the feedback got no answer (HTTP {})", request->responseStatusCode());
}

} // namespace kvr
