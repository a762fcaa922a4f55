/*
 * Sends bytes to the object store as multipart POSTs and reduces each outcome to a PutResult.
 * putFile reads the file and passes its bytes to putData, which starts a PutRequest and gives its
 * result to the completion; putFiles chains putData calls through a Batch, where the completion of
 * one file starts the next. A file that cannot be read is reported through the main queue as well,
 * not from inside the call.
 */
#include "services/upload/Uploader.h"

#include "dispatch/MainQueue.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "net/Request.h"

#include <memory>

namespace svc::upload {
namespace {

constexpr long kStored = 200;

class PutRequest final : public net::Request {
public:
    PutRequest(std::string uploadUrl, std::string data, std::string key, std::string token)
        : uploadUrl_(std::move(uploadUrl)), data_(std::move(data)), key_(std::move(key)), token_(std::move(token))
    {
    }

    std::string baseUrl() const override { return uploadUrl_; }
    net::HttpMethod requestMethod() const override { return net::HttpMethod::Post; }
    std::optional<net::MultipartForm> requestMultipartForm() const override
    {
        net::MultipartForm form;
        form.appendField("token", token_);
        form.appendField("key", key_);
        form.appendFile("file", key_, "application/octet-stream", data_);
        return form;
    }

    /// What the store's answer means for the put.
    PutResult result() const
    {
        PutResult result{responseStatusCode(), key_, std::nullopt, {}};
        const auto& body = responseJSONObject();
        // The order of the tests picks the message. Errors of the HttpStatus kind fall through to
        // the next branch, so a 403 reads "the store answered HTTP 403", and other kinds keep
        // their own message. The body is set only in the last branch, which is what succeeded()
        // looks at.
        if (error() && error()->kind != net::RequestError::Kind::HttpStatus)
            result.error = error()->message;
        else if (result.statusCode != kStored)
            result.error = "the store answered HTTP " + std::to_string(result.statusCode);
        else if (!body.is_object() || body.value("key", nlohmann::json()) != key_)
            result.error = "the store's answer does not name the key";
        else
            result.body = body;
        if (!result.succeeded())
            KVR_LOGW("upload of {} failed: {}", key_, result.error);
        return result;
    }

private:
    std::string uploadUrl_;
    std::string data_;
    std::string key_;
    std::string token_;
};

void failWithoutSending(std::string key, std::string why, PutCompletion completion)
{
    KVR_LOGW("upload of {} failed: {}", key, why);
    gcd::async([key = std::move(key), why = std::move(why), completion = std::move(completion)] {
        if (completion)
            completion(PutResult{0, key, std::nullopt, why});
    });
}

/// The files of a several-file upload still to go; each put starts the next one.
struct Batch : std::enable_shared_from_this<Batch> {
    Batch(Uploader by, std::vector<UploadFile> toPut, std::string withToken, BatchCallbacks told)
        : uploader(std::move(by)), files(std::move(toPut)), token(std::move(withToken)), callbacks(std::move(told))
    {
    }

    // Each completion holds a shared pointer to the batch, which keeps it alive between puts
    // without any other owner. The batch must therefore be created as a shared_ptr.
    void putNext()
    {
        // An empty list gets here on the first call, so allDone is called with no fileDone before
        // it.
        if (next == files.size()) {
            if (callbacks.allDone)
                callbacks.allDone();
            return;
        }
        // The index advances before the put, so the completion continues with the following file.
        // The bytes are moved out, so the batch does not hold on to data it has already passed on.
        auto& file = files[next++];
        uploader.putData(std::move(file.data), file.key, token, [self = shared_from_this()](const PutResult& result) {
            if (!result.succeeded()) {
                if (self->callbacks.fileFailed)
                    self->callbacks.fileFailed(result);
                // Leaving without putNext() ends the chain: if the second of three files fails,
                // the first was reported done, the third is not sent and allDone is not called.
                return;
            }
            if (self->callbacks.fileDone)
                self->callbacks.fileDone(result);
            self->putNext();
        });
    }

    // A copy, so the uploader that putFiles() was called on may be destroyed while the batch is
    // still running.
    Uploader uploader;
    std::vector<UploadFile> files;
    std::string token;
    BatchCallbacks callbacks;
    size_t next = 0;
};

} // namespace

void Uploader::putData(std::string data, std::string key, std::string token, PutCompletion completion,
                       UploadOptions options) const
{
    auto request = std::make_shared<PutRequest>(uploadUrl_, std::move(data), std::move(key), std::move(token));
    if (options.progress)
        request->setUploadProgress(std::move(options.progress));
    // One handler serves both success and failure because result() tells them apart. The cast
    // relies on start() handing back the request it was called on, which is a PutRequest.
    const auto finished = [completion = std::move(completion)](const std::shared_ptr<net::Request>& done) {
        const auto result = static_cast<const PutRequest&>(*done).result();
        if (completion)
            completion(result);
    };
    request->start(finished, finished);
}

void Uploader::putFile(const std::filesystem::path& file, std::string key, std::string token, PutCompletion completion,
                       UploadOptions options) const
{
    auto data = ns::Files::read(file);
    if (!data)
        return failWithoutSending(std::move(key), "cannot read " + file.string(), std::move(completion));
    putData(std::move(*data), std::move(key), std::move(token), std::move(completion), std::move(options));
}

void Uploader::putFiles(std::vector<UploadFile> files, std::string token, BatchCallbacks callbacks) const
{
    auto batch = std::make_shared<Batch>(*this, std::move(files), std::move(token), std::move(callbacks));
    gcd::async([batch] { batch->putNext(); });
}

} // namespace svc::upload
