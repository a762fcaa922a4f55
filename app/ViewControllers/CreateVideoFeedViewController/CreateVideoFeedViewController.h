#pragma once
// The screen on which the user writes a short text for a trimmed video and posts it as a video
// feed (developer mode only). The video plays in a loop in a small player; a tap on the player
// goes back to the trimming screen. "Post" puts the file to the object store under a new key with
// the video token fetched at load (a progress ring while it goes), then "CreateVideoFeed" creates
// the feed from the stored key, its upright size and processing id, the text as typed and the last
// position fix. After "Post Succeed" the stack goes back to its second screen (the timeline). The
// window-wide status HUD shows every step and keeps the screen from a second tap meanwhile.
//
// The trimmed file is written to the temporary folder, which the app empties when it resigns
// active; at load the screen moves it into the private folder under a name of its own, and deletes
// it when the screen goes. The text counts ASCII as half (at most 50, line breaks allowed), cut
// from its end by whole characters when a paste goes past the limit. No draft is kept.
#include "Models/Upload/MediaUploader.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "ViewControllers/CreateFeedViewController/FeedTextLimit.h"

#include "foundation/NotificationCenter.h"
#include "media/PlayerView.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class CreateVideoFeedViewController : public ui::ViewController, public ui::TextViewDelegate {
public:
    /// `initWithVideoPath:`
    explicit CreateVideoFeedViewController(std::filesystem::path videoPath);
    ~CreateVideoFeedViewController() override;

    /// The file to post: the given one until the screen loads, then its private copy.
    const std::filesystem::path& videoPath() const { return videoPath_; }
    const std::string& qiniuUploadToken() const { return qiniuUploadToken_; }

    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const std::shared_ptr<media::PlayerView>& playerView() const { return playerView_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const ui::LabelPtr& contentCountLabel() const { return textLimit_.counter(); }
    const std::shared_ptr<ui::View>& lineView() const { return lineView_; }

    void getQiniuToken();
    /// The text view's change notice: a text past the limit is cut back, and counted.
    void textViewChange();
    void postBarButtonItemAction();
    /// Back to the trimming screen.
    void playerViewTapped();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) override;

private:
    void buildViews();
    void takeVideoIntoPrivateFolder();
    void loadVideo();
    void tokenArrived(const std::optional<std::string>& token);
    void uploaded(const MediaUploader::VideoResult& result);
    void createAnswered(const std::shared_ptr<net::Request>& request);
    void popToSecondScreen();
    void endStatus();
    void showError(const std::string& status);

    std::filesystem::path videoPath_;
    std::optional<std::filesystem::path> privateCopy_;
    std::string qiniuUploadToken_;
    bool showsStatus_ = false;
    std::optional<double> keyboardHeight_;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
    ns::ObserverToken textChanges_;
    std::shared_ptr<ui::View> containerView_;
    std::shared_ptr<media::PlayerView> playerView_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::View> lineView_;
    FeedTextLimit textLimit_;
};

} // namespace kvr
