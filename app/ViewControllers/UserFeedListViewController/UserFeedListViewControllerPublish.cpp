/*
 * Takes the own list's popover menu through to a posted feed or to the feed messages. Publishing
 * opens the photo picker, or in developer mode a sheet that can also open the system picker for a
 * movie or a picture. A picked movie goes on to the editing helper, while a picked GIF runs
 * through a chain of callbacks: library lookup, upload, create-feed request, then a refresh of the
 * list. That chain shares one progress HUD on the controller's view, put up just before the upload
 * and taken down by whichever step ends the chain.
 */
#include "ViewControllers/UserFeedListViewController/UserFeedListViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/MediaUploader.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/TimeLineViewController/FeedPublishing.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "foundation/Date.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "media/PhotoLibrary.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kUserFeedListPublishHudSeconds = 0.5;
constexpr double kUserFeedListMenuWidth = 140;
constexpr double kUserFeedListMenuHeight = 111;

using WeakUserFeedList = std::weak_ptr<UserFeedListViewController>;

} // namespace

// The own list's menu, the pickers, the GIF feed and the upload token.

void UserFeedListViewController::showMenuPopOver()
{
    // The field keeps its popover after the menu has closed, so a non-null pointer doesn't mean it
    // is open. Whether its container button sits in a window does, and a closed one is simply
    // replaced below.
    if (menuPopover_ && menuPopover_->containerButton()->window()) {
        menuPopover_->dismissMenuPopover();
        return;
    }
    const double width = ui::Screen::main().bounds().width();
    // The menu hangs from the right edge with a 5-point gap: on a screen 320 wide, x is 320 - 140
    // - 5 = 175 and the right edge falls at 315. The titles must stay in the order of `MenuItem`,
    // since `selectMenuItem` gets only the position: 0 publishes, 1 opens the messages.
    menuPopover_ = MnpMenuPopover::initWithFrame({{width - kUserFeedListMenuWidth - 5, 64}, {kUserFeedListMenuWidth, kUserFeedListMenuHeight}},
                                                 {"发布", "消息"}, {"detail_fabu", "detail_xiaoxi"}, true);
    menuPopover_->select = ui::weakCall(this, &UserFeedListViewController::selectMenuItem);
    menuPopover_->showInView(view().get());
}

void UserFeedListViewController::selectMenuItem(long index)
{
    if (index == Messages) {
        if (auto* navigation = navigationController())
            navigation->pushViewController(std::make_shared<FeedMessagesViewController>(MySelfSingleton::sharedInstance().token(),
                                                                                         FeedMessagesViewController::kAllMessagesType,
                                                                                         ns::Date::now()),
                                           true);
    } else if (index == Publish) {
        // Developer mode is read at each tap, so switching it takes effect without reopening this
        // screen.
        if (KvrNestCacheManager::defaultManager().developModeEnable())
            showPublishSheet();
        else
            intoPhoto();
    }
}

void UserFeedListViewController::showPublishSheet()
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(
        localizedString("Cancel"), {localizedString("Photo"), localizedString("Micro Video"), "gif"}, std::nullopt);
    // Cancel takes index 0, so the other titles count from 1 and must keep the order of
    // `PublishChoice`: "gif", the third title, arrives as 3. `shared_from_this()` yields the base
    // type, hence the cast, and it needs the controller to be owned by a shared_ptr already. The
    // weak pointer keeps an open sheet from holding the screen alive.
    sheet->setSelectedButtonIndex([self = WeakUserFeedList(std::static_pointer_cast<UserFeedListViewController>(shared_from_this()))](long index) {
        const auto list = self.lock();
        if (!list)
            return;
        switch (index) {
        case PhotoChoice: list->intoPhoto(); break;
        case MicroVideoChoice: list->intoSystemPicker(ui::kMediaTypeMovie); break;
        // The system picker is asked for images in general; whether the chosen one is a GIF is
        // settled later, in `postPickedGif`.
        case GifChoice: list->intoSystemPicker(ui::kMediaTypeImage); break;
        default: break;
        }
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void UserFeedListViewController::intoPhoto()
{
    auto picker = SLAssetPickerController::singlePhotoPicker(std::static_pointer_cast<UserFeedListViewController>(shared_from_this()));
    picker->isCreateFeed = true;
    presentViewController(picker, true);
}

void UserFeedListViewController::assetPickerControllerDidCancel(SLAssetPickerController& picker) { picker.dismissViewController(true); }

// ---- The system picker (developer mode) ----

void UserFeedListViewController::intoSystemPicker(const std::string& mediaType)
{
    presentViewController(feedpublishing::savedPhotosPicker(mediaType, std::static_pointer_cast<UserFeedListViewController>(shared_from_this())),
                          true);
}

void UserFeedListViewController::imagePickerWillShowPage(ui::ImagePickerController&, bool) { pickerTouchBlock_.pageWillShow(); }

void UserFeedListViewController::imagePickerDidShowPage(ui::ImagePickerController&, bool) { pickerTouchBlock_.pageDidShow(); }

bool UserFeedListViewController::imagePickerControllerDidCancel(ui::ImagePickerController&)
{
    // Both ways out of the picker, cancel and finish, end the touch block, so that a page
    // announced by will-show without its did-show can't leave it pending.
    pickerTouchBlock_.end();
    return false;
}

void UserFeedListViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    pickerTouchBlock_.end();
    if (info.mediaType == ui::kMediaTypeMovie) {
        // The movie helper receives the picker still on screen; only the picture path below
        // dismisses it here.
        feedpublishing::editPickedMovie(*this, picker, info, view().get());
        return;
    }
    picker.dismissViewController(true);
    if (info.referenceURL)
        postPickedGif(*info.referenceURL);
}

void UserFeedListViewController::postPickedGif(const std::string& referenceURL)
{
    // The lookup answers through callbacks, by which time this screen may be gone, so the list is
    // held weakly and locked again inside.
    KvrNestCacheManager::defaultAssetsLibrary().assetForURL(
        referenceURL,
        [self = WeakUserFeedList(std::static_pointer_cast<UserFeedListViewController>(shared_from_this()))](const media::AssetPtr& asset) {
            const auto list = self.lock();
            // A vanished list, a missing asset and an asset without GIF data all end up as an
            // empty optional. The one test below therefore covers all three, and `list` can be
            // used after it without another check.
            const auto gif = list && asset ? asset->representationForUTI(media::kUTTypeGIF) : std::nullopt;
            // Only a GIF picture is posted from here.
            if (!gif)
                return;
            auto bytes = gif->data();
            if (!bytes) {
                // Unreadable bytes are reported by passing on a default result, so that
                // `gifUploaded` stays the one place that handles a failed upload.
                list->gifUploaded({});
                return;
            }
            // The HUD goes up only once the bytes are in hand, which is why the early returns
            // above have nothing to hide.
            KvrNestUtility::showHudWithTextInView(list->view().get(), true, "");
            MediaUploader(MySelfSingleton::sharedInstance().token()).uploadPicture(std::move(*bytes), ui::weakCall(list.get(), &UserFeedListViewController::gifUploaded));
        },
        [](const std::string& error) { KVR_LOGW("the picked picture was not found in the photo library: {}", error); });
}

void UserFeedListViewController::gifUploaded(const svc::upload::PutResult& result)
{
    const auto picture = UploadedPicture::of(result);
    if (!picture) {
        ui::ProgressHUD::hideAllForView(*view(), true);
        KvrNestUtility::showTextHudInView(view().get(), true, "上传失败", kUserFeedListPublishHudSeconds);
        return;
    }
    // The position is read after the upload, so the feed carries the place known when it is
    // posted, not when the picture was picked.
    const auto position = AppDelegate::shared().locationCoordinate2D();
    auto request = std::make_shared<CreateFeedRequest>(MySelfSingleton::sharedInstance().token(), ns::TextValue::decimalText(position.latitude),
                                                       ns::TextValue::decimalText(position.longitude), "", picture->key, picture->width,
                                                       picture->height);
    // The HUD stays up across this second request, so both outcomes have to hide it:
    // `gifFeedAnswered` on a reply, the lambda on a failure. The lambda needs only `view()`, so
    // the base-typed weak pointer is enough.
    request->start(ui::weakCall(this, &UserFeedListViewController::gifFeedAnswered), [self = weak_from_this()](const std::shared_ptr<net::Request>&) {
        if (const auto list = self.lock())
            KvrNestUtility::hideHudInView(list->view().get());
    });
}

void UserFeedListViewController::gifFeedAnswered(const std::shared_ptr<net::Request>& request)
{
    KvrNestUtility::hideHudInView(view().get());
    // A reply that arrives can still be a refusal, whose message is shown. On success the new feed
    // isn't inserted by hand; the refresh brings it in its place in the server's order.
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded())
        newFeedCreated();
    else
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kUserFeedListPublishHudSeconds);
}

// ---- The upload token ----

void UserFeedListViewController::fetchQiNiuToken()
{
    // The answer is looked at only for a refusal; a granted token passes without a word.
    UploadTokenStore::picture().fetchTokenAnswer(
        MySelfSingleton::sharedInstance().token(), [self = weak_from_this()](const UploadTokenStore::Answer& answer) {
            // A refusal is told only to a user whose token ran out; the store has logged it.
            const auto list = self.lock();
            if (list && answer.refusal && answer.archiveExpired)
                KvrNestUtility::showTextHudInView(list->view().get(), true, *answer.refusal, kUserFeedListPublishHudSeconds);
        });
}

} // namespace kvr
