/*
 * Looks a member up with ns::json::fieldAt, then decides by its JSON type: objects and arrays are
 * copied out, scalars go through the model mapper's conversions. The boolean and number readers
 * share one helper and differ in type and fallback, so a change to the mapper's scalar rules
 * changes their results too.
 */
#include "NSDictionary+ZIZEJson.h"

#include "Models/KvrModelMapper.h"

#include "foundation/JsonFields.h"

namespace kvr::zizejson {
namespace {

/// The member read as the model mapper reads a property of type T; `fallback` when it cannot.
template <class T>
T scalar(const nlohmann::json& object, std::string_view key, T fallback)
{
    const auto* value = ns::json::fieldAt(object, key);
    T result = fallback;
    // Objects and arrays never reach the mapper. The result starts as the fallback, so that value
    // stands whenever nothing is assigned.
    if (value && !value->is_object() && !value->is_array())
        JsonPropertyMapping<T>::assign(*value, result);
    return result;
}

} // namespace

std::optional<std::string> jsonString(const nlohmann::json& object, std::string_view key)
{
    const auto* value = ns::json::fieldAt(object, key);
    return value ? KvrModelMapper::textOfScalar(*value) : std::nullopt;
}

std::optional<nlohmann::json> jsonDict(const nlohmann::json& object, std::string_view key)
{
    const auto* value = ns::json::fieldAt(object, key);
    // The optional holds a copy, which stays valid after the source object is gone.
    return value && value->is_object() ? std::optional(*value) : std::nullopt;
}

std::optional<nlohmann::json> jsonArray(const nlohmann::json& object, std::string_view key)
{
    const auto* value = ns::json::fieldAt(object, key);
    return value && value->is_array() ? std::optional(*value) : std::nullopt;
}

std::optional<std::vector<std::string>> jsonStringArray(const nlohmann::json& object, std::string_view key)
{
    const auto* value = ns::json::fieldAt(object, key);
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& element : *value) {
        // One element of another type, null included, rejects the whole array: ["a", 1] gives
        // nothing, not ["a"].
        if (!element.is_string())
            return std::nullopt;
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

bool jsonBool(const nlohmann::json& object, std::string_view key) { return scalar(object, key, false); }

std::int64_t jsonInteger(const nlohmann::json& object, std::string_view key)
{
    return scalar<std::int64_t>(object, key, 0);
}

std::int64_t jsonLongLong(const nlohmann::json& object, std::string_view key) { return jsonInteger(object, key); }

std::uint64_t jsonUnsignedLongLong(const nlohmann::json& object, std::string_view key)
{
    return scalar<std::uint64_t>(object, key, 0);
}

double jsonDouble(const nlohmann::json& object, std::string_view key) { return scalar(object, key, 0.0); }

} // namespace kvr::zizejson
