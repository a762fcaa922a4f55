#pragma once
// The screen on which the user writes and posts a photo feed. It lives on the photo picker's stack
// with the chosen picture (or none), goes back to choose or preview the picture again, and posts:
// the upright picture goes to the object store under a new key, then "CreateDongTai" creates the
// feed from the stored key and size, the text as typed and the last position fix. After posting it
// may share the feed to the WeChat timeline (a per-user switch), runs `done` and closes the whole
// picker flow.
//
// The text counts ASCII as half (at most 50); a paste beyond the limit is cut from its end by
// whole characters. It is kept as a per-user draft while the screen is away, so it travels between
// the screens of one flow and survives a restart; posting and leaving through "取消" drop it.
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "ViewControllers/CreateFeedViewController/FeedTextLimit.h"

#include "foundation/NotificationCenter.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace net {
class Request;
}
namespace svc::upload {
struct PutResult;
}

namespace kvr {

class CreateFeedViewController : public ui::ViewController, public ui::TextViewDelegate {
public:
    /// `initWithImage:`
    explicit CreateFeedViewController(ui::ImagePtr image);
    ~CreateFeedViewController() override;

    const ui::ImagePtr& image() const { return image_; }
    const ui::ImagePtr& currentImage() const { return image_; }
    std::function<void()> done;
    void setDone(std::function<void()> block) { done = std::move(block); }
    std::function<void()> goIntoAlbum;
    void setGoIntoAlbum(std::function<void()> block) { goIntoAlbum = std::move(block); }
    bool comeFromTakePhoto = false;
    void setComeFromTakePhoto(bool value) { comeFromTakePhoto = value; }
    const std::string& qiniuUploadToken() const { return qiniuUploadToken_; }

    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::ImageView>& choosePhotoImageView() const { return choosePhotoImageView_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const ui::LabelPtr& contentCountLabel() const { return textLimit_.counter(); }
    const ui::ButtonPtr& shareWxbtn() const { return shareWxbtn_; }
    const std::shared_ptr<ui::ImageView>& shareWxIcon() const { return shareWxIcon_; }
    const std::shared_ptr<ui::ImageView>& shareWxSelectImage() const { return shareWxSelectImage_; }
    /// The "发布" button of the navigation bar.
    const ui::ButtonPtr& submitButton() const { return submitButton_; }

    /// Back to the preview the picture came from (the camera's or the album's), in update mode.
    void previewPhoto();
    /// Choose another picture: back to the grid on the stack in re-choose mode, else goIntoAlbum.
    void chooseNewPhoto();
    void submitFeedButtonAction();
    void backBarButtonItemAction();
    void openShareToWx();
    void removeFeedDraft();
    void fetchQiNiuToken();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void touchesBegan(const ui::Touches& touches) override;

    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) override;
    void textViewDidChange(ui::TextView& textView) override;

private:
    void buildViews();
    void buildShareSwitch();
    void setShareState(bool on);
    void uploaded(const svc::upload::PutResult& result);
    void createAnswered(const std::shared_ptr<net::Request>& request);
    void published(const nlohmann::json& feed);
    void alert(const nlohmann::json& feed);
    void shareToWx(const nlohmann::json& feed);
    void closeFlow();
    void setPublishing(bool publishing);
    std::string draftKey() const;
    std::string shareKey() const;

    ui::ImagePtr image_;
    std::string qiniuUploadToken_;
    std::string postedText_;
    double keyboardHeight_ = 0;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::ImageView> choosePhotoImageView_;
    std::shared_ptr<ui::TextView> textView_;
    FeedTextLimit textLimit_;
    ui::ButtonPtr shareWxbtn_;
    std::shared_ptr<ui::ImageView> shareWxIcon_;
    std::shared_ptr<ui::ImageView> shareWxSelectImage_;
    ui::ButtonPtr submitButton_;
};

} // namespace kvr
