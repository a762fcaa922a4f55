/*
 * Keeps notices as rows of one journal and answers the two methods that list them. addNotice
 * appends a row with its reader, channel, kind, text and time; "GetIncNotify" later picks the
 * caller's rows by channel and time and renders them, while "GetSystemMsg" picks the announcements
 * for everyone. Both walk the journal from its end, so the newest come first without sorting, and
 * both return only rows later than the "update_time" the client sends.
 */
#include "devserver/WorldNotices.h"

#include "devserver/OrderStatusNotices.h"

#include <algorithm>

namespace devserver {
namespace {

// The notice audit reads the journal under this same name, so the two must change together.
constexpr const char* kNoticesJournal = "notices";

// Announcements stay out even when their channel is the one asked for by name.
bool listsChannel(const std::string& asked, const std::string& channel)
{
    // An empty category asks for every channel at once but the announcements, which "GetSystemMsg"
    // lists.
    return channel != kAnnouncements && (asked.empty() || asked == channel);
}

// An order as a notice's row shows it: the buyer's face and name, the god's (an order without a
// god, an event order, its own), each from their people rows, the category and the order's time,
// place, fee and state.
nlohmann::json noticeOrderRow(const WorldState& world, const nlohmann::json& order)
{
    const auto& detail = order.at("detail");
    const auto sides = orderSidesOf("", order);
    const auto* buyer = world.person(sides.buyer);
    const auto* god = world.person(sides.god);
    // Falling back to the order's detail lets the god's avatar and name be read the same way
    // whether or not a person row was found.
    const auto& shownGod = god ? *god : detail;
    nlohmann::json row{{"buyer_token", sides.buyer},
                       {"avatar", buyer ? textOf(*buyer, "avatar") : std::string()},
                       {"nickname", buyer ? textOf(*buyer, "nickname") : std::string()},
                       {"god_avatar", textOf(shownGod, "avatar")},
                       {"god_nickname", textOf(shownGod, "nickname")},
                       {"cat_name", textOf(detail, "play_category_name")},
                       {"distance", "0"}};
    for (const char* field : {"id", "user_id", "god_id", "begin_time", "end_time", "create_time", "hours", "unit", "price", "total_fee",
                              "status", "pre_status", "is_rate", "god_is_rate", "is_shensu", "is_show_complete", "is_online",
                              "play_category", "play_poi_name", "cat_icon"})
        row[field] = textOf(detail, field);
    return row;
}

// Turns a journal row into the notice a client reads. The steps are ordered: defaults first, then
// the row's own "fields" over them, then the order. A row whose fields hold {"status": "1"} thus
// replaces the empty default with "1".
nlohmann::json rendered(const WorldState& world, const nlohmann::json& kept)
{
    nlohmann::json notice{{"id", textOf(kept, "id")},
                          {"to_user_token", textOf(kept, "reader")},
                          {"context", textOf(kept, "text")},
                          {"create_time", textOf(kept, "time")},
                          {"update_time", textOf(kept, "time")},
                          {"notify_type", textOf(kept, "kind")},
                          {"out_id", textOf(kept, "order_id")},
                          {"status", ""}};
    // A notice's own fields (its answer's "status", a request's "out_id", a join request's model).
    if (const auto fields = kept.find("fields"); fields != kept.end() && fields->is_object())
        notice.update(*fields);
    // The order is looked up by the row's "order_id", not by an "out_id" that the fields may have
    // replaced. It is attached only if the reader is among the order's viewers, so others get the
    // notice without the order's details.
    if (const auto* order = world.order(textOf(kept, "order_id")); order && listHas(order->at("viewers"), textOf(kept, "reader")))
        notice["play_order_model"] = noticeOrderRow(world, *order);
    return notice;
}

std::optional<nlohmann::json> incrementalNotices(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto reader = call.field("token");
    const auto after = call.field("update_time");
    const auto asked = call.field("notify_category");
    auto kept = nlohmann::json::array();
    const auto& journal = call.world.journal(kNoticesJournal);
    // Times are compared as text, which relies on their format sorting in time order. The
    // comparison is strict: a notice bearing exactly the time asked from is left out, and an empty
    // "update_time" lets through every row that has a time.
    for (auto at = journal.rbegin(); at != journal.rend(); ++at)
        if (textOf(*at, "reader") == reader && listsChannel(asked, textOf(*at, "channel")) && textOf(*at, "time") > after)
            kept.push_back(rendered(call.world, *at));
    return succeeded(std::move(kept));
}

// "GetSystemMsg": the service's announcements newer than the body's "update_time", newest first.
std::optional<nlohmann::json> announcements(WorldCall& call)
{
    const auto after = call.field("update_time");
    auto shown = nlohmann::json::array();
    const auto& journal = call.world.journal(kNoticesJournal);
    for (auto at = journal.rbegin(); at != journal.rend(); ++at)
        if (textOf(*at, "channel") == kAnnouncements && textOf(*at, "time") > after)
            shown.push_back({{"id", textOf(*at, "id")}, {"content", textOf(*at, "text")}, {"create_time", textOf(*at, "time")}});
    return succeeded(std::move(shown));
}

} // namespace

// Appends one row stamped with `now`. Readers take the journal's order for the order of time, so
// notices must be added as they happen.
void addNotice(WorldState& world, const WorldNotice& notice, std::time_t now)
{
    // The id is taken from the size before the append: with four rows kept, the new one is "n5".
    // Ids stay unique only while rows are never removed from the journal.
    world.append(kNoticesJournal, {{"id", "n" + std::to_string(world.journal(kNoticesJournal).size() + 1)},
                                   {"reader", notice.reader},
                                   {"channel", notice.channel},
                                   {"kind", notice.kind},
                                   {"text", notice.text},
                                   {"order_id", notice.orderId},
                                   {"fields", notice.fields},
                                   {"time", serviceTime(now)}});
}

void addNoticeMethods(WorldMethodTable& table)
{
    table["GetIncNotify"] = incrementalNotices;
    table["GetSystemMsg"] = announcements;
}

} // namespace devserver
