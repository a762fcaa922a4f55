#pragma once
// The one place that holds the object store's upload tokens: one for pictures, one for videos,
// each kept in its own archive in the documents folder (a private file, belonging to the device and
// not to a user). An archived token is reused until the start of its "ExpiresDate" day in the
// device's time zone; from then on, or when the archive is missing or unreadable, a new one is
// asked of the server and archived. Token values never reach a log line.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kvr {

class UploadTokenStore {
public:
    enum class Kind { Picture, Video };

    /// The token of picture uploads: ".qiniuTokenArchiver", from "GetQiNiuUploadToken".
    static UploadTokenStore picture() { return UploadTokenStore(Kind::Picture); }
    /// The token of video uploads: ".qiniuVideoTokenArchive", from "GetQiNiuVideoUploadToken".
    static UploadTokenStore video() { return UploadTokenStore(Kind::Video); }

    using Completion = std::function<void(const std::optional<std::string>& uploadToken)>;

    /// The archived token while it is valid, else a new one from the server; nothing when the
    /// server gave none. The completion runs on the main queue.
    void fetchToken(const std::optional<std::string>& sessionToken, Completion completion) const;

    /// How a fetch ended, for screens that tell a refusal apart.
    struct Answer {
        std::optional<std::string> uploadToken;
        /// The server's "msg" when it refused to give a token.
        std::optional<std::string> refusal;
        /// An archived token was there but had expired.
        bool archiveExpired = false;
    };
    /// The same fetch, telling how it ended.
    void fetchTokenAnswer(const std::optional<std::string>& sessionToken, std::function<void(const Answer&)> completion) const;
    /// The archived token if it may still be used now.
    std::optional<std::string> archivedToken() const;
    /// Deletes the archive, so that the next upload asks for a new token (the store refused it).
    void forget() const;

    std::filesystem::path archivePath() const;
    Kind kind() const { return kind_; }

private:
    explicit UploadTokenStore(Kind kind) : kind_(kind) {}

    Kind kind_;
};

} // namespace kvr
