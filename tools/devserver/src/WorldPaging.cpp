#include "devserver/WorldPaging.h"

#include "devserver/WorldState.h"

#include <algorithm>

namespace devserver {

std::optional<nlohmann::json> pageOf(const nlohmann::json& rows, const nlohmann::json& body, std::size_t defaultSize)
{
    const auto sizeText = textOf(body, "pagesize");
    const auto size = sizeText.empty() ? static_cast<std::int64_t>(defaultSize) : countFromText(sizeText);
    if (size <= 0)
        return std::nullopt;
    const auto number = std::max<std::int64_t>(countFromText(textOf(body, "pageno")), 0);
    auto page = nlohmann::json::array();
    const auto count = static_cast<std::int64_t>(rows.is_array() ? rows.size() : 0);
    // A page number so large that its first row lies past any list gives an empty page.
    if (number > count / size)
        return page;
    for (auto index = number * size; index < std::min(count, (number + 1) * size); ++index)
        page.push_back(rows[static_cast<std::size_t>(index)]);
    return page;
}

} // namespace devserver
