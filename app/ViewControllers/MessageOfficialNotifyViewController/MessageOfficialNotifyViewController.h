#pragma once
// The official notices channel: the notices the user has seen, oldest first, each a card with its
// time, text and, when it has a link, an entry to its page. The cards live in an archive of the
// user's own; opening adds the newest official notice of the conversation, and notices arriving
// while the screen exists ("notify_official_model") are added at the bottom. A notice already
// listed (same time, text and link) is not added again.
#include "ViewControllers/MessageListViewController/NoticeChannelViewController.h"
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewModel.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace kvr {

class MessageOfficialNotifyViewController : public NoticeChannelViewController<MessageOfficialNotify, MessageOfficialNotifyViewModel> {
public:
    static constexpr const char* kArchivePrefix = ".messageOfficialArchive";

    MessageOfficialNotifyViewController();

    /// The archive of the signed-in user's cards.
    std::filesystem::path officialDataSourceArchivePath() const { return archive().path(); }

    void viewDidLoad() override;

    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;

private:
    void openPage(const std::shared_ptr<MessageOfficialNotifyViewModel>& card);
};

} // namespace kvr
