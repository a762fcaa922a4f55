/*
 * Typed lookups built on fieldAt, so a non-object, a missing key and a value of the wrong kind all
 * look the same to the caller.
 */
#include "foundation/JsonFields.h"

namespace ns::json {

const nlohmann::json* fieldAt(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const std::string* textAt(const nlohmann::json& object, std::string_view key)
{
    const auto* field = fieldAt(object, key);
    // Points into `object`, so it holds only while that value stays alive and unchanged.
    return field && field->is_string() ? &field->get_ref<const std::string&>() : nullptr;
}

std::string textOrEmpty(const nlohmann::json& object, std::string_view key)
{
    const auto* text = textAt(object, key);
    return text ? *text : std::string();
}

std::optional<std::int64_t> integerAt(const nlohmann::json& object, std::string_view key)
{
    const auto* field = fieldAt(object, key);
    // A number parsed from 5.0 is floating point and gives nothing.
    if (!field || !field->is_number_integer())
        return std::nullopt;
    return field->get<std::int64_t>();
}

} // namespace ns::json
