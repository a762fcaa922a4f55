// The profile step's confirm sequence: the entries once more, the avatar upload, the variant's
// account request and its answer.
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/PictureCommit.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"
#include "ViewControllers/NewSplashScreenViewController/SignedInSession.h"

#include "foundation/Log.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// The analytics name reported once the account exists, one per variant. The return after the
// switch covers a value outside the enumerators, so every path yields a valid string.
const char* successEventOf(PerfectUserInfoViewController::Variant variant)
{
    switch (variant) {
    case PerfectUserInfoViewController::Variant::Phone:
        return "register_app_success";
    case PerfectUserInfoViewController::Variant::WeChat:
        return "register_wechat_success";
    case PerfectUserInfoViewController::Variant::QQ:
        return "register_qq_success";
    case PerfectUserInfoViewController::Variant::Html5:
        return "register_h5_success";
    }
    return "register_app_success";
}

} // namespace

void PerfectUserInfoViewController::confirmButtonAction()
{
    // This check has to come first: it turns away a missing avatar, which is what makes
    // dereferencing avatarImage_ below valid.
    if (!entriesPass())
        return;
    // The upload precedes the account request because that request carries the stored picture's
    // key. The sequence resumes in pictureStored.
    commitPicture(*view(), *avatarImage_, ui::weakCall(this, &PerfectUserInfoViewController::pictureStored));
}

// Tests the entries in a fixed order (avatar, blank nickname, long nickname, gender) and reports
// just the first problem, so the user sees one message per tap. The length limit is inclusive: 10
// Han characters count as 20 and pass, 11 count as 22 and are refused. The birthday isn't tested;
// an unset one is sent as an empty string.
bool PerfectUserInfoViewController::entriesPass()
{
    // Trimmed so that a nickname made only of blanks is treated like an empty field.
    const auto nickname = wrapper::trim(nicknameTextField_->text());
    std::optional<std::string> problem;
    if (!avatarImage_)
        problem = localizedString("Please upload photo");
    else if (nickname.empty())
        problem = localizedString("Please enter nickname");
    else if (wordscount::wordsCountForHans(nickname) > kLongestNickname)
        problem = kTooLongNickname;
    else if (genderTextField_->text().empty())
        problem = localizedString("Please choose gender");
    if (problem)
        KvrNestUtility::showTextHudInView(view().get(), true, *problem, 0.5);
    return !problem;
}

// Continues after the upload. Without a key the sequence ends here and no account request starts.
// With one, the variant picks the request; WeChat and QQ share a method that tells them apart
// again.
void PerfectUserInfoViewController::pictureStored(const std::optional<std::string>& key)
{
    if (!key)
        return;
    switch (variant()) {
    case Variant::Html5:
        completeUserInfoRequestWithPhotoKey(*key);
        return;
    case Variant::WeChat:
    case Variant::QQ:
        socialSignUpRequestWithPhotoKey(*key);
        return;
    case Variant::Phone:
        signUpRequestWithPhotoKey(*key);
        return;
    }
}

// The invite code comes from the earlier steps, not from this form's field. The progress HUD shown
// here stays up until accountAnswered or accountRequestFailed hides it, so both callbacks have to
// do so.
void PerfectUserInfoViewController::signUpRequestWithPhotoKey(const std::string& photoKey)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    std::make_shared<SignUpRequest>(phoneNumber_, password_, nicknameTextField_->text(), "", gender_.value_or(""),
                                    birthdayString_.value_or(""), inviteCode_, "1", "1", KvrNestUtility::deviceIdFromKeyChain(),
                                    photoKey, vericode_)
        ->start(ui::weakCall(this, &PerfectUserInfoViewController::accountAnswered),
                ui::weakCall(this, &PerfectUserInfoViewController::accountRequestFailed));
}

// The account already exists for this variant, so it is identified by token_ and neither a phone
// number nor an SMS code is sent. Its invite code is read from this screen's own field, unlike in
// the sign-ups.
void PerfectUserInfoViewController::completeUserInfoRequestWithPhotoKey(const std::string& photoKey)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    std::make_shared<CompleteUserInfoRequest>(token_, "", nicknameTextField_->text(), gender_.value_or(""), birthdayString_.value_or(""),
                                              photoKey, inviteTextField_->text())
        ->start(ui::weakCall(this, &PerfectUserInfoViewController::accountAnswered),
                ui::weakCall(this, &PerfectUserInfoViewController::accountRequestFailed));
}

void PerfectUserInfoViewController::socialSignUpRequestWithPhotoKey(const std::string& photoKey)
{
    // Clears any HUD still on the view first, so the new one doesn't stack on it.
    ui::ProgressHUD::hideAllForView(*view(), true);
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const auto udid = KvrNestUtility::deviceIdFromKeyChain();
    std::shared_ptr<net::Request> request;
    // The two requests differ in the identity they bind: WeChat sends the union id, QQ the open
    // id.
    if (variant() == Variant::WeChat)
        request = std::make_shared<WechatSignUpRequest>(phoneNumber_, nicknameTextField_->text(), "", gender_.value_or(""),
                                                        birthdayString_.value_or(""), inviteCode_, "1", "2", udid, weChatUnionid_,
                                                        photoKey, "iOS", vericode_);
    else
        request = std::make_shared<QQSignUpRequest>(phoneNumber_, nicknameTextField_->text(), "", gender_.value_or(""),
                                                    birthdayString_.value_or(""), inviteCode_, "1", "2", udid, qqOpenId_, photoKey,
                                                    "iOS", vericode_);
    request->start(ui::weakCall(this, &PerfectUserInfoViewController::accountAnswered),
                   ui::weakCall(this, &PerfectUserInfoViewController::accountRequestFailed));
}

// Shared by all three request methods. An answer that arrived may still be a refusal, so the
// outcome is read from the reply: success hands over to SignedInSession, anything else is handled
// by variant.
void PerfectUserInfoViewController::accountAnswered(const std::shared_ptr<net::Request>& request)
{
    // Must run before a refusal is shown, since hiding all HUDs afterwards would remove the
    // message too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        SignedInSessionOptions options;
        options.successEvent = successEventOf(variant());
        SignedInSession::start(reply.result, *this, options);
        return;
    }
    switch (variant()) {
    case Variant::Phone:
        // In the phone variant only this code puts the service's message on screen; other codes go
        // to the log.
        if (reply.code == SignUpRequest::kCodeRefused)
            KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        else
            KVR_LOGE("{} {}", reply.code, reply.msg);
        return;
    case Variant::WeChat:
    case Variant::QQ:
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
        return;
    case Variant::Html5:
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
}

// The counterpart of accountAnswered for a request that failed. Hiding the HUD ends the progress
// display; the form's entries are left as they were, so confirming again starts over with the
// avatar upload.
void PerfectUserInfoViewController::accountRequestFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (variant() == Variant::WeChat || variant() == Variant::QQ)
        KVR_LOGE("{}", request->responseString());
}

} // namespace kvr
