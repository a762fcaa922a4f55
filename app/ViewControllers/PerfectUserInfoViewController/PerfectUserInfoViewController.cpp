/*
 * Gathers the avatar, nickname, gender and birthday that complete an account, starting from
 * whatever an earlier step or a WeChat or QQ identity supplied. Which identity fields are filled
 * decides the variant, and the variant decides the rows shown, the prefilled values and the title.
 * Each input has its own path: the nickname is checked by the service when editing ends, gender
 * and avatar come from action sheets, and the birthday comes from a picker over a dimmed window.
 * These paths meet in judgeNextButtonStatus, which turns the confirm button on only when
 * everything needed is there. Service replies and sheet or picker callbacks hold the screen weakly
 * or go through weakCall, as they may arrive after it has gone.
 */
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"
#include "ViewControllers/KvrUserDealViewController/KvrUserDealViewController.h"
#include "ViewControllers/NewSplashScreenViewController/PhoneNumberGrouping.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "services/analytics/AnalyticsClient.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/Window.h"

#include <utility>

namespace kvr {

namespace {

// Marks a field that opens a chooser. Each call makes a new view, because a view can sit in only
// one parent and both the gender and the age field need one.
std::shared_ptr<ui::ImageView> arrowView()
{
    auto arrow = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 8, 13});
    arrow->setImage(ui::Image::named("gray_right_arrow"));
    return arrow;
}

} // namespace

// ---- Creation ----

PerfectUserInfoViewController::PerfectUserInfoViewController(std::string phoneNumber, std::string password, std::string inviteCode,
                                                             std::string vericode)
    : phoneNumber_(std::move(phoneNumber)), password_(std::move(password)), inviteCode_(std::move(inviteCode)), vericode_(std::move(vericode))
{
}

// The WeChat values must be in place before the view loads: variant() looks at weChatOpenId_, and
// prefill copies picture, nickname and gender into the form. The account has no password from an
// earlier step, so none is handed on.
std::shared_ptr<PerfectUserInfoViewController> PerfectUserInfoViewController::initWithWeChatUserWithWeChatNickName(
    std::string weChatNickName, ui::ImagePtr weChatAvatarImage, std::string weChatGender, std::string weChatOpenId,
    std::string weChatUnionid, std::string phoneNumber, std::string inviteCode, std::string vericode)
{
    auto screen = std::make_shared<PerfectUserInfoViewController>(std::move(phoneNumber), "", std::move(inviteCode), std::move(vericode));
    screen->weChatNickName_ = std::move(weChatNickName);
    screen->weChatAvatarImage_ = std::move(weChatAvatarImage);
    screen->weChatGender_ = std::move(weChatGender);
    screen->weChatOpenId_ = std::move(weChatOpenId);
    screen->weChatUnionid_ = std::move(weChatUnionid);
    return screen;
}

// Fills only the QQ fields. The WeChat identifiers stay empty, and variant() relies on that to get
// as far as its QQ test.
std::shared_ptr<PerfectUserInfoViewController> PerfectUserInfoViewController::initWithQQUserWithWeChatNickName(
    std::string qqNickName, ui::ImagePtr qqAvatarImage, std::string qqGender, std::string qqOpenId, std::string phoneNumber,
    std::string inviteCode, std::string vericode)
{
    auto screen = std::make_shared<PerfectUserInfoViewController>(std::move(phoneNumber), "", std::move(inviteCode), std::move(vericode));
    screen->qqNickName_ = std::move(qqNickName);
    screen->qqAvatarImage_ = std::move(qqAvatarImage);
    screen->qqGender_ = std::move(qqGender);
    screen->qqOpenId_ = std::move(qqOpenId);
    return screen;
}

// Passing false leaves a screen without any identity, which variant() treats as a phone sign-up.
std::shared_ptr<PerfectUserInfoViewController> PerfectUserInfoViewController::initHtml5Perfection(bool isHtml5User, std::string token)
{
    auto screen = std::make_shared<PerfectUserInfoViewController>();
    screen->isHtml5User_ = isHtml5User;
    screen->token_ = std::move(token);
    return screen;
}

// Worked out afresh on each call, with the first match winning: Html5, then WeChat, then QQ. A
// screen with just a qqOpenId_ gives QQ, and one with neither identifier gives Phone, even if a
// nickname was handed over.
PerfectUserInfoViewController::Variant PerfectUserInfoViewController::variant() const
{
    if (isHtml5User_)
        return Variant::Html5;
    if (!weChatOpenId_.empty())
        return Variant::WeChat;
    if (!qqOpenId_.empty())
        return Variant::QQ;
    return Variant::Phone;
}

// ---- Load and appearance ----

void PerfectUserInfoViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Perfect information"));
    // Only phone sign-up runs through numbered steps, so only that variant shows "(3/3)".
    if (variant() == Variant::Phone)
        navigationItem().setTitleView(signinform::stepTitleView(localizedString("Perfect information"), "(3/3)"));
    // Has to run before the screen appears, because viewWillAppear puts the blackView_ made there
    // into the window.
    setupUI();
    getQiNiuToken();
    sendLoadEvent();
}

void PerfectUserInfoViewController::sendLoadEvent() const
{
    auto& analytics = svc::analytics::AnalyticsClient::shared();
    if (isHtml5User_) {
        analytics.event("register_h5_userinfo");
    } else if (!weChatUnionid_.empty()) {
        // A user is counted under the first test that matches. A QQ user is reported under two
        // names, so the count of "register_app_userinfo" holds QQ users as well as phone sign-ups.
        analytics.event("register_wechat_userinfo");
    } else if (!qqOpenId_.empty()) {
        analytics.event("register_qq_userinfo");
        analytics.event("register_app_userinfo");
    } else {
        analytics.event("register_app_userinfo");
    }
}

void PerfectUserInfoViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // The dimming view goes into the window, not into the screen's own view, so that it covers the
    // navigation bar too. The view may not be in a window yet at this point, in which case the key
    // window is used.
    if (auto* window = view()->window())
        window->addSubview(blackView_);
    else if (auto key = ui::Application::shared().keyWindow())
        key->addSubview(blackView_);
}

void PerfectUserInfoViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // A WeChat or QQ user starts at the nickname, with the keyboard open.
    const bool social = variant() == Variant::WeChat || variant() == Variant::QQ;
    // The exchange stands first so that appeared_ is set on the first appearance for every
    // variant. Coming back from the photo picker or the agreement therefore does not open the
    // keyboard again.
    if (!std::exchange(appeared_, true) && social)
        nicknameTextField_->becomeFirstResponder();
}

void PerfectUserInfoViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // The window holds this view, not the screen, so it would stay on top of the next screen if it
    // were not taken out here.
    blackView_->removeFromSuperview();
}

void PerfectUserInfoViewController::setupUI()
{
    // Needs an owning shared_ptr, so this cannot be moved into the constructor.
    auto self = std::dynamic_pointer_cast<PerfectUserInfoViewController>(shared_from_this());
    auto& root = *view();
    root.setBackgroundColor(ui::Color::whiteColor());
    // Makes the notice about the gender choice appear once per loaded view.
    isTipShowed_ = false;

    avatarButton_ = std::make_shared<ui::Button>();
    avatarButton_->setBackgroundImage(ui::Image::named("avatarPlacehold"));
    avatarButton_->setBorderWidth(0.5);
    avatarButton_->setBorderColor(ui::Color::white(0.8));
    avatarButton_->setCornerRadius(4);
    avatarButton_->setClipsToBounds(true);
    avatarButton_->setAccessibilityLabel("avatar");
    avatarButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &PerfectUserInfoViewController::avatarButtonAction));

    const auto delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self);
    // Gives each field this screen as its delegate. The delegate methods compare addresses to find
    // out which field is calling.
    const auto field = [&](ui::KeyboardType keyboard) {
        auto made = signinform::entryField(keyboard);
        made->delegate = delegate;
        return made;
    };
    nicknameStaticLabel_ = signinform::captionLabel("Nick name");
    nicknameTextField_ = field(ui::KeyboardType::Default);
    nicknameTextField_->returnKeyType = ui::ReturnKeyType::Done;
    nicknameTextField_->setAccessibilityLabel("nickname");
    genderStaticLabel_ = signinform::captionLabel("Gender");
    genderTextField_ = field(ui::KeyboardType::Default);
    // Gender and age are chosen, not typed. A clear button would empty the visible text while
    // gender_ or birthdayString_ kept the old value, and the arrow takes its place at the right
    // edge.
    genderTextField_->clearButtonMode = ui::TextFieldViewMode::Never;
    genderTextField_->setAccessibilityLabel("gender");
    genderTextField_->rightView = arrowView();
    genderTextField_->rightViewMode = ui::TextFieldViewMode::Always;
    ageStaticLabel_ = signinform::captionLabel("Age");
    ageTextField_ = field(ui::KeyboardType::Default);
    ageTextField_->clearButtonMode = ui::TextFieldViewMode::Never;
    ageTextField_->setAccessibilityLabel("age");
    ageTextField_->rightView = arrowView();
    ageTextField_->rightViewMode = ui::TextFieldViewMode::Always;
    inviteStaticLabel_ = signinform::captionLabel("Invite Code");
    inviteTextField_ = field(ui::KeyboardType::Default);
    inviteTextField_->setPlaceholder(localizedString("Optional"));
    inviteTextField_->setAccessibilityLabel("invite");

    nicknameCheckImageView_ = std::make_shared<ui::ImageView>();
    nicknameCheckImageView_->setImage(ui::Image::named("nickCheckFail"));
    nicknameCheckImageView_->setHidden(true);
    nicknameClueLabel_ = std::make_shared<ui::Label>();
    nicknameClueLabel_->setFont(ui::Font::systemFont(11));
    nicknameClueLabel_->setTextColor(ui::Color::grayColor());
    nicknameClueLabel_->setHidden(true);
    genderClueStaticLabel_ = std::make_shared<ui::Label>();
    genderClueStaticLabel_->setText("注册成功后,性别不可修改");
    genderClueStaticLabel_->setFont(ui::Font::systemFont(11));
    genderClueStaticLabel_->setTextColor(ui::Color::grayColor());
    lineView_0_ = signinform::lineView();
    lineView_1_ = signinform::lineView();
    lineView_2_ = signinform::lineView();
    lineView_3_ = signinform::lineView();

    confirmButton_ = signinform::actionButton(localizedString("Welcome Kvr"));
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &PerfectUserInfoViewController::confirmButtonAction));
    agreementLabel_ = signinform::agreementLabel(11, ui::weakAction(this, &PerfectUserInfoViewController::kvrAgreementAction));

    // Only the Html5 variant asks for an invite code here; the other ways in receive it through
    // the constructor. The hidden flag also steers the layout, which gives a hidden row no height.
    const bool invites = variant() == Variant::Html5;
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{inviteStaticLabel_, inviteTextField_, lineView_3_})
        part->setHidden(!invites);
    const bool social = variant() == Variant::WeChat || variant() == Variant::QQ;
    // WeChat and QQ users have not been shown the agreement on the phone step, so it appears here.
    // Phone sign-up showed it on its first step.
    agreementLabel_->setHidden(!social);

    for (const auto& subview : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarButton_, nicknameStaticLabel_, nicknameTextField_, lineView_0_, nicknameCheckImageView_, nicknameClueLabel_,
             genderStaticLabel_, genderTextField_, lineView_1_, ageStaticLabel_, ageTextField_, lineView_2_, inviteStaticLabel_,
             inviteTextField_, lineView_3_, genderClueStaticLabel_, confirmButton_, agreementLabel_})
        root.addSubview(subview);

    // Covers the whole screen but is not added to the root view; viewWillAppear and
    // viewWillDisappear move it in and out of the window. It stays hidden until beginBirthday
    // shows it.
    blackView_ = std::make_shared<ui::View>(ui::Screen::main().bounds());
    blackView_->setBackgroundColor(ui::Color::blackColor().withAlpha(0.4));
    blackView_->setHidden(true);
    // The recognizer belongs to blackView_, so a strong capture of that view would be a cycle that
    // keeps both alive. A tap closes the birthday picker without taking over a value.
    std::weak_ptr<ui::View> weakRoot = view();
    blackView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakRoot, weakBlack = std::weak_ptr<ui::View>(blackView_)](ui::GestureRecognizer&) {
        if (auto black = weakBlack.lock())
            black->setHidden(true);
        if (auto shown = weakRoot.lock())
            shown->endEditing(true);
    }));
    signinform::endEditingOnBackgroundTap(*this);
    // Comes last because it writes into the fields and the avatar button created above.
    prefill();
}

void PerfectUserInfoViewController::prefill()
{
    // Without a picture the placeholder stays and avatarImage_ remains null, which keeps the
    // confirm button off until the user picks one.
    const auto setAvatar = [this](const ui::ImagePtr& picture) {
        if (!picture)
            return;
        avatarImage_ = picture;
        avatarButton_->setBackgroundImage(picture);
    };
    switch (variant()) {
    case Variant::WeChat:
        setAvatar(weChatAvatarImage_);
        nicknameTextField_->setText(weChatNickName_);
        // WeChat reports "1" male, "2" female; any other sex leaves the gender to choose.
        if (weChatGender_ == "1" || weChatGender_ == "2") {
            // Translates WeChat's numbering into the one used here, where "1" is male and "0" is
            // female: a reported "2" is stored as "0" and shown as Female.
            gender_ = weChatGender_ == "1" ? "1" : "0";
            genderTextField_->setText(localizedString(weChatGender_ == "1" ? "Male" : "Female"));
        }
        break;
    case Variant::QQ:
        setAvatar(qqAvatarImage_);
        nicknameTextField_->setText(qqNickName_);
        // The QQ value is stored as it arrives, without the translation WeChat needs. The text
        // shows Male for "1" and Female for anything else.
        gender_ = qqGender_;
        genderTextField_->setText(localizedString(qqGender_ == "1" ? "Male" : "Female"));
        break;
    case Variant::Phone:
    case Variant::Html5:
        break;
    }
}

void PerfectUserInfoViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    const double fieldWidth = width - signinform::kFieldLeft - signinform::kMargin;
    avatarButton_->setFrame({(width - 85) / 2, topLayoutGuideLength() + 42, 85, 85});
    // Places one row at the given top. A hidden field shrinks caption, field and line to height 0.
    // Unlike the rows of the phone step, the gap to the next row is left to the caller.
    const auto row = [&](ui::Label& caption, ui::TextField& field, ui::View& line, double top) {
        const double height = field.isHidden() ? 0 : signinform::kRowHeight;
        field.setFrame({signinform::kFieldLeft, top, fieldWidth, height});
        caption.sizeToFit();
        caption.setFrame({signinform::kMargin, top + (height - caption.frame().height()) / 2, signinform::kFieldLeft - signinform::kMargin, field.isHidden() ? 0 : caption.frame().height()});
        line.setFrame({signinform::kMargin, top + height, width - 2 * signinform::kMargin, field.isHidden() ? 0 : 0.5});
    };
    row(*nicknameStaticLabel_, *nicknameTextField_, *lineView_0_, avatarButton_->frame().maxY() + 20);
    // The fail mark and the clue under the nickname; the rows below follow the mark.
    const double markTop = lineView_0_->frame().maxY() + (checkViewShown_ ? 5 : 2);
    // While no failure is shown the mark has no size, and the gender row starts 2 points under the
    // line; otherwise it starts 5 + 10 points under it. With the line ending at 200, gender moves
    // from 202 to 215 and the rows below move along.
    const double markSide = checkViewShown_ ? 10 : 0;
    nicknameCheckImageView_->setFrame({signinform::kFieldLeft, markTop, markSide, markSide});
    nicknameClueLabel_->sizeToFit();
    const double clueHeight = checkViewShown_ ? nicknameClueLabel_->frame().height() : 0;
    // Centred on the mark: with the mark at 205 and 10 high, its middle is 210, so a clue 14 high
    // starts at 203. When nothing is shown the height is 0.
    nicknameClueLabel_->setFrame({signinform::kFieldLeft + markSide + 10, markTop + markSide / 2 - clueHeight / 2, fieldWidth - markSide - 10, clueHeight});
    row(*genderStaticLabel_, *genderTextField_, *lineView_1_, nicknameCheckImageView_->frame().maxY());
    row(*ageStaticLabel_, *ageTextField_, *lineView_2_, genderTextField_->frame().maxY() + 2);
    // A hidden invite row adds neither height nor gap, so its lower edge equals that of the age
    // row. That is why rowsEnd can be read from it in both cases.
    row(*inviteStaticLabel_, *inviteTextField_, *lineView_3_, ageTextField_->frame().maxY() + (inviteTextField_->isHidden() ? 0 : 2));
    const double rowsEnd = inviteTextField_->frame().maxY();
    genderClueStaticLabel_->sizeToFit();
    genderClueStaticLabel_->setFrame({signinform::kFieldLeft, rowsEnd + 5, fieldWidth, genderClueStaticLabel_->frame().height()});
    // The gender notice starts 5 points under the rows, and the 40 points leave room for it above
    // the button.
    confirmButton_->setFrame({signinform::kMargin, rowsEnd + 40, width - 2 * signinform::kMargin, signinform::kButtonHeight});
    agreementLabel_->sizeToFit();
    const auto agreement = agreementLabel_->frame().size;
    agreementLabel_->setFrame({(width - agreement.width) / 2, confirmButton_->frame().maxY() + 10, agreement.width, agreement.height});
}

// ---- Fields ----

bool PerfectUserInfoViewController::textFieldShouldBeginEditing(ui::TextField& field)
{
    // Returning false keeps the gender field from taking the focus, so no keyboard opens and the
    // text can change only through the sheet.
    if (&field == genderTextField_.get()) {
        openGenderSheet();
        return false;
    }
    // The picker must be set as the input view before true is returned, because the field looks
    // for its input view as it takes the focus.
    if (&field == ageTextField_.get())
        beginBirthday();
    return true;
}

void PerfectUserInfoViewController::textFieldDidEndEditing(ui::TextField& field)
{
    // The nickname is checked when editing ends, so there is one request per finished edit and not
    // one per key.
    if (&field == nicknameTextField_.get())
        checkNickname();
}

bool PerfectUserInfoViewController::textFieldShouldReturn(ui::TextField& field)
{
    // Giving up the focus ends the editing, which in turn starts the nickname check.
    field.resignFirstResponder();
    return true;
}

// Reads the present state and sets the button, so it has to run again after a change to one of the
// inputs. The nickname must be non-empty, approved and within kLongestNickname, gender and age
// need text, and an avatar must be set. The invite code is optional and plays no part.
void PerfectUserInfoViewController::judgeNextButtonStatus()
{
    const auto& nickname = nicknameTextField_->text();
    signinform::setActionEnabled(*confirmButton_, !nickname.empty() && legalNickname_ && !genderTextField_->text().empty()
                                          && !ageTextField_->text().empty()
                                          && wordscount::wordsCountForHans(nickname) <= kLongestNickname && avatarImage_);
}

// ---- Nickname ----

void PerfectUserInfoViewController::checkNickname()
{
    const auto text = nicknameTextField_->text();
    // Approval belongs to one exact text, so it is withdrawn before anything else is looked at.
    // The confirm button then stays off until a new answer arrives.
    legalNickname_ = false;
    // A nickname of nothing but blanks is treated like an empty one: no request goes out and no
    // failure mark is shown, but the button stays off.
    if (phonegrouping::withoutBlanks(text).empty()) {
        nicknameCheckImageView_->setHidden(true);
        nicknameClueLabel_->setHidden(true);
        judgeNextButtonStatus();
        updateLayoutHiddenCheckView();
        return;
    }
    // Too long a name is turned down here, which saves the request.
    if (wordscount::wordsCountForHans(text) > kLongestNickname) {
        showCheckFailure(kTooLongNickname);
        judgeNextButtonStatus();
        return;
    }
    // The nickname counts as legal only once the service has answered for the text now typed.
    nicknameCheckImageView_->setHidden(true);
    updateLayoutHiddenCheckView();
    judgeNextButtonStatus();
    // One lambda makes both callbacks, with arrived telling a reply from a failed request. The
    // text is captured by value so that the answer can be matched with what was asked, and the
    // weak pointer lets the screen go while the request is running.
    auto answered = [weakSelf = weak_from_this(), text](bool arrived) {
        return [weakSelf, text, arrived](const std::shared_ptr<net::Request>& request) {
            if (auto self = weakSelf.lock())
                static_cast<PerfectUserInfoViewController&>(*self).nicknameAnswered(text, request, arrived);
        };
    };
    std::make_shared<CheckNickNameIsExistRequest>(text)->start(answered(true), answered(false));
}

void PerfectUserInfoViewController::nicknameAnswered(const std::string& checkedText, const std::shared_ptr<net::Request>& request,
                                                     bool arrived)
{
    // Drops an answer to an older text. If "Ann" was sent and the field now holds "Anna", the
    // reply for "Ann" must not approve "Anna"; the check started when that edit ends will decide.
    if (checkedText != nicknameTextField_->text())
        return;
    // A failed request shows no mark, since nothing is known about the name. It stays unapproved,
    // and ending another edit of the nickname asks again.
    if (!arrived) {
        legalNickname_ = false;
        judgeNextButtonStatus();
        return;
    }
    const auto reply = KvrResult::of(*request);
    // The result "0" means the name is free. A result that gives no text becomes an empty string
    // and so falls into the branch for a taken name, never into approval.
    if (reply.succeeded() && KvrModelMapper::textOfScalar(reply.result).value_or("") == "0") {
        nicknameCheckImageView_->setHidden(true);
        nicknameClueLabel_->setHidden(true);
        legalNickname_ = true;
        updateLayoutHiddenCheckView();
    } else if (reply.succeeded()) {
        showCheckFailure("昵称已被占用");
    } else {
        // Here the service refused the check itself, so its message appears under the field and
        // also as a HUD.
        showCheckFailure(reply.msg);
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
    }
    // Runs after the branches because each of them settles legalNickname_, which the button
    // depends on.
    judgeNextButtonStatus();
}

// With no clue given, the label keeps its earlier text. The confirm button is not updated here, so
// callers have to call judgeNextButtonStatus afterwards.
void PerfectUserInfoViewController::showCheckFailure(const std::optional<std::string>& clue)
{
    nicknameCheckImageView_->setHidden(false);
    nicknameClueLabel_->setHidden(false);
    if (clue)
        nicknameClueLabel_->setText(*clue);
    legalNickname_ = false;
    updateLayoutShowCheckView();
}

void PerfectUserInfoViewController::updateLayoutShowCheckView()
{
    // This flag controls the space that viewWillLayoutSubviews reserves, separately from the
    // hidden state of the mark. setNeedsLayout must come first, because layoutIfNeeded does
    // nothing unless a layout is pending.
    checkViewShown_ = true;
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

// Counterpart of updateLayoutShowCheckView: mark and clue shrink to nothing and the rows below
// move up at once.
void PerfectUserInfoViewController::updateLayoutHiddenCheckView()
{
    checkViewShown_ = false;
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

// ---- Gender ----

void PerfectUserInfoViewController::openGenderSheet()
{
    // Closes the keyboard before the sheet opens. If the nickname was being edited, this also sets
    // off its check.
    view()->endEditing(true);
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Male"), localizedString("Female")},
                                                           std::nullopt);
    sheet->setSelectedButtonIndex(ui::weakCall(this, &PerfectUserInfoViewController::genderChosen));
    KvrNestUtility::showKvrActionSheet(sheet);
}

void PerfectUserInfoViewController::genderChosen(long index)
{
    if (!isTipShowed_) {
        KvrNestUtility::showSimpleAlertViewWithMessage("性别选择后不允许修改");
        isTipShowed_ = true;
    }
    // Index 1 is male and stored as "1", index 2 is female and stored as "0", following the order
    // of the titles in openGenderSheet. Another index, such as that of the cancel button, leaves
    // an earlier choice as it was.
    if (index == 1 || index == 2) {
        gender_ = index == 1 ? "1" : "0";
        genderTextField_->setText(localizedString(index == 1 ? "Male" : "Female"));
    }
    judgeNextButtonStatus();
}

// ---- Birthday ----

void PerfectUserInfoViewController::beginBirthday()
{
    // The picker is made on first use and kept, so later openings reuse it along with its
    // callbacks.
    if (!ageDatePickerView_) {
        const auto screen = ui::Screen::main().bounds();
        ageDatePickerView_ = AgeDatePickerView::initWithFrame(
            {0, screen.height() - AgeDatePickerView::kPanelHeight, screen.width(), AgeDatePickerView::kPanelHeight});
        // The screen owns the picker and the picker owns these callbacks, so a strong pointer here
        // would keep the screen alive for good.
        std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
        ageDatePickerView_->setCancelBlock([weakSelf] {
            if (auto self = weakSelf.lock())
                static_cast<PerfectUserInfoViewController&>(*self).endBirthday(std::nullopt);
        });
        ageDatePickerView_->setConfirmBlock([weakSelf](const std::string&, const std::string& sign, const std::string& birthday) {
            auto self = std::static_pointer_cast<PerfectUserInfoViewController>(weakSelf.lock());
            if (!self)
                return;
            // The plain birthday is kept apart from the text on show, which also carries the sign.
            // If the picker hands over "1995-03-08" and "Pisces", the field reads "1995-03-08
            // Pisces" while birthdayString_ holds only the date.
            self->birthdayString_ = birthday;
            self->endBirthday(birthday + " " + sign);
        });
    }
    // Set on each opening, because endBirthday clears it.
    ageTextField_->inputView = ageDatePickerView_;
    blackView_->setHidden(false);
}

void PerfectUserInfoViewController::endBirthday(const std::optional<std::string>& shownText)
{
    // The field gives up the focus first, then loses its input view, so the picker is not pulled
    // away while still in use.
    view()->endEditing(true);
    ageTextField_->inputView = nullptr;
    blackView_->setHidden(true);
    // Nothing was chosen, so the earlier text stays and the confirm button needs no new look.
    if (!shownText)
        return;
    ageTextField_->setText(*shownText);
    judgeNextButtonStatus();
}

// ---- Avatar ----

void PerfectUserInfoViewController::avatarButtonAction()
{
    view()->endEditing(true);
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"),
                                                           {localizedString("Photo Album"), localizedString("Take Photo")}, std::nullopt);
    sheet->setSelectedButtonIndex([weakSelf = weak_from_this()](long index) {
        auto self = std::static_pointer_cast<PerfectUserInfoViewController>(weakSelf.lock());
        // Index 0 is the cancel button. Of the rest, 1 opens the photo library and 2 the camera,
        // in the order of the titles above.
        if (!self || index == 0)
            return;
        const auto source = index == 1 ? ui::ImagePickerController::SourceType::PhotoLibrary : ui::ImagePickerController::SourceType::Camera;
        // Tested before the picker is made, so a device without the chosen source gets a message
        // and stays on this screen.
        if (!ui::ImagePickerController::isSourceTypeAvailable(source)) {
            KvrNestUtility::showTextHudInView(self->view().get(), true, localizedString("This device is not support camera"), 0.5);
            return;
        }
        self->presentImagePicker(source);
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void PerfectUserInfoViewController::presentImagePicker(ui::ImagePickerController::SourceType sourceType)
{
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = sourceType;
    // Lets the user crop the picture; the result arrives as editedImage, which
    // imagePickerDidFinishPickingMedia prefers.
    picker->allowsEditing = true;
    picker->delegate = std::dynamic_pointer_cast<PerfectUserInfoViewController>(shared_from_this());
    presentViewController(picker, true);
}

void PerfectUserInfoViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    // The cropped picture wins, with the original as the fallback. If both are null the present
    // avatar stays, but the picker is closed all the same.
    const auto picture = info.editedImage ? info.editedImage : info.originalImage;
    if (picture) {
        // Takes the place of a picture that came from WeChat or QQ. avatarImage_ is the value the
        // confirm check tests; the button only displays it.
        avatarImage_ = picture;
        avatarButton_->setBackgroundImage(picture);
        judgeNextButtonStatus();
    }
    picker.dismissViewController(true);
}

bool PerfectUserInfoViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    // Cancelling closes the picker and leaves avatarImage_ and the confirm button as they were.
    picker.dismissViewController(true);
    return true;
}

void PerfectUserInfoViewController::kvrAgreementAction()
{
    navigationController()->pushViewController(std::make_shared<KvrUserDealViewController>(), true);
}

// ---- Upload token ----

void PerfectUserInfoViewController::getQiNiuToken()
{
    // Asked for as soon as the view loads, so that the token can be at hand by the time a picture
    // is to be uploaded. When no token comes back, qiniuUploadToken_ keeps its present value and
    // the user sees no message.
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(),
                                           [weakSelf = weak_from_this()](const std::optional<std::string>& token) {
                                               if (auto self = weakSelf.lock(); self && token)
                                                   static_cast<PerfectUserInfoViewController&>(*self).qiniuUploadToken_ = *token;
                                           });
}

} // namespace kvr
