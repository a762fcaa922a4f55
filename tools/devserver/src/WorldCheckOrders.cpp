// The bodies the order lists' and the grab list's screens send, for the check and the reply audit.
#include "WorldChecker.h"

namespace devserver {

void addOrderScreenBodies(const WorldState& world, std::map<std::string, std::vector<nlohmann::json>>& bodies)
{
    for (const auto& [token, account] : world.rows("users").items())
        for (const char* method : {"GetBuyerOrderList", "GetSellerOrderList"})
            for (const char* filter : {"", "unfinished", "finished"})
                for (const char* page : {"0", "1", "2", "3"})
                    bodies[method].push_back({{"token", token}, {"order_status", filter}, {"pageno", page}, {"pagesize", "20"}});
    // A god's grab list, as its screen asks for it.
    for (const auto& [token, account] : world.rows("users").items())
        if (const auto* person = world.person(token); person && !textOf(*person, "god_id").empty())
            for (const char* page : {"0", "1"})
                bodies["GodGetRequestList"].push_back({{"token", token}, {"god_id", textOf(*person, "god_id")}, {"pageno", page}, {"pagesize", "10"}});
}

} // namespace devserver
