/*
 * Uploads pictures and videos in two asynchronous steps: a token is fetched from the store of its
 * kind, then the bytes are put under a newly made key. The callbacks carry their own copies of the
 * token store, the uploader and the data, so the steps do not depend on the MediaUploader that
 * started them. Each put result first passes the check for a refused token and then reaches the
 * caller's completion. Video answers are also parsed for the size and the processing id before
 * they count as uploaded.
 */
#include "Models/Upload/MediaUploader.h"

#include "KvrSettings.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/UploadTokenStore.h"
#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/Uuid.h"

#include <memory>

namespace kvr {
namespace {

constexpr long kUnauthorized = 401;

/// What the store answers about a stored video, each value as text.
struct VideoAnswer : KvrModel {
    std::optional<std::string> w;
    std::optional<std::string> h;
    std::optional<std::string> persistentId;
    std::optional<std::string> rotate;
};
KVR_DESCRIBE_STRUCT(VideoAnswer, (KvrModel), (w, h, persistentId, rotate))

/// A refused token is deleted so that the next upload asks for a new one.
void forgetIfRefused(const UploadTokenStore& store, const svc::upload::PutResult& result)
{
    // Only 401 speaks against the token; after any other failure it is kept and can serve the next
    // upload.
    if (result.statusCode == kUnauthorized) {
        KVR_LOGW("the store refused the upload token; it is asked for anew next time");
        store.forget();
    }
}

// Called in the capture lists below, so the host is the one in the settings when the upload is
// requested, not when the token arrives.
svc::upload::Uploader storeUploader() { return svc::upload::Uploader(KvrSettings::current()->uploadHost); }

/// The stored video with its upright size; nothing when the answer lacks the size or the
/// processing id, without which no video feed can be created.
std::optional<UploadedVideo> uploadedVideo(const svc::upload::PutResult& result)
{
    // Needs a result whose body is set; uploadVideo calls this only for a put that succeeded.
    const auto answer = KvrModelMapper::modelFromJson<VideoAnswer>(*result.body);
    if (!answer || !answer->w || !answer->h || !answer->persistentId) {
        KVR_LOGW("video upload answered without its size or processing id");
        return std::nullopt;
    }
    // Counts quarter turns: "90" gives 1 and "270" gives 3, both odd, while "180" gives 2 and
    // keeps the size. Comparing with 0 instead of 1 also covers "-90", where the remainder is -1.
    // A missing "rotate" counts as no turn.
    const bool quarterTurned = ns::TextValue::intValue(answer->rotate.value_or("0")) / 90 % 2 != 0;
    auto width = *answer->w;
    auto height = *answer->h;
    // A 1920 by 1080 video with "90" is posted as 1080 by 1920.
    if (quarterTurned)
        std::swap(width, height);
    return UploadedVideo{result.key, std::move(width), std::move(height), *answer->persistentId};
}

} // namespace

// A new UUID on each call gives the same picture a different key every time it is uploaded, so it
// does not replace the earlier object.
std::string pictureObjectKey() { return "upload/" + ns::Uuid::make() + ".jpg"; }

std::string videoObjectKey() { return ns::Uuid::make() + ".mp4"; }


std::optional<UploadedPicture> UploadedPicture::of(const svc::upload::PutResult& result)
{
    // Gives a string as it stands and a number as its JSON text, so 640 and "640" both become
    // "640". A null, a list or any other type counts as absent, as does a body that is missing or
    // not an object.
    const auto text = [&](const char* name) -> std::optional<std::string> {
        if (!result.body || !result.body->is_object() || !result.body->contains(name))
            return std::nullopt;
        const auto& value = (*result.body)[name];
        return value.is_string() ? value.get<std::string>() : value.is_number() ? value.dump() : std::optional<std::string>{};
    };
    auto storedKey = text("key");
    auto storedWidth = text("w");
    auto storedHeight = text("h");
    // All three values are tested before they are dereferenced below; only the key is also tested
    // for being empty.
    if (result.statusCode != 200 || !storedKey || storedKey->empty() || !storedWidth || !storedHeight)
        return std::nullopt;
    return UploadedPicture{std::move(*storedKey), std::move(*storedWidth), std::move(*storedHeight)};
}

void MediaUploader::uploadPicture(std::string data, PictureCompletion completion) const
{
    const auto store = UploadTokenStore::picture();
    // The lambda is mutable because it moves the bytes and the completion out of its captures, so
    // it must run only once.
    store.fetchToken(sessionToken_, [store, uploader = storeUploader(), data = std::move(data),
                                     completion = std::move(completion)](const std::optional<std::string>& token) mutable {
        // Made before the token test so that the failure result names a key too.
        auto key = pictureObjectKey();
        if (!token) {
            KVR_LOGW("picture not uploaded: there is no upload token");
            return completion(svc::upload::PutResult{0, std::move(key), std::nullopt, "no upload token"});
        }
        uploader.putData(std::move(data), std::move(key), *token,
                         [store, completion = std::move(completion)](const svc::upload::PutResult& result) {
                             // The token is dropped before the caller hears of the result, so an
                             // upload started from within the completion already asks for a new
                             // one.
                             forgetIfRefused(store, result);
                             completion(result);
                         });
    });
}

void MediaUploader::uploadPictures(std::vector<std::string> jpegs, PicturesCompletion completion) const
{
    const auto store = UploadTokenStore::picture();
    store.fetchToken(sessionToken_, [store, uploader = storeUploader(), jpegs = std::move(jpegs),
                                     completion = std::move(completion)](const std::optional<std::string>& token) mutable {
        if (!token) {
            KVR_LOGW("pictures not uploaded: there is no upload token");
            return completion(std::nullopt);
        }
        std::vector<svc::upload::UploadFile> files;
        for (auto& jpeg : jpegs)
            files.push_back({std::move(jpeg), pictureObjectKey()});
        // Shared by the callbacks below: the first appends a key for each stored file, the last
        // hands over the collected list. Shared ownership keeps it alive until the uploader lets
        // go of them.
        auto keys = std::make_shared<std::vector<std::string>>();
        uploader.putFiles(std::move(files), *token,
                          {[keys](const svc::upload::PutResult& file) { keys->push_back(file.key); },
                           [store, completion](const svc::upload::PutResult& file) {
                               forgetIfRefused(store, file);
                               // Keys gathered so far are not passed on, though the pictures
                               // behind them have already been stored.
                               completion(std::nullopt);
                           },
                           [keys, completion] { completion(*keys); }});
    });
}

void MediaUploader::uploadVideo(const std::filesystem::path& file, std::function<void(double)> progress,
                                VideoCompletion completion) const
{
    const auto store = UploadTokenStore::video();
    store.fetchToken(sessionToken_, [store, uploader = storeUploader(), file, progress = std::move(progress),
                                     completion = std::move(completion)](const std::optional<std::string>& token) mutable {
        if (!token) {
            KVR_LOGW("video not uploaded: there is no video upload token");
            // Reported apart from UploadFailed, so the caller can tell that no put was attempted.
            return completion(VideoResult{VideoResult::Outcome::NoToken, {}});
        }
        const auto finished = [store, completion = std::move(completion)](const svc::upload::PutResult& result) {
            forgetIfRefused(store, result);
            // The answer is parsed only after a successful put; one that lacks a required value
            // yields nothing and ends in UploadFailed below.
            const auto video = result.succeeded() ? uploadedVideo(result) : std::nullopt;
            if (video)
                completion(VideoResult{VideoResult::Outcome::Uploaded, *video});
            else
                completion(VideoResult{VideoResult::Outcome::UploadFailed, {}});
        };
        uploader.putFile(file, videoObjectKey(), *token, finished, {std::move(progress)});
    });
}

} // namespace kvr
