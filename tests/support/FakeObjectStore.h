#pragma once
// A transport for tests that upload: calls go on to the fake transport, and the object store's
// form uploads ("/upload") are answered as the test chooses, by default 200 naming the key the
// upload carried. The keys of every upload are kept in order.
//
//   auto store = FakeObjectStore::install(transport);
//   store->answers.push_back({401, false});   // the next upload is refused
#include "support/FakeTransport.h"

#include "net/NetworkConfig.h"
#include "net/Transport.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kvr::test {

class FakeObjectStore final : public net::Transport {
public:
    struct Answer {
        long status = 200;
        bool namesKey = true;
    };
    explicit FakeObjectStore(std::shared_ptr<FakeTransport> calls) : calls_(std::move(calls)) {}

    /// A store in front of `calls`, installed as the request layer's transport.
    static std::shared_ptr<FakeObjectStore> install(std::shared_ptr<FakeTransport> calls)
    {
        auto store = std::make_shared<FakeObjectStore>(std::move(calls));
        net::NetworkConfig::shared().setTransport(store);
        return store;
    }

    void send(net::HttpExchange exchange, Completion completion) override
    {
        if (!exchange.url.ends_with("/upload"))
            return calls_->send(std::move(exchange), std::move(completion));
        const auto answer = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        const std::string field = "name=\"key\"\r\n\r\n";
        const auto start = exchange.body.find(field) + field.size();
        keys.push_back(exchange.body.substr(start, exchange.body.find("\r\n", start) - start));
        auto body = answer.namesKey ? nlohmann::json{{"key", keys.back()}} : nlohmann::json::object();
        body.update(answerFields);
        completion(net::HttpResult{std::nullopt, answer.status, "application/json", body.dump(), {}});
    }

    /// Further fields of every answer ("w", "h", "persistentId", ...).
    nlohmann::json answerFields = nlohmann::json::object();
    /// The answers of the next uploads, in order; the default once they are used up.
    std::deque<Answer> answers;
    /// The key of every upload, in order.
    std::vector<std::string> keys;

private:
    std::shared_ptr<FakeTransport> calls_;
};

} // namespace kvr::test
