/*
 * Holds the parts of the mapper that depend on no model type: turning JSON scalars and lists into
 * texts, and logging values that do not fit. The templates in the header call these for text
 * properties, and textsFromJson applies textOfScalar to each element.
 */
#include "Models/KvrModelMapper.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"

namespace kvr {

std::optional<std::string> KvrModelMapper::textForKey(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    // Stricter than textOfScalar: a number 2 under the key gives none here, not "2".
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
    // Unsigned values need their own case, as 18446744073709551615 does not fit a signed 64-bit
    // integer.
    case nlohmann::json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
        return ns::TextValue::decimalText(value.get<double>());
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
        // Skipped elements leave no gap: [1, null, "a"] gives "1" and "a", so positions may shift.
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
