#include "screen/ObjectStoreUpload.h"

#include "screen/MultipartField.h"

#include <string_view>

namespace fuzz {
namespace {

// The size the store names; the walks upload small pictures (FormFiller).
constexpr long kStoredSide = 200;

} // namespace

std::optional<std::string> uploadedKey(const net::HttpExchange& exchange)
{
    if (exchange.method != "POST" || !std::string_view(exchange.url).ends_with("/upload"))
        return std::nullopt;
    return multipartField(exchange, "key");
}

nlohmann::json storedAnswer(const std::string& key)
{
    return {{"key", key}, {"w", kStoredSide}, {"h", kStoredSide}, {"rotate", 0}, {"persistentId", "z0." + key}};
}

} // namespace fuzz
