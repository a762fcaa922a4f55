#pragma once
// The per-user archive of a notice channel (official notices, one-yuan grab notices): the channel's rows as one keyed archive in the Documents
// folder, named by a fixed prefix followed by the user's token (made safe as a file name, so no
// token can lead out of the folder), rewritten whole at each addition. Anything but a list of rows
// in the file reads as no rows. The log lines name the folder and the prefix only, never the token.
#include "KvrNestUtility.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include "DateFormatterUtil.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

template <class Row>
class NoticeChannelArchive {
public:
    using Rows = std::vector<std::shared_ptr<Row>>;

    /// `prefix` as ".messageOneYuanArchive"; `logName` starts the log lines ("oneYuan").
    NoticeChannelArchive(std::string prefix, std::string logName, const std::string& token)
        : path_(ns::DataRoot::documents() / (prefix + KvrNestUtility::safeFileName(token))),
          shownPath_((ns::DataRoot::documents() / (prefix + "***")).string()),
          logName_(std::move(logName))
    {
    }

    const std::filesystem::path& path() const { return path_; }

    /// The archived rows; none when the file is missing or holds anything but a list of rows.
    Rows load() const
    {
        if (!std::filesystem::exists(path_))
            return {};
        return ns::KeyedArchiver::unarchiveObjectWithFile<Rows>(path_).value_or(Rows{});
    }

    /// Appends `row` and writes the list, unless the same notice is listed already (false: nothing
    /// changes). A failed write keeps the row in the list.
    bool add(Rows& rows, std::shared_ptr<Row> row) const
    {
        if (!row || std::any_of(rows.begin(), rows.end(), [&](const auto& listed) { return listed && isSameNotice(*listed, *row); }))
            return false;
        rows.push_back(std::move(row));
        archive(rows);
        return true;
    }

    /// Writes `rows` whole; one info line either way.
    bool archive(const Rows& rows) const
    {
        const bool written = ns::KeyedArchiver::archiveRootObject(rows, path_);
        if (written)
            KVR_LOGI("{} DataSource archive in path {}", logName_, shownPath_);
        else
            KVR_LOGI("{} DataSource archived fail", logName_);
        return written;
    }

private:
    std::filesystem::path path_;
    std::string shownPath_;
    std::string logName_;
};

/// The time text of a notice's "yyyy-MM-dd HH:mm:ss" time as of today; none when it cannot be read.
inline std::optional<std::string> noticeTimeText(const std::optional<std::string>& rawTime)
{
    auto text = rawTime ? DateFormatterUtil::formatterOrderCellTime(*rawTime) : std::string();
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

/// Two rows stand for one notice when the notice's own time, its text and its link agree.
template <class Row>
bool isSameNotice(const Row& one, const Row& other)
{
    return one.raw_create_time == other.raw_create_time && one.msg == other.msg && one.link_url == other.link_url;
}

/// The time a row shows: its notice's time as of today ("HH:mm", "MM月dd日 HH:mm" or
/// "yyyy年MM月dd日 HH:mm"), or the text archived by a build that kept no raw time.
template <class Row>
std::string shownNoticeTime(const Row& row)
{
    return row.raw_create_time ? noticeTimeText(row.raw_create_time).value_or("") : row.create_time.value_or("");
}

} // namespace kvr
