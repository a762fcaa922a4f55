#include "devserver/WorldThingAudit.h"

#include "devserver/JsonObjects.h"
#include "devserver/WorldAppeals.h"
#include "devserver/WorldFeedLoves.h"
#include "devserver/WorldFeeds.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldPlaceAudit.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace devserver {
namespace {

// The keys a listing shows of the people in it (audited with the people), or of the caller's own
// view of it.
constexpr std::string_view kViewKeys[] = {"avatar",  "nickname", "gender",   "birthday", "age",    "sign",        "is_god",
                                          "mobile",  "contact",  "god_icons", "distance", "times", "time_hint",
                                          "is_loved", "is_follow_ta", "user_group_relation"};

// Whether `key` of a listed thing belongs to the listing's view rather than to the thing.
bool isListingViewKey(const std::string& key)
{
    return std::find(std::begin(kViewKeys), std::end(kViewKeys), key) != std::end(kViewKeys);
}

// Whether `key` with `value` of a listing is a fact its thing's `row` holds too.
bool sharedFact(const std::string& key, const nlohmann::json& value, const nlohmann::json& row)
{
    return !value.is_structured() && !isListingViewKey(key) && row.contains(key) && !row[key].is_structured();
}

// A kind of thing: how a reply shows one, and the row it must agree with.
struct ThingView {
    const char* name;
    // The key the thing's id is shown under.
    const char* idKey;
    std::initializer_list<const char*> marks;
    // The row of the thing `listed` shows (by its "id") as it stands now; nothing when the world has
    // no live one.
    std::optional<nlohmann::json> (*row)(const WorldState& world, const nlohmann::json& listed);
    // What the listing shows that is derived from the rows rather than a fact of its row.
    void (*derived)(const WorldState& world, const nlohmann::json& listed, const nlohmann::json& row, const DerivedFault& fault) = nullptr;
};

std::optional<nlohmann::json> groupNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto id = textOf(listed, "id");
    const auto* group = world.group(id);
    if (!group || groupDissolvedState(*group))
        return std::nullopt;
    return groupDetailNow(*group);
}

std::optional<nlohmann::json> feedNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto id = textOf(listed, "id");
    const auto* feed = world.feed(id);
    if (!feed || feedDeleted(world, id))
        return std::nullopt;
    return *feed;
}

// A feed's loves are those of its love rows.
void auditFeedLoves(const WorldState& world, const nlohmann::json& listed, const nlohmann::json&, const DerivedFault& fault)
{
    if (const auto count = std::to_string(feedLoveCount(world, textOf(listed, "id"))); listed.contains("love_count") && textOf(listed, "love_count") != count)
        fault("love_count", textOf(listed, "love_count"), count);
}

std::optional<nlohmann::json> orderNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto* order = world.order(textOf(listed, "id"));
    if (!order)
        return std::nullopt;
    return order->value("detail", nlohmann::json::object());
}

std::optional<nlohmann::json> ratingNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto* rating = world.row("ratings", textOf(listed, "id"));
    if (!rating)
        return std::nullopt;
    return *rating;
}

const ThingView kThingViews[] = {
    {"group", "id", {"hx_groupid"}, groupNow},
    {"feed", "id", {"dongtai_type"}, feedNow, auditFeedLoves},
    {"order", "id", {"play_category", "order_type"}, orderNow, auditOrderAppeal},
    {"store play order", "id", {"god_model", "buyer_model", "hours"}, orderNow},
    {"store", "id", {"wangbano", "vurnoo_code"}, storeNow},
    {"seat area", "id", {"region_id", "work_price", "night_price"}, seatAreaNow},
    {"reservation", "id", {"seat_no", "region_name", "begin_time"}, reservationNow},
    {"event", "activity_id", {"sub_item", "chi_num"}, eventNow},
    {"event tile", "id", {"compain_name", "h5_link_url"}, eventTileNow, auditEventTileSignUps},
    {"event item", "id", {"huodong_id", "huodong_ext"}, eventItemNow, auditEventItemFields},
    {"event order", "request_id", {"activity_ext", "total_unit"}, eventOrderNow},
    {"rating", "id", {"play_order_id", "score", "is_hidden"}, ratingNow},
};

bool shows(const nlohmann::json& object, const ThingView& view)
{
    return object.contains(view.idKey) &&
           std::all_of(view.marks.begin(), view.marks.end(), [&object](const char* mark) { return object.contains(mark); });
}

void auditListed(const WorldState& world, const nlohmann::json& object, const ThingView& view, std::vector<std::string>& faults)
{
    const auto id = textOf(object, view.idKey);
    const auto row = view.row(world, object);
    if (!row) {
        faults.push_back(std::string("lists ") + view.name + " " + id + ", which the world does not have");
        return;
    }
    const auto fault = [&](const std::string& key, const std::string& shown, const std::string& drawn) {
        faults.push_back(std::string("shows ") + view.name + " " + id + "'s " + key + " as \"" + shown + "\", the row \"" + drawn + "\"");
    };
    for (const auto& [key, value] : object.items())
        if (sharedFact(key, value, *row) && textOf(object, key) != textOf(*row, key))
            fault(key, textOf(object, key), textOf(*row, key));
    if (view.derived)
        view.derived(world, object, *row, fault);
}

} // namespace

std::vector<std::string> auditThings(const WorldState& world, const nlohmann::json& reply)
{
    std::vector<std::string> faults;
    forEachObjectIn(reply, [&](const nlohmann::json& object) {
        for (const auto& view : kThingViews)
            if (shows(object, view))
                auditListed(world, object, view, faults);
    });
    return faults;
}

} // namespace devserver
