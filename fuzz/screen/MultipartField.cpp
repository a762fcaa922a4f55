/*
 * Cuts one field's value out of the raw body by plain text search.
 */
#include "screen/MultipartField.h"

namespace fuzz {

std::optional<std::string> multipartField(const net::HttpExchange& exchange, std::string_view name)
{
    // The blank line must follow the name directly, so parts with further headers there do not
    // match.
    const auto head = "name=\"" + std::string(name) + "\"\r\n\r\n";
    const auto field = exchange.body.find(head);
    if (field == std::string::npos)
        return std::nullopt;
    const auto start = field + head.size();
    const auto end = exchange.body.find("\r\n", start);
    if (end == std::string::npos)
        return std::nullopt;
    return exchange.body.substr(start, end - start);
}

} // namespace fuzz
