#pragma once
// The one-yuan grab channel: the one-yuan notices the user has received, one row each (avatar,
// text, time), in the order they were added. The rows live in an archive of the user's own;
// opening adds the conversation's last notice, and notices arriving while the screen exists
// ("notify_yiyuan_competeOrder_model") are added at the end. A notice already listed (same time,
// text and link) is not added again. A row with a link opens the notice's page.
#include "ViewControllers/MessageListViewController/NoticeChannelViewController.h"
#include "ViewControllers/OneYuanCompeteOrderViewController/MessageOneYuan.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace kvr {

class OneYuanCompeteOrderViewController : public NoticeChannelViewController<MessageOneYuan, MessageOneYuanCompeteViewModel> {
public:
    static constexpr const char* kArchivePrefix = ".messageOneYuanArchive";
    static constexpr double kRowHeight = 70;

    OneYuanCompeteOrderViewController();

    std::filesystem::path oneYuanDataSourceCachePath() const { return archive().path(); }

    void viewDidLoad() override;

    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
};

} // namespace kvr
