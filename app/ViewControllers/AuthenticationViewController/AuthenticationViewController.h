#pragma once
// Applying for real-name verification: the real name and the ID-card number (each edited on its own
// screen), the gender of the profile (shown only), a photo of the ID card and a face photo, each
// uploaded to the object store as soon as it is picked. Submit stays dimmed and ignores taps until
// all four are there; after a confirmation it sends "UserAuth" with the two photo keys. On "8000"
// the session's verification state becomes "2" in memory and the stack goes back to its root.
//
// Uploads take the picture token through the one token procedure (run once at load, and again by an
// upload that finds no valid token). A failed upload keeps the photo and key shown before.
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class AuthenticationViewController : public ui::ViewController, public ui::ImagePickerControllerDelegate {
public:
    /// Tags of the picker's view: which photo it serves.
    static constexpr long kIdCardPhotoTag = 100;
    static constexpr long kProfilePhotoTag = 101;

    AuthenticationViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void nameLabelTapAction();
    void idCardLabelTapAction();
    void idCardButtonAction();
    void profileButtonAction();
    void updateSubmitButton();
    void submitButtonAction();
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;

    const std::string& realName() const { return realName_; }
    const std::string& realIdCard() const { return realIdCard_; }
    const std::string& idCardImageRemoteURLString() const { return idCardImageRemoteURLString_; }
    const std::string& profileImageRemoteURLString() const { return profileImageRemoteURLString_; }
    /// The token fetched at load, if the procedure gave one.
    const std::string& qiniuUploadToken() const { return qiniuUploadToken_; }

    const std::shared_ptr<ui::Label>& nameValueLabel() const { return nameValue_; }
    const std::shared_ptr<ui::Label>& genderValueLabel() const { return genderValue_; }
    const std::shared_ptr<ui::Label>& idCardValueLabel() const { return idCardValue_; }
    const std::shared_ptr<ui::Button>& idCardButton() const { return idCardButton_; }
    const std::shared_ptr<ui::Button>& profileButton() const { return profileButton_; }
    const std::shared_ptr<ui::Button>& submitButton() const { return submitButton_; }

private:
    struct InfoRow {
        std::shared_ptr<ui::Label> title;
        std::shared_ptr<ui::Label> value;
        std::shared_ptr<ui::View> arrow;
    };
    struct PhotoColumn {
        std::shared_ptr<ui::Label> title;
        std::shared_ptr<ui::Label> hint;
        std::shared_ptr<ui::Button> button;
        std::shared_ptr<ui::Label> description;
    };

    void buildInformationPanel();
    void buildPhotoPanel();
    InfoRow makeInfoRow(const std::string& titleKey, const std::string& valueText, void (AuthenticationViewController::*tapped)());
    PhotoColumn makePhotoColumn(const std::string& titleKey, const std::string& hintKey, const std::string& descriptionKey,
                                void (AuthenticationViewController::*tapped)());
    void layoutPhotoColumn(const PhotoColumn& column, double left, double width);
    void getQiNiuToken();
    void openEditor(const std::string& mode);
    void offerPhotoSources(long tag, const std::string& sampleImageName);
    void presentPicker(ui::ImagePickerController::SourceType source, long tag);
    void photoStored(long tag, const ui::ImagePtr& picture, const std::optional<std::string>& key);
    std::optional<std::string> entryProblem() const;
    void sendAuthentication();
    void authenticationAnswered(const std::shared_ptr<net::Request>& request);

    std::string realName_;
    std::string realIdCard_;
    std::string idCardImageRemoteURLString_;
    std::string profileImageRemoteURLString_;
    std::string qiniuUploadToken_;

    std::shared_ptr<ui::View> informationPanel_;
    std::shared_ptr<ui::View> photoPanel_;
    std::shared_ptr<ui::View> columnLine_;
    InfoRow nameRow_;
    InfoRow genderRow_;
    InfoRow idCardRow_;
    std::shared_ptr<ui::View> rowLines_[2];
    std::shared_ptr<ui::Label> nameValue_;
    std::shared_ptr<ui::Label> genderValue_;
    std::shared_ptr<ui::Label> idCardValue_;
    PhotoColumn idCardColumn_;
    PhotoColumn profileColumn_;
    std::shared_ptr<ui::Button> idCardButton_;
    std::shared_ptr<ui::Button> profileButton_;
    std::shared_ptr<ui::Button> submitButton_;
};

} // namespace kvr
