/*
 * Previews a recorded video, takes a text for it and posts both. Loading moves the file into the
 * private folder before the player opens it, then asks for an upload token. Posting uploads the
 * video, sends the feed request with the resulting key, and on success returns to the second
 * screen of the stack. The status HUD is shared by the whole app, so showsStatus_ records whether
 * this screen still has one to dismiss. The screen owns the moved file and deletes it when
 * destroyed.
 */
#include "ViewControllers/CreateVideoFeedViewController/CreateVideoFeedViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "foundation/Uuid.h"
#include "ui/BarButtonItem.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/StatusHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kVideoFeedInset = 8;
constexpr double kVideoFeedPadding = 16;
constexpr double kVideoFeedPlayerSide = 100;
constexpr double kVideoFeedTextHeight = 70;
constexpr double kVideoFeedCountWidth = 70;
// Taken off the full screen height, along with the keyboard, when the container is sized above the
// keyboard.
constexpr double kVideoFeedNavigationHeight = 64;
constexpr double kVideoFeedSucceedSeconds = 0.5;
constexpr const char* kVideoFeedUnreadable = "视频读取失败,请重试";
constexpr const char* kVideoFeedNoToken = "无法上传,请重试";
constexpr const char* kVideoFeedUploadFailed = "上传失败";

} // namespace

CreateVideoFeedViewController::CreateVideoFeedViewController(std::filesystem::path videoPath) : videoPath_(std::move(videoPath)) {}

// Dismisses the HUD only if this screen left it showing, since it may by now belong to another
// one. Deletes only the copy made by takeVideoIntoPrivateFolder; a file that could not be moved
// stays where the caller put it.
CreateVideoFeedViewController::~CreateVideoFeedViewController()
{
    if (showsStatus_)
        ui::StatusHUD::dismiss();
    if (privateCopy_)
        ns::Files::remove(*privateCopy_);
}

// Load.

void CreateVideoFeedViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Micro Video"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Post"), ui::weakAction(this, &CreateVideoFeedViewController::postBarButtonItemAction)));
    buildViews();
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) {
        keyboardHeight_ = change.height;
        view()->setNeedsLayout();
        view()->layoutIfNeeded();
    });
    // Must come before loadVideo: the move changes videoPath_, and the player has to open the file
    // at its new place.
    takeVideoIntoPrivateFolder();
    loadVideo();
    getQiniuToken();
}

// The text view's delegate comes from shared_from_this, so this can run only once a shared_ptr
// owns the screen.
void CreateVideoFeedViewController::buildViews()
{
    containerView_ = std::make_shared<ui::View>();
    containerView_->setBackgroundColor(ui::Color::whiteColor());
    containerView_->setCornerRadius(5);
    view()->addSubview(containerView_);

    playerView_ = std::make_shared<media::PlayerView>(ui::Rect{kVideoFeedPadding, kVideoFeedPadding, kVideoFeedPlayerSide, kVideoFeedPlayerSide});
    playerView_->setCornerRadius(5);
    playerView_->setClipsToBounds(true);
    playerView_->loops = true;
    playerView_->setUserInteractionEnabled(true);
    playerView_->setAccessibilityLabel("视频");
    playerView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, &CreateVideoFeedViewController::playerViewTapped)));
    containerView_->addSubview(playerView_);

    textView_ = std::make_shared<ui::TextView>();
    textView_->setPlaceholder(localizedString("What to say"));
    textView_->setDelegate(std::static_pointer_cast<CreateVideoFeedViewController>(shared_from_this()));
    containerView_->addSubview(textView_);

    containerView_->addSubview(textLimit_.counter());

    lineView_ = std::make_shared<ui::View>();
    lineView_->setBackgroundColor(ui::Color::white(0.898));
    containerView_->addSubview(lineView_);
}

// Takes over the file by moving it under a fresh UUID name, so two drafts cannot collide. If the
// file is missing, or the folder or the move fails, videoPath_ keeps the original path and
// privateCopy_ stays empty, which also stops the destructor from deleting the caller's file.
void CreateVideoFeedViewController::takeVideoIntoPrivateFolder()
{
    // With an error code the file system calls report failure as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(videoPath_, error))
        return;
    const auto folder = ns::DataRoot::privateFolder();
    auto copy = folder / ("video-feed-" + ns::Uuid::make() + ".mp4");
    if (!ns::Files::makePrivateFolder(folder) || !ns::Files::moveFile(videoPath_, copy))
        return;
    videoPath_ = copy;
    // Moved from last, because the line above still needs its value.
    privateCopy_ = std::move(copy);
}

// A missing file just leaves the player empty. A file that exists but cannot be played shows an
// error and closes the screen.
void CreateVideoFeedViewController::loadVideo()
{
    std::error_code error;
    if (!std::filesystem::exists(videoPath_, error))
        return;
    const media::VideoAsset asset(videoPath_);
    if (!asset.isPlayable()) {
        showError(kVideoFeedUnreadable);
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    playerView_->setAsset(asset);
    playerView_->play();
}

void CreateVideoFeedViewController::getQiniuToken()
{
    UploadTokenStore::video().fetchToken(MySelfSingleton::sharedInstance().token(),
                                         ui::weakCall(this, &CreateVideoFeedViewController::tokenArrived));
}

// Without a token the member stays empty, and that emptiness is what postBarButtonItemAction
// tests.
void CreateVideoFeedViewController::tokenArrived(const std::optional<std::string>& token)
{
    if (token)
        qiniuUploadToken_ = *token;
    else
        KVR_LOGW("video feed: no video upload token");
}

// Works from the outside in: the text view hangs below the player, and the counter and the line
// are placed from the text view's new frame, so the order matters. The player ends at y 116 (16 +
// 100), so the text runs from 124 to 194 and the line sits at 194.
void CreateVideoFeedViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength() + kVideoFeedInset;
    // Tied to the bottom layout guide until the keyboard first moves; then it ends above it.
    const double height = keyboardHeight_
                              ? ui::Screen::main().bounds().height() - kVideoFeedNavigationHeight - *keyboardHeight_ - kVideoFeedPadding
                              : bounds.height() - bottomLayoutGuideLength() - top;
    containerView_->setFrame({kVideoFeedInset, top, bounds.width() - 2 * kVideoFeedInset, height});
    const double width = containerView_->bounds().width();
    textView_->setFrame({kVideoFeedPadding, playerView_->frame().maxY() + kVideoFeedInset, width - 2 * kVideoFeedPadding, kVideoFeedTextHeight});
    const auto& counter = textLimit_.counter();
    const double countHeight = counter->sizeThatFits({kVideoFeedCountWidth, 0}).height;
    // Right-aligned in the text view, 8 points from its right edge and 5 above its bottom.
    counter->setFrame({textView_->frame().maxX() - kVideoFeedInset - kVideoFeedCountWidth, textView_->frame().maxY() - 5 - countHeight,
                                  kVideoFeedCountWidth, countHeight});
    lineView_->setFrame({0, textView_->frame().maxY(), width, 0.5});
}

void CreateVideoFeedViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Started before viewDidAppear gives the text view the focus, so the keyboard's first move is
    // already seen.
    keyboardObserver_->startObserving();
    const std::weak_ptr<ui::TextView> watched = textView_;
    // Registered by name only, so changes in other text views arrive too; the callback compares
    // the sender with this screen's view. The pointer form of any_cast gives null for an object of
    // another type instead of throwing.
    textChanges_ = ns::NotificationCenter::defaultCenter().addObserver(
        ui::TextView::TextDidChangeNotification,
        [watched, changed = ui::weakAction(this, &CreateVideoFeedViewController::textViewChange)](const ns::Notification& notice) {
            const auto* sender = std::any_cast<std::shared_ptr<ui::TextView>>(&notice.object);
            if (sender && *sender == watched.lock())
                changed();
        });
}

void CreateVideoFeedViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    textView_->becomeFirstResponder();
}

void CreateVideoFeedViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
    // Matches the registration in viewWillAppear, which is made anew on each appearance.
    textChanges_.remove();
}

// The text: line breaks pass and count as the other ASCII characters do.

bool CreateVideoFeedViewController::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange, const std::string& replacement)
{
    // The limit works at two points: here it can refuse an edit before it happens, and
    // textViewChange has it fit the text after a change.
    return textLimit_.allowsEdit(textView, replacement);
}

void CreateVideoFeedViewController::textViewChange() { textLimit_.fit(*textView_); }

// Posting.

void CreateVideoFeedViewController::postBarButtonItemAction()
{
    if (qiniuUploadToken_.empty()) {
        showError(kVideoFeedNoToken);
        return;
    }
    const auto uploading = localizedString("Uploading");
    // Set before the HUD appears, so a screen destroyed during the upload or the posting still
    // dismisses it.
    showsStatus_ = true;
    ui::StatusHUD::showProgress(0, uploading);
    // The progress callback copies the label, because the local variable is gone by the time it
    // runs.
    MediaUploader(MySelfSingleton::sharedInstance().token())
        .uploadVideo(videoPath_, [uploading](double fraction) { ui::StatusHUD::showProgress(fraction, uploading); },
                     ui::weakCall(this, &CreateVideoFeedViewController::uploaded));
}

// Second half of posting. The text and the position are read now, not at the tap, so words typed
// during the upload are posted too.
void CreateVideoFeedViewController::uploaded(const MediaUploader::VideoResult& result)
{
    using Outcome = MediaUploader::VideoResult::Outcome;
    if (result.outcome != Outcome::Uploaded) {
        // A missing token has its own message; every other outcome short of Uploaded shares the
        // general one.
        showError(result.outcome == Outcome::NoToken ? kVideoFeedNoToken : kVideoFeedUploadFailed);
        return;
    }
    ui::StatusHUD::showWithStatus(localizedString("Posting"));
    const auto position = AppDelegate::shared().locationCoordinate2D();
    const auto& video = result.video;
    auto request = std::make_shared<CreateVideoFeedRequest>(MySelfSingleton::sharedInstance().token(), textView_->text(), position.latitude,
                                                            position.longitude, video.width, video.height, video.key, video.persistentId);
    // Both callbacks hold the screen weakly, so a pending request does not keep it alive after the
    // user leaves. A failed request only ends the status, and the screen stays open with its text.
    request->start(ui::weakCall(this, &CreateVideoFeedViewController::createAnswered),
                   [weak = weak_from_this()](const std::shared_ptr<net::Request>&) {
                       if (const auto screen = std::static_pointer_cast<CreateVideoFeedViewController>(weak.lock()))
                           screen->endStatus();
                   });
}

// A refusal shows the server's message and keeps the screen for another try. On success the status
// goes first, then a short notice is shown, whose end triggers the return.
void CreateVideoFeedViewController::createAnswered(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        showError(reply.msg);
        return;
    }
    endStatus();
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Post Succeed"), kVideoFeedSucceedSeconds,
                                      ui::weakAction(this, &CreateVideoFeedViewController::popToSecondScreen));
}

// Clears the flag along with the HUD, so the destructor will not later dismiss a status some other
// screen has put up.
void CreateVideoFeedViewController::endStatus()
{
    showsStatus_ = false;
    ui::StatusHUD::dismiss();
}

void CreateVideoFeedViewController::showError(const std::string& status)
{
    // An error hides itself: it is no longer this screen's to dismiss.
    showsStatus_ = false;
    ui::StatusHUD::showErrorWithStatus(status);
}

// Leaving.

void CreateVideoFeedViewController::popToSecondScreen()
{
    auto* navigation = navigationController();
    if (navigation && navigation->viewControllers().size() > 1)
        navigation->popToViewController(navigation->viewControllers()[1].get(), true);
}

// Tapping the preview goes back one screen without posting; it does not pause the video.
void CreateVideoFeedViewController::playerViewTapped()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
