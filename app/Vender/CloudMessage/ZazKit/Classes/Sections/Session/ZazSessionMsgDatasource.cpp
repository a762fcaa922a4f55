/*
 * Keeps the rows of a chat session, messages oldest first with time rows between them, and reports
 * which rows a change touches. Pages come from the data provider if it takes the request,
 * otherwise from the chat client's conversation manager. Older pages go in at the front, new
 * messages at the back; both paths drop notification messages and ids already known. modelArray_
 * and msgIdDict_ must change together, while firstTimeInterval_ and lastTimeInterval_ hold the end
 * times that decide on time rows. Nothing here is locked; provider answers are moved to the main
 * thread.
 */
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/ZazSessionMsgDatasource.h"

#include "dispatch/MainQueue.h"
#include "services/im/ChatClient.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace kvr {
namespace {

bool isNotificationMessage(const svc::im::Message& message)
{
    return message.messageType == svc::im::MessageType::Notification;
}

bool isTimeRow(const ZazSessionRow& row) { return std::holds_alternative<std::shared_ptr<ZazTimestampModel>>(row); }

ZazSessionRow timeRowFor(double time) { return std::make_shared<ZazTimestampModel>(time); }

/// The interval in whole seconds, truncated toward zero (an interval that is not a number or out of
/// range counts as none).
int64_t wholeSeconds(double interval)
{
    // The cast of max() rounds up to 2^63, so >= also shuts out that value, whose conversion to
    // int64_t would be undefined. 300.9 becomes 300.
    if (!std::isfinite(interval) || std::fabs(interval) >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return 0;
    return static_cast<int64_t>(std::trunc(interval));
}

} // namespace

std::shared_ptr<ZazMessageModel> zazMessageModelOf(const ZazSessionRow& row)
{
    const auto* model = std::get_if<std::shared_ptr<ZazMessageModel>>(&row);
    return model ? *model : nullptr;
}

ZazSessionMsgDatasource::ZazSessionMsgDatasource(svc::im::Session session, std::shared_ptr<ZazKitMessageProvider> dataProvider,
                                                 double showTimeInterval, int64_t limit)
    : currentSession_(std::move(session)),
      messageLimit_(limit),
      showTimeInterval_(wholeSeconds(showTimeInterval)),
      dataProvider_(std::move(dataProvider))
{
}

// Wraps step so that it runs at most once, on the main thread, and not after the data source is
// gone. The first answer wins, whichever thread brings it. The weak pointer is checked when the
// step runs, not when the answer arrives, because the object can be destroyed while the step is
// queued.
ZazKitMessageProvider::Handler ZazSessionMsgDatasource::onMainQueueOnce(
    std::function<void(const std::optional<svc::im::Error>&, const std::vector<svc::im::MessagePtr>&)> step)
{
    const std::weak_ptr<int> alive = alive_;
    auto answered = std::make_shared<std::atomic<bool>>(false);
    return [alive, answered, step = std::move(step)](const std::optional<svc::im::Error>& error,
                                                     const std::vector<svc::im::MessagePtr>& messages) {
        if (answered->exchange(true))
            return;
        auto run = [alive, step, error, messages] {
            if (alive.lock())
                step(error, messages);
        };
        if (gcd::mainQueue().isMainThread())
            run();
        else
            gcd::async(std::move(run));
    };
}

void ZazSessionMsgDatasource::resetMessages()
{
    modelArray_.clear();
    msgIdDict_.clear();
    firstTimeInterval_ = 0;
    lastTimeInterval_ = 0;
    // A provider that takes the request answers through the handler; otherwise the page is read
    // directly below.
    if (dataProvider_ &&
        dataProvider_->pullDown(nullptr, onMainQueueOnce([this](const auto&, const auto& messages) { firstPageArrived(messages); })))
        return;
    firstPageArrived(svc::im::ChatClient::sharedClient().conversationManager().messagesInSession(
        currentSession_, nullptr, static_cast<int>(std::clamp<int64_t>(messageLimit_, 0, std::numeric_limits<int>::max()))));
}

void ZazSessionMsgDatasource::firstPageArrived(const std::vector<svc::im::MessagePtr>& messages)
{
    addMessageModels(modelsWithMessages(messages));
    // Set after the models are added, because appending compares with lastTimeInterval_, still 0
    // after a reset: that gap gives the first message its time row.
    firstTimeInterval_ = messages.empty() || !messages.front() ? 0 : messages.front()->timestamp;
    lastTimeInterval_ = messages.empty() || !messages.back() ? 0 : messages.back()->timestamp;
    if (const auto listener = delegate.lock())
        listener->messageDataIsReady();
}

void ZazSessionMsgDatasource::loadHistoryMessagesWithComplete(HistoryCompletion complete)
{
    // Becomes the oldest message shown, past the time row above it; stays null when there is none.
    svc::im::MessagePtr anchor;
    for (const auto& row : modelArray_) {
        if (const auto model = zazMessageModelOf(row)) {
            anchor = model->message();
            break;
        }
    }
    const auto prepend = [this, complete](const std::optional<svc::im::Error>& error, const std::vector<svc::im::MessagePtr>& messages) {
        const long row = insertMessages(messages);
        if (!complete)
            return;
        if (gcd::mainQueue().isMainThread())
            complete(row, messages, error);
        else
            gcd::async([complete, row, messages, error] { complete(row, messages, error); });
    };
    if (dataProvider_ && dataProvider_->pullDown(anchor, onMainQueueOnce(prepend)))
        return;
    prepend(std::nullopt, svc::im::ChatClient::sharedClient().conversationManager().messagesInSession(
                              currentSession_, anchor,
                              static_cast<int>(std::clamp<int64_t>(messageLimit_, 0, std::numeric_limits<int>::max()))));
}

long ZazSessionMsgDatasource::insertMessages(const std::vector<svc::im::MessagePtr>& messages)
{
    const auto before = static_cast<long>(modelArray_.size());
    // The page runs oldest first, so walking it backwards and putting each message at the front
    // keeps that order.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message)
        insertMessage(*message);
    // Net rows gained less one: growth from 2 to 5 gives 2, and a page that adds nothing gives -1.
    return static_cast<long>(modelArray_.size()) - before - 1;
}

void ZazSessionMsgDatasource::insertMessage(const svc::im::MessagePtr& message)
{
    if (!message || isNotificationMessage(*message))
        return;
    auto model = ZazMessageModel::initWithMessage(message);
    if (modelIsExist(model))
        return;
    // With an interval of 300 and the top message at 1000, a message at 900 joins its group: the
    // old time row goes and a new one is put above the newcomer. A message at 500 leaves the old
    // row in place and starts a group of its own.
    if (firstTimeInterval_ != 0 && firstTimeInterval_ - message->timestamp < static_cast<double>(showTimeInterval_) &&
        !modelArray_.empty() && isTimeRow(modelArray_.front()))
        modelArray_.erase(modelArray_.begin());
    modelArray_.insert(modelArray_.begin(), model);
    if (showsTimeRows())
        modelArray_.insert(modelArray_.begin(), timeRowFor(message->timestamp));
    firstTimeInterval_ = message->timestamp;
    msgIdDict_[message->messageId] = model;
}

std::vector<long> ZazSessionMsgDatasource::addMessageModels(const std::vector<std::shared_ptr<ZazMessageModel>>& models)
{
    const auto before = static_cast<long>(modelArray_.size());
    for (const auto& model : models)
        appendMessageModel(model);
    std::vector<long> rows;
    // Appending changes only the end, so the new rows form one run: 5 rows plus a time row and a
    // message give 5 and 6.
    for (long row = before; row < static_cast<long>(modelArray_.size()); ++row)
        rows.push_back(row);
    return rows;
}

void ZazSessionMsgDatasource::appendMessageModel(const std::shared_ptr<ZazMessageModel>& model)
{
    if (!model || !model->message() || isNotificationMessage(*model->message()) || modelIsExist(model))
        return;
    const auto& message = *model->message();
    // With an interval of 300 a gap of exactly 300 adds no time row, 301 does.
    if (showsTimeRows() && message.timestamp - lastTimeInterval_ > static_cast<double>(showTimeInterval_))
        modelArray_.push_back(timeRowFor(message.timestamp));
    modelArray_.push_back(model);
    lastTimeInterval_ = message.timestamp;
    msgIdDict_[message.messageId] = model;
}

std::vector<std::shared_ptr<ZazMessageModel>> ZazSessionMsgDatasource::modelsWithMessages(
    const std::vector<svc::im::MessagePtr>& messages) const
{
    std::vector<std::shared_ptr<ZazMessageModel>> models;
    for (const auto& message : messages)
        if (message && !isNotificationMessage(*message))
            models.push_back(ZazMessageModel::initWithMessage(message));
    return models;
}

std::vector<long> ZazSessionMsgDatasource::deleteMessageModel(const std::shared_ptr<ZazMessageModel>& model)
{
    const long row = indexAtModelArray(model);
    if (row < 0)
        return {};
    std::vector<long> removed;
    const auto last = static_cast<long>(modelArray_.size()) - 1;
    if (row > 0) {
        // A message is alone when nothing or a time row follows it, and then its own time row goes
        // too: in time, A, time, B, deleting A returns 0 and 1, both counted before the removal.
        const bool aloneInGroup = row == last || isTimeRow(modelArray_[static_cast<size_t>(row + 1)]);
        if (aloneInGroup && isTimeRow(modelArray_[static_cast<size_t>(row - 1)]))
            removed.push_back(row - 1);
    }
    removed.push_back(row);
    const auto first = modelArray_.begin() + removed.front();
    modelArray_.erase(first, first + static_cast<long>(removed.size()));
    msgIdDict_.erase(model->message()->messageId);
    return removed;
}

long ZazSessionMsgDatasource::indexAtModelArray(const std::shared_ptr<ZazMessageModel>& model) const
{
    // The id map settles a miss without a scan; it holds no row numbers, as those shift with
    // insertions and removals.
    if (!modelIsExist(model))
        return -1;
    for (size_t row = 0; row < modelArray_.size(); ++row) {
        const auto shown = zazMessageModelOf(modelArray_[row]);
        if (shown && shown->isEqual(*model))
            return static_cast<long>(row);
    }
    return -1;
}

bool ZazSessionMsgDatasource::modelIsExist(const std::shared_ptr<ZazMessageModel>& model) const
{
    return model && model->message() && msgIdDict_.count(model->message()->messageId) != 0;
}

bool ZazSessionMsgDatasource::handlesReceipt(const ZazMessageModel& model) const
{
    const auto config = sessionConfig.lock();
    if (!config || !model.message()->isRemoteRead)
        return false;
    return config->shouldHandleReceiptForMessage(*model.message()).value_or(false);
}

// Walks up from the newest row to put the read label on the newest outgoing message whose receipt
// is handled. If that one already has it, nothing changes. With the label on row 2 and row 5 now
// read, row 5 gets it, row 2 loses it, and both are returned with their rows.
std::map<std::shared_ptr<ZazMessageModel>, long> ZazSessionMsgDatasource::checkReceipt()
{
    std::map<std::shared_ptr<ZazMessageModel>, long> changed;
    bool marked = false;
    for (auto row = static_cast<long>(modelArray_.size()) - 1; row >= 0; --row) {
        const auto model = zazMessageModelOf(modelArray_[static_cast<size_t>(row)]);
        if (!model || !model->message()->isOutgoingMsg)
            continue;
        if (!marked) {
            if (!handlesReceipt(*model))
                continue;
            if (model->shouldShowReadLabel())
                return changed;
            model->setShouldShowReadLabel(true);
            changed[model] = row;
            marked = true;
        } else if (model->shouldShowReadLabel()) {
            model->setShouldShowReadLabel(false);
            changed[model] = row;
            break;
        }
    }
    return changed;
}

void ZazSessionMsgDatasource::cleanCache()
{
    for (const auto& row : modelArray_)
        if (const auto model = zazMessageModelOf(row))
            model->cleanCache();
}

void ZazSessionMsgDatasource::subHeadMessages(long count)
{
    // A copy, because deleteMessageModel erases from modelArray_ and would invalidate the loop's
    // iterators. Only messages count: from time, A, B, time, C a count of 2 leaves time, C.
    const auto snapshot = modelArray_;
    for (const auto& row : snapshot) {
        if (count <= 0)
            return;
        if (const auto model = zazMessageModelOf(row)) {
            deleteMessageModel(model);
            --count;
        }
    }
}

bool ZazSessionMsgDatasource::showsTimeRows() const
{
    // Time rows are left out only when the provider answers an explicit false; no provider or no
    // answer shows them.
    return !(dataProvider_ && dataProvider_->needTimetag() == std::optional<bool>(false));
}

} // namespace kvr
