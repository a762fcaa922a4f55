// The chat screen's interactions: read receipts, the long-press menu, @-mentions, the kept draft of
// the input text and voice recording.
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "Vender/CloudMessage/ZazKit/ZazMessageMaker.h"

#include "KvrNestUtility.h"
#include "Models/Records/KvrRecordStore.h"
#include "Models/UserInGroup.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "ViewControllers/GroupMemberViewController/GroupMemberViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/NotificationCenter.h"
#include "ui/Application.h"
#include "ui/Pasteboard.h"

namespace kvr {
namespace {

// Reads one string field from a message's extension and answers an empty string when the extension
// is no object, lacks the key or holds another type there. Testing the type first matters because
// the sender fills this JSON, and `get<std::string>` throws on a value of another type.
std::string sessionTextOf(const nlohmann::json& extension, const char* key)
{
    const auto found = extension.is_object() ? extension.find(key) : extension.end();
    return found != extension.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

// Registers the three notification handlers and keeps what `addObserver` returns in
// `interactionObservers_`. Every handler holds the screen weakly, so the notification center does
// not keep it alive and a late notification does nothing. Each call adds three more observers.
void ZazSessionViewController::addInteractionObservers()
{
    auto& center = ns::NotificationCenter::defaultCenter();
    const std::weak_ptr<ZazSessionViewController> weak = sharedSelf();
    interactionObservers_.push_back(center.addObserver(ui::MenuController::kDidHideMenuNotification, [weak](const ns::Notification&) {
        if (const auto self = weak.lock())
            self->menuDidHide();
    }));
    interactionObservers_.push_back(center.addObserver(ui::Application::kDidBecomeActiveNotification, [weak](const ns::Notification&) {
        if (const auto self = weak.lock())
            self->vcBecomeActive();
    }));
    interactionObservers_.push_back(center.addObserver(kChooseAtMemberNotification, [weak](const ns::Notification& notification) {
        if (const auto self = weak.lock())
            self->atSomeone(notification);
    }));
}

// Read receipts --------------------------------------------------------------------------------------

bool ZazSessionViewController::shouldHandleReceipt()
{
    return session_.sessionType == svc::im::SessionType::P2P && sessionconfig::shouldHandleReceipt(sessionConfig().get());
}

// Walks the list from its end and sends one receipt, for the last incoming message that the
// configuration accepts. For incoming 1, incoming 2, outgoing 3 it skips 3, reports 2 and stops,
// so 1 gets no receipt of its own. Nothing is sent while the application is not active;
// `vcBecomeActive` then makes up for it with the shown messages.
void ZazSessionViewController::sendMessageReceipt(const std::vector<svc::im::MessagePtr>& messages)
{
    if (!shouldHandleReceipt() || ui::Application::shared().applicationState() != ui::Application::State::Active)
        return;
    const auto config = sessionConfig();
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        if (!*message || (*message)->isOutgoingMsg)
            continue;
        if (sessionconfig::shouldHandleReceiptForMessage(config.get(), **message)) {
            svc::im::ChatClient::sharedClient().chatManager().sendMessageReceipt(*message);
            return;
        }
    }
}

void ZazSessionViewController::vcBecomeActive()
{
    if (shouldHandleReceipt())
        sendMessageReceipt(shownMessages());
}

void ZazSessionViewController::onRecvMessageReceipt(const svc::im::MessageReceipt& receipt)
{
    if (receipt.session != session_)
        return;
    // Identifiers that have no row on screen are skipped. The flags must be set before
    // `uiCheckReceipt`, which redraws the rows whose read mark is affected.
    const auto& shown = sessionDatasource_->msgIdDict();
    for (const auto& id : receipt.readMessageIds)
        if (const auto found = shown.find(id); found != shown.end() && found->second->message())
            found->second->message()->isRemoteRead = true;
    uiCheckReceipt();
}

// The long-press menu -------------------------------------------------------------------------------

void ZazSessionViewController::onLongPressCell(const svc::im::MessagePtr& message, ZazSessionMessageContentView& contentView)
{
    if (!message)
        return;
    auto items = menusItems(*message);
    // The menu's actions come back through this screen, so no menu opens when the view cannot
    // become first responder.
    if (items.empty() || !view()->becomeFirstResponder())
        return;
    auto& menu = ui::MenuController::sharedMenuController();
    menu.setMenuItems(std::move(items));
    // `copyText` and `deleteMsg` run later, when the user picks an item, and take their message
    // from here. It is set only after the early returns, so a press that opens no menu leaves the
    // previous message in place.
    messageForMenu_ = message;
    menu.setTargetRect(contentView.bounds(), &contentView);
    menu.setMenuVisible(true, true);
}

std::vector<ui::MenuItem> ZazSessionViewController::menusItems(const svc::im::Message& message)
{
    std::vector<ui::MenuItem> items;
    if (message.messageType == svc::im::MessageType::Text)
        items.push_back({kMenuCopyTitle, ui::EditAction::Copy});
    items.push_back({kMenuDeleteTitle, ui::EditAction::Delete});
    return items;
}

// Allows just those actions that the shared menu lists at this moment. Once `menuDidHide` has
// emptied that list, the answer is false for each action.
bool ZazSessionViewController::canPerformMenuAction(ui::EditAction action) const
{
    const auto& items = ui::MenuController::sharedMenuController().menuItems();
    return std::any_of(items.begin(), items.end(), [action](const ui::MenuItem& item) { return item.action == action; });
}

void ZazSessionViewController::performMenuAction(ui::EditAction action)
{
    if (action == ui::EditAction::Copy)
        copyText();
    else if (action == ui::EditAction::Delete)
        deleteMsg();
}

void ZazSessionViewController::copyText()
{
    if (messageForMenu_ && !messageForMenu_->text.empty())
        ui::Pasteboard::generalPasteboard().setString(messageForMenu_->text);
}

void ZazSessionViewController::deleteMsg()
{
    if (!messageForMenu_)
        return;
    uiDeleteMessage(messageForMenu_);
    if (const auto conversations = conversationManager())
        conversations->deleteMessage(messageForMenu_);
}

void ZazSessionViewController::menuDidHide() { ui::MenuController::sharedMenuController().setMenuItems({}); }

// Mentions ------------------------------------------------------------------------------------------

void ZazSessionViewController::onLongPressAvatar(const svc::im::MessagePtr& message)
{
    if (!message || session_.sessionType != svc::im::SessionType::Team)
        return;
    // The remark belongs to the message's own sender, never to a token the sender wrote.
    const auto nickname = sessionTextOf(message->remoteExt, "name");
    // A remark found for the sender wins over the nickname carried in the message. With the remark
    // "Bob" and the nickname "bobby99" the input gets "@Bob".
    dealWithAtEvent(KvrNestUtility::getAliasNameWithUserToken(message->from, nickname).value_or(nickname));
}

void ZazSessionViewController::chooseGroupMember()
{
    if (session_.sessionType == svc::im::SessionType::Team)
        presentViewController(std::make_shared<GroupMemberViewController>(chatToken), true);
}

void ZazSessionViewController::atSomeone(const ns::Notification& notification)
{
    // The pointer form of `any_cast` yields null for a payload of another type instead of
    // throwing, so such a notification is ignored, as is an empty member pointer.
    const auto* member = std::any_cast<std::shared_ptr<UserInGroup>>(&notification.object);
    if (member && *member)
        dealWithAtEvent((*member)->nickname.value_or(""));
}

// Puts the mention at the front of the input text and takes out earlier copies of the same
// mention. With the name "Bob", the text "hi @Bob  there" loses the six characters "@Bob  ",
// leaving "hi there", and becomes "@Bob  hi there".
void ZazSessionViewController::dealWithAtEvent(const std::string& name)
{
    if (!sessionInputView_)
        return;
    const std::string mention = "@" + name + "  ";
    std::string rest = wrapper::trim(inputText());
    // After an erase the search goes on from the same position, since the following text has moved
    // up to it. The mention always holds at least "@" and two spaces, so each round shortens the
    // text and the loop ends.
    for (auto found = rest.find(mention); found != std::string::npos; found = rest.find(mention, found))
        rest.erase(found, mention.size());
    sessionInputView_->toolBar()->inputTextView()->setText(mention + rest);
}

// Drafts --------------------------------------------------------------------------------------------

std::string ZazSessionViewController::inputText() const
{
    return sessionInputView_ ? sessionInputView_->toolBar()->inputTextView()->text() : std::string();
}

void ZazSessionViewController::keepDraft()
{
    KvrRecordStore::saveDraft(session_.sessionId, inputText());
}

void ZazSessionViewController::restoreDraft()
{
    if (!sessionInputView_)
        return;
    // Text already typed wins over the stored draft, while input of nothing but blanks counts as
    // untyped and gives way to it. With the draft "hel" and "hey" typed, "hey" stays and the
    // keyboard still opens; with neither, the keyboard stays closed.
    const bool typed = !wrapper::trim(inputText()).empty();
    const auto draft = KvrRecordStore::draft(session_.sessionId);
    if (draft && !typed)
        sessionInputView_->toolBar()->inputTextView()->setText(*draft);
    if (!draft && !typed)
        return;
    // The keyboard opens once the screen is in its window, right after it appears.
    gcd::async([weakInput = std::weak_ptr<ZazInputView>(sessionInputView_)] {
        if (const auto input = weakInput.lock())
            input->toolBar()->inputTextView()->becomeFirstResponder();
    });
}

// Recording -----------------------------------------------------------------------------------------

void ZazSessionViewController::onStartRecording()
{
    // The input view switches to its recording look before the recorder is asked to start. If the
    // start fails, `recordAudio` takes that look away again.
    if (sessionInputView_)
        sessionInputView_->setRecording(true);
    const auto config = sessionConfig();
    svc::im::ChatClient::sharedClient().mediaManager().record(sessionconfig::recordType(config.get()),
                                                             sessionconfig::maxRecordDuration(config.get()), sharedSelf());
}

void ZazSessionViewController::onStopRecording() { svc::im::ChatClient::sharedClient().mediaManager().stopRecord(); }

// Only the recorder is told here. The input view leaves its recording look when
// `recordAudioDidCancelled` arrives.
void ZazSessionViewController::onCancelRecording() { svc::im::ChatClient::sharedClient().mediaManager().cancelRecord(); }

// Handles the report on the start of a recording. A file path without an error means it is running
// and needs no action; anything else ends the recording look and is reported as a failure.
void ZazSessionViewController::recordAudio(const std::string& filePath, const std::optional<svc::im::Error>& error)
{
    if (!filePath.empty() && !error)
        return;
    setRecordingShown(false);
    onRecordFailed(error);
}

// Ends in one of three ways: the failure is reported, the file is sent as an audio message, or the
// user is told why it cannot be sent. The error is tested first, so the file is examined only
// after a recording that succeeded. The recording look goes away in all three cases.
void ZazSessionViewController::recordAudioCompleted(const std::string& filePath, const std::optional<svc::im::Error>& error)
{
    if (error)
        onRecordFailed(error);
    else if (recordFileCanBeSend(filePath))
        sendMessage(ZazMessageMaker::msgWithAudio(filePath));
    else
        showRecordFileNotSendReason();
    setRecordingShown(false);
}

void ZazSessionViewController::recordAudioDidCancelled() { setRecordingShown(false); }

void ZazSessionViewController::recordAudioProgress(double currentTime)
{
    if (sessionInputView_)
        sessionInputView_->updateAudioRecordTime(currentTime);
}

// An interruption takes the same route as the user's own cancel, not the one of `onStopRecording`.
void ZazSessionViewController::recordAudioInterruptionBegin() { svc::im::ChatClient::sharedClient().mediaManager().cancelRecord(); }

void ZazSessionViewController::setRecordingShown(bool recording)
{
    if (sessionInputView_)
        sessionInputView_->setRecording(recording);
}

} // namespace kvr
