#pragma once
// Reading one member of a JSON object that came from outside (custom IM content), whatever its JSON
// type, the way the chat integration expects: every reader takes the object and a key and gives a
// clear value for a missing member or one of another type, never an exception.
//
//   jsonString         a text unchanged; a number as its decimal text (true/false as "1"/"0")
//   jsonDict           an object                    jsonArray        an array
//   jsonStringArray    an array of texts only (an empty array passes)
//   jsonBool           a number: not zero; a text: ns::TextValue::boolValue (" +007" true, "no" false)
//   jsonInteger        a text's leading whole number (clamped), a number cut toward zero and clamped
//                      to 64 bits; NaN gives 0         jsonLongLong     the same
//   jsonUnsignedLongLong  the same, clamped to 0 and the unsigned 64-bit limit
//   jsonDouble         a text's or a number's value
// Anything else (absent, null, another type, `object` not an object) gives nothing, false or 0.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::zizejson {

std::optional<std::string> jsonString(const nlohmann::json& object, std::string_view key);
std::optional<nlohmann::json> jsonDict(const nlohmann::json& object, std::string_view key);
std::optional<nlohmann::json> jsonArray(const nlohmann::json& object, std::string_view key);
std::optional<std::vector<std::string>> jsonStringArray(const nlohmann::json& object, std::string_view key);
bool jsonBool(const nlohmann::json& object, std::string_view key);
std::int64_t jsonInteger(const nlohmann::json& object, std::string_view key);
std::int64_t jsonLongLong(const nlohmann::json& object, std::string_view key);
std::uint64_t jsonUnsignedLongLong(const nlohmann::json& object, std::string_view key);
double jsonDouble(const nlohmann::json& object, std::string_view key);

} // namespace kvr::zizejson
