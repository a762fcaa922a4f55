#pragma once
// Property-list files (XML or binary) read into JSON values: dictionaries become objects, arrays
// arrays, strings, integers, reals and booleans their JSON kinds; dates, data and identifiers become
// null. A file that is missing, larger than 1 MiB, not a property list or nested deeper than 32
// levels gives nothing. libplist does the parsing.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string_view>

namespace ns {

class PropertyList {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 32;

    static std::optional<nlohmann::json> readFile(const std::filesystem::path& file);
    static std::optional<nlohmann::json> read(std::string_view bytes);
};

} // namespace ns
