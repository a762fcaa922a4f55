/*
 * Takes a picture from the source sheet to the server and into the shown record. A mark set on the
 * picker's view travels with the picture and decides, once the upload has produced a key, whether
 * the avatar or the album request is sent. Deleting starts from a filled album slot and follows
 * the same pattern of spinner, request and checked reply. Accepted changes go through the view
 * model and end in changed(), which reloads the table and notes that the group page is out of
 * date.
 */
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewController.h"

#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/GroupPictureUpload.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrActionSheet/KvrPhotoSourceSheet.h"

#include "foundation/Log.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kOwnerSettingsPictureHudSeconds = 0.5;

void logPictureFailure(const char* what, const std::shared_ptr<net::Request>& request)
{
    KVR_LOGW("{} got no answer (HTTP {})", what, request->responseStatusCode());
}

} // namespace

// The avatar and the album: where a picture comes from, the upload, and the group requests that
// name the stored key. Every reply holds the screen weakly and hides the spinner.

void GroupSettingsUserViewController::showPhotoSourceSheetMarked(long mark)
{
    // The mark is put on the picker's view because the delegate method later receives just the
    // picker and must tell the two uses apart.
    showPhotoSourceSheet(
        *this, std::static_pointer_cast<GroupSettingsUserViewController>(shared_from_this()),
        [mark](ui::ImagePickerController& picker) { picker.view()->setTag(mark); }, {.allowsEditing = true, .tellsWithoutCamera = false});
}

void GroupSettingsUserViewController::photoSlotTapped(size_t slot)
{
    const auto& photos = groupDetail_->photo_list;
    // Filled slots come first, so with three photos slots 0 to 2 offer deletion and slot 3 adds a
    // photo. The view model keeps its addresses and the record's photos in the same order and
    // number, so the slot fits both lists.
    if (slot >= groupSettingsUserViewModel_.groupPhotoList().size()) {
        showPhotoSourceSheetMarked(kAlbumPickerMark);
        return;
    }
    // The photo itself is kept and not its slot, because the list may change while the sheet is
    // open.
    showDeleteImageSheet([remove = ui::weakCall(this, &GroupSettingsUserViewController::deletePhoto), photo = photos.at(slot)] { remove(photo); });
}

void GroupSettingsUserViewController::deletePhoto(const std::shared_ptr<GroupPhoto>& photo)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    std::make_shared<DeleteGroupPhotoRequest>(MySelfSingleton::sharedInstance().token(), photo->id)
        ->start([answered = ui::weakCall(this, &GroupSettingsUserViewController::photoDeleted), photo](const auto& request) { answered(photo, request); },
                [failed = ui::weakAction(this, &GroupSettingsUserViewController::hideHuds)](const std::shared_ptr<net::Request>& request) {
                    logPictureFailure("deleting a group photo", request);
                    failed();
                });
}

void GroupSettingsUserViewController::photoDeleted(const std::shared_ptr<GroupPhoto>& photo, const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        showReplyText(reply.msg, kOwnerSettingsPictureHudSeconds);
        return;
    }
    // The photo is found again: its slot is where it stands now.
    const auto& photos = groupDetail_->photo_list;
    // Compares pointers, so it finds this very object and not another one with the same id. If it
    // has already left the list, there is nothing to remove, but the screen still counts as
    // changed.
    const auto found = std::find(photos.begin(), photos.end(), photo);
    if (found != photos.end())
        groupSettingsUserViewModel_.deleteGroupPhotoListForIndex(static_cast<size_t>(found - photos.begin()));
    changed();
}

void GroupSettingsUserViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    const long mark = picker.view()->tag();
    // Pickers with another mark, such as an untagged one, are not handled here.
    if (mark != kAvatarPickerMark && mark != kAlbumPickerMark)
        return;
    // The picture is taken out before the picker is dismissed. It is the edited one, matching the
    // allowsEditing option of the sheet; without it nothing is uploaded.
    const auto picture = info.editedImage;
    picker.dismissViewController(true);
    if (!picture)
        return;
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // The spinner shown above stays over both steps, the upload and the group request that follows
    // it, so pictureStored does not show another.
    grouppicture::uploadGroupPicture(*view(), *picture, [stored = ui::weakCall(this, &GroupSettingsUserViewController::pictureStored), mark](const auto& key) {
        if (key)
            stored(mark, *key);
    });
}

void GroupSettingsUserViewController::pictureStored(long mark, const std::string& key)
{
    const auto token = MySelfSingleton::sharedInstance().token();
    const auto failed = [hide = ui::weakAction(this, &GroupSettingsUserViewController::hideHuds)](const std::shared_ptr<net::Request>& request) {
        logPictureFailure("a group picture request", request);
        hide();
    };
    // The picker method lets just two marks through, so what is not the avatar is an album photo.
    if (mark == kAvatarPickerMark) {
        std::make_shared<UpdateGroupAvatarRequest>(token, groupDetail_->id, key)
            ->start([answered = ui::weakCall(this, &GroupSettingsUserViewController::avatarChanged), key](const auto& request) { answered(key, request); },
                    failed);
        return;
    }
    std::make_shared<UploadGroupPhotoRequest>(token, groupDetail_->id, key)
        ->start([answered = ui::weakCall(this, &GroupSettingsUserViewController::albumPhotoAdded), key](const auto& request) { answered(key, request); },
                failed);
}

void GroupSettingsUserViewController::avatarChanged(const std::string& key, const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        showReplyText(reply.msg, kOwnerSettingsPictureHudSeconds);
        return;
    }
    // The server is sent the bare key, but the rows need a full address, so the image host is put
    // in front.
    groupSettingsUserViewModel_.updateGroupAvatarURL(KvrSettings::current()->imageHost + key);
    changed();
}

void GroupSettingsUserViewController::albumPhotoAdded(const std::string& key, const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        showReplyText(reply.msg, kOwnerSettingsPictureHudSeconds);
        return;
    }
    // The reply's record is needed besides the key, because deletePhoto later sends the photo's
    // id. Without a record no slot is added here, and changed() still has the group page load the
    // group again.
    if (auto photo = KvrModelMapper::modelFromJson<GroupPhoto>(reply.result))
        groupSettingsUserViewModel_.addGroupPhotoList(KvrSettings::current()->imageHost + key, std::move(photo));
    else
        KVR_LOGW("the added group photo came back without its record");
    changed();
}

void GroupSettingsUserViewController::changed()
{
    // Stays set for the rest of the screen's life; viewDidDisappear passes it on to done.
    needRefresh_ = true;
    tableView_->reloadData();
}

} // namespace kvr
