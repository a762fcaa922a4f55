#pragma once
// Turns a reply body into JSON when its content type is one the layer accepts.
#include "foundation/JsonReader.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>

namespace net {

class ResponseParser {
public:
    /// Nesting deeper than this is treated as malformed.
    static constexpr int kMaxDepth = ns::JsonLimits::kDefaultDepth;

    /// The parsed value, or null when the type is not accepted or the body is not well-formed JSON.
    static nlohmann::json parse(std::string_view contentType, std::string_view body,
                                const std::set<std::string>& acceptedTypes);

    /// The media type alone, lower-cased: "Application/JSON; charset=utf-8" gives "application/json".
    static std::string mediaType(std::string_view contentType);
};

} // namespace net
