/*
 * Runs HTTP exchanges on one worker thread that owns the libcurl handles in use. send queues a
 * transfer under the mutex and wakes the worker, which configures it, adds it to the multi handle
 * and keeps it in active_ until libcurl reports it done. Completions and upload progress run on
 * that worker thread, so a slow callback holds up every other transfer.
 */
#include "net/CurlTransport.h"

#include "foundation/Log.h"
#include "foundation/LoggableUrl.h"

#include <curl/curl.h>

#include <cmath>

namespace net {
namespace {

constexpr int kPollMilliseconds = 1000;
constexpr long kMaxRedirects = 5;

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

} // namespace

// One exchange with its libcurl handle. libcurl keeps raw pointers to this object and its members,
// so it stays at one heap address while the handle exists.
struct CurlTransport::Transfer {
    HttpExchange exchange;
    Completion completion;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResult result;
    bool tooLarge = false;
    // Starts below 0 so that a first fraction of 0 is reported too.
    double reportedFraction = -1;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        curl_slist_free_all(headers);
        if (easy)
            curl_easy_cleanup(easy);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t length = size * count;
        // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
        // bytes held, 2 more are taken but 3 are refused.
        if (transfer->result.body.size() + length > transfer->exchange.maxResponseBytes) {
            transfer->tooLarge = true;
            return 0; // ends the transfer with a write error
        }
        transfer->result.body.append(data, length);
        return length;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow)
    {
        auto* transfer = static_cast<Transfer*>(user);
        // libcurl gives a total of 0 while the upload size is unknown or there is no body; this
        // also avoids dividing by 0.
        if (uploadTotal <= 0)
            return 0;
        const double fraction = static_cast<double>(uploadNow) / static_cast<double>(uploadTotal);
        // libcurl calls this often without any change, so only a rise is passed on: 500 of 1000
        // bytes reports 0.5 once.
        if (fraction > transfer->reportedFraction) {
            transfer->reportedFraction = fraction;
            transfer->exchange.uploadProgress(fraction);
        }
        return 0;
    }

    // On false, whatever was already made is freed by the destructor.
    bool configure()
    {
        easy = curl_easy_init();
        if (!easy)
            return false;
        // Rounded up, as libcurl takes 0 as no time limit: 0.0004 seconds become 1 millisecond,
        // not 0.
        const auto milliseconds = static_cast<long>(std::ceil(exchange.timeout * 1000));
        for (const auto& [name, value] : exchange.headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        // An empty value removes the header libcurl may add itself, so a larger body is sent
        // without first waiting for a 100 Continue.
        headers = curl_slist_append(headers, "Expect:");
        if (curl_easy_setopt(easy, CURLOPT_URL, exchange.url.c_str()) != CURLE_OK)
            return false;
        // libcurl does not copy this list; it must live as long as the transfer.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, exchange.followRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 makes libcurl require that the certificate names the host.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (exchange.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets a body with zero bytes go out whole. POSTFIELDS is not
            // copied, so exchange.body must not change during the transfer.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, exchange.body.c_str());
        }
        if (exchange.uploadProgress) {
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
            // libcurl leaves the progress callback off unless this is 0.
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        }
        return true;
    }

    // Fills the result and hands it over. A failed transfer still carries the status and the part
    // of the body that arrived.
    void complete(CURLcode code)
    {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        const char* contentType = nullptr;
        // The text belongs to the easy handle, so it is copied before the handle is cleaned up.
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
            result.contentType = contentType;
        const char* location = nullptr;
        if (!exchange.followRedirects && curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            result.location = location;
        if (code == CURLE_OPERATION_TIMEDOUT) {
            // Tested in this order because an oversized reply ends as a plain write error, which
            // the last branch would report as a network failure.
            result.failure = TransportFailure{TransportFailure::Kind::TimedOut, "the request timed out"};
        } else if (tooLarge) {
            result.failure = TransportFailure{TransportFailure::Kind::ResponseTooLarge,
                                              "the reply is larger than " + std::to_string(exchange.maxResponseBytes) + " bytes"};
        } else if (code != CURLE_OK) {
            result.failure = TransportFailure{TransportFailure::Kind::Network,
                                              errorText[0] ? errorText : curl_easy_strerror(code)};
        }
        completion(std::move(result));
    }
};

CurlTransport::CurlTransport()
{
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    // Started last, as run uses multi_ at once.
    worker_ = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Ends the worker's poll early instead of after up to a second. active_ may be touched here
    // only once the worker has been joined.
    curl_multi_wakeup(multiOf(multi_));
    worker_.join();
    // Easy handles must leave the multi handle before they are cleaned up, and the multi handle
    // goes last.
    for (auto& [easy, transfer] : active_)
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
    active_.clear();
    curl_multi_cleanup(multiOf(multi_));
}

void CurlTransport::send(HttpExchange exchange, Completion completion)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->exchange = std::move(exchange);
    transfer->completion = std::move(completion);
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(transfer));
    }
    // A wakeup sent before the worker reaches its poll still makes that poll return at once, so a
    // new transfer does not wait.
    curl_multi_wakeup(multiOf(multi_));
}

void CurlTransport::run()
{
    while (true) {
        std::deque<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            // Taken out under the lock but handled without it, so a completion may call send
            // without a deadlock.
            arrived.swap(pending_);
        }
        for (auto& transfer : arrived)
            admit(std::move(transfer));
        int running = 0;
        curl_multi_perform(multiOf(multi_), &running);
        collectFinished();
        curl_multi_poll(multiOf(multi_), nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void CurlTransport::admit(std::unique_ptr<Transfer> transfer)
{
    if (!transfer->configure() || curl_multi_add_handle(multiOf(multi_), transfer->easy) != CURLM_OK) {
        KVR_LOGE("cannot start a transfer to {}", ns::loggableUrl(transfer->exchange.url));
        transfer->result.failure = TransportFailure{TransportFailure::Kind::Network, "the transfer could not be started"};
        transfer->completion(std::move(transfer->result));
        return;
    }
    void* key = transfer->easy;
    // Keyed by the easy handle, which is what libcurl's messages name.
    active_.emplace(key, std::move(transfer));
}

void CurlTransport::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        const auto found = active_.find(message->easy_handle);
        if (found == active_.end())
            continue;
        // Read now, because removing the handle makes the message invalid.
        const CURLcode code = message->data.result;
        auto transfer = std::move(found->second);
        active_.erase(found);
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
        transfer->complete(code);
    }
}

} // namespace net
