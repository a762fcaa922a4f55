/*
 * Turns an application's state into a picture, up to three texts and the follow-up controls that
 * fit it. viewDidLoad creates the views, gets the type text from shownType, gives its number to
 * showTexts and the text itself to showExtras. The methods behind showExtras reveal and wire
 * controls that buildViews left hidden, and the flags reapplyLine_ and phoneButton_ set there
 * steer the later layout. The tap handlers move along the navigation stack, ask before dialling,
 * or open a chat through the message list's block.
 */
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"

#include "KvrNestUtility.h"
#include "KvrOutsideLink.h"
#include "KvrServiceAccounts.h"
#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "Navigation/MessageNavigationController.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewController.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"
#include "ViewControllers/UserAssistViewController/UserAssistViewController.h"

#include "foundation/TextValue.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WebView.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

namespace kvr {
namespace {

// These numbers choose the texts in showTexts, and shownType also writes three of them back as
// type text. showExtras compares literal strings instead, so a changed number here must be changed
// there too.
constexpr int kAuditInReview = 0;
constexpr int kAuditGodInReview = 2;
constexpr int kAuditRefused = 3;
constexpr int kAuditApproved = 4;
constexpr int kAuditQuestionnaireRefused = 5;
constexpr int kAuditRefusedAgain = 6;
constexpr int kAuditFrozen = 7;

ui::Color auditThemeColor() { return ui::Color::rgb(0, 185, 239); }
ui::Color auditGreyColor() { return ui::Color::rgb(155, 155, 155); }

/// A plain white screen with the gods' help page in a web view the screen's width wide and 64
/// less than its height high.
std::shared_ptr<ui::ViewController> godHelpScreen()
{
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::whiteColor());
    screen->setTitle(localizedString("GodAssist"));
    const auto bounds = ui::Screen::main().bounds();
    auto page = std::make_shared<ui::WebView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 64});
    screen->view()->addSubview(page);
    page->loadURL(KvrSettings::current()->contentHost + UserAssistViewController::kGodHelpPath);
    return screen;
}

} // namespace

// ---- Set-up ----

std::optional<std::string> AuthenticationWaitingForAuditViewController::shownType() const
{
    // A type given at construction wins even if godCategory is set as well. Without one the
    // category's status is translated: "4" becomes "3", which leads to the refusal texts and the
    // re-apply line. A missing category or status equals none of the literals and ends in nullopt.
    if (type_)
        return type_;
    const auto status = godCategory ? godCategory->status : std::nullopt;
    if (status == "0")
        return std::to_string(kAuditFrozen);
    if (status == "3")
        return std::to_string(kAuditGodInReview);
    if (status == "4")
        return std::to_string(kAuditRefused);
    return std::nullopt;
}

std::string AuthenticationWaitingForAuditViewController::reason() const
{
    // The test on type_ mirrors shownType, so the state and its reason come from the same source.
    // With a type, the applicant's own aptitude record goes before the session's reason. A record
    // without a reason gives an empty string, and the message then shows the "Reason:" prefix
    // alone.
    if (!type_)
        return godCategory ? godCategory->refuse_reason.value_or("") : "";
    if (myselfAptitude_)
        return myselfAptitude_->refuse_reason.value_or("");
    return MySelfSingleton::sharedInstance().god_refuse_reason();
}

void AuthenticationWaitingForAuditViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("God Atitude"));
    navigationItem().setLeftBarButtonItem(
        ui::BarButtonItem::withImage(ui::Image::named("navi_back"), ui::weakAction(this, &AuthenticationWaitingForAuditViewController::backBarButtonItemAction)));
    view()->setBackgroundColor(ui::Color::white(0.973));
    // The views must exist before the early return below, because viewWillLayoutSubviews uses them
    // without a null check even when there is no type to show.
    buildViews();
    const auto type = shownType();
    if (!type)
        return;
    const int state = ns::TextValue::intValue(*type);
    showTexts(state, reason());
    if (state == kAuditFrozen)
        NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kGodOrder);
    // The extras follow the texts and add to them: for "3" and "6" showTexts leaves bottomLabel_
    // blank, and showReapplyLine fills it.
    showExtras(*type);
}

void AuthenticationWaitingForAuditViewController::buildViews()
{
    sImg_ = std::make_shared<ui::ImageView>(ui::Image::named("S"));
    checkLabel_ = std::make_shared<ui::Label>();
    checkLabel_->setTextAlignment(ui::TextAlignment::Center);
    waitingLabel_ = ui::Label::make(ui::Font::systemFont(12), auditGreyColor());
    waitingLabel_->setTextAlignment(ui::TextAlignment::Center);
    // Zero lifts the line limit, so a long refusal reason wraps; the layout measures the height it
    // needs and places the line below accordingly.
    waitingLabel_->setNumberOfLines(0);
    bottomLabel_ = ui::Label::make(ui::Font::systemFont(12), auditGreyColor());
    bottomLabel_->setTextAlignment(ui::TextAlignment::Center);
    applyLabel_ = ui::Label::make(ui::Font::systemFont(12), auditThemeColor());
    applyLabel_->setHidden(true);
    // One button serves two purposes: the help link of type "2" and the phone line of type "7".
    // Since showExtras picks at most one of them, the button gets a single title and a single
    // action.
    godHelpButton_ = std::make_shared<ui::Button>();
    godHelpButton_->setHidden(true);
    bottomBnt_ = std::make_shared<ui::Button>();
    bottomBnt_->setHidden(true);
    for (const auto& shown : std::initializer_list<std::shared_ptr<ui::View>>{sImg_, checkLabel_, waitingLabel_, bottomLabel_, applyLabel_,
                                                                              godHelpButton_, bottomBnt_})
        view()->addSubview(shown);
}

// A label that a case doesn't mention keeps the empty text it was created with. That is why the
// refused and frozen states show no review-time line at the bottom, and why an unlisted number
// leaves all three labels blank.
void AuthenticationWaitingForAuditViewController::showTexts(int state, const std::string& reasonText)
{
    const auto reasonLine = localizedString("Reason:") + reasonText;
    switch (state) {
    case kAuditInReview:
    case kAuditGodInReview:
        checkLabel_->setText(localizedString("Inreview") + "...");
        waitingLabel_->setText(localizedString("Please be patient as a result, in the meantime, please read the great god for help"));
        bottomLabel_->setText(localizedString("We will be in 1 ~ 3 days to review your application"));
        break;
    case kAuditRefused:
    case kAuditRefusedAgain:
        checkLabel_->setText(localizedString("Audit did not pass"));
        waitingLabel_->setText(reasonLine);
        break;
    case kAuditApproved:
        checkLabel_->setText(localizedString("Congratulations! Approved!"));
        waitingLabel_->setText(localizedString("Please complete the questionnaire And submit to out \"service \" oh ~"));
        bottomLabel_->setText(localizedString("We will be in 1 ~ 3 days to reply you submit the questionnaire"));
        break;
    case kAuditQuestionnaireRefused:
        checkLabel_->setText(localizedString("Questionnaire did not pass"));
        waitingLabel_->setText(reasonLine);
        bottomLabel_->setText(localizedString("Please resubmit the questionnaire"));
        break;
    case kAuditFrozen:
        checkLabel_->setText(localizedString("Freezing"));
        waitingLabel_->setText(reasonLine);
        break;
    default:
        break;
    }
}

// Works on the whole text, not on its number. "0" and "2" share their texts in showTexts, yet only
// "2" gets the help link; likewise a text such as "3x" would read as refused but bring no re-apply
// line.
void AuthenticationWaitingForAuditViewController::showExtras(const std::string& type)
{
    if (type == "4")
        checkLabel_->setTextColor(ui::Color::rgb(255, 0, 0));
    if (type == "3" || type == "6")
        showReapplyLine();
    if (type == "2")
        showHelpLink();
    if (type == "4" || type == "5")
        showQuestionnaireButton();
    if (type == "7")
        showPhoneButton();
}

void AuthenticationWaitingForAuditViewController::showReapplyLine()
{
    // Tells the layout to split the bottom line into two labels that meet at the centre; without
    // it bottomLabel_ would span the full width.
    reapplyLine_ = true;
    bottomLabel_->setText(localizedString("Please in the upper right-hand corner"));
    bottomLabel_->setTextAlignment(ui::TextAlignment::Right);
    ui::TextRun link(localizedString("To apply for"));
    link.underline = true;
    applyLabel_->setAttributedText(ui::AttributedString().append(link));
    applyLabel_->setHidden(false);
    // Interaction is switched on so that the tap recognizer added next receives touches; UIKit
    // labels, whose model this follows, have it off by default. The label and the bar item lead to
    // the same action.
    applyLabel_->setUserInteractionEnabled(true);
    applyLabel_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        ui::weakAction(this, &AuthenticationWaitingForAuditViewController::rightBarButtonItemClick)));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        localizedString("To apply for"), ui::weakAction(this, &AuthenticationWaitingForAuditViewController::rightBarButtonItemClick),
        ui::BarButtonItem::Style::Done));
}

void AuthenticationWaitingForAuditViewController::showHelpLink()
{
    ui::TextRun link(localizedString("Great god help"), ui::Font::systemFont(14), auditThemeColor());
    link.underline = true;
    godHelpButton_->setAttributedTitle(ui::AttributedString().append(link));
    godHelpButton_->setHidden(false);
    godHelpButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &AuthenticationWaitingForAuditViewController::godHelpButtonClick));
}

void AuthenticationWaitingForAuditViewController::showPhoneButton()
{
    // Makes the layout size the button to its text instead of the fixed help-link width. The
    // layout measures with system font 13, the font used for both runs here, so the two sizes must
    // change together.
    phoneButton_ = true;
    const auto phone = KvrServiceAccounts::customerServicePhone();
    const auto font = ui::Font::systemFont(13);
    godHelpButton_->setAttributedTitle(
        ui::AttributedString().append(ui::TextRun("客服电话 ", font, ui::Color::white(0.608))).append(ui::TextRun(phone, font, auditThemeColor())));
    godHelpButton_->setHidden(false);
    godHelpButton_->addAction(ui::ControlEvent::TouchUpInside,
                              ui::weakAction(this, &AuthenticationWaitingForAuditViewController::serviceTelButtonAction));
    navigationItem().setRightBarButtonItem(KvrNestUtility::getTextItemWithTarget(
        localizedString("联系客服"), ui::weakAction(this, &AuthenticationWaitingForAuditViewController::contactCustomerServices)));
}

void AuthenticationWaitingForAuditViewController::showQuestionnaireButton()
{
    bottomBnt_->setTitle(localizedString("Questionnaire"));
    bottomBnt_->setTitleColor(ui::Color::whiteColor());
    bottomBnt_->setBackgroundColor(auditThemeColor());
    bottomBnt_->setCornerRadius(5);
    bottomBnt_->setClipsToBounds(true);
    bottomBnt_->setHidden(false);
    bottomBnt_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &AuthenticationWaitingForAuditViewController::bottomBntClick));
}

void AuthenticationWaitingForAuditViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double centre = width / 2;
    // Each view hangs below the one before it, so the order of these steps matters. With a width
    // of 375 and a top guide of 64, the picture starts at x = 187.5 - 51.5 = 136 and y = 120, ends
    // at 311, and the headline runs from 344 to 364.
    sImg_->setFrame({centre - 103.0 / 2, topLayoutGuideLength() + 56, 103, 191});
    const double headlineWidth = checkLabel_->sizeThatFits({width, 20}).width;
    checkLabel_->setFrame({centre - headlineWidth / 2, sImg_->frame().maxY() + 33, headlineWidth, 20});
    // Leaves 54 on each side: a width of 375 gives 267. The lower bound of 0 prevents a negative
    // width when the view is narrower than 108, for instance before it has its size.
    const double messageWidth = std::max(0.0, width - 108);
    waitingLabel_->setFrame({54, checkLabel_->frame().maxY() + 14, messageWidth, waitingLabel_->sizeThatFits({messageWidth, 0}).height});
    const double lineTop = waitingLabel_->frame().maxY();
    // The prompt ends exactly at the centre and the link starts there, so they read as one
    // sentence. With a centre of 187.5 and a prompt 150 wide, the prompt covers 37.5 to 187.5.
    // Neither text is offered more than half the width when measured.
    if (reapplyLine_) {
        const double before = bottomLabel_->sizeThatFits({centre, 17}).width;
        bottomLabel_->setFrame({centre - before, lineTop, before, 17});
        applyLabel_->setFrame({centre, lineTop, applyLabel_->sizeThatFits({centre, 17}).width, 17});
    } else {
        bottomLabel_->setFrame({0, lineTop, width, 17});
    }
    const double linkWidth = phoneButton_ ? KvrNestUtility::sizeForString(godHelpButton_->visibleText(), width, ui::Font::systemFont(13)).width + 2 : 200;
    // Both buttons are placed upward from the bottom guide. With a height of 667 and no guide, the
    // link covers 640 to 657 and the questionnaire button 627 to 662. They may overlap because
    // showExtras never reveals both for one type.
    const double bottom = bounds.height() - bottomLayoutGuideLength();
    godHelpButton_->setFrame({centre - linkWidth / 2, bottom - 10 - 17, linkWidth, 17});
    bottomBnt_->setFrame({20, bottom - 5 - 35, width - 40, 35});
}

// ---- Actions ----

void AuthenticationWaitingForAuditViewController::backBarButtonItemAction()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    // Searches from the root upward and returns a borrowed pointer. The stack keeps ownership, so
    // the pointer is good only while that screen stays on it, which holds until the pop below.
    const auto firstOf = [&stack](auto isWanted) -> const ui::ViewController* {
        for (const auto& screen : stack)
            if (isWanted(screen.get()))
                return screen.get();
        return nullptr;
    };
    // Two separate passes give the application list priority wherever it lies: an own-aptitude
    // list nearer the root is considered only if the first pass finds nothing.
    const auto* list = firstOf([](ui::ViewController* screen) { return dynamic_cast<ApplyAptitudeListViewController*>(screen) != nullptr; });
    if (!list)
        list = firstOf([](ui::ViewController* screen) { return dynamic_cast<MyselfAptitudeListViewController*>(screen) != nullptr; });
    if (list)
        navigation->popToViewController(list, true);
    else
        navigation->popViewController(true);
}

void AuthenticationWaitingForAuditViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen)
{
    // Outside a navigation controller there is no stack to push on, and the new screen is simply
    // dropped.
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void AuthenticationWaitingForAuditViewController::rightBarButtonItemClick()
{
    if (!aptitude_)
        return;
    // The choice depends on the status of the applicant's own record, not on the type shown.
    // Status "1" opens the modify screen with both objects; a missing record or any other status
    // opens the apply screen with the aptitude alone.
    if (myselfAptitude_ && myselfAptitude_->status == "1")
        pushScreen(std::make_shared<ModifyMyselfAptitudeViewController>(aptitude_, myselfAptitude_, false));
    else
        pushScreen(std::make_shared<ApplyAptitudeViewController>(aptitude_));
}

void AuthenticationWaitingForAuditViewController::godHelpButtonClick() { pushScreen(godHelpScreen()); }

void AuthenticationWaitingForAuditViewController::bottomBntClick() { pushScreen(std::make_shared<ApplyGodViewController>("2")); }

void AuthenticationWaitingForAuditViewController::serviceTelButtonAction()
{
    // The alert takes its delegate as a weak pointer, so it doesn't own this screen. Getting one
    // through shared_from_this requires that the screen is already held by a shared_ptr.
    const auto self = std::static_pointer_cast<AuthenticationWaitingForAuditViewController>(shared_from_this());
    auto alert = std::make_shared<ui::AlertView>(KvrServiceAccounts::customerServicePhone(), "", std::weak_ptr<ui::AlertViewDelegate>(self),
                                                 localizedString("Cancel"), std::vector<std::string>{localizedString("call")});
    alert->show();
}

void AuthenticationWaitingForAuditViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    // Index 1 is the "call" button that follows Cancel; any other index dials nothing.
    if (buttonIndex == 1)
        KvrOutsideLink::open("tel://" + KvrServiceAccounts::customerServicePhone());
}

void AuthenticationWaitingForAuditViewController::contactCustomerServices()
{
    auto* tabBar = tabBarController();
    // Without a tab bar or a message list in it there is nowhere to open the chat, and the method
    // leaves before the stack is touched.
    const auto list = tabBar ? MessageListViewController::inTabBar(*tabBar) : nullptr;
    auto* navigation = navigationController();
    if (!list)
        return;
    const auto account = KvrServiceAccounts::accountId(KvrSystemAccount::GodCustomerService);
    // Captures locals by reference, which is fine only because it is called within this method;
    // storing it for later would leave the references dangling. If the list has no block set, no
    // chat opens.
    const auto openChat = [&list, &account] {
        if (const auto& block = list->messageViewControllerBlock())
            block(account, "Kestrova大神客服", account, KvrServiceAccounts::customerServiceAvatarUrl(KvrSystemAccount::GodCustomerService), "", "",
                  svc::im::SessionType::P2P, false);
    };
    // Popping to the root can release the stack's hold on this screen in the middle of its own
    // method; this reference keeps the object alive until the method returns.
    const auto keepAlive = shared_from_this();
    // When this screen sits on the message stack itself, the pop has to come first, or it would
    // take the newly opened chat away again. On another stack the chat is opened first and that
    // stack is cleared afterwards. A null navigation fails the cast and reaches the else branch,
    // which checks it.
    if (dynamic_cast<MessageNavigationController*>(navigation)) {
        navigation->popToRootViewController(false);
        openChat();
    } else {
        openChat();
        if (navigation)
            navigation->popToRootViewController(false);
    }
}

} // namespace kvr
