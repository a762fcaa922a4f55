#pragma once
// The cases of the fixture files the world is seeded from.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace devserver {

struct SeedCase {
    nlohmann::json when;
    nlohmann::json result;
};

/// The successful cases of a method's fixture file, with what they are matched on.
std::vector<SeedCase> succeededCases(const std::filesystem::path& fixtures, const std::string& method);

} // namespace devserver
