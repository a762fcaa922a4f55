// The group editor's pictures: the tiles, the source sheet and the picker, the upload and the
// avatar and photo requests, and deleting a photo.
#include "ViewControllers/EditGroupViewController/EditGroupViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/GroupPictureUpload.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrActionSheet/KvrPhotoSourceSheet.h"

#include "foundation/Log.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {

// The tag alone decides what a tap does, and the order matters: the avatar and add tiles are ruled
// out first, so what is left can be read as a place in the album.
void EditGroupViewController::photoTileTapped(const ui::Button& tile)
{
    if (tile.tag() == EditGroupPhotosCell::kAvatarTileTag)
        return showSourceSheet(PictureTarget::Avatar);
    if (editGroupPhotosCell()->isAddTile(tile))
        return showSourceSheet(PictureTarget::Photo);
    // A tag below kFirstPhotoTileTag gives a negative difference, which the cast turns into a huge
    // number. The single size check below therefore turns away tags on both sides of the album.
    const auto index = static_cast<size_t>(tile.tag() - EditGroupPhotosCell::kFirstPhotoTileTag);
    if (index >= groupDetail_->photo_list.size())
        return;
    // The sheet names the photo by its id, so a tile that shows another photo once the sheet is
    // answered still deletes the one that was tapped.
    auto photoId = groupDetail_->photo_list[index]->id.value_or("");
    // The sheet may be answered after the editor is gone, so it holds a weak reference and an id
    // of its own, and does nothing when the editor no longer exists.
    showDeleteImageSheet([weak = weak_from_this(), photoId = std::move(photoId)] {
        if (const auto self = std::static_pointer_cast<EditGroupViewController>(weak.lock()))
            self->deletePhoto(photoId);
    });
}

void EditGroupViewController::showSourceSheet(PictureTarget target)
{
    // The picker's callback does not say which tile it was opened for. The target is kept here
    // before the sheet opens and read back in imagePickerDidFinishPickingMedia.
    pickerTarget_ = target;
    showPhotoSourceSheet(*this, std::static_pointer_cast<EditGroupViewController>(shared_from_this()), nullptr,
                         {.allowsEditing = true, .tellsWithoutCamera = false});
}

// Picked pictures -------------------------------------------------------------------------------

void EditGroupViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    // The picture as taken: the crop offered in the picker is not applied.
    const auto picture = info.originalImage;
    // Copied now because the upload ends later, and a new tap may have changed pickerTarget_ by
    // then.
    const auto target = pickerTarget_;
    // Dismissed before the picture is checked, so the picker closes even when it delivers no
    // original image. In that case no HUD is raised and nothing is uploaded.
    picker.dismissViewController(true);
    if (!picture)
        return;
    // This HUD outlives the method: it stays up while the group request runs, and avatarAnswered,
    // photoAnswered or pictureRequestFailed takes it down.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // The picture travels with the callback because the avatar path later shows the picture
    // itself, not an address.
    grouppicture::uploadGroupPicture(*view(), *picture, [weak = weak_from_this(), target, picture](const std::optional<std::string>& key) {
        if (const auto self = std::static_pointer_cast<EditGroupViewController>(weak.lock()))
            self->pictureStored(target, picture, key);
    });
}

bool EditGroupViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    picker.dismissViewController(true);
    return true;
}

// Second step of a picked picture: the upload has produced a key, and this hands the key to the
// group as its avatar or as a new photo. Without a key no request is made.
void EditGroupViewController::pictureStored(PictureTarget target, const ui::ImagePtr& picture, const std::optional<std::string>& key)
{
    if (!key)
        return; // the failure was shown
    const auto token = MySelfSingleton::sharedInstance().token();
    const auto failed = ui::weakCall(this, &EditGroupViewController::pictureRequestFailed);
    if (target == PictureTarget::Avatar) {
        std::make_shared<UpdateGroupAvatarRequest>(token, groupDetail_->id, *key)
            ->start([weak = weak_from_this(), picture](const std::shared_ptr<net::Request>& done) {
                if (const auto self = std::static_pointer_cast<EditGroupViewController>(weak.lock()))
                    self->avatarAnswered(picture, done);
            },
                    failed);
        return;
    }
    // The answer needs the key to build the photo's address. It is captured as a copy because the
    // parameter is only a reference, which may no longer be valid when the server answers.
    std::make_shared<UploadGroupPhotoRequest>(token, groupDetail_->id, *key)
        ->start([weak = weak_from_this(), key = *key](const std::shared_ptr<net::Request>& done) {
            if (const auto self = std::static_pointer_cast<EditGroupViewController>(weak.lock()))
                self->photoAnswered(key, done);
        },
                failed);
}

// The view model changes only after the server has accepted the avatar, so a refusal leaves the
// old one on the page.
void EditGroupViewController::avatarAnswered(const ui::ImagePtr& picture, const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded())
        return showRefusal(reply.msg);
    editGroupViewModel()->setNewGroupAvatarImage(picture);
    changeAccepted();
}

void EditGroupViewController::photoAnswered(const std::string& key, const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded())
        return showRefusal(reply.msg);
    // A result that is no photo record still takes the photo's place, so the album and its
    // addresses stay in step; without an id it cannot be deleted here.
    auto photo = KvrModelMapper::modelFromJson<GroupPhoto>(reply.result);
    // photo_list and the view model's addresses are matched by position: with three photos in
    // both, the new one becomes index 3 in both. A blank record goes in rather than null because
    // the tap and delete code dereference the entries.
    groupDetail_->photo_list.push_back(photo ? std::move(photo) : std::make_shared<GroupPhoto>());
    // A copy, since the getter returns a const reference. The longer list is handed back whole
    // through setNewGroupPhotos.
    auto urls = editGroupViewModel()->photosURLs();
    urls.push_back(pictureurl::imageUrl(key) + EditGroupViewModel::kPhotoSuffix);
    editGroupViewModel()->setNewGroupPhotos(std::move(urls));
    changeAccepted();
}

// Shared by the avatar and photo requests when the request itself fails. The record and the view
// model stay as they were, and the failure goes to the log only.
void EditGroupViewController::pictureRequestFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the group's picture was not taken: HTTP {}", request->responseStatusCode());
}

// Deleting a photo ------------------------------------------------------------------------------

void EditGroupViewController::deletePhoto(std::string photoId)
{
    // No HUD is raised here, so deleteAnswered has none to hide. The id is captured as well as
    // sent, because the answer looks the photo up by it.
    auto request = std::make_shared<DeleteGroupPhotoRequest>(MySelfSingleton::sharedInstance().token(), photoId);
    request->start([weak = weak_from_this(), photoId](const std::shared_ptr<net::Request>& done) {
        if (const auto self = std::static_pointer_cast<EditGroupViewController>(weak.lock()))
            self->deleteAnswered(photoId, done);
    },
                   [](const std::shared_ptr<net::Request>& done) {
                       KVR_LOGW("the group photo was not deleted: HTTP {}", done->responseStatusCode());
                   });
}

void EditGroupViewController::deleteAnswered(const std::string& photoId, const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded())
        return showRefusal(reply.msg);
    // The photo that was sent, wherever other deletes have moved it meanwhile.
    auto& album = groupDetail_->photo_list;
    // Searched by id because a position noted at the time of the tap may be stale. If the photo
    // has already left the album, nothing is changed.
    const auto found = std::find_if(album.begin(), album.end(), [&photoId](const auto& photo) { return photo->id.value_or("") == photoId; });
    if (found == album.end())
        return;
    auto urls = editGroupViewModel()->photosURLs();
    // The position has to be taken before album.erase, which invalidates the iterator. With the
    // photo at index 2, urls[2] goes first and then album[2], so later photos move up together in
    // both lists. The size check covers an address list shorter than the album.
    const auto index = found - album.begin();
    if (index < static_cast<long>(urls.size()))
        urls.erase(urls.begin() + index);
    album.erase(found);
    editGroupViewModel()->setNewGroupPhotos(std::move(urls));
    changeAccepted();
}

} // namespace kvr
