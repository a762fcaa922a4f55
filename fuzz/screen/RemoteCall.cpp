#include "screen/RemoteCall.h"

#include "foundation/Base64.h"
#include "foundation/JsonReader.h"
#include "net/Form.h"

namespace fuzz {

std::optional<RemoteCall> RemoteCall::of(const net::HttpExchange& exchange)
{
    if (exchange.method != "POST")
        return std::nullopt;
    const auto form = net::Form::decode(exchange.body);
    const auto* method = form ? form->find("method") : nullptr;
    if (!method)
        return std::nullopt;
    RemoteCall call{*method, nlohmann::json::object()};
    if (const auto* request = form->find("request")) {
        const auto bytes = ns::Base64::decode(*request);
        if (auto body = bytes ? ns::JsonReader::parse(*bytes) : nlohmann::json(); body.is_object())
            call.body = std::move(body);
    }
    return call;
}

} // namespace fuzz
