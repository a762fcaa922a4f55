#pragma once
// The last of the three steps of creating a group: the group's picture (from the photo library or
// the camera, cropped in the picker), its name and its description. "Create" checks the name (not
// blank, at most 10 Chinese characters or 20 letters) and that a picture was chosen, uploads the
// picture and sends "CreateGroup" with the place and the tag of the earlier steps. On success the
// whole flow closes back to the screen that started it; a refusal shows the server's message and
// keeps the form. Leaving the screen meanwhile stops neither the upload nor the creation. The form
// moves up with the keyboard.
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"

#include "services/map/Geo.h"
#include "ui/ImagePickerController.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class CreateGroupStepThreeViewController : public ui::ViewController,
                                           public ui::ImagePickerControllerDelegate,
                                           public ui::TextViewDelegate {
public:
    static constexpr double kAvatarSide = 88;
    static constexpr double kFormTop = 16;
    static constexpr double kCheckSeconds = 0.25;
    static constexpr double kRefusalSeconds = 1.5;
    static constexpr std::size_t kNameWordsLimit = 20;

    /// `initWithKeyWord:locationCoordinate2D:tag:`
    CreateGroupStepThreeViewController(std::string keyWord, const svc::map::Coordinate& locationCoordinate2D, std::string tag);

    const std::string& keyWord() const { return keyWord_; }
    const std::string& latitude() const { return latitude_; }
    const std::string& longitude() const { return longitude_; }
    const std::string& tag() const { return tag_; }
    bool hasChosenAvatar() const { return hasChosenAvatar_; }

    const std::shared_ptr<ui::ImageView>& groupAvatarImageView() const { return groupAvatarImageView_; }
    const std::shared_ptr<ui::TextField>& groupNameTextField() const { return groupNameTextField_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::TextView>& groupDescriptionTextView() const { return groupDescriptionTextView_; }
    /// The description's counter, kept up to date but never shown.
    const ui::LabelPtr& contentCountLabel() const { return contentCountLabel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void touchesBegan(const ui::Touches& touches) override;

    void groupAvatarImageViewTapAction();
    void createGroupBarButtonItemAction();

    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
    void textViewDidChange(ui::TextView& textView) override;

private:
    void keyboardMoved(const KeyboardObserver::Change& change);
    /// What keeps the form from being sent (the name, the picture), or nothing.
    std::optional<std::string> formProblem(const std::string& name) const;
    void pictureStored(const std::string& name, const std::string& description, const std::optional<std::string>& key);
    void creationAnswered(const std::shared_ptr<net::Request>& request);
    void creationFailed(const std::shared_ptr<net::Request>& request);
    /// Back to the screen the flow started from.
    void closeFlow();

    std::string keyWord_;
    std::string latitude_;
    std::string longitude_;
    std::string tag_;
    bool hasChosenAvatar_ = false;
    double formTop_ = kFormTop;
    std::shared_ptr<ui::ImageView> groupAvatarImageView_;
    std::shared_ptr<ui::TextField> groupNameTextField_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TextView> groupDescriptionTextView_;
    ui::LabelPtr contentCountLabel_;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
};

} // namespace kvr
