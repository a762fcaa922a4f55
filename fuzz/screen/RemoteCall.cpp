#include "screen/RemoteCall.h"

#include "foundation/Base64.h"
#include "foundation/JsonReader.h"
#include "net/Form.h"

namespace fuzz {
namespace {

std::optional<net::Form> formOf(const net::HttpExchange& exchange)
{
    if (exchange.method != "POST")
        return std::nullopt;
    auto form = net::Form::decode(exchange.body);
    if (!form || !form->find("method"))
        return std::nullopt;
    return form;
}

} // namespace

std::optional<RemoteCall> RemoteCall::of(const net::HttpExchange& exchange)
{
    const auto form = formOf(exchange);
    if (!form)
        return std::nullopt;
    RemoteCall call{*form->find("method"), nlohmann::json::object()};
    if (const auto* request = form->find("request")) {
        const auto bytes = ns::Base64::decode(*request);
        if (auto body = bytes ? ns::JsonReader::parse(*bytes) : nlohmann::json(); body.is_object())
            call.body = std::move(body);
    }
    return call;
}

std::optional<std::string> RemoteCall::methodOf(const net::HttpExchange& exchange)
{
    const auto form = formOf(exchange);
    if (!form)
        return std::nullopt;
    return *form->find("method");
}

} // namespace fuzz
