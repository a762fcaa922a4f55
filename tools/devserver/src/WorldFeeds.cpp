// The feeds of the world: a feed's detail, and deleting a feed of one's own.
#include "devserver/WorldFeeds.h"

#include "devserver/WorldMethods.h"

namespace devserver {
namespace {

nlohmann::json feedGone() { return refused("8001", "动态已删除"); }

// A feed the world knows; any other id gets the fixture's refusal.
std::optional<nlohmann::json> feedDetail(WorldCall& call)
{
    const auto id = call.field("dongtai_id");
    const auto* feed = call.world.feed(id);
    if (!feed)
        return std::nullopt;
    return feedDeleted(call.world, id) ? feedGone() : succeeded(*feed);
}

// Only its author deletes a feed; from then on its detail and the profiles no longer show it.
std::optional<nlohmann::json> deleteFeed(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("dongtai_id");
    auto* feed = call.world.feed(id);
    if (!feed || feedDeleted(call.world, id))
        return feedGone();
    if (textOf(*feed, "user_token") != call.field("token"))
        return refused("8020", "只能删除自己的动态");
    (*feed)["deleted"] = true;
    call.changed = true;
    return std::nullopt; // the fixture's words for it
}

} // namespace

bool feedDeleted(const WorldState& world, const std::string& id)
{
    const auto* feed = world.feed(id);
    return feed && feed->value("deleted", false);
}

void addFeedMethods(WorldMethodTable& table)
{
    table["GetDongTaiDetail"] = feedDetail;
    table["DeleteDongTai"] = deleteFeed;
}

} // namespace devserver
