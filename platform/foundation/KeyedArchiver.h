#pragma once
// Keyed archives: a whole object graph to a file by property name and back. The file is JSON, written
// atomically; a described object is a JSON object holding each property that has a value under the
// property's own name. Restoring takes each property from its name, or from its name with a leading
// "_" (the form older archives used); a property found under neither stays as the class leaves it.
//
//     ns::KeyedArchiver::archiveRootObject(orders, ns::DataRoot::documents() / ".orderListArchiver");
//     auto orders = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<PlayOrder>>>(path);
//
// Value types: std::string, bool, the other integer and floating types, nlohmann::json,
// std::optional<T> and std::shared_ptr<T> (unset and null write no entry), std::vector<T>, and every
// described class (foundation/Properties.h). Another type joins by specialising ns::ArchiveCoding.
#include "foundation/Properties.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ns {

/// How one value type is written into an archive and read back:
///   static std::optional<nlohmann::json> encode(const T&);   // nothing: the value is unset
///   static bool decode(const nlohmann::json&, T&);           // false: wrong shape, target untouched
template <class T>
struct ArchiveCoding;

template <class T>
concept Archivable = requires(const T& value, const nlohmann::json& json, T& target) {
    { ArchiveCoding<T>::encode(value) } -> std::same_as<std::optional<nlohmann::json>>;
    { ArchiveCoding<T>::decode(json, target) } -> std::same_as<bool>;
};

class KeyedArchiver {
public:
    /// Writes `root` to `path` atomically. False (and one log line) when the file cannot be written.
    template <Archivable T>
    static bool archiveRootObject(const T& root, const std::filesystem::path& path)
    {
        return writeArchive(ArchiveCoding<T>::encode(root).value_or(nullptr), path);
    }

    /// The object stored in `path`; nothing (and one log line) when the file is missing, is not
    /// JSON, or holds a root of another shape.
    template <Archivable T>
    static std::optional<T> unarchiveObjectWithFile(const std::filesystem::path& path)
    {
        const auto json = readArchive(path);
        if (!json)
            return std::nullopt;
        T root{};
        if (!ArchiveCoding<T>::decode(*json, root)) {
            logUnexpectedRoot(path);
            return std::nullopt;
        }
        return root;
    }

    /// The entry of property `name` in an archived object: under `name`, else under "_" + `name`.
    static const nlohmann::json* entryOfProperty(const nlohmann::json& object, std::string_view name);
    /// One log line for a property stored in a shape its type cannot take.
    static void logWrongProperty(std::string_view name);

private:
    static bool writeArchive(const nlohmann::json& json, const std::filesystem::path& path);
    static std::optional<nlohmann::json> readArchive(const std::filesystem::path& path);
    static void logUnexpectedRoot(const std::filesystem::path& path);
};

template <>
struct ArchiveCoding<std::string> {
    static std::optional<nlohmann::json> encode(const std::string& value) { return value; }
    static bool decode(const nlohmann::json& json, std::string& target)
    {
        if (!json.is_string())
            return false;
        target = json.get<std::string>();
        return true;
    }
};

template <>
struct ArchiveCoding<nlohmann::json> {
    static std::optional<nlohmann::json> encode(const nlohmann::json& value)
    {
        return value.is_null() ? std::nullopt : std::optional(value);
    }
    static bool decode(const nlohmann::json& json, nlohmann::json& target)
    {
        target = json;
        return true;
    }
};

template <>
struct ArchiveCoding<bool> {
    static std::optional<nlohmann::json> encode(bool value) { return value; }
    static bool decode(const nlohmann::json& json, bool& target)
    {
        if (!json.is_boolean())
            return false;
        target = json.get<bool>();
        return true;
    }
};

/// Whole numbers; a stored number that the type cannot hold counts as the wrong shape.
template <std::integral T>
struct ArchiveCoding<T> {
    static std::optional<nlohmann::json> encode(T value) { return value; }
    static bool decode(const nlohmann::json& json, T& target)
    {
        if (json.is_number_unsigned())
            return assignIfInRange(json.get<std::uint64_t>(), target);
        if (json.is_number_integer())
            return assignIfInRange(json.get<std::int64_t>(), target);
        return false;
    }

private:
    template <class Stored>
    static bool assignIfInRange(Stored value, T& target)
    {
        if (!std::in_range<T>(value))
            return false;
        target = static_cast<T>(value);
        return true;
    }
};

template <std::floating_point T>
struct ArchiveCoding<T> {
    static std::optional<nlohmann::json> encode(T value) { return value; }
    static bool decode(const nlohmann::json& json, T& target)
    {
        if (!json.is_number())
            return false;
        const auto value = json.get<double>();
        if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        target = static_cast<T>(value);
        return true;
    }
};

template <class T>
struct ArchiveCoding<std::optional<T>> {
    static std::optional<nlohmann::json> encode(const std::optional<T>& value)
    {
        return value ? ArchiveCoding<T>::encode(*value) : std::nullopt;
    }
    static bool decode(const nlohmann::json& json, std::optional<T>& target)
    {
        T value{};
        if (!ArchiveCoding<T>::decode(json, value))
            return false;
        target = std::move(value);
        return true;
    }
};

template <class T>
struct ArchiveCoding<std::shared_ptr<T>> {
    static std::optional<nlohmann::json> encode(const std::shared_ptr<T>& value)
    {
        return value ? ArchiveCoding<T>::encode(*value) : std::nullopt;
    }
    static bool decode(const nlohmann::json& json, std::shared_ptr<T>& target)
    {
        auto value = std::make_shared<T>();
        if (!ArchiveCoding<T>::decode(json, *value))
            return false;
        target = std::move(value);
        return true;
    }
};

template <class T>
struct ArchiveCoding<std::vector<T>> {
    static std::optional<nlohmann::json> encode(const std::vector<T>& values)
    {
        auto list = nlohmann::json::array();
        for (const auto& value : values) {
            if (auto element = ArchiveCoding<T>::encode(value))
                list.push_back(std::move(*element));
        }
        return list;
    }
    /// Elements of the wrong shape are left out; the others keep their order.
    static bool decode(const nlohmann::json& json, std::vector<T>& target)
    {
        if (!json.is_array())
            return false;
        std::vector<T> values;
        values.reserve(json.size());
        for (const auto& element : json) {
            T value{};
            if (ArchiveCoding<T>::decode(element, value))
                values.push_back(std::move(value));
        }
        target = std::move(values);
        return true;
    }
};

template <Described T>
struct ArchiveCoding<T> {
    static std::optional<nlohmann::json> encode(const T& object)
    {
        auto json = nlohmann::json::object();
        forEachProperty(object, [&](std::string_view name, const auto& property) {
            if (auto value = ArchiveCoding<std::remove_cvref_t<decltype(property)>>::encode(property))
                json[std::string(name)] = std::move(*value);
        });
        return json;
    }
    /// A property stored in the wrong shape keeps the value the class gives it.
    static bool decode(const nlohmann::json& json, T& object)
    {
        if (!json.is_object())
            return false;
        forEachProperty(object, [&](std::string_view name, auto& property) {
            const auto* entry = KeyedArchiver::entryOfProperty(json, name);
            if (entry && !ArchiveCoding<std::remove_cvref_t<decltype(property)>>::decode(*entry, property))
                KeyedArchiver::logWrongProperty(name);
        });
        return true;
    }
};

} // namespace ns
