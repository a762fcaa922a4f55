/*
 * Checks a reply's media type against the accepted set and only then reads the body as JSON. An
 * unaccepted type and a malformed body both give null, so a caller cannot tell them apart, nor
 * from a body that is the JSON word null.
 */
#include "net/ResponseParser.h"

#include "foundation/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace net {

std::string ResponseParser::mediaType(std::string_view contentType)
{
    auto type = contentType.substr(0, contentType.find(';'));
    const auto first = type.find_first_not_of(" \t");
    const auto last = type.find_last_not_of(" \t");
    // A blank or empty header gives an empty type. The set lookup in parse() is exact, so accepted
    // types must be written in lower case.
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
    // The request layer caps the body's size itself (Request::maxResponseBytes).
    auto reply = ns::JsonReader::read(body, {.maxBytes = body.size(), .maxDepth = kMaxDepth});
    if (!reply)
        return nullptr;
    return std::move(reply.value);
}

} // namespace net
