/*
 * Edits the remark for one user and keeps the server and the local remark file in step. Save
 * checks the length, sends the text and waits. Only a successful reply writes the file, calls one
 * of the two blocks and closes the screen, in that order. A refused or failed request leaves the
 * file alone and the screen open. The three views are created on first use by their accessors, and
 * viewDidLoad must have run before code reads the members directly.
 */
#include "ViewControllers/UserRemarkViewController/UserRemarkViewController.h"

#include "AliasManagerMethod.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kRemarkStripTop = 12;
constexpr double kRemarkStripHeight = 45;
constexpr double kRemarkFieldInset = 15;
constexpr double kRemarkFieldHeight = 30;
constexpr double kRemarkNicknameGap = 5;
constexpr double kRemarkNicknameHeight = 20;
constexpr double kRemarkNicknameInset = 12;
constexpr double kRemarkTooLongSeconds = 1;
constexpr double kRemarkRepliedSeconds = 0.5;

} // namespace

UserRemarkViewController::UserRemarkViewController(std::string userToken, std::string userNickName)
    : userToken_(std::move(userToken)), userNickName_(std::move(userNickName))
{
}

UserRemarkViewController::~UserRemarkViewController() = default;

// Creates the view on the first call and returns the same one afterwards. textField and
// nicknameLabel work the same way, so they can be used before the screen loads.
const std::shared_ptr<ui::View>& UserRemarkViewController::topView()
{
    if (!topView_) {
        topView_ = std::make_shared<ui::View>();
        topView_->setBackgroundColor(ui::Color::whiteColor());
        topView_->setBorderWidth(0.5);
        topView_->setBorderColor(ui::Color::white(0.898));
    }
    return topView_;
}

const ui::TextFieldPtr& UserRemarkViewController::textField()
{
    if (!textField_) {
        textField_ = std::make_shared<ui::TextField>();
        textField_->setBackgroundColor(ui::Color::whiteColor());
        textField_->setFont(ui::Font::systemFont(14));
        textField_->setPlaceholder("请填写备注名");
        textField_->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
    }
    return textField_;
}

const ui::LabelPtr& UserRemarkViewController::nicknameLabel()
{
    if (!nicknameLabel_) {
        nicknameLabel_ = std::make_shared<ui::Label>();
        nicknameLabel_->setTextColor(ui::Color::grayColor());
        nicknameLabel_->setFont(ui::Font::systemFont(14));
    }
    return nicknameLabel_;
}

// Load.

void UserRemarkViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("user.remark"));
    navigationItem().setRightBarButtonItem(
        KvrNestUtility::getTextItemWithTarget(localizedString("Save"), ui::weakAction(this, &UserRemarkViewController::submitAliasName)));
    view()->setBackgroundColor(ui::Color::white(0.973));
    const double width = view()->bounds().width();
    const double top = topLayoutGuideLength() + kRemarkStripTop;
    // The strip is one point wider than the screen on each side, which pushes its left and right
    // borders out of sight and leaves only the top and bottom lines.
    topView()->setFrame({{-1, top}, {width + 2, kRemarkStripHeight}});
    view()->addSubview(topView_);
    // The extra point cancels the strip's own start at -1, so the field begins 15 points from the
    // screen edge. Vertically it is centred at (45 - 30) / 2 = 7.5.
    textField()->setFrame({{kRemarkFieldInset + 1, (kRemarkStripHeight - kRemarkFieldHeight) / 2}, {width - 2 * kRemarkFieldInset, kRemarkFieldHeight}});
    topView_->addSubview(textField_);
    nicknameLabel()->setFrame({{kRemarkNicknameInset, top + kRemarkStripHeight + kRemarkNicknameGap}, {width - 2 * kRemarkNicknameInset, kRemarkNicknameHeight}});
    nicknameLabel_->setText("用户昵称: " + userNickName_);
    view()->addSubview(nicknameLabel_);

    if (const auto remark = KvrNestUtility::getAliasNameByUserToken(userToken_))
        textField_->setText(*remark);
    else
        offersKeyboard_ = true;
}

void UserRemarkViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (offersKeyboard_)
        textField_->becomeFirstResponder();
    // Cleared after the first appearance, so coming back to the screen does not raise the keyboard
    // again.
    offersKeyboard_ = false;
}

// Saving.

void UserRemarkViewController::submitAliasName()
{
    view()->endEditing(true);
    const auto remark = textField()->text();
    // A count of exactly 20 passes and 21 is refused. Empty text passes too, as it is the way to
    // clear a remark.
    if (wordscount::wordsCountForHans(remark) > kLongestRemark) {
        KvrNestUtility::showTextHudInView(view().get(), true, "备注太长 请更改为10个汉字或20个字符", kRemarkTooLongSeconds);
        return;
    }
    auto request = std::make_shared<SetNameAliasRequest>(MySelfSingleton::sharedInstance().token(), userToken_, remark);
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // The request may outlast the screen, so its callbacks must not keep the controller alive. If
    // it is gone when the reply comes, no file is written and no block runs. shared_from_this
    // needs the controller to be owned by a shared_ptr.
    const std::weak_ptr<UserRemarkViewController> weak = std::static_pointer_cast<UserRemarkViewController>(shared_from_this());
    request->start(
        [weak, remark](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                self->aliasArrived(remark, done);
        },
        ui::weakCall(this, &UserRemarkViewController::aliasFailed));
}

void UserRemarkViewController::aliasArrived(const std::string& remark, const std::shared_ptr<net::Request>& request)
{
    // The progress display goes first; hiding after a message was shown would take the message
    // away as well.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kRemarkRepliedSeconds);
        return;
    }
    // Remarks are filed under the signed-in user's token, then under the other user's.
    const auto& owner = MySelfSingleton::sharedInstance().token();
    if (!remark.empty()) {
        // The file is updated before the block runs, so an opener that reads the remark back
        // inside the block finds the new one.
        AliasManagerMethod::addAliasToAliasPlistFile(owner, {{userToken_, remark}});
        if (remarkBlock)
            remarkBlock(remark);
    } else {
        AliasManagerMethod::deleteAliasToAliasPlistFile(owner, userToken_);
        if (deleteRemark)
            deleteRemark();
    }
    const std::weak_ptr<UserRemarkViewController> weak = std::static_pointer_cast<UserRemarkViewController>(shared_from_this());
    // The screen closes only when the message has finished. By then the controller may be gone or
    // off its navigation stack, hence both checks.
    KvrNestUtility::showTextHudInView(view().get(), true, "设置成功", kRemarkRepliedSeconds, [weak] {
        if (const auto self = weak.lock())
            if (auto* navigation = self->navigationController())
                navigation->popViewController(true);
    });
}

// Reached when the request itself fails, whereas a refusal by the server goes through
// aliasArrived. The typed text stays, so Save can be pressed again.
void UserRemarkViewController::aliasFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGE("Setting the remark failed: {}", request->responseString());
}

} // namespace kvr
