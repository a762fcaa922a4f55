#pragma once
// The order-status channel's notices of one user, kept in the Documents folder in the file
// ".messageOrderStatusArchive" followed by the user's token (made safe as a file name, so no token
// leads out of the folder). One write keeps the list and the fetch cursor, the newest "update_time"
// the channel ever received, so that a notice deleted on the device is not fetched again. A file
// of an earlier build, holding the list alone, reads with the newest time of its notices as the
// cursor; anything else reads as an empty list. The log lines never show the token.
#include "Models/KvrMessage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct MessageOrderStatusNotices : KvrModel {
    std::vector<std::shared_ptr<KvrMessage>> list;
    /// "yyyy-MM-dd HH:mm:ss"; empty before the first notice.
    std::string newestUpdateTime;
};
KVR_DESCRIBE_STRUCT(MessageOrderStatusNotices, (KvrModel), (list, newestUpdateTime))

class MessageOrderStatusArchive {
public:
    static constexpr char kFilePrefix[] = ".messageOrderStatusArchive";

    explicit MessageOrderStatusArchive(const std::string& token);

    const std::filesystem::path& path() const { return path_; }
    MessageOrderStatusNotices load() const;
    bool archive(const MessageOrderStatusNotices& notices) const;

    /// The newer of two "yyyy-MM-dd HH:mm:ss" times; a time that cannot be read never wins.
    static std::string newerTime(const std::string& one, const std::string& other);

private:
    std::filesystem::path path_;
};

} // namespace kvr
