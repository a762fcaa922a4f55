#pragma once
// The rows of one chat, oldest first: a message model for every message the chat shows (never a
// notification) and time rows between messages that lie far apart. It loads the newest page,
// pages back through older history, appends, deletes and decides which outgoing message carries
// the read mark; it never touches the table. Operations answer the row numbers they changed, which
// the screen turns into table updates. Main thread only.
//
// Time rows: appending, a message gets one when it is more than `showTimeInterval` seconds newer
// than the message appended before it (the first message always); paging back, the oldest message
// always has one, and the row of the message below it stays only when that message is at least
// `showTimeInterval` seconds newer. A time row is never last and never above another time row.
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazTimestampModel.h"
#include "Vender/CloudMessage/ZazKit/ZazKitMessageProvider.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"

#include "services/im/ChatTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kvr {

/// One row of the chat table.
using ZazSessionRow = std::variant<std::shared_ptr<ZazMessageModel>, std::shared_ptr<ZazTimestampModel>>;

/// The message model of a row, or none for a time row.
std::shared_ptr<ZazMessageModel> zazMessageModelOf(const ZazSessionRow& row);

class ZazSessionMsgDatasourceDelegate {
public:
    virtual ~ZazSessionMsgDatasourceDelegate() = default;
    /// The first page is in place (also when it is empty).
    virtual void messageDataIsReady() {}
};

class ZazSessionMsgDatasource {
public:
    /// The row just above the former first row (−1 when nothing came), the messages fetched, the
    /// provider's error.
    using HistoryCompletion =
        std::function<void(long row, const std::vector<svc::im::MessagePtr>& messages, const std::optional<svc::im::Error>& error)>;

    ZazSessionMsgDatasource(svc::im::Session session, std::shared_ptr<ZazKitMessageProvider> dataProvider,
                            double showTimeInterval, int64_t limit);

    void resetMessages();
    void loadHistoryMessagesWithComplete(HistoryCompletion complete);
    /// Appends the models (layouts already computed); the rows that now hold new rows, ascending.
    std::vector<long> addMessageModels(const std::vector<std::shared_ptr<ZazMessageModel>>& models);
    std::vector<long> appendMessageModels(const std::vector<std::shared_ptr<ZazMessageModel>>& models)
    {
        return addMessageModels(models);
    }
    /// Removes the model and the time row it leaves alone; the removed rows as they were before.
    std::vector<long> deleteMessageModel(const std::shared_ptr<ZazMessageModel>& model);
    long indexAtModelArray(const std::shared_ptr<ZazMessageModel>& model) const;
    bool modelIsExist(const std::shared_ptr<ZazMessageModel>& model) const;
    /// Moves the read mark to the newest outgoing message the peer has read; the changed models
    /// with their rows.
    std::map<std::shared_ptr<ZazMessageModel>, long> checkReceipt();
    void cleanCache();
    /// Removes the oldest `count` message models (and the time rows they leave alone).
    void subHeadMessages(long count);

    // Inner steps.
    /// Prepends the messages (oldest first); the row just above the former first row, or −1.
    long insertMessages(const std::vector<svc::im::MessagePtr>& messages);
    void insertMessage(const svc::im::MessagePtr& message);
    void appendMessageModel(const std::shared_ptr<ZazMessageModel>& model);
    std::vector<std::shared_ptr<ZazMessageModel>> modelsWithMessages(const std::vector<svc::im::MessagePtr>& messages) const;

    const svc::im::Session& currentSession() const { return currentSession_; }
    std::vector<ZazSessionRow>& modelArray() { return modelArray_; }
    const std::vector<ZazSessionRow>& modelArray() const { return modelArray_; }
    int64_t messageLimit() const { return messageLimit_; }
    int64_t showTimeInterval() const { return showTimeInterval_; }
    double firstTimeInterval() const { return firstTimeInterval_; }
    double lastTimeInterval() const { return lastTimeInterval_; }
    const std::unordered_map<std::string, std::shared_ptr<ZazMessageModel>>& msgIdDict() const { return msgIdDict_; }
    const std::shared_ptr<ZazKitMessageProvider>& dataProvider() const { return dataProvider_; }

    std::weak_ptr<ZazSessionMsgDatasourceDelegate> delegate;
    std::weak_ptr<ZazSessionConfig> sessionConfig;

private:
    /// Whether the provider lets time rows show.
    bool showsTimeRows() const;
    /// Whether the model's outgoing message takes part in the read mark.
    bool handlesReceipt(const ZazMessageModel& model) const;
    /// A provider handler that runs `step` once, on the main queue, while this data source lives.
    ZazKitMessageProvider::Handler onMainQueueOnce(
        std::function<void(const std::optional<svc::im::Error>&, const std::vector<svc::im::MessagePtr>&)> step);
    void firstPageArrived(const std::vector<svc::im::MessagePtr>& messages);

    svc::im::Session currentSession_;
    std::vector<ZazSessionRow> modelArray_;
    int64_t messageLimit_;
    int64_t showTimeInterval_;
    std::shared_ptr<ZazKitMessageProvider> dataProvider_;
    std::unordered_map<std::string, std::shared_ptr<ZazMessageModel>> msgIdDict_;
    double firstTimeInterval_ = 0;
    double lastTimeInterval_ = 0;
    /// Stands for this data source in provider handlers that may outlive it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace kvr
