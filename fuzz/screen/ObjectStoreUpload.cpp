#include "screen/ObjectStoreUpload.h"

#include <string_view>

namespace fuzz {
namespace {

// The size the store names; the walks upload small pictures (FormFiller).
constexpr long kStoredSide = 200;

} // namespace

std::optional<std::string> uploadedKey(const net::HttpExchange& exchange)
{
    constexpr std::string_view kKeyField = "name=\"key\"\r\n\r\n";
    if (exchange.method != "POST" || !std::string_view(exchange.url).ends_with("/upload"))
        return std::nullopt;
    const auto field = exchange.body.find(kKeyField);
    if (field == std::string::npos)
        return std::nullopt;
    const auto start = field + kKeyField.size();
    const auto end = exchange.body.find("\r\n", start);
    if (end == std::string::npos)
        return std::nullopt;
    return exchange.body.substr(start, end - start);
}

nlohmann::json storedAnswer(const std::string& key)
{
    return {{"key", key}, {"w", kStoredSide}, {"h", kStoredSide}, {"rotate", 0}, {"persistentId", "z0." + key}};
}

} // namespace fuzz
