#include "Models/KvrModelMapper.h"

#include "foundation/Log.h"

#include <array>
#include <charconv>

namespace kvr {
namespace {

/// The shortest plain decimal text that reads back as the same double (2.5 -> "2.5", 1e-7 ->
/// "0.0000001", 100.0 -> "100").
std::string decimalText(double number)
{
    // The longest plain form of a double: sign, 309 whole digits or "0." and 324 fraction digits.
    std::array<char, 340> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::optional<std::string> KvrModelMapper::textForKey(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

std::optional<std::string> KvrModelMapper::textOfScalar(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        return value.get<std::string>();
    case nlohmann::json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
        return decimalText(value.get<double>());
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "1" : "0";
    default:
        return std::nullopt;
    }
}

std::vector<std::string> KvrModelMapper::textsFromJson(const nlohmann::json& list)
{
    std::vector<std::string> texts;
    if (!list.is_array())
        return texts;
    texts.reserve(list.size());
    for (const auto& element : list) {
        if (auto text = textOfScalar(element))
            texts.push_back(std::move(*text));
    }
    return texts;
}

void KvrModelMapper::logUnmappedValue(std::string_view key, const nlohmann::json& value)
{
    KVR_LOGW("model key \"{}\" holds a JSON {} that its property cannot take; left unset", key, value.type_name());
}

} // namespace kvr
