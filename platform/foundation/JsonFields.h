#pragma once
// Reading one field of a JSON object whose shape came from outside: the field's value when the
// object is an object holding a value of that kind under the key, else nothing.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ns::json {

/// The value under `key`; nothing when `object` is no object or holds nothing there.
const nlohmann::json* fieldAt(const nlohmann::json& object, std::string_view key);

/// The text under `key`; nothing when `object` is no object or holds no text there.
const std::string* textAt(const nlohmann::json& object, std::string_view key);

/// The text under `key`; empty when `object` is no object or holds no text there.
std::string textOrEmpty(const nlohmann::json& object, std::string_view key);

/// The whole number under `key`; nothing when `object` is no object or holds no whole number there.
std::optional<std::int64_t> integerAt(const nlohmann::json& object, std::string_view key);

} // namespace ns::json
