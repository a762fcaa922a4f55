#pragma once
// The upload procedures every uploading screen follows: take the upload token of the kind (the one
// token procedure of UploadTokenStore, which asks the server when there is no valid token), put the
// bytes under a new object key, and read the store's answer. A put that the store refuses with
// HTTP 401 deletes the archived token, so that the next upload asks for a new one; nothing is
// retried. Every completion runs on the main queue.
//
//     MediaUploader(session.token).uploadPicture(jpeg, [weak](const svc::upload::PutResult& result) {
//         if (result.succeeded()) send UpdateAvatar with result.key
//     });
#include "services/upload/Uploader.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// A new picture key, "upload/<UUID>.jpg" (pictures and animated GIFs alike).
std::string pictureObjectKey();
/// A new video key, "<UUID>.mp4".
std::string videoObjectKey();

/// A video that the store took, with the size to post: "w" and "h" of its answer, swapped when
/// "rotate" is an odd number of quarter turns.
struct UploadedVideo {
    std::string key;
    std::string width;
    std::string height;
    std::string persistentId;
};

/// A picture that the store took, with the size to post: "key", "w" and "h" of its answer.
struct UploadedPicture {
    std::string key;
    std::string width;
    std::string height;

    /// The picture of a put that the store answered with status 200 and a body holding a non-empty
    /// "key", a "w" and an "h" (texts or numbers); nothing for any other outcome.
    static std::optional<UploadedPicture> of(const svc::upload::PutResult& result);
};

class MediaUploader {
public:
    using PictureCompletion = std::function<void(const svc::upload::PutResult&)>;
    /// The keys in order when every picture was stored; nothing when one failed.
    using PicturesCompletion = std::function<void(const std::optional<std::vector<std::string>>& keys)>;

    struct VideoResult {
        enum class Outcome { Uploaded, NoToken, UploadFailed };
        Outcome outcome = Outcome::UploadFailed;
        UploadedVideo video; // when uploaded
    };
    using VideoCompletion = std::function<void(const VideoResult&)>;

    /// Uploads go to the upload host of the settings in use; tokens are asked for with `sessionToken`.
    explicit MediaUploader(std::optional<std::string> sessionToken) : sessionToken_(std::move(sessionToken)) {}

    /// Puts one picture (compressed JPEG bytes, or an animated GIF's own bytes) under a new picture
    /// key with the picture token. Without a token it fails with status 0 and sends nothing.
    void uploadPicture(std::string data, PictureCompletion completion) const;
    /// Puts several JPEG pictures one after the other with one picture token.
    void uploadPictures(std::vector<std::string> jpegs, PicturesCompletion completion) const;
    /// Puts a video file under a new video key with the video token; `progress` (optional) is told
    /// the fraction sent. An answer without "w", "h" or "persistentId" counts as a failed upload.
    void uploadVideo(const std::filesystem::path& file, std::function<void(double)> progress,
                     VideoCompletion completion) const;

private:
    std::optional<std::string> sessionToken_;
};

} // namespace kvr
