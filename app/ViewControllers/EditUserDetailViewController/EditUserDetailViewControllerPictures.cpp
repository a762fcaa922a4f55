// The profile editor's pictures: the upload token, the avatar and cover from the header, and the
// photo strip's add, replace and delete.
#include "ViewControllers/EditUserDetailViewController/EditUserDetailViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/PictureCommit.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "foundation/Log.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// The sheet handlers below match a chosen button by these numbers: 1 is the first title passed to
// the sheet and 2 the second. They ignore any other index, so a new title needs its own number and
// its own case.
constexpr long kPictureSheetFirst = 1;
constexpr long kPictureSheetSecond = 2;

// Host and key are joined with nothing between them, so a separator has to be part of one of the
// two. Without settings the result is the bare key.
std::string pictureAddress(const std::string& key)
{
    const auto settings = KvrSettings::current();
    return (settings ? settings->imageHost : std::string()) + key;
}

/// Keeps a new avatar or cover address in the session and the own-profile record, so that the
/// next re-read of the record shows it.
void storePictureAddress(bool avatar, const std::string& address)
{
    // The session is written first, so it holds the new address even when there is no own-profile
    // record to update.
    auto& session = MySelfSingleton::sharedInstance();
    if (avatar) {
        session.setAvatar(address);
        session.archive();
    } else {
        session.setCover_image(address);
        session.archive();
    }
    auto& cache = KvrNestCacheManager::defaultManager();
    // The stored record is read afresh, one field is changed and the whole is written back, which
    // keeps the other fields as they were last stored.
    auto record = cache.storedMyself();
    if (!record) {
        KVR_LOGW("no own-profile record to keep the new picture in");
        return;
    }
    (avatar ? record->avatar : record->cover_image) = address;
    cache.archiveMyself(*record);
}

} // namespace

// ---- The token ----

void EditUserDetailViewController::fetchUploadToken()
{
    // The callback holds the screen weakly and does nothing once it is gone. An answer without a
    // token leaves the earlier value in place.
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(),
                                           [weakSelf = weak_from_this()](const std::optional<std::string>& token) {
                                               auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock());
                                               if (self && token)
                                                   self->qiniuUploadToken_ = *token;
                                           });
}

// ---- Avatar and cover from the header ----

void EditUserDetailViewController::changePhoto()
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {"上传头像", "修改背景"}, std::nullopt);
    sheet->setSelectedButtonIndex([weakSelf = weak_from_this()](long index) {
        auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock());
        if (!self || (index != kPictureSheetFirst && index != kPictureSheetSecond))
            return;
        // The choice is recorded before the picker opens because the picker's callback carries
        // just an image. uploadImage reads this flag later to pick the request.
        self->isAvatarUpload_ = index == kPictureSheetFirst;
        self->presentPhotoPicker();
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void EditUserDetailViewController::presentPhotoPicker()
{
    const auto self = std::static_pointer_cast<EditUserDetailViewController>(shared_from_this());
    // This pointer shares ownership with the screen while pointing at its delegate base, so it
    // belongs to the existing owner group and does not start a second one that would delete the
    // screen twice.
    auto picker = SLAssetPickerController::singlePhotoPicker(std::shared_ptr<SLAssetPickerControllerDelegate>(self, self.get()));
    picker->needEditToSquare = true;
    picker->cropScale = 1;
    presentViewController(picker, true);
}

void EditUserDetailViewController::assetPickerControllerDidFinishCrop(SLAssetPickerController&, const ui::ImagePtr& image)
{
    uploadImage(image);
}

void EditUserDetailViewController::assetPickerControllerDidCancel(SLAssetPickerController& picker) { picker.dismissViewController(true); }

// Common first step of both upload paths. `stored` runs only when the store gives back a key; with
// a null image or no key it is dropped, so callers must not rely on it for cleanup.
void EditUserDetailViewController::storePicture(const ui::ImagePtr& image, std::function<void(const std::string& key)> stored)
{
    if (!image) {
        KVR_LOGW("no picture to store");
        return;
    }
    commitPicture(*view(), *image, [stored = std::move(stored)](const std::optional<std::string>& key) {
        if (key)
            stored(*key);
    });
}

void EditUserDetailViewController::uploadImage(const ui::ImagePtr& image)
{
    storePicture(image, [weakSelf = weak_from_this()](const std::string& key) {
        auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock());
        if (!self)
            return;
        // Which picture it becomes is read now, when the store has answered.
        const bool avatar = self->isAvatarUpload_;
        const auto& token = MySelfSingleton::sharedInstance().token();
        // The HUD goes up once the picture is stored and covers the second step, the request that
        // assigns it. It comes down in refused() when an answer arrives, or in hideHuds() when the
        // request fails.
        KvrNestUtility::showHudWithTextInView(self->view().get(), true, localizedString("Processing"));
        if (avatar)
            self->sendPictureKey(std::make_shared<UpdateMyselfAvatarRequest>(token, key), avatar, key, &EditUserDetailViewController::pictureAnswered);
        else
            self->sendPictureKey(std::make_shared<SetUserCoverImageRequest>(token, key), avatar, key, &EditUserDetailViewController::pictureAnswered);
    });
}

// Shared by the header and the strip: `answer` names the member that handles the reply, so the two
// paths differ in that and in the request they pass. The address is worked out from the key before
// sending and travels with the callback, as does `avatar`, so a later change of isAvatarUpload_
// cannot alter how this reply is handled.
void EditUserDetailViewController::sendPictureKey(const std::shared_ptr<KVRZPRRequest>& request, bool avatar, const std::string& key,
                                                  PictureAnswer answer)
{
    request->start(
        [weakSelf = weak_from_this(), avatar, address = pictureAddress(key), answer](const std::shared_ptr<net::Request>& done) {
            if (auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock()))
                ((*self).*answer)(done, avatar, address);
        },
        ui::weakAction(this, &EditUserDetailViewController::hideHuds));
}

// Reply handlers call this first and stop on true. It takes the HUD down whatever the result, then
// shows the server's message for half a second if the reply was not a success.
bool EditUserDetailViewController::refused(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded())
        return false;
    KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
    return true;
}

// The model is changed before the reload so that the redraw finds the new address, and the stored
// copies are changed too because updateMySelf() builds a new model from the stored record. A
// refused reply touches none of them.
void EditUserDetailViewController::pictureAnswered(const std::shared_ptr<net::Request>& request, bool avatar, const std::string& address)
{
    if (refused(request))
        return;
    (avatar ? editUserDetailViewModel_->avataURL : editUserDetailViewModel_->cover_imageURL) = address;
    storePictureAddress(avatar, address);
    tableView_->reloadData();
}

// ---- The photo strip ----

void EditUserDetailViewController::photoSlotTapped(long index, const std::shared_ptr<ui::Button>&)
{
    // Slot 0 is the avatar and the photos follow it. With an avatar and two photos the list has 3
    // entries: slots 1 and 2 offer deletion, slot 0 replaces the avatar, and slot 3 or above adds
    // a photo.
    const auto pictures = static_cast<long>(editUserDetailViewModel_->avatarAndPhotoURLList.size());
    if (index < 0)
        return;
    if (index > 0 && index < pictures) {
        auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Delete Image")}, std::nullopt);
        sheet->setSelectedButtonIndex([weakSelf = weak_from_this(), index](long button) {
            auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock());
            if (self && button == kPictureSheetFirst)
                self->deletePhoto(index);
        });
        KvrNestUtility::showKvrActionSheet(sheet);
        return;
    }
    // Only slot 0 sets the flag to true; an empty slot sets it to false, which
    // imagePickerDidFinishPickingMedia later turns into a photo upload instead of a cover change.
    isAvatarUpload_ = index == 0;
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"),
                                                           {localizedString("Photo Album"), localizedString("Take Photo")}, std::nullopt);
    sheet->setSelectedButtonIndex([weakSelf = weak_from_this()](long button) {
        auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock());
        if (!self || (button != kPictureSheetFirst && button != kPictureSheetSecond))
            return;
        const auto source = button == kPictureSheetFirst ? ui::ImagePickerController::SourceType::PhotoLibrary
                                                         : ui::ImagePickerController::SourceType::Camera;
        // A source that offers no media types, such as the camera on a device without one, ends
        // the action here without opening a picker.
        if (ui::ImagePickerController::availableMediaTypesForSourceType(source).empty())
            return;
        self->presentImagePicker(source);
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void EditUserDetailViewController::presentImagePicker(ui::ImagePickerController::SourceType source)
{
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = source;
    // Editing has to be on because the finish callback takes the edited image, not the original
    // one.
    picker->allowsEditing = true;
    picker->delegate = std::static_pointer_cast<EditUserDetailViewController>(shared_from_this());
    presentViewController(picker, true);
}

bool EditUserDetailViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    picker.dismissViewController(true);
    return true;
}

void EditUserDetailViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    // The image is copied out of `info` before the picker is dismissed, so the upload holds its
    // own reference and does not depend on the picker's data.
    const auto image = info.editedImage;
    picker.dismissViewController(true);
    storePicture(image, [weakSelf = weak_from_this()](const std::string& key) {
        auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock());
        if (!self)
            return;
        // As with the header, the flag is read once the store has answered. False here means a new
        // strip photo, whereas in uploadImage it means the cover.
        const bool avatar = self->isAvatarUpload_;
        const auto& token = MySelfSingleton::sharedInstance().token();
        if (avatar)
            self->sendPictureKey(std::make_shared<UpdateMyselfAvatarRequest>(token, key), avatar, key,
                                 &EditUserDetailViewController::stripPictureAnswered);
        else
            self->sendPictureKey(std::make_shared<UploadMyselfPhotoRequest>(token, key), avatar, key,
                                 &EditUserDetailViewController::stripPictureAnswered);
    });
}

// The address list holds the avatar at the front and then the photos, while photoListViewModel
// holds the photos alone. Address i therefore belongs to photo i - 1, and both lists must grow and
// shrink together.
void EditUserDetailViewController::stripPictureAnswered(const std::shared_ptr<net::Request>& request, bool avatar, const std::string& address)
{
    if (refused(request))
        return;
    auto& model = *editUserDetailViewModel_;
    if (avatar) {
        model.avatarAndPhotoURLList.front() = address;
    } else {
        auto photo = KvrModelMapper::modelFromJson<MyselfPhoto>(KvrResult::of(*request).result);
        if (!photo) {
            KVR_LOGW("UploadUserPhoto answered without the new photo");
            // An empty photo stands in when the reply has none, so that both lists still gain one
            // entry and later indexes keep matching.
            photo = std::make_shared<MyselfPhoto>();
        }
        model.avatarAndPhotoURLList.push_back(address);
        model.photoListViewModel.push_back(photo);
    }
    tableView_->reloadData();
}

void EditUserDetailViewController::deletePhoto(long index)
{
    const auto& photos = editUserDetailViewModel_->photoListViewModel;
    // Slot 1 is photo 0. For index 0 the subtraction gives -1, which wraps to a huge unsigned
    // value, so the test below checks `index < 1` as well as the upper bound.
    const auto photoIndex = static_cast<size_t>(index - 1);
    if (index < 1 || photoIndex >= photos.size())
        return;
    auto request = std::make_shared<DeleteUserPhotoRequest>(MySelfSingleton::sharedInstance().token(), photos[photoIndex]->id.value_or(""));
    // The slot index travels with the request, and the lists stay unchanged until the server has
    // accepted the deletion.
    request->start(
        [weakSelf = weak_from_this(), index](const std::shared_ptr<net::Request>& done) {
            if (auto self = std::static_pointer_cast<EditUserDetailViewController>(weakSelf.lock()))
                self->photoDeleted(done, index);
        },
        ui::weakAction(this, &EditUserDetailViewController::hideHuds));
}

void EditUserDetailViewController::photoDeleted(const std::shared_ptr<net::Request>& request, long index)
{
    if (refused(request))
        return;
    auto& model = *editUserDetailViewModel_;
    // deletePhoto() lets through an index of 1 or more, so `at - 1` cannot wrap. For slot 2 the
    // code removes address 2 and photo 1, which keeps the avatar at the front.
    const auto at = static_cast<size_t>(index);
    // The lists may have changed while the request ran.
    if (at >= model.avatarAndPhotoURLList.size() || at - 1 >= model.photoListViewModel.size())
        return;
    model.avatarAndPhotoURLList.erase(model.avatarAndPhotoURLList.begin() + index);
    model.photoListViewModel.erase(model.photoListViewModel.begin() + (index - 1));
    tableView_->reloadData();
}

} // namespace kvr
