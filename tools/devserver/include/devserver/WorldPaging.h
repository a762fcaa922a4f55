#pragma once
// The paging of the world's lists: a body asks for page "pageno" (counted from 0) of "pagesize"
// rows; a page past the end is empty.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>

namespace devserver {

/// The rows of `rows` (an array) on the page `body` asks for, `defaultSize` rows a page when it
/// names no size; nothing when it names a size that is not a positive whole number.
std::optional<nlohmann::json> pageOf(const nlohmann::json& rows, const nlohmann::json& body, std::size_t defaultSize = 20);

} // namespace devserver
