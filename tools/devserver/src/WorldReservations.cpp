#include "devserver/WorldReservations.h"

#include "devserver/WorldMethods.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace devserver {
namespace {

constexpr const char* kRunning = "1";
constexpr const char* kCompleted = "2";
// The most pages of a store list the lookup of a store reads.
constexpr int kStorePages = 20;

nlohmann::json reservationMissing() { return refused("8020", "占座记录不存在"); }

// The store `id` of the chain, as the city's store lists show it; null when none has it.
nlohmann::json storeOf(const WorldCall& call, const std::string& id)
{
    for (int page = 0; page < kStorePages; ++page) {
        const auto reply = call.fixtures.replyFor("GetShopList", {{"type", "city"}, {"pageno", std::to_string(page)}});
        const auto& rows = reply.value("result", nlohmann::json());
        if (!rows.is_array() || rows.empty())
            break;
        for (const auto& store : rows)
            if (textOf(store, "id") == id)
                return store;
    }
    return nullptr;
}

// The seat area `regionId` of the store `storeId` that takes reservations; null for another.
nlohmann::json areaOf(const WorldCall& call, const std::string& storeId, const std::string& regionId)
{
    const auto reply = call.fixtures.replyFor("GetShopSeat", {{"token", call.field("token")}, {"shopid", storeId}});
    const auto& areas = reply.value("result", nlohmann::json());
    for (const auto& area : areas.is_array() ? areas : nlohmann::json::array())
        if (textOf(area, "region_id") == regionId && textOf(area, "can_reserve") == "1")
            return area;
    return nullptr;
}

// The area's price per hour at `time` on the service's clock, as its tile shows it then: at night
// (23:00 to 07:59) the night price, from Monday to Thursday the working-day price, otherwise the
// holiday price.
Cents hourlyPriceAt(const nlohmann::json& area, std::time_t time)
{
    const auto clockFace = serviceTime(time); // "yyyy-MM-dd HH:mm:ss"
    const auto number = [&clockFace](std::size_t at, std::size_t length) { return static_cast<int>(countFromText(clockFace.substr(at, length))); };
    const std::chrono::year_month_day day{std::chrono::year(number(0, 4)), std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                          std::chrono::day(static_cast<unsigned>(number(8, 2)))};
    const auto weekday = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding(); // 0 is Sunday
    const auto hour = number(11, 2);
    const char* price = hour >= 23 || hour <= 7 ? "night_price" : (weekday >= 1 && weekday <= 4 ? "work_price" : "holiday_price");
    return centsFromText(textOf(area, price)).value_or(0);
}

// The number of the seat the next taker gets in an area: the lowest that no running reservation of
// the area holds (a cancelled or completed one frees its seat).
std::string nextSeat(const WorldState& world, const std::string& storeId, const std::string& areaName)
{
    std::set<std::int64_t> held;
    for (const auto& [id, row] : world.rows("reservations").items()) {
        const auto& reserve = row.value("reserve", nlohmann::json::object());
        if (!row.value("cancelled", false) && textOf(reserve, "store_id") == storeId && textOf(reserve, "region_name") == areaName &&
            textOf(reserve, "status") == kRunning)
            held.insert(countFromText(textOf(reserve, "seat_no")));
    }
    std::int64_t seat = 1;
    while (held.contains(seat))
        ++seat;
    return std::to_string(seat);
}

std::optional<nlohmann::json> reserveSeat(WorldCall& call)
{
    const auto* user = call.caller();
    if (!user)
        return notSignedIn();
    if (auto refusal = call.scriptedRefusal())
        return refusal;
    const auto storeId = call.field("store_id");
    const auto store = storeOf(call, storeId);
    if (store.is_null())
        return refused("8020", "门店不存在");
    const auto area = areaOf(call, storeId, call.field("region_id"));
    if (area.is_null())
        return refused("8016", "该区域不可占座");
    const auto id = "R" + call.world.takeId("next_reservation_id");
    const auto now = serviceTime(call.now);
    const nlohmann::json record{{"id", id}, {"store_id", storeId}, {"user_id", textOf(*user, "user_id")}, {"begin_time", now},
                                {"region_name", textOf(area, "region_name")}, {"status", kRunning},
                                {"seat_no", nextSeat(call.world, storeId, textOf(area, "region_name"))}, {"create_time", now},
                                {"finished_time", ""}, {"xiaofei", ""}, {"storename", textOf(store, "name")},
                                {"storeaddress", textOf(store, "address")}, {"lat", textOf(store, "lat")},
                                {"lng", textOf(store, "lng")}, {"store_tel", textOf(store, "tel")},
                                {"server_current_time", now}, {"view_time", ""}};
    call.world.put("reservations", id) = {{"owner", call.field("token")}, {"reserve", record}, {"started", call.now},
                                          {"price", hourlyPriceAt(area, call.now)}};
    call.changed = true;
    nlohmann::json result = nlohmann::json::object();
    for (const char* field : {"id", "storename", "storeaddress", "store_tel", "region_name", "seat_no", "begin_time"})
        result[field] = record[field];
    return succeeded(result);
}

bool ownedBy(const nlohmann::json& row, const std::string& token) { return textOf(row, "owner") == token; }

// The record as shown at `now`: the service's clock on it.
nlohmann::json shownAt(const nlohmann::json& row, std::time_t now)
{
    auto record = row["reserve"];
    record["server_current_time"] = serviceTime(now);
    return record;
}

// The caller's records: those made since the seed, newest first, then the fixture's not cancelled
// (the fixture's alone for a call of no account).
std::optional<nlohmann::json> reservationRecords(WorldCall& call)
{
    if (!call.caller())
        return std::nullopt;
    auto reply = call.fixtureReply();
    auto seeded = textOf(reply, "code") == "8000" && reply["result"].is_object()
                      ? reply["result"].value("reserve_list", nlohmann::json::array())
                      : nlohmann::json::array();
    const auto token = call.field("token");
    const auto mine = [&](const nlohmann::json& row) { return ownedBy(row, token) && row.contains("reserve"); };
    std::vector<nlohmann::json> made;
    if (call.field("pageno").empty() || call.field("pageno") == "0")
        for (const auto& [id, row] : call.world.rows("reservations").items())
            if (mine(row) && !row.value("cancelled", false))
                made.push_back(row);
    std::sort(made.begin(), made.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a.value("started", std::time_t{0}) > b.value("started", std::time_t{0});
    });
    auto shown = nlohmann::json::array();
    for (const auto& row : made)
        shown.push_back(shownAt(row, call.now));
    for (const auto& record : seeded)
        if (const auto* row = call.world.row("reservations", textOf(record, "id")); !row || !ownedBy(*row, token))
            shown.push_back(record);
    return succeeded({{"reserve_list", shown}}, textOf(reply, "msg"));
}

std::optional<nlohmann::json> reservationRecord(WorldCall& call)
{
    const auto* row = call.world.row("reservations", call.field("reserveid"));
    if (!row)
        return std::nullopt; // the seed's records
    if (!ownedBy(*row, call.field("token")) || row->value("cancelled", false))
        return reservationMissing();
    return succeeded({{"reserve", shownAt(*row, call.now)}});
}

// The caller's running reservation ends: it leaves the records. A seed record the fixture lists as
// the caller's may be cancelled too, while it runs.
std::optional<nlohmann::json> cancelReservation(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("reserveid");
    const auto token = call.field("token");
    if (auto* row = call.world.edit("reservations", id)) {
        if (!ownedBy(*row, token) || row->value("cancelled", false))
            return reservationMissing();
        if (textOf((*row)["reserve"], "status") != kRunning)
            return refused("8020", "占座已完成");
        (*row)["cancelled"] = true;
        call.changed = true;
        return succeeded("", "取消成功");
    }
    const auto seeded = call.fixtures.replyFor("GetReserveOrder", {{"token", token}, {"reserveid", id}});
    const auto record = seeded.value("result", nlohmann::json()).is_object() ? seeded["result"].value("reserve", nlohmann::json()) : nlohmann::json();
    if (textOf(seeded, "code") != "8000" || textOf(record, "id") != id)
        return reservationMissing();
    if (textOf(record, "status") != kRunning)
        return refused("8020", "占座已完成");
    call.world.put("reservations", id) = {{"owner", token}, {"cancelled", true}};
    call.changed = true;
    return succeeded("", "取消成功");
}

// "2小时5分" for `seconds`.
std::string timeInSeat(std::time_t seconds)
{
    const auto minutes = std::max<std::time_t>(seconds / 60, 0);
    return std::to_string(minutes / 60) + "小时" + std::to_string(minutes % 60) + "分";
}

} // namespace

bool completeReservation(WorldState& world, const std::string& id, std::time_t now)
{
    auto* row = world.edit("reservations", id);
    if (!row || row->value("cancelled", false) || !row->contains("reserve") || textOf((*row)["reserve"], "status") != kRunning)
        return false;
    const auto seconds = now - row->value("started", now);
    // Every begun hour at the area's hourly price.
    const auto hours = std::max<std::time_t>((seconds + 3599) / 3600, 1);
    auto& record = (*row)["reserve"];
    record["status"] = kCompleted;
    record["finished_time"] = serviceTime(now);
    record["view_time"] = timeInSeat(seconds);
    record["xiaofei"] = textFromCents(row->value("price", Cents{0}) * hours);
    return true;
}

void addReservationMethods(WorldMethodTable& table)
{
    table["ReserveSeat"] = reserveSeat;
    table["GetReserveList"] = reservationRecords;
    table["GetReserveOrder"] = reservationRecord;
    table["ReserveCancel"] = cancelReservation;
}

} // namespace devserver
