#include "devserver/WorldThingAudit.h"

#include "devserver/JsonObjects.h"
#include "devserver/WorldAppeals.h"
#include "devserver/WorldFeeds.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldPlaceAudit.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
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

// The counts a listing shows of one of its things, against those the audit counts of the rows
// itself: a shown count that differs is a fault.
void compareCounts(const nlohmann::json& listed, std::initializer_list<std::pair<const char*, std::int64_t>> counted,
                   const DerivedFault& fault)
{
    for (const auto& [key, count] : counted)
        if (listed.contains(key) && textOf(listed, key) != std::to_string(count))
            fault(key, textOf(listed, key), std::to_string(count));
}

// A feed's loves are the counts of its love rows; its comments the comment rows on it that no one
// deleted, its rewards those among them that are rewards, and each of its latest comments one of
// them.
void auditFeedCounts(const WorldState& world, const nlohmann::json& listed, const nlohmann::json&, const DerivedFault& fault)
{
    const auto id = textOf(listed, "id");
    std::int64_t loves = 0;
    for (const auto& love : world.rows("feed_loves"))
        if (textOf(love, "dongtai_id") == id)
            loves += countFromText(textOf(love, "count"));
    std::int64_t comments = 0;
    std::int64_t rewards = 0;
    std::set<std::string> live;
    for (const auto& comment : world.rows("comments"))
        if (textOf(comment, "dongtai_id") == id && !comment.value("deleted", false)) {
            ++comments;
            rewards += textOf(comment, "is_dashang") == "1" ? 1 : 0;
            live.insert(textOf(comment, "id"));
        }
    compareCounts(listed, {{"love_count", loves}, {"comment_count", comments}, {"dashang_count", rewards}}, fault);
    for (const auto& latest : listOf(listed, "latest_comment_list"))
        if (!live.contains(textOf(latest, "id")))
            fault("latest comment", textOf(latest, "id"), "no comment of the feed");
}

// A group's members are its member rows.
void auditGroupMembers(const WorldState& world, const nlohmann::json& listed, const nlohmann::json&, const DerivedFault& fault)
{
    const auto* group = world.group(textOf(listed, "id"));
    const auto& detail = group ? group->value("detail", nlohmann::json::object()) : nlohmann::json::object();
    std::int64_t members = 0;
    for (const auto& member : listOf(detail, "members"))
        members += textOf(member, "user_token").empty() ? 0 : 1;
    compareCounts(listed, {{"member_count", members}}, fault);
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
    {"group", "id", {"hx_groupid"}, groupNow, auditGroupMembers},
    {"feed", "id", {"dongtai_type"}, feedNow, auditFeedCounts},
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
