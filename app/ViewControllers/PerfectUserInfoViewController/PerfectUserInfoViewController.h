#pragma once
// Sign-up step 3: the profile every new account starts with (avatar, nickname checked by the
// service, gender, birthday, and for an account made on the web an invite code), in four variants:
// a phone sign-up, a WeChat or QQ identity binding a phone, and an account made on the web (H5),
// already signed in. Confirming uploads the avatar and creates the account with the variant's
// request ("SignUp", "WechatSignUp", "QQSignUp" or "CompleteUserInfo"); the sign-ups carry the SMS
// code of step 1 as "vericode". Success starts the signed-in session and closes the whole flow.
#include "Views/AgeDatePickerView/AgeDatePickerView.h"

#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class PerfectUserInfoViewController : public ui::ViewController,
                                      public ui::TextFieldDelegate,
                                      public ui::ImagePickerControllerDelegate {
public:
    enum class Variant { Phone, WeChat, QQ, Html5 };

    /// The phone variant: the number, password (as typed) and invite code of the earlier steps.
    PerfectUserInfoViewController(std::string phoneNumber, std::string password, std::string inviteCode, std::string vericode);
    PerfectUserInfoViewController() = default;
    static std::shared_ptr<PerfectUserInfoViewController> initWithWeChatUserWithWeChatNickName(
        std::string weChatNickName, ui::ImagePtr weChatAvatarImage, std::string weChatGender, std::string weChatOpenId,
        std::string weChatUnionid, std::string phoneNumber, std::string inviteCode, std::string vericode);
    static std::shared_ptr<PerfectUserInfoViewController> initWithQQUserWithWeChatNickName(
        std::string qqNickName, ui::ImagePtr qqAvatarImage, std::string qqGender, std::string qqOpenId, std::string phoneNumber,
        std::string inviteCode, std::string vericode);
    static std::shared_ptr<PerfectUserInfoViewController> initHtml5Perfection(bool isHtml5User, std::string token);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    Variant variant() const;
    void judgeNextButtonStatus();
    void confirmButtonAction();
    void kvrAgreementAction();
    void avatarButtonAction();
    /// The upload token of the session, reused from its archive while valid.
    void getQiNiuToken();

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;

    // State and views, for tests and the shell.
    bool legalNickname() const { return legalNickname_; }
    const std::optional<std::string>& gender() const { return gender_; }
    const std::optional<std::string>& birthdayString() const { return birthdayString_; }
    const ui::ImagePtr& avatarImage() const { return avatarImage_; }
    const std::string& qiniuUploadToken() const { return qiniuUploadToken_; }
    const std::shared_ptr<ui::Button>& avatarButton() const { return avatarButton_; }
    const std::shared_ptr<ui::TextField>& nicknameTextField() const { return nicknameTextField_; }
    const std::shared_ptr<ui::TextField>& genderTextField() const { return genderTextField_; }
    const std::shared_ptr<ui::TextField>& ageTextField() const { return ageTextField_; }
    const std::shared_ptr<ui::TextField>& inviteTextField() const { return inviteTextField_; }
    const std::shared_ptr<ui::ImageView>& nicknameCheckImageView() const { return nicknameCheckImageView_; }
    const std::shared_ptr<ui::Label>& nicknameClueLabel() const { return nicknameClueLabel_; }
    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }
    const std::shared_ptr<ui::View>& blackView() const { return blackView_; }
    const std::shared_ptr<AgeDatePickerView>& ageDatePickerView() const { return ageDatePickerView_; }

private:
    /// The longest nickname, counting a Han character as two.
    static constexpr size_t kLongestNickname = 20;
    /// What the screen says of a nickname above that count, under the field and at 确定.
    static constexpr const char* kTooLongNickname = "昵称太长 请更改为10个汉字或20个字符";

    void setupUI();
    void prefill();
    void sendLoadEvent() const;

    // Nickname (PerfectUserInfoViewController.cpp).
    void checkNickname();
    void nicknameAnswered(const std::string& checkedText, const std::shared_ptr<net::Request>& request, bool arrived);
    void showCheckFailure(const std::optional<std::string>& clue);
    /// The nickname's fail mark and clue shown, and the rows below moved down for them; laid out at once.
    void updateLayoutShowCheckView();
    /// The fail mark and clue collapsed, and the rows below moved back up; laid out at once.
    void updateLayoutHiddenCheckView();

    // Gender, birthday and avatar.
    void openGenderSheet();
    void genderChosen(long index);
    void beginBirthday();
    void endBirthday(const std::optional<std::string>& shownText);
    void presentImagePicker(ui::ImagePickerController::SourceType sourceType);

    // Confirming (PerfectUserInfoViewControllerConfirm.cpp).
    bool entriesPass();
    void pictureStored(const std::optional<std::string>& key);
    void signUpRequestWithPhotoKey(const std::string& photoKey);
    void completeUserInfoRequestWithPhotoKey(const std::string& photoKey);
    void socialSignUpRequestWithPhotoKey(const std::string& photoKey);
    void accountAnswered(const std::shared_ptr<net::Request>& request);
    void accountRequestFailed(const std::shared_ptr<net::Request>& request);

    // Inputs of the variants.
    std::string phoneNumber_;
    std::string password_;
    std::string inviteCode_;
    std::string vericode_;
    std::string weChatNickName_;
    ui::ImagePtr weChatAvatarImage_;
    std::string weChatGender_;
    std::string weChatOpenId_;
    std::string weChatUnionid_;
    std::string qqNickName_;
    ui::ImagePtr qqAvatarImage_;
    std::string qqGender_;
    std::string qqOpenId_;
    bool isHtml5User_ = false;
    std::string token_;

    // Form state.
    ui::ImagePtr avatarImage_;
    std::optional<std::string> gender_;
    std::optional<std::string> birthdayString_;
    bool legalNickname_ = false;
    bool isTipShowed_ = false;
    bool checkViewShown_ = false;
    bool appeared_ = false;
    std::string qiniuUploadToken_;

    std::shared_ptr<ui::Button> avatarButton_;
    std::shared_ptr<ui::Label> nicknameStaticLabel_;
    std::shared_ptr<ui::Label> genderStaticLabel_;
    std::shared_ptr<ui::Label> ageStaticLabel_;
    std::shared_ptr<ui::Label> inviteStaticLabel_;
    std::shared_ptr<ui::TextField> nicknameTextField_;
    std::shared_ptr<ui::TextField> genderTextField_;
    std::shared_ptr<ui::TextField> ageTextField_;
    std::shared_ptr<ui::TextField> inviteTextField_;
    std::shared_ptr<ui::ImageView> nicknameCheckImageView_;
    std::shared_ptr<ui::Label> nicknameClueLabel_;
    std::shared_ptr<ui::Label> genderClueStaticLabel_;
    std::shared_ptr<ui::View> lineView_0_;
    std::shared_ptr<ui::View> lineView_1_;
    std::shared_ptr<ui::View> lineView_2_;
    std::shared_ptr<ui::View> lineView_3_;
    std::shared_ptr<ui::Button> confirmButton_;
    std::shared_ptr<ui::Label> agreementLabel_;
    std::shared_ptr<AgeDatePickerView> ageDatePickerView_;
    std::shared_ptr<ui::View> blackView_;
};

} // namespace kvr
