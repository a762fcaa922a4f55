#pragma once
// The wire to routes of the stand-in service in this process, for the shell's links to it: each
// multipart POST is answered by `answer` with its route (the address's last segment, "/stream")
// and the form's text fields; while no answer is set, every exchange fails as a refused connection.
#include "net/Transport.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace kvr::shell::test {

class InProcessRoutes final : public net::Transport {
public:
    using Fields = std::map<std::string, std::string>;
    using Answer = std::function<nlohmann::json(const std::string& route, const Fields& fields)>;

    /// The text fields of a multipart form as the request layer writes them.
    static Fields formFields(const net::HttpExchange& exchange)
    {
        std::string boundary;
        for (const auto& [name, value] : exchange.headers)
            if (const auto at = value.find("boundary="); name == "Content-Type" && at != std::string::npos)
                boundary = "--" + value.substr(at + 9);
        Fields fields;
        for (auto at = exchange.body.find(boundary); !boundary.empty() && at != std::string::npos;) {
            const auto next = exchange.body.find(boundary, at + boundary.size());
            const auto part = exchange.body.substr(at + boundary.size(), next == std::string::npos ? 0 : next - at - boundary.size());
            const auto name = part.find("name=\"");
            const auto headerEnd = part.find("\r\n\r\n");
            if (name != std::string::npos && headerEnd != std::string::npos && part.size() >= headerEnd + 6)
                fields[part.substr(name + 6, part.find('"', name + 6) - name - 6)] = part.substr(headerEnd + 4, part.size() - headerEnd - 6);
            at = next;
        }
        return fields;
    }

    /// What a route answers looked up in `fields`: the value of `key`, "" when it has none.
    static std::string field(const Fields& fields, const char* key)
    {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    }

    void send(net::HttpExchange exchange, Completion completion) override
    {
        net::HttpResult result;
        if (!answer) {
            result.failure = net::TransportFailure{net::TransportFailure::Kind::Network, "connection refused"};
            completion(std::move(result));
            return;
        }
        result.status = 200;
        result.contentType = "application/json";
        result.body = answer(exchange.url.substr(exchange.url.rfind('/')), formFields(exchange)).dump();
        completion(std::move(result));
    }

    Answer answer;
};

} // namespace kvr::shell::test
