// The chat screen's messages: sending, the rows of sent, received and updated messages, attachment
// downloads, the chat-room queue and the IM client's conversation and team events.
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "Vender/CloudMessage/ZazKit/ZazKitUtil.h"
#include "Vender/CloudMessage/ZazKit/ZazMessageMaker.h"

#include "dispatch/GlobalQueue.h"
#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"

#include <algorithm>

namespace kvr {
namespace {

/// The one queue on which every chat room's incoming messages are laid out.
gcd::SerialQueue& SessionMessageSerialQueue()
{
    // The queue is created at the first call and then shared by all chat rooms. Being serial, it
    // finishes the layout of one step before it starts the next, which keeps messages in the order
    // they were queued.
    static const auto queue = gcd::SerialQueue::create("zaz.demo.message.queue");
    return *queue;
}

bool isTeamNotification(const svc::im::Message& message)
{
    // The message type is tested first, so `notificationType` is asked only about real
    // notifications.
    return message.messageType == svc::im::MessageType::Notification && ZazKitUtil::notificationType(message) == 1;
}

/// Puts `value` under `key` unless it is missing.
void putUnlessMissing(nlohmann::json& ext, const char* key, const std::optional<std::string>& value)
{
    if (value)
        ext[key] = *value;
}

} // namespace

// Sending -------------------------------------------------------------------------------------------

void ZazSessionViewController::onSendText(const std::string& text) { sendMessage(ZazMessageMaker::msgWithText(text)); }

void ZazSessionViewController::sendMessage(const svc::im::MessagePtr& message)
{
    if (!message)
        return;
    auto& client = svc::im::ChatClient::sharedClient();
    // A team message needs the current account to be a member of that team. Otherwise a short
    // notice appears, the keyboard is dismissed and the message goes no further.
    if (session_.sessionType == svc::im::SessionType::Team &&
        !client.teamManager().teamMember(client.loginManager().currentAccount(), session_.sessionId)) {
        KvrNestUtility::showTextHudInView(view().get(), true, kNotTeamMemberText, kNotTeamMemberSeconds);
        endEditingInput();
        return;
    }
    // This replaces the whole extension, so whatever a caller stored in `remoteExt` beforehand is
    // lost. It has to happen before the message is handed over for sending.
    message->remoteExt = getSendExt();
    if (const auto error = client.chatManager().sendMessage(message, session_))
        KVR_LOGW("the chat's message was not handed to the IM service: {} {}", error->code, error->message);
}

// Builds the sender and chat details that travel with each message. Missing values leave their key
// out instead of writing null, and with none known the result is still an empty object. The "name"
// written here is the field that `onLongPressAvatar` reads on the receiving side.
nlohmann::json ZazSessionViewController::getSendExt()
{
    auto& myself = MySelfSingleton::sharedInstance();
    nlohmann::json ext = nlohmann::json::object();
    putUnlessMissing(ext, "avatar", myself.avatar());
    putUnlessMissing(ext, "gender", myself.gender());
    putUnlessMissing(ext, "name", myself.nickname());
    putUnlessMissing(ext, "token", myself.user_token());
    putUnlessMissing(ext, "nameTo", chatName);
    if (session_.sessionType == svc::im::SessionType::Team) {
        putUnlessMissing(ext, "grouptoken", chatToken);
        putUnlessMissing(ext, "groupAvatar", chatAvatar);
    } else {
        putUnlessMissing(ext, "avatarTo", chatAvatar);
    }
    return ext;
}

// Rows ----------------------------------------------------------------------------------------------

std::shared_ptr<ZazMessageModel> ZazSessionViewController::findModel(const svc::im::MessagePtr& message)
{
    if (!message || !sessionDatasource_)
        return nullptr;
    const auto& rows = sessionDatasource_->modelArray();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const auto model = zazMessageModelOf(*row);
        if (model && model->message()->messageId == message->messageId) {
            model->setMessage(message);
            return model;
        }
    }
    return nullptr;
}

// Reuses the row's model or builds one for a message without a row, then lays it out. A newly
// built model is not added to the data source. The message must not be null; the event handlers
// that lead here check that first.
std::shared_ptr<ZazMessageModel> ZazSessionViewController::makeModel(const svc::im::MessagePtr& message)
{
    auto model = findModel(message);
    if (!model)
        model = ZazMessageModel::initWithMessage(message);
    layoutConfig(model);
    return model;
}

void ZazSessionViewController::uiAddMessages(const std::vector<svc::im::MessagePtr>& messages)
{
    std::vector<std::shared_ptr<ZazMessageModel>> models;
    for (const auto& message : messages) {
        if (!message)
            continue;
        // Each model is laid out before it is inserted, so that its size is known when the table
        // asks for the row.
        auto model = ZazMessageModel::initWithMessage(message);
        layoutConfig(model);
        models.push_back(std::move(model));
    }
    // The data source takes the models first and answers with the rows they landed in. The table
    // is told afterwards, because its row count must already match the data when the updates end.
    const auto rows = sessionDatasource_->addMessageModels(models);
    tableView_->beginUpdates();
    layoutManager_->insertTableViewCellAtRows(rows, true);
    tableView_->endUpdates();
}

void ZazSessionViewController::uiUpdateMessage(const svc::im::MessagePtr& message)
{
    const auto model = findModel(message);
    if (!model)
        return;
    // The index is negative when the model has no row. It has to be ruled out before the cast
    // below, which would turn -1 into a huge index.
    const long row = sessionDatasource_->indexAtModelArray(model);
    if (row < 0)
        return;
    sessionDatasource_->modelArray()[static_cast<size_t>(row)] = model;
    layoutManager_->updateCellAtIndex(row, model);
}

void ZazSessionViewController::uiDeleteMessage(const svc::im::MessagePtr& message)
{
    const auto model = findModel(message);
    if (!model)
        return;
    // The mark is read before the model leaves the data source. If the deleted message carried it,
    // `uiCheckReceipt` must then find the message that shows it now.
    const bool carriedReadMark = model->shouldShowReadLabel();
    const auto rows = sessionDatasource_->deleteMessageModel(model);
    tableView_->beginUpdates();
    layoutManager_->deleteCellAtIndexs(rows);
    tableView_->endUpdates();
    if (carriedReadMark)
        uiCheckReceipt();
}

void ZazSessionViewController::uiCheckReceipt()
{
    if (!shouldHandleReceipt())
        return;
    // Only the rows that the data source names are redrawn, not the whole table.
    for (const auto& [model, row] : sessionDatasource_->checkReceipt())
        layoutManager_->updateCellAtIndex(row, model);
}

void ZazSessionViewController::refreshCellOf(const svc::im::MessagePtr& message)
{
    const auto model = makeModel(message);
    layoutManager_->updateCellAtIndex(sessionDatasource_->indexAtModelArray(model), model);
}

void ZazSessionViewController::collectImageFromMessages(const std::vector<svc::im::MessagePtr>& messages)
{
    for (const auto& message : messages) {
        if (!message || message->messageType != svc::im::MessageType::Image)
            continue;
        if (const auto* image = dynamic_cast<const svc::im::ImageObject*>(message->messageObject.get()))
            showPhotos_.push_back(image->url);
    }
}

// Outgoing ------------------------------------------------------------------------------------------

void ZazSessionViewController::willSendMessage(const svc::im::MessagePtr& message)
{
    if (!message || !isThisSession(*message))
        return;
    // A message sent again already has its row, which is updated in place; adding it once more
    // would show it twice.
    if (findModel(message))
        uiUpdateMessage(message);
    else
        uiAddMessages({message});
}

void ZazSessionViewController::sendMessageProgress(const svc::im::MessagePtr& message, float)
{
    if (message && isThisSession(*message))
        refreshCellOf(message);
}

// Runs for failed sends as well as successful ones. The outcome is not read from the error
// argument: the row is redrawn from the message itself.
void ZazSessionViewController::didSendMessage(const svc::im::MessagePtr& message, const std::optional<svc::im::Error>&)
{
    if (!message || !isThisSession(*message))
        return;
    collectImageFromMessages({message});
    refreshCellOf(message);
}

// Attachments ---------------------------------------------------------------------------------------

void ZazSessionViewController::checkAttachmentState(const std::vector<svc::im::MessagePtr>& messages)
{
    using State = svc::im::AttachmentDownloadState;
    auto& chat = svc::im::ChatClient::sharedClient().chatManager();
    // Asks for attachments that were not downloaded yet or whose last attempt failed, and leaves
    // those in other states alone. Progress and results come back through the two fetch handlers
    // below.
    for (const auto& message : messages)
        if (message && (message->attachmentDownloadState == State::NeedDownload || message->attachmentDownloadState == State::Failed))
            chat.fetchMessageAttachment(message);
}

void ZazSessionViewController::fetchMessageAttachmentProgress(const svc::im::MessagePtr& message, float)
{
    if (message && isThisSession(*message))
        refreshCellOf(message);
}

void ZazSessionViewController::fetchMessageAttachmentCompleted(const svc::im::MessagePtr& message, const std::optional<svc::im::Error>&)
{
    if (!message || !isThisSession(*message))
        return;
    const auto model = makeModel(message);
    const long row = sessionDatasource_->indexAtModelArray(model);
    // The old size must be kept before `calculateContent` overwrites it. If a picture's row grows
    // from 100 to 180 points, the row is reloaded so that the table asks for its height again;
    // with an unchanged size, refreshing the cell is enough.
    const auto before = model->contentSize();
    model->calculateContent(tableView_->frame().width(), true);
    if (row >= 0 && model->contentSize() != before) {
        // The picture's real size is known now: the row takes its new height at once.
        tableView_->reloadRows({{0, row}}, ui::TableViewRowAnimation::None);
        return;
    }
    layoutManager_->updateCellAtIndex(row, model);
}

void ZazSessionViewController::onRetryMessage(const svc::im::MessagePtr& message)
{
    if (!message)
        return;
    auto& chat = svc::im::ChatClient::sharedClient().chatManager();
    // Retrying means sending again for the user's own message, and fetching the attachment again
    // for a received one.
    const auto error = message->isOutgoingMsg ? chat.resendMessage(message) : chat.fetchMessageAttachment(message);
    if (error)
        KVR_LOGW("retrying a chat message failed: {} {}", error->code, error->message);
}

// Incoming ------------------------------------------------------------------------------------------

void ZazSessionViewController::onRecvMessages(const std::vector<svc::im::MessagePtr>& messages)
{
    if (messages.empty() || !messages.front() || !isThisSession(*messages.front()))
        return;
    std::vector<svc::im::MessagePtr> ours;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(ours),
                 [this](const svc::im::MessagePtr& message) { return message && isThisSession(*message); });
    collectImageFromMessages(ours);
    // Chat rooms leave here: their messages go through the pending queue and are neither marked
    // read nor answered with a receipt.
    if (session_.sessionType == svc::im::SessionType::ChatRoom) {
        uiAddChatroomMessages(ours);
        return;
    }
    // Team notifications leave the store; the batch's other messages still show.
    std::vector<svc::im::MessagePtr> shown;
    for (const auto& message : ours) {
        if (isTeamNotification(*message))
            svc::im::ChatClient::sharedClient().conversationManager().deleteMessage(message);
        else
            shown.push_back(message);
    }
    uiAddMessages(shown);
    // The conversation is marked read once its messages are on screen, and the receipt follows for
    // the shown messages only. A deleted team notification is therefore never the subject of a
    // receipt.
    if (const auto conversations = conversationManager())
        conversations->markAllMessagesReadInSession(session_);
    sendMessageReceipt(shown);
}

void ZazSessionViewController::uiAddChatroomMessages(const std::vector<svc::im::MessagePtr>& messages)
{
    // This must be read before the new messages are appended. If messages were already waiting, a
    // later step is due to pick up the new ones too, so starting another here is unnecessary.
    const bool wasIdle = pendingMessages_.empty();
    pendingMessages_.insert(pendingMessages_.end(), messages.begin(), messages.end());
    if (wasIdle && !pendingMessages_.empty())
        processPendingMessages();
}

// Moves one step of waiting messages towards the table: it takes them from the front, lays them
// out off the main queue and passes them to `insertPendingModels`, which schedules the next step.
// With a step size of 10, for example, 25 waiting messages would go in as 10, 10 and 5.
void ZazSessionViewController::processPendingMessages()
{
    if (pendingMessages_.empty())
        return;
    const std::weak_ptr<ZazSessionViewController> weakSelf = sharedSelf();
    // Inserting rows under a moving finger would disturb the scrolling, so the step is put off.
    // The queue is left untouched and the same messages are tried again after the delay.
    if (tableView_->isDecelerating() || tableView_->isDragging()) {
        gcd::after(kChatroomScrollingRetry, [weakSelf] {
            if (const auto self = weakSelf.lock())
                self->processPendingMessages();
        });
        return;
    }
    const auto count = std::min(kChatroomStepSize, pendingMessages_.size());
    std::vector<svc::im::MessagePtr> step(pendingMessages_.begin(), pendingMessages_.begin() + static_cast<long>(count));
    pendingMessages_.erase(pendingMessages_.begin(), pendingMessages_.begin() + static_cast<long>(count));
    // The models are laid out on the chat rooms' queue and inserted on the main queue.
    const auto config = sessionConfig();
    // The width is read here, on the main queue, because the table must not be touched from the
    // layout queue. The block gets copies of the step, the configuration and the width, and the
    // screen itself is used again only in the main-queue block.
    const double width = tableView_->frame().width();
    SessionMessageSerialQueue().async([weakSelf, step, config, width] {
        std::vector<std::shared_ptr<ZazMessageModel>> models;
        for (const auto& message : step) {
            auto model = ZazMessageModel::initWithMessage(message);
            model->setSessionConfig(config);
            model->setLayoutConfig(sessionconfig::layoutConfigWithMessage(config.get(), *message));
            model->calculateContent(width, false);
            models.push_back(std::move(model));
        }
        gcd::async([weakSelf, models] {
            if (const auto self = weakSelf.lock())
                self->insertPendingModels(models);
        });
    });
}

void ZazSessionViewController::insertPendingModels(const std::vector<std::shared_ptr<ZazMessageModel>>& models)
{
    const auto rows = sessionDatasource_->addMessageModels(models);
    tableView_->beginUpdates();
    // The second argument is true only when nothing is waiting any more, which tells the last step
    // of a burst from the ones before it.
    layoutManager_->insertTableViewCellAtRows(rows, pendingMessages_.empty());
    tableView_->endUpdates();
    if (pendingMessages_.empty())
        return;
    const std::weak_ptr<ZazSessionViewController> weakSelf = sharedSelf();
    // The pause between steps gives the main queue time for scrolling and drawing during a flood
    // of messages. The weak pointer ends the chain when the screen is gone.
    gcd::after(kChatroomStepDelay, [weakSelf] {
        if (const auto self = weakSelf.lock())
            self->processPendingMessages();
    });
}

// Conversations and teams ---------------------------------------------------------------------------

void ZazSessionViewController::changeUnreadCount(const svc::im::RecentSession& recent, int totalUnreadCount)
{
    // The badge on the back side of the bar concerns other chats, so a change in the open chat's
    // own session does not touch it.
    if (recent.session != session_)
        changeLeftBarBadge(totalUnreadCount);
}

void ZazSessionViewController::didAddRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount)
{
    changeUnreadCount(recent, totalUnreadCount);
    // A notice that this chat's own team changed closes the chat.
    const bool ownTeamNotice = recent.session == session_ && session_.sessionType == svc::im::SessionType::Team &&
                               recent.lastMessage && isTeamNotification(*recent.lastMessage);
    if (ownTeamNotice && navigationController())
        navigationController()->popViewController(true);
}

void ZazSessionViewController::didUpdateRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount)
{
    changeUnreadCount(recent, totalUnreadCount);
}

void ZazSessionViewController::didRemoveRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount)
{
    changeUnreadCount(recent, totalUnreadCount);
}

void ZazSessionViewController::messagesDeletedInSession(const svc::im::Session&) { resetAndReload(); }

void ZazSessionViewController::allMessagesDeleted() { resetAndReload(); }

void ZazSessionViewController::resetAndReload()
{
    // The data source is reset first, since `reloadData` makes the table read its rows from there
    // again.
    sessionDatasource_->resetMessages();
    tableView_->reloadData();
}

void ZazSessionViewController::onTeamRemoved(const svc::im::Team& team)
{
    if (session_.sessionType != svc::im::SessionType::Team || team.teamId != session_.sessionId)
        return;
    // The screen is popped only while a chat screen is on top. With another screen above it, such
    // as the member list, a pop would close that one instead.
    auto* navigation = navigationController();
    if (navigation && std::dynamic_pointer_cast<ZazSessionViewController>(navigation->topViewController()))
        navigation->popViewController(true);
}

} // namespace kvr
