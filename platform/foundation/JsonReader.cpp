#include "foundation/JsonReader.h"

namespace ns {
namespace {

// Builds the value from the parser's events, as the library's own reader does, and stops the
// parse at the first array or object that would open below the limit, so nothing deeper is ever
// built (and later destroyed or copied recursively); the parser keeps its own stack on the heap.
// (The library's reader with a callback, which could refuse the same values, searches a list
// for a refused element at every object's end: a reply holding a long list of objects took
// minutes.)
class DepthLimitedBuilder {
public:
    using json = nlohmann::json;

    DepthLimitedBuilder(json& value, int maxDepth) : builder_(value, /*allow_exceptions=*/false), maxDepth_(maxDepth) {}

    bool tooDeep() const { return tooDeep_; }

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) { return builder_.number_float(value, text); }
    bool string(json::string_t& value) { return builder_.string(value); }
    bool binary(json::binary_t& value) { return builder_.binary(value); }
    bool key(json::string_t& value) { return builder_.key(value); }
    bool start_object(std::size_t elements) { return opens() && builder_.start_object(elements); }
    bool end_object() { return closes() && builder_.end_object(); }
    bool start_array(std::size_t elements) { return opens() && builder_.start_array(elements); }
    bool end_array() { return closes() && builder_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error)
    {
        return builder_.parse_error(position, token, error);
    }

private:
    bool opens()
    {
        tooDeep_ = depth_ >= maxDepth_;
        ++depth_;
        return !tooDeep_;
    }
    bool closes()
    {
        --depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> builder_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

} // namespace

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
    nlohmann::json value;
    DepthLimitedBuilder builder(value, limits.maxDepth);
    const bool read = nlohmann::json::sax_parse(text, &builder);
    if (builder.tooDeep())
        result.fault = Fault::TooDeep;
    else if (!read)
        result.fault = Fault::Malformed;
    else
        result.value = std::move(value);
    return result;
}

nlohmann::json JsonReader::parse(std::string_view text, Limits limits) { return read(text, limits).value; }

} // namespace ns
