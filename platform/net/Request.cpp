/*
 * Runs one HTTP request from start() to its callbacks. start() clears the last outcome,
 * makeExchange() gathers the overridable roles into an exchange, and the transport's result is
 * moved to the main queue, where finish() sorts it into success or fail(). Downloads take a side
 * path through storeDownload(), which gathers bytes in a partial file and renames it once the
 * transfer is complete.
 */
#include "net/Request.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "net/NetworkConfig.h"
#include "net/ResponseParser.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace net {
namespace {

RequestError::Kind kindOf(TransportFailure::Kind kind)
{
    switch (kind) {
    case TransportFailure::Kind::TimedOut:
        return RequestError::Kind::TimedOut;
    case TransportFailure::Kind::ResponseTooLarge:
        return RequestError::Kind::ResponseTooLarge;
    case TransportFailure::Kind::Network:
        break;
    }
    return RequestError::Kind::Network;
}

/// Writes `bytes` to a private file, appending or replacing its content.
bool writePrivateFile(const std::filesystem::path& path, std::string_view bytes, bool append)
{
    // Mode 0600 lets only the owner read a newly created file. Appending continues a partial
    // download, while truncating discards bytes that a full reply replaces.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
    if (fd < 0)
        return false;
    bool written = true;
    // write() may take fewer bytes than offered: if 4 of 10 go out, the view shrinks to the last 6
    // and the loop goes on. An interrupted call is simply repeated.
    while (written && !bytes.empty()) {
        const auto count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        written = count >= 0;
        if (written)
            bytes.remove_prefix(static_cast<size_t>(count));
    }
    // close() stands first so that the descriptor is released even after a failed write, and an
    // error it reports also counts as failure.
    return ::close(fd) == 0 && written;
}

uintmax_t sizeOrZero(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A missing or unreadable file counts as size 0, which makes makeExchange() ask for the whole
    // download.
    return error ? 0 : size;
}

constexpr long kPartialContent = 206;
constexpr long kRangeNotSatisfiable = 416;

} // namespace

std::filesystem::path partialDownloadPath(const std::filesystem::path& path)
{
    auto partial = path;
    // The suffix is added to the full name, so a.zip becomes a.zip.download in the same folder,
    // and the final rename need not cross file systems.
    partial += ".download";
    return partial;
}

std::string Request::baseUrl() const { return NetworkConfig::shared().baseUrl(); }

void Request::start() { start(nullptr, nullptr); }

void Request::start(Callback success, Callback failure)
{
    if (executing_) {
        KVR_LOGW("a request was started again while it runs; ignored");
        return;
    }
    executing_ = true;
    success_ = std::move(success);
    failure_ = std::move(failure);
    // The previous outcome is cleared before anything can fail, so a run that never gets a reply
    // shows status 0 and null JSON instead of old values.
    responseJSON_ = noReply();
    responseString_.clear();
    statusCode_ = 0;
    error_.reset();

    auto self = shared_from_this();
    HttpExchange exchange;
    try {
        exchange = makeExchange();
    } catch (const std::exception& error) {
        KVR_LOGE("request not sent, its arguments could not be built: {}", error.what());
        // Even this early failure is queued, so the callback does not run before start() has
        // returned control to its caller's code on the main queue.
        gcd::async([self, message = std::string(error.what())] { self->fail(RequestError::Kind::InvalidArguments, message); });
        return;
    }
    if (uploadProgress_) {
        // The weak pointer keeps progress reports from prolonging the request's life, and the
        // executing_ test drops a report that reaches the main queue after the run has ended.
        exchange.uploadProgress = [weak = std::weak_ptr<Request>(self)](double fraction) {
            gcd::async([weak, fraction] {
                const auto request = weak.lock();
                if (request && request->executing_ && request->uploadProgress_)
                    request->uploadProgress_(fraction);
            });
        };
    }
    // Counted only once the exchange is built, so the early return above leaves no start without
    // its requestEnded().
    NetworkConfig::shared().requestStarted();
    // The captured `self` keeps the request alive until finish() has run, even if its owner has
    // let go of it. The running count drops before the callbacks see the outcome.
    NetworkConfig::shared().transport()->send(std::move(exchange), [self](HttpResult result) {
        gcd::async([self, result = std::move(result)]() mutable {
            NetworkConfig::shared().requestEnded();
            self->finish(std::move(result));
        });
    });
}

HttpExchange Request::makeExchange() const
{
    const Form arguments = requestArgument();
    HttpExchange exchange;
    exchange.url = baseUrl() + requestUrl();
    exchange.timeout = requestTimeoutInterval();
    exchange.maxResponseBytes = maxResponseBytes();
    if (requestMethod() == HttpMethod::Post) {
        exchange.method = "POST";
        if (auto parts = requestMultipartForm()) {
            MultipartForm form;
            for (const auto& [key, value] : arguments)
                form.appendField(key, value);
            form.append(std::move(*parts));
            auto encoded = form.encoded();
            exchange.body = std::move(encoded.body);
            exchange.headers.emplace_back("Content-Type", std::move(encoded.contentType));
        } else {
            exchange.body = arguments.encoded();
            exchange.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
        }
    } else if (!arguments.empty()) {
        // Arguments join a query already in the URL: /list?a=1 with b=2 becomes /list?a=1&b=2, and
        // /list becomes /list?b=2.
        exchange.url += (exchange.url.find('?') == std::string::npos ? '?' : '&') + arguments.encoded();
    }
    if (const auto path = resumableDownloadPath()) {
        // With 1000 bytes in the partial file the header reads "bytes=1000-", which asks for
        // everything after them, as offsets count from 0.
        if (const auto offset = sizeOrZero(partialDownloadPath(*path)); offset > 0)
            exchange.headers.emplace_back("Range", "bytes=" + std::to_string(offset) + "-");
    }
    return exchange;
}

void Request::finish(HttpResult result)
{
    statusCode_ = result.status;
    const auto downloadPath = resumableDownloadPath();
    // Only 200 and 206 carry file content. The body of an error status goes to responseString_
    // instead, leaving the partial file as it was.
    const bool bodyIsFile = downloadPath && (result.status == 200 || result.status == kPartialContent);
    if (bodyIsFile) {
        // Storing comes before the failure check so that the bytes of a broken transfer are kept
        // for resuming. A false result means fail() has already run, so nothing more may be
        // reported.
        if (!storeDownload(result))
            return;
    } else {
        responseString_ = std::move(result.body);
        responseJSON_ = std::make_shared<const nlohmann::json>(
            ResponseParser::parse(result.contentType, responseString_, NetworkConfig::shared().acceptableContentTypes()));
    }
    if (result.failure) {
        fail(kindOf(result.failure->kind), result.failure->message);
        return;
    }
    if (result.status < 200 || result.status > 299) {
        // 416 means the server cannot serve the range asked for; keeping the partial file would
        // send the same offset again.
        if (downloadPath && result.status == kRangeNotSatisfiable)
            std::filesystem::remove(partialDownloadPath(*downloadPath)); // the next start begins afresh
        fail(RequestError::Kind::HttpStatus, "HTTP status " + std::to_string(result.status));
        return;
    }
    executing_ = false;
    requestCompleteFilter();
    // Moved into a local first, so a callback that starts the request again can set new callbacks
    // without destroying the one being run. Clearing both also frees what they captured.
    auto callback = std::exchange(success_, nullptr);
    failure_ = nullptr;
    if (callback)
        callback(shared_from_this());
}

bool Request::storeDownload(const HttpResult& result)
{
    const auto path = *resumableDownloadPath();
    const auto partial = partialDownloadPath(path);
    // 206 continues the partial file and is appended; 200 is the whole content from its first byte
    // and replaces it.
    if (!writePrivateFile(partial, result.body, result.status == kPartialContent)) {
        fail(RequestError::Kind::File, "cannot write " + partial.string() + ": " + std::strerror(errno));
        return false;
    }
    // After a broken transfer the partial file stays under its own name. rename() replaces an
    // existing file at the target in one step.
    if (!result.failure && ::rename(partial.c_str(), path.c_str()) != 0) {
        fail(RequestError::Kind::File, "cannot move the download to " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void Request::fail(RequestError::Kind kind, std::string message)
{
    KVR_LOGW("request failed: {}", message);
    // The error is stored and the request marked idle before the hook and the callback, so both
    // can read error() and the callback can start it again.
    error_ = RequestError{kind, std::move(message)};
    executing_ = false;
    requestFailedFilter();
    auto callback = std::exchange(failure_, nullptr);
    success_ = nullptr;
    if (callback)
        callback(shared_from_this());
}

const std::shared_ptr<const nlohmann::json>& Request::noReply()
{
    // Sharing one null value spares each request an allocation and keeps responseJSON_ non-null,
    // which responseJSONObject() relies on when it dereferences it.
    static const auto none = std::make_shared<const nlohmann::json>();
    return none;
}

} // namespace net
