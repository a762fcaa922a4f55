/*
 * Reads and writes one user's order notices together with their fetch cursor. The constructor
 * fixes the file's path from the token, load tries the current format before the plain list, and
 * archive writes the current format only. newerTime is the one rule by which the cursor moves.
 */
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusArchive.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <algorithm>

namespace kvr {
namespace {

std::string shownOrderStatusArchivePath()
{
    // The stars stand where the real file name has the token.
    return (ns::DataRoot::documents() / (std::string(MessageOrderStatusArchive::kFilePrefix) + "***")).string();
}

} // namespace

MessageOrderStatusArchive::MessageOrderStatusArchive(const std::string& token)
    : path_(ns::DataRoot::documents() / (kFilePrefix + KvrNestUtility::safeFileName(token)))
{
}

std::string MessageOrderStatusArchive::newerTime(const std::string& one, const std::string& other)
{
    const auto first = DateFormatterUtil::formatterToDate(one);
    const auto second = DateFormatterUtil::formatterToDate(other);
    // With the second time unreadable, the first wins if it can be read; if neither can, the
    // result is empty. Equal times give the first.
    if (!second)
        return first ? one : "";
    return !first || *second > *first ? other : one;
}

MessageOrderStatusNotices MessageOrderStatusArchive::load() const
{
    std::error_code error;
    // The error code keeps a failed lookup from throwing; it then counts as a missing file.
    if (!std::filesystem::exists(path_, error))
        return {};
    MessageOrderStatusNotices notices;
    if (auto kept = ns::KeyedArchiver::unarchiveObjectWithFile<std::shared_ptr<MessageOrderStatusNotices>>(path_); kept && *kept) {
        notices = **kept;
    } else if (auto list = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<KvrMessage>>>(path_)) {
        notices.list = std::move(*list);
        // Null entries are still in the list here, so each is checked before its time is read.
        for (const auto& notice : notices.list)
            if (notice)
                notices.newestUpdateTime = newerTime(notices.newestUpdateTime, notice->update_time.value_or(""));
    }
    // Done for both formats, because the screen reads the listed notices without a null check.
    std::erase(notices.list, nullptr);
    return notices;
}

bool MessageOrderStatusArchive::archive(const MessageOrderStatusNotices& notices) const
{
    const bool written = ns::KeyedArchiver::archiveRootObject(notices, path_);
    if (written)
        KVR_LOGI("Message order status archive in path {}", shownOrderStatusArchivePath());
    else
        KVR_LOGE("Message order status archived failed , please find out what is wrong");
    return written;
}

} // namespace kvr
