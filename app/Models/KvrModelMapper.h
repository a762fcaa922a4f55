#pragma once
// Fills models from the server's JSON. For every declared property of the model (its bases' first)
// the mapper reads the key of the property's name, or the key its class substitutes for it:
//
//   - an absent or null key leaves the property unset; keys the model does not declare are ignored;
//   - text takes a JSON text as it is, a number as its decimal text (2 -> "2", 2.5 -> "2.5", whole
//     numbers up to 64 bits exactly) and a boolean as the flag text "1" or "0";
//   - a nested model takes a JSON object, mapped by the same rules;
//   - a list of models takes the objects of a JSON list (other elements are skipped), a list of
//     texts the scalars of a JSON list as text (objects, lists and nulls are skipped);
//   - an nlohmann::json property keeps the value as it came;
//   - bool, whole and floating numbers take numbers, booleans, and texts read as ns::TextValue reads
//     them ("yes", "true", "1" -> true; "no", "false", "0" -> false; " 12" -> 12).
// A value that the property's type cannot hold (an object or list for text, a text for a nested
// model, ...) leaves the property unset and is logged in one line.
//
// Substituted keys: a class lists them in a static member, which its subclasses inherit:
//     struct GodGuideItemModel : KvrModel {
//         std::optional<std::string> descriptionText;
//         static constexpr SubstitutedKey substitutedKeys[] = {{"descriptionText", "description"}};
//     };
#include "Models/KvrModel.h"

#include "foundation/TextValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kvr {

template <class T>
struct JsonPropertyMapping;

class KvrModelMapper {
public:
    /// A model of class T filled from a JSON object; none when the value is not an object.
    template <ns::Described T>
    static std::shared_ptr<T> modelFromJson(const nlohmann::json& keyValues)
    {
        if (!keyValues.is_object())
            return nullptr;
        auto model = std::make_shared<T>();
        fill(*model, keyValues);
        return model;
    }

    /// One model of class T per object of a JSON list, in order; other elements are skipped and
    /// a value that is no list gives no models.
    template <ns::Described T>
    static std::vector<std::shared_ptr<T>> modelsFromJson(const nlohmann::json& list)
    {
        std::vector<std::shared_ptr<T>> models;
        if (!list.is_array())
            return models;
        models.reserve(list.size());
        for (const auto& element : list) {
            if (auto model = modelFromJson<T>(element))
                models.push_back(std::move(model));
        }
        return models;
    }

    /// The scalars of a JSON list as texts, in order; objects, lists and nulls are skipped.
    static std::vector<std::string> textsFromJson(const nlohmann::json& list);

    /// The text of a JSON scalar (see above); none for null, objects and lists.
    static std::optional<std::string> textOfScalar(const nlohmann::json& value);

    /// The text under `key` of a JSON object; none when `object` is no object, or the value is
    /// missing or not a text (payloads whose keys must hold texts).
    static std::optional<std::string> textForKey(const nlohmann::json& object, const char* key);

private:
    /// Sets every declared property of `model` from `keyValues` (a JSON object).
    template <ns::Described T>
    static void fill(T& model, const nlohmann::json& keyValues)
    {
        ns::forEachProperty(model, [&](std::string_view property, auto& target) {
            const std::string_view key = keyOfProperty<T>(property);
            const auto found = keyValues.find(key);
            if (found == keyValues.end() || found->is_null())
                return;
            if (!JsonPropertyMapping<std::remove_cvref_t<decltype(target)>>::assign(*found, target))
                logUnmappedValue(key, *found);
        });
    }

    /// The JSON key that property `property` of class T is read from.
    template <class T>
    static std::string_view keyOfProperty(std::string_view property)
    {
        if constexpr (requires { T::substitutedKeys; }) {
            for (const SubstitutedKey& substitution : T::substitutedKeys) {
                if (substitution.property == property)
                    return substitution.key;
            }
        }
        return property;
    }

    static void logUnmappedValue(std::string_view key, const nlohmann::json& value);
};

/// How a property of type T takes a JSON value that is not null: `assign` returns false when the
/// type cannot hold the value, leaving the property as it was.
template <>
struct JsonPropertyMapping<std::optional<std::string>> {
    static bool assign(const nlohmann::json& value, std::optional<std::string>& target)
    {
        auto text = KvrModelMapper::textOfScalar(value);
        if (!text)
            return false;
        target = std::move(text);
        return true;
    }
};

template <>
struct JsonPropertyMapping<nlohmann::json> {
    static bool assign(const nlohmann::json& value, nlohmann::json& target)
    {
        target = value;
        return true;
    }
};

template <>
struct JsonPropertyMapping<std::vector<std::string>> {
    static bool assign(const nlohmann::json& value, std::vector<std::string>& target)
    {
        if (!value.is_array())
            return false;
        target = KvrModelMapper::textsFromJson(value);
        return true;
    }
};

template <ns::Described T>
struct JsonPropertyMapping<std::shared_ptr<T>> {
    static bool assign(const nlohmann::json& value, std::shared_ptr<T>& target)
    {
        if (!value.is_object())
            return false;
        target = KvrModelMapper::modelFromJson<T>(value);
        return true;
    }
};

template <ns::Described T>
struct JsonPropertyMapping<std::vector<std::shared_ptr<T>>> {
    static bool assign(const nlohmann::json& value, std::vector<std::shared_ptr<T>>& target)
    {
        if (!value.is_array())
            return false;
        target = KvrModelMapper::modelsFromJson<T>(value);
        return true;
    }
};

template <>
struct JsonPropertyMapping<bool> {
    static bool assign(const nlohmann::json& value, bool& target)
    {
        if (value.is_boolean())
            target = value.get<bool>();
        else if (value.is_number())
            target = value.get<double>() != 0;
        else if (value.is_string())
            target = ns::TextValue::boolValue(value.get_ref<const std::string&>());
        else
            return false;
        return true;
    }
};

/// Whole numbers: out-of-range values are clamped at the type's limits, fractions cut off.
template <std::integral T>
struct JsonPropertyMapping<T> {
    static bool assign(const nlohmann::json& value, T& target)
    {
        if (value.is_number_unsigned())
            target = clamped(value.get<std::uint64_t>());
        else if (value.is_number_integer())
            target = clamped(value.get<std::int64_t>());
        else if (value.is_number_float())
            target = clamped(value.get<double>());
        else if (value.is_boolean())
            target = value.get<bool>() ? 1 : 0;
        else if (value.is_string())
            target = clamped(ns::TextValue::longLongValue(value.get_ref<const std::string&>()));
        else
            return false;
        return true;
    }

private:
    template <class Number>
    static T clamped(Number number)
    {
        if constexpr (std::floating_point<Number>) {
            if (number != number)
                return 0;
            if (number <= static_cast<Number>(std::numeric_limits<T>::min()))
                return std::numeric_limits<T>::min();
            if (number >= static_cast<Number>(std::numeric_limits<T>::max()))
                return std::numeric_limits<T>::max();
            return static_cast<T>(number);
        } else {
            if (std::cmp_less(number, std::numeric_limits<T>::min()))
                return std::numeric_limits<T>::min();
            if (std::cmp_greater(number, std::numeric_limits<T>::max()))
                return std::numeric_limits<T>::max();
            return static_cast<T>(number);
        }
    }
};

/// Floating numbers: a value beyond the type's range becomes an infinity.
template <std::floating_point T>
struct JsonPropertyMapping<T> {
    static bool assign(const nlohmann::json& value, T& target)
    {
        if (value.is_number())
            target = narrowed(value.get<double>());
        else if (value.is_boolean())
            target = value.get<bool>() ? 1 : 0;
        else if (value.is_string())
            target = narrowed(ns::TextValue::doubleValue(value.get_ref<const std::string&>()));
        else
            return false;
        return true;
    }

private:
    static T narrowed(double number)
    {
        if (std::isfinite(number) && std::abs(number) > static_cast<double>(std::numeric_limits<T>::max()))
            return std::copysign(std::numeric_limits<T>::infinity(), static_cast<T>(number > 0 ? 1 : -1));
        return static_cast<T>(number);
    }
};

} // namespace kvr
