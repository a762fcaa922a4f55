#pragma once
// One HTTP request of the client. A request class overrides the roles below (base URL, path,
// method, form arguments, time-out, download path, completion hook) and is started on a
// std::shared_ptr. The layer keeps a started request alive until its callbacks have run, then
// drops the callbacks. Both callbacks run on the main queue, whichever thread started it:
//   success when the reply's HTTP status is 200-299 (after the completion hook),
//   failure for anything else: a network failure, a time-out, another status, a reply over the
//   size cap, arguments that could not be built (after the failure hook).
#include "net/Form.h"
#include "net/MultipartForm.h"
#include "net/Transport.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {

enum class HttpMethod { Get, Post };

struct RequestError {
    enum class Kind { Network, TimedOut, ResponseTooLarge, HttpStatus, InvalidArguments, File };
    Kind kind = Kind::Network;
    std::string message;
};

class Request : public std::enable_shared_from_this<Request> {
public:
    using Callback = std::function<void(const std::shared_ptr<Request>&)>;

    Request() = default;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    virtual ~Request() = default;

    /// Sends the request; one of the callbacks runs later on the main queue. A request is started
    /// once; starting it again while it runs is ignored.
    void start(Callback success, Callback failure);
    /// Sends the request with nobody waiting for the outcome.
    void start();

    /// Told on the main queue, while the request runs, the fraction of its body sent so far (0 to 1).
    void setUploadProgress(std::function<void(double fraction)> handler) { uploadProgress_ = std::move(handler); }

    /// The parsed reply: null unless the body was well-formed JSON of an accepted content type.
    const nlohmann::json& responseJSONObject() const { return *responseJSON_; }
    /// The same reply, shared read-only: a reader may keep it without copying it, and it stays
    /// as it is when the request starts again.
    const std::shared_ptr<const nlohmann::json>& sharedResponseJSON() const { return responseJSON_; }
    /// The reply body as text (empty for a download written to its file).
    const std::string& responseString() const { return responseString_; }
    /// The HTTP status, 0 when no reply arrived.
    long responseStatusCode() const { return statusCode_; }
    /// Why the request failed; nothing after a success.
    const std::optional<RequestError>& error() const { return error_; }
    bool isExecuting() const { return executing_; }

    // Roles a request class overrides.
    /// The URL the path is appended to; the layer's global base URL by default.
    virtual std::string baseUrl() const;
    /// The path below the base URL; empty by default.
    virtual std::string requestUrl() const { return {}; }
    virtual HttpMethod requestMethod() const { return HttpMethod::Get; }
    /// The form fields: the URL-encoded body of a POST, the query of a GET. Throwing refuses to
    /// send: the request fails with InvalidArguments and nothing goes out.
    virtual Form requestArgument() const { return {}; }
    /// Parts that make a POST a multipart/form-data body (after the requestArgument() fields);
    /// nothing for a URL-encoded body.
    virtual std::optional<MultipartForm> requestMultipartForm() const { return std::nullopt; }
    virtual double requestTimeoutInterval() const { return 60; }
    /// Where a download is written; the body then goes to this file and not to responseString().
    /// A transfer that breaks off keeps its bytes beside it and is resumed by the next start.
    virtual std::optional<std::filesystem::path> resumableDownloadPath() const { return std::nullopt; }
    virtual size_t maxResponseBytes() const { return 8 * 1024 * 1024; }
    /// Runs after an HTTP-successful reply, before the success callback.
    virtual void requestCompleteFilter() {}
    /// Runs after a failure, before the failure callback.
    virtual void requestFailedFilter() {}

private:
    HttpExchange makeExchange() const;
    void send(HttpExchange exchange);
    void finish(HttpResult result);
    bool storeDownload(const HttpResult& result);
    void fail(RequestError::Kind kind, std::string message);
    /// What a request without a parsed reply holds: null JSON, one for all.
    static const std::shared_ptr<const nlohmann::json>& noReply();

    Callback success_;
    Callback failure_;
    std::function<void(double)> uploadProgress_;
    bool executing_ = false;
    std::shared_ptr<const nlohmann::json> responseJSON_ = noReply();
    std::string responseString_;
    long statusCode_ = 0;
    std::optional<RequestError> error_;
};

/// The file that holds the bytes of an unfinished download of `path`.
std::filesystem::path partialDownloadPath(const std::filesystem::path& path);

} // namespace net
