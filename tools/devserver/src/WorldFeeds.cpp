// The feeds of the world: every feed a list shows opens its detail.
#include "devserver/WorldMethods.h"

namespace devserver {

void addFeedMethods(WorldMethodTable& table)
{
    // A feed the world knows; any other id gets the fixture's refusal.
    table["GetDongTaiDetail"] = [](WorldCall& call) -> std::optional<nlohmann::json> {
        if (const auto* feed = call.world.feed(call.field("dongtai_id")))
            return succeeded(*feed);
        return std::nullopt;
    };
}

} // namespace devserver
