#include "foundation/JsonReader.h"

namespace ns {

std::string JsonReader::Result::reason() const
{
    switch (fault) {
    case Fault::None: return {};
    case Fault::TooLarge: return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    case Fault::TooDeep: return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    case Fault::Malformed: return "not JSON";
    }
    return {};
}

JsonReader::Result JsonReader::read(std::string_view text, Limits limits)
{
    Result result;
    result.limits = limits;
    if (text.size() > limits.maxBytes) {
        result.fault = Fault::TooLarge;
        return result;
    }
    // The parser keeps its own stack on the heap; the callback refuses every value that opens
    // below the limit, so nothing deeper is ever built (and later destroyed or copied recursively).
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth = [&tooDeep, maxDepth = limits.maxDepth](
                                                             int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        tooDeep = tooDeep || (opens && depth >= maxDepth);
        return !tooDeep;
    };
    auto value = nlohmann::json::parse(text, limitDepth, /*allow_exceptions=*/false);
    if (tooDeep)
        result.fault = Fault::TooDeep;
    else if (value.is_discarded())
        result.fault = Fault::Malformed;
    else
        result.value = std::move(value);
    return result;
}

nlohmann::json JsonReader::parse(std::string_view text, Limits limits) { return read(text, limits).value; }

} // namespace ns
