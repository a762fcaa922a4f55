// The timeline's tabs ("GetDongTaiList", by its "type"): the essence ("": the feeds marked as such,
// "is_well" "1"), the feeds near the caller ("near": posted within kNearbyMetres of where the
// caller is; none while that is unknown) and the followed ("favorite": the feeds of the people the
// caller follows, and the caller's own, so a feed just posted heads the tab the phone shows after
// posting). Each tab is newest first, a page at a time; another "type" is refused.
#include "devserver/WorldFeeds.h"

#include "devserver/WorldPlaces.h"
#include "devserver/WorldRelations.h"

namespace devserver {
namespace {

using FeedPick = std::function<bool(const nlohmann::json&)>;

bool essential(const nlohmann::json& feed) { return textOf(feed, "is_well") == "1"; }

// The feeds the tab `type` shows `reader`; nothing for a tab the timeline does not have.
std::optional<FeedPick> tabFeeds(const WorldState& world, const std::string& type, const FeedReader& reader)
{
    if (type.empty())
        return FeedPick(essential);
    if (type == "near")
        return FeedPick([&reader](const nlohmann::json& feed) {
            const auto place = feedPlace(feed);
            return reader.at && place && metresBetween(*reader.at, *place) <= kNearbyMetres;
        });
    if (type == "favorite")
        return FeedPick([&world, &reader](const nlohmann::json& feed) {
            const auto author = textOf(feed, "user_token");
            return author == reader.token || followsPerson(world, reader.token, author);
        });
    return std::nullopt;
}

std::optional<nlohmann::json> timeline(WorldCall& call)
{
    const auto reader = feedReaderOf(call.world, call.body, call.now);
    const auto picked = tabFeeds(call.world, call.field("type"), reader);
    if (!picked)
        return refused("8020", "参数错误");
    return feedPage(call.world, newestFeedIds(call.world, *picked), call.body, reader);
}

} // namespace

void addTimelineMethods(WorldMethodTable& table) { table["GetDongTaiList"] = timeline; }

} // namespace devserver
