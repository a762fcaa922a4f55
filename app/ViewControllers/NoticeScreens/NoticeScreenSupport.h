#pragma once
// What the screens that list notices share: their list, the archive of its rows, pushing a screen
// over the list and sending a request from a row under the "Processing" spinner.
#include "KvrServiceAccounts.h"
#include "Models/KvrMessage.h"

#include "foundation/KeyedArchiver.h"
#include "ui/TableView.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace net {
class Request;
}
namespace ui {
class ViewController;
}

namespace kvr {

struct KvrResult;

namespace noticescreen {

/// Whether the tab bar hides under a pushed screen or stays.
enum class TabBar { hidden, kept };

/// The look of a notice list: `plain` rows without separators, or `grouped` ones with grey
/// separators and no scroll indicator.
enum class ListLook { plain, grouped };

/// The list of `screen` (its data source and delegate) on the notice lists' grey, as wide as the
/// view and from its top to its bottom.
ui::TableViewPtr addNoticeTable(ui::ViewController& screen, ListLook look);

/// The signed-in user's archive `prefix` + token (made safe as a file name) in the documents folder.
std::filesystem::path userArchivePath(std::string_view prefix);

/// The rows kept in the archive at `path`, without empty entries; nothing when there is no file.
/// A file that cannot be read gives no rows.
template <class Row>
std::optional<std::vector<Row>> archivedRows(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    auto rows = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<Row>>(path).value_or(std::vector<Row>{});
    std::erase(rows, nullptr);
    return rows;
}

/// Logs the write of the archive of `what` into the documents folder ("<what> Archive in Path
/// <path>", "<what> Archived Failed"), its file shown as `prefix` without the user's part.
void logArchiving(bool written, std::string_view what, std::string_view prefix);

/// Writes `rows` to the archive at `path`, logged as `logArchiving` says.
template <class Row>
void archiveRows(const std::vector<Row>& rows, const std::filesystem::path& path, std::string_view what, std::string_view prefix)
{
    logArchiving(ns::KeyedArchiver::archiveRootObject(rows, path), what, prefix);
}

/// Pushes `next` onto `screen`'s navigation stack, with the tab bar hidden unless it is `kept`;
/// nothing without a stack.
void push(ui::ViewController& screen, const std::shared_ptr<ui::ViewController>& next, bool animated = true,
          TabBar tabBar = TabBar::hidden);

/// Sends `request` under the spinner over `screen`; `arrived` hears the reply once the spinner is
/// gone. A failure hides the spinner and then tells `failed`, when given. The request keeps the
/// screen until then.
void send(ui::ViewController& screen, const std::shared_ptr<net::Request>& request, std::function<void(const KvrResult&)> arrived,
          std::function<void(const net::Request&)> failed = {});

/// Marks every message of the conversation with the service's `account` read.
void markAccountRead(KvrSystemAccount account);

/// Deselects the tapped row and gives its notice; none for a row beyond `list`.
std::shared_ptr<KvrMessage> tappedNotice(ui::TableView& table, ui::IndexPath path, const std::vector<std::shared_ptr<KvrMessage>>& list);

/// Puts `received` on top of `list` in its order; an older copy of a received notice (same id) goes,
/// handing on the user's answer to an invitation or a join request when the new copy has none.
void mergeNotices(std::vector<std::shared_ptr<KvrMessage>>& list, const std::vector<std::shared_ptr<KvrMessage>>& received);

} // namespace noticescreen
} // namespace kvr
