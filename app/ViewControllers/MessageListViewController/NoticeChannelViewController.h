#pragma once
// What the notice channels of the service's accounts (official notices, one-yuan grab notices)
// share: a grouped table of their rows, the rows kept in the user's own archive, the newest notice
// of the account's conversation added when the screen opens, and the notices arriving while it
// exists added at the end. A notice already listed is not added again.
#include "Models/Caches/NoticeChannelArchive.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/MessageListViewController/LatestNotice.h"

#include "foundation/NotificationCenter.h"
#include "services/im/ChatClient.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/WeakCall.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kvr {

/// One channel: its archive, its account and notice type, the in-app notice it hears and its title.
struct NoticeChannel {
    const char* archivePrefix;
    const char* logName;
    KvrSystemAccount account;
    int attachmentType;
    const char* notification;
    const char* titleKey;
};

template <class Notice, class Row>
class NoticeChannelViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Rows = std::vector<std::shared_ptr<Row>>;

    const Rows& dataSource() const { return dataSource_; }
    /// The IM client's recent sessions, taken on first use.
    const std::vector<svc::im::RecentSession>& recentSessionArray()
    {
        if (!recentSessionArray_)
            recentSessionArray_ = svc::im::ChatClient::sharedClient().conversationManager().allRecentSessions();
        return *recentSessionArray_;
    }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    /// Adds the newest notice of the account's conversation.
    void getDataSource()
    {
        if (const auto data = latestNoticeData(recentSessionArray(), channel_.account, channel_.attachmentType))
            addNotice(*data);
    }
    /// A notice that arrived while the screen exists.
    void refreshDataSourceAction(const ns::Notification& notification)
    {
        if (const auto data = noticeDictionary(notification))
            addNotice(*data);
    }

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return std::numeric_limits<double>::min(); }

protected:
    explicit NoticeChannelViewController(NoticeChannel channel) : channel_(channel) { this->edgesForExtendedLayout = ui::RectEdge::None; }

    NoticeChannelArchive<Row> archive() const
    {
        return {channel_.archivePrefix, channel_.logName, MySelfSingleton::sharedInstance().token()};
    }

    /// Titles the screen, adds the table of `Cell`s, then loads the rows and starts listening.
    template <class Cell>
    void loadChannel(ui::Color separatorColor)
    {
        this->setTitle(localizedString(channel_.titleKey));
        const auto self = std::static_pointer_cast<NoticeChannelViewController>(this->shared_from_this());
        tableView_ = std::make_shared<ui::TableView>(this->view()->bounds(), ui::TableViewStyle::Grouped);
        tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
        tableView_->showsVerticalScrollIndicator = false;
        tableView_->setBackgroundColor(ui::Color::white(0.973));
        tableView_->separatorColor = separatorColor;
        tableView_->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, this));
        tableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, this));
        tableView_->template registerCellClass<Cell>(Cell::kReuseIdentifier);
        this->view()->addSubview(tableView_);

        dataSource_ = archive().load();
        tableView_->reloadData();
        getDataSource();
        noticeObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
            channel_.notification, ui::weakCall(this, &NoticeChannelViewController::refreshDataSourceAction));
    }

    /// The row at `path` (the table asks only for rows it has).
    const std::shared_ptr<Row>& rowAt(ui::IndexPath path) const { return dataSource_.at(static_cast<std::size_t>(path.row)); }

private:
    void addNotice(const nlohmann::json& data)
    {
        const auto notice = KvrModelMapper::modelFromJson<Notice>(data);
        if (notice && archive().add(dataSource_, std::make_shared<Row>(*notice)))
            tableView_->reloadData();
    }

    NoticeChannel channel_;
    Rows dataSource_;
    std::optional<std::vector<svc::im::RecentSession>> recentSessionArray_;
    std::shared_ptr<ui::TableView> tableView_;
    ns::ObserverToken noticeObserver_;
};

} // namespace kvr
