// The bodies the rating lists and the person look-up are asked with, for the reply audit: every
// god's ratings in each of his categories, every rated buyer's ratings and every account's, and
// the simple facts of everyone the world knows.
#include "WorldChecker.h"
#include "devserver/WorldGodCards.h"

#include <set>

namespace devserver {

void addRatingScreenBodies(const WorldState& world, std::map<std::string, std::vector<nlohmann::json>>& bodies)
{
    constexpr const char* kWholeList = "100";
    for (const auto& person : world.rows("people"))
        for (const auto& category : godCategoryRows(world, person))
            bodies["GetPlayOrderRateList"].push_back(
                {{"god_id", textOf(person, "god_id")}, {"cat_id", textOf(category, "cat_id")}, {"pageno", "0"}, {"pagesize", kWholeList}});
    std::set<std::string> buyers;
    for (const auto& account : world.rows("users"))
        buyers.insert(textOf(account, "user_id"));
    for (const auto& rating : world.rows("ratings"))
        if (textOf(rating, "rated") == "buyer")
            buyers.insert(textOf(rating, "buyer_user_id"));
    for (const auto& buyer : buyers)
        bodies["GetBuyerRateList"].push_back({{"order_user_id", buyer}, {"pageno", "0"}, {"pagesize", kWholeList}});
    for (const char* kind : {"people", "users"})
        for (const auto& [token, row] : world.rows(kind).items())
            bodies["GetUserSimpleInfo"].push_back({{"user_token", token}});
}

} // namespace devserver
