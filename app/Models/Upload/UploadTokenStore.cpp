/*
 * Hands out upload tokens, from the archive file when it still holds a usable one and otherwise
 * from the server. fetchToken is a thin wrapper that passes on only the token of fetchTokenAnswer.
 * That method tries archivedToken first, then sends the request for its kind, checks the reply,
 * archives it and reports. The file is the only state shared between calls; the object itself
 * carries just the kind, so copies are interchangeable.
 */
#include "Models/Upload/UploadTokenStore.h"

#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UploadRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/UploadModels.h"
#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <memory>

namespace kvr {
namespace {

/// The first moment at which `token` may no longer be used; nothing when it holds no upload token
/// or no readable "ExpiresDate" (the start of that day in the device's time zone).
std::optional<ns::Date> usableUntil(const QiNiuToken& token)
{
    if (!token.UploadToken || token.UploadToken->empty() || !token.ExpiresDate)
        return std::nullopt;
    // The result is the start of the day, so a token whose ExpiresDate is today is already
    // unusable. An unreadable date also gives nothing.
    return ns::DateFormatter("yyyy-MM-dd").dateFromString(*token.ExpiresDate);
}

std::shared_ptr<net::Request> tokenRequest(UploadTokenStore::Kind kind, const std::optional<std::string>& sessionToken)
{
    if (kind == UploadTokenStore::Kind::Video)
        return std::make_shared<GetQiNiuVideoUploadTokenRequest>(sessionToken);
    return std::make_shared<GetQiNiuTokenRequest>(sessionToken);
}

} // namespace

std::filesystem::path UploadTokenStore::archivePath() const
{
    // The two kinds need different file names, or fetching one token would overwrite the other.
    return ns::DataRoot::documents() / (kind_ == Kind::Video ? ".qiniuVideoTokenArchive" : ".qiniuTokenArchiver");
}

std::optional<std::string> UploadTokenStore::archivedToken() const
{
    if (!std::filesystem::exists(archivePath()))
        return std::nullopt;
    const auto token = ns::KeyedArchiver::unarchiveObjectWithFile<QiNiuToken>(archivePath());
    if (!token)
        return std::nullopt;
    const auto until = usableUntil(*token);
    if (!until || ns::Date::now() >= *until)
        return std::nullopt;
    // usableUntil() gave a date, so UploadToken is set and not empty here. It is registered before
    // a caller can get hold of it.
    ns::Log::registerSecret(*token->UploadToken);
    return token->UploadToken;
}

// With the file gone, the next fetch goes to the server and reports archiveExpired as false.
void UploadTokenStore::forget() const { ns::Files::remove(archivePath()); }

void UploadTokenStore::fetchToken(const std::optional<std::string>& sessionToken, Completion completion) const
{
    fetchTokenAnswer(sessionToken, [completion = std::move(completion)](const Answer& answer) { completion(answer.uploadToken); });
}

void UploadTokenStore::fetchTokenAnswer(const std::optional<std::string>& sessionToken, std::function<void(const Answer&)> completion) const
{
    if (auto archived = archivedToken()) {
        // Queued rather than called directly, so the completion does not run before this method
        // has returned.
        gcd::async([completion = std::move(completion), token = std::move(*archived)] { completion({token, std::nullopt, false}); });
        return;
    }
    // archivedToken() gave nothing, so a file that is still there counts as expired, an unreadable
    // one included. This must be read before the reply is archived, which creates the file.
    const bool expired = std::filesystem::exists(archivePath());
    // The handlers keep a copy, since the reply can arrive after a temporary store such as
    // picture() is gone.
    const auto store = *this;
    const auto received = [store, completion, expired](const std::shared_ptr<net::Request>& done) {
        const auto reply = KvrResult::of(*done);
        if (!reply.succeeded()) {
            KVR_LOGW("{}", reply.msg);
            return completion({std::nullopt, reply.msg, expired});
        }
        const auto token = KvrModelMapper::modelFromJson<QiNiuToken>(reply.result);
        // Only a readable date is required here; archivedToken() compares it with the clock on the
        // next fetch.
        if (!token || !usableUntil(*token)) {
            KVR_LOGW("the upload-token reply holds no upload token with a readable expiry date");
            return completion({std::nullopt, std::nullopt, expired});
        }
        ns::Log::registerSecret(*token->UploadToken);
        const auto path = store.archivePath();
        // A failed write is only logged, and the token is still delivered below.
        if (ns::KeyedArchiver::archiveRootObject(*token, path))
            KVR_LOGI("QiNiu Token archivered in path : {}", path.string());
        else
            KVR_LOGE("QiNiu Token archivered failed , please find out what is wrong!");
        completion({token->UploadToken, std::nullopt, expired});
    };
    const auto failed = [completion, expired](const std::shared_ptr<net::Request>& done) {
        KVR_LOGW("{}", done->responseString());
        completion({std::nullopt, std::nullopt, expired});
    };
    tokenRequest(kind_, sessionToken)->start(received, failed);
}

} // namespace kvr
