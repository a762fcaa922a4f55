#pragma once
// The keys of a JSON object, for tests that check exactly what a request sends.
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace kvr::test {

inline std::set<std::string> keysOf(const nlohmann::json& object)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.insert(key);
    return keys;
}

} // namespace kvr::test
