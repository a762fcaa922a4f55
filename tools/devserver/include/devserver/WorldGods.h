#pragma once
// The god's side of the world, as others than its methods read it.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

/// What the gods of `world` answer for a category, each god's rows looked up once for every
/// answer asked of it (a poll asks for every response of every open request).
class GodOffers {
public:
    explicit GodOffers(const WorldState& world);

    /// The answer of the god `godId` for the category `categoryId` ("god_id", "is_online",
    /// "god_info_in_response": the god's facts and his card of that category), from his own rows: a
    /// person with their category rows, else the god's page. Nothing when the world knows no such
    /// god or he does not hold that category.
    std::optional<nlohmann::json> of(const std::string& godId, const std::string& categoryId) const;

private:
    const WorldState& world_;
    /// The first person by token of each god id who has category rows.
    std::map<std::string, const nlohmann::json*> people_;
};

/// The one name of the category `id` (its "categories" row); "" for a category the world does not have.
std::string categoryNameOf(const WorldState& world, const std::string& id);
/// The one unit the category `id` is played and paid by ("局", "小时"): its "categories" row's, "小时"
/// for a category whose row gives none.
std::string categoryUnitOf(const WorldState& world, const std::string& id);

/// The accounts of gods who grab the category of the request `published` (its buyer aside) and
/// whom it reaches (devserver/WorldGodSwitches.h), each with the row their grab list shows it as
/// when it is published.
std::vector<std::pair<std::string, nlohmann::json>> grabRowsFor(const WorldState& world, const nlohmann::json& published);

} // namespace devserver
