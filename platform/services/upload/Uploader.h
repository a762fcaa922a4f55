#pragma once
// The object store's uploader: puts a block of bytes or a file under an object key with an upload
// token, as the store's form upload (a multipart POST of the fields "token", "key" and "file") to
// the store's upload address, over the client's HTTP layer. Several files go one at a time, in
// order, and stop at the first failure. Every completion, progress value and callback arrives on
// the main queue.
//
//     svc::upload::Uploader uploader(settings.uploadHost);
//     uploader.putData(jpeg, "upload/<UUID>.jpg", token, [](const svc::upload::PutResult& result) {
//         if (result.succeeded()) { /* result.key, result.body->at("w") */ }
//     });
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace svc::upload {

/// How one put ended.
struct PutResult {
    /// The HTTP status of the store's answer; 0 when none arrived.
    long statusCode = 0;
    /// The key the object was put under.
    std::string key;
    /// The store's answer, a JSON object whose "key" is `key`; absent when the put failed.
    std::optional<nlohmann::json> body;
    /// Why the put failed; empty after a success.
    std::string error;

    /// A put succeeded when the store answered 200 with its body naming the key.
    bool succeeded() const { return body.has_value(); }
};

using PutCompletion = std::function<void(const PutResult&)>;

struct UploadOptions {
    /// When set, told the fraction sent so far (0 to 1) as the bytes go out.
    std::function<void(double fraction)> progress;
};

/// One file of a several-file upload.
struct UploadFile {
    std::string data;
    std::string key;
};

struct BatchCallbacks {
    /// Each file that was stored, in order.
    std::function<void(const PutResult&)> fileDone;
    /// The first file that failed; nothing after it is sent and allDone is not called.
    std::function<void(const PutResult&)> fileFailed;
    /// Every file was stored.
    std::function<void()> allDone;
};

class Uploader {
public:
    /// `uploadUrl`: the store's form-upload address, "http://host:port/upload".
    explicit Uploader(std::string uploadUrl) : uploadUrl_(std::move(uploadUrl)) {}

    void putData(std::string data, std::string key, std::string token, PutCompletion completion,
                 UploadOptions options = {}) const;
    /// The same for the bytes of a file; a file that cannot be read fails without sending.
    void putFile(const std::filesystem::path& file, std::string key, std::string token, PutCompletion completion,
                 UploadOptions options = {}) const;
    /// Puts `files` one after the other with one token.
    void putFiles(std::vector<UploadFile> files, std::string token, BatchCallbacks callbacks) const;

    const std::string& uploadUrl() const { return uploadUrl_; }

private:
    std::string uploadUrl_;
};

} // namespace svc::upload
