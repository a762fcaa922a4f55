#include "net/ResponseParser.h"

#include <algorithm>
#include <cctype>

namespace net {

std::string ResponseParser::mediaType(std::string_view contentType)
{
    auto type = contentType.substr(0, contentType.find(';'));
    const auto first = type.find_first_not_of(" \t");
    const auto last = type.find_last_not_of(" \t");
    std::string result = first == std::string_view::npos ? std::string{} : std::string(type.substr(first, last - first + 1));
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

nlohmann::json ResponseParser::parse(std::string_view contentType, std::string_view body,
                                     const std::set<std::string>& acceptedTypes)
{
    if (!acceptedTypes.contains(mediaType(contentType)))
        return nullptr;
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                    nlohmann::json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    auto value = nlohmann::json::parse(body, limitDepth, /*allow_exceptions=*/false);
    if (tooDeep || value.is_discarded())
        return nullptr;
    return value;
}

} // namespace net
