/*
 * Runs seat reservations at stores, from taking a seat to the charge at its end. Rows are not
 * removed here: cancelling sets a flag and completing changes the status, and the seats in use are
 * worked out afresh from the rows still running. reserveSeat stores the start and the hourly
 * price, and completeReservation later charges by them, reached directly or through
 * openClientAtStore, which finds the reservation by member card. The lists and records add the
 * store's facts when they are shown, so they follow the store's current row.
 */
#include "devserver/WorldReservations.h"

#include "devserver/WorldMethods.h"
#include "devserver/WorldMoney.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldStores.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace devserver {
namespace {

nlohmann::json reservationMissing() { return refused("8020", "占座记录不存在"); }

// Completed reservations are live too; only cancelled ones are not.
bool reservationLive(const nlohmann::json& reservation) { return reservation.is_object() && !reservation.value("cancelled", false); }

// Cancelling leaves the status as it was, so the status alone would still count a cancelled
// reservation as holding its seat.
bool reservationRuns(const nlohmann::json& reservation)
{
    return reservationLive(reservation) && textOf(reservation, "status") == kReservationRunning;
}

// The area's price per hour at `time` on the service's clock, as its tile shows it then: at night
// (23:00 to 07:59) the night price, from Monday to Thursday the working-day price, otherwise the
// holiday price.
Cents hourlyPriceAt(const nlohmann::json& area, std::time_t time)
{
    const auto clockFace = serviceTime(time); // "yyyy-MM-dd HH:mm:ss"
    const auto number = [&clockFace](std::size_t at, std::size_t length) { return static_cast<int>(countFromText(clockFace.substr(at, length))); };
    // The date is cut from the text by position (year at 0, month at 5, day at 8, hour at 11), so
    // the weekday is that of the service's clock and not of the machine's time zone.
    const std::chrono::year_month_day day{std::chrono::year(number(0, 4)), std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                          std::chrono::day(static_cast<unsigned>(number(8, 2)))};
    const auto weekday = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding(); // 0 is Sunday
    const auto hour = number(11, 2);
    // Night is tested first and wins on every day: Saturday at 02:00 takes the night price. Friday
    // at 14:00 is weekday 5, outside 1 to 4, and takes the holiday price.
    const char* price = hour >= 23 || hour <= 7 ? "night_price" : (weekday >= 1 && weekday <= 4 ? "work_price" : "holiday_price");
    return centsFromText(textOf(area, price)).value_or(0);
}

// The running reservations at the store `storeId`.
std::vector<const nlohmann::json*> runningReservationsAt(const WorldState& world, const std::string& storeId)
{
    // The pointers lead into the world's rows, so the result is to be used before the table
    // changes.
    std::vector<const nlohmann::json*> running;
    for (const auto& reservation : world.rows("reservations"))
        if (reservationRuns(reservation) && textOf(reservation, "store_id") == storeId)
            running.push_back(&reservation);
    return running;
}

// The seats running reservations hold in the area `regionId` of the store `storeId`.
std::multiset<std::int64_t> heldSeats(const WorldState& world, const std::string& storeId, const std::string& regionId)
{
    // A multiset, because reserveSeat compares its size with the number of machines: two running
    // rows with the same seat number must count twice.
    std::multiset<std::int64_t> held;
    for (const auto* reservation : runningReservationsAt(world, storeId))
        if (textOf(*reservation, "region_id") == regionId)
            held.insert(countFromText(textOf(*reservation, "seat_no")));
    return held;
}

// The number of the seat the next taker gets in an area whose running reservations hold `held`: the
// lowest they leave free (a cancelled or completed reservation frees its seat).
std::string nextSeat(const std::multiset<std::int64_t>& held)
{
    // With seats 1, 2 and 4 held the next is 3; with none held it is 1.
    std::int64_t seat = 1;
    while (held.contains(seat))
        ++seat;
    return std::to_string(seat);
}

// The facts of its store and area a record shows.
void addStoreFacts(const WorldState& world, const nlohmann::json& reservation, nlohmann::json& record)
{
    record["region_id"] = textOf(reservation, "region_id");
    record.update(reservationStoreFacts(world, reservation));
}

// Whether the member account of `taker` lets him take a seat: a card bound and at least
// kLeastBalanceToReserve in it; the refusal the seat screen shows when not.
std::optional<nlohmann::json> memberAccountRefusal(const nlohmann::json& taker)
{
    // The card is asked for before the balance, so someone without a card is told to bind one
    // rather than to top up.
    if (memberCard(taker).empty())
        return refused("8020", "请绑定会员卡");
    // A balance of exactly kLeastBalanceToReserve is enough.
    if (memberBalance(taker) < kLeastBalanceToReserve)
        return refused(kCodeBalanceTooLow, "余额不足30,无法占座");
    return std::nullopt;
}

// Every check precedes the first change, so a refused call takes no id and leaves no row. Nothing
// is charged here; the account is only checked.
std::optional<nlohmann::json> reserveSeat(WorldCall& call)
{
    const auto* taker = call.caller();
    if (!taker)
        return notSignedIn();
    if (auto refusal = memberAccountRefusal(*taker))
        return refusal;
    const auto storeId = call.field("store_id");
    const auto* store = storeRow(call.world, storeId);
    if (!store)
        return refused("8020", "门店不存在");
    const auto regionId = call.field("region_id");
    const auto* area = storeArea(*store, regionId);
    // The store and the area must both allow reservations; either one alone can close the area.
    if (!area || textOf(*store, "can_reserve") != "1" || textOf(*area, "can_reserve") != "1")
        return refused("8016", "该区域不可占座");
    const auto held = heldSeats(call.world, storeId, regionId);
    // Passing this also bounds the seat number: with fewer seats held than machines, the lowest
    // free one is at most the number of machines. With 3 machines and seats 1 and 3 held, it is 2.
    if (static_cast<std::int64_t>(held.size()) >= countFromText(textOf(*area, "machines")))
        return refused("8016", "该区域已满");
    const auto id = "R" + call.world.takeId("next_reservation_id");
    const auto now = serviceTime(call.now);
    const auto seat = nextSeat(held);
    // "started" and "price" are fixed now for completeReservation, so a stay that runs into the
    // night or past a price change is still charged at this rate. The empty fields are filled when
    // the reservation completes, except those completion does not touch.
    call.world.put("reservations", id) = {{"owner", call.field("token")}, {"store_id", storeId}, {"region_id", regionId},
                                          {"seat_no", seat}, {"status", kReservationRunning}, {"begin_time", now},
                                          {"create_time", now}, {"finished_time", ""}, {"xiaofei", ""}, {"view_time", ""},
                                          {"started", call.now}, {"price", hourlyPriceAt(*area, call.now)}};
    call.changed = true;
    // The reply is cut from the same record the lists show, read back from the stored row, so the
    // two agree.
    const auto record = reserveShown(call.world, id, *call.world.row("reservations", id), call.now);
    nlohmann::json result = nlohmann::json::object();
    for (const char* field : {"id", "storename", "storeaddress", "store_tel", "region_name", "seat_no", "begin_time"})
        result[field] = record[field];
    return succeeded(result);
}

bool ownedBy(const nlohmann::json& reservation, const std::string& token)
{
    // An empty token owns nothing, not even a row that has no owner.
    return !token.empty() && textOf(reservation, "owner") == token;
}

// The caller's records, the latest first, a page at a time.
std::optional<nlohmann::json> reservationRecords(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    std::vector<std::pair<std::string, const nlohmann::json*>> mine;
    // Completed reservations are included; only cancelled ones and other people's are left out.
    for (const auto& [id, reservation] : call.world.rows("reservations").items())
        if (reservationLive(reservation) && ownedBy(reservation, call.field("token")))
            mine.emplace_back(id, &reservation);
    // The latest first; of two taken at the same time, the one taken later (a higher id).
    std::sort(mine.begin(), mine.end(), [](const auto& a, const auto& b) {
        // The times are written from year down to second with fixed widths, so comparing them as
        // text orders them in time.
        const auto aBegan = textOf(*a.second, "begin_time");
        const auto bBegan = textOf(*b.second, "begin_time");
        return aBegan != bBegan ? aBegan > bBegan : a.first > b.first;
    });
    auto shown = nlohmann::json::array();
    for (const auto& [id, reservation] : mine)
        shown.push_back(reserveShown(call.world, id, *reservation, call.now));
    const auto page = pageOf(shown, call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded({{"reserve_list", *page}});
}

// The caller's reservation `id`, not cancelled; nothing for a cancelled one or anyone else's.
const nlohmann::json* callersReservation(const WorldCall& call, const std::string& id)
{
    // The three reasons for null look the same to the caller, so someone else's id is answered
    // like one that does not exist.
    const auto* reservation = call.world.row("reservations", id);
    return reservation && reservationLive(*reservation) && ownedBy(*reservation, call.field("token")) ? reservation : nullptr;
}

std::optional<nlohmann::json> reservationRecord(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("reserveid");
    const auto* reservation = callersReservation(call, id);
    if (!reservation)
        return reservationMissing();
    return succeeded({{"reserve", reserveShown(call.world, id, *reservation, call.now)}});
}

// The caller's running reservation ends: it leaves the records and frees its seat.
std::optional<nlohmann::json> cancelReservation(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("reserveid");
    const auto* reservation = callersReservation(call, id);
    if (!reservation)
        return reservationMissing();
    // A completed reservation is still live and gets past callersReservation, so it is stopped
    // here; its fee has already been paid.
    if (!reservationRuns(*reservation))
        return refused("8020", "占座已完成");
    (*call.world.edit("reservations", id))["cancelled"] = true;
    call.changed = true;
    return succeeded("", "取消成功");
}

// "2小时5分" for `seconds`.
std::string timeInSeat(std::time_t seconds)
{
    // 7530 seconds are 125 minutes, shown as 2 hours and 5 minutes. Leftover seconds are dropped,
    // and a negative span is shown as zero.
    const auto minutes = std::max<std::time_t>(seconds / 60, 0);
    return std::to_string(minutes / 60) + "小时" + std::to_string(minutes % 60) + "分";
}

} // namespace

// An area without running reservations has no entry, so a reader has to take a missing key as 0.
std::map<std::string, std::int64_t> seatsHeldByArea(const WorldState& world, const std::string& storeId)
{
    std::map<std::string, std::int64_t> held;
    for (const auto* reservation : runningReservationsAt(world, storeId))
        ++held[textOf(*reservation, "region_id")];
    return held;
}

// An owner the world does not know leaves "user_id" empty. The store's facts are merged in after
// the reservation's own fields and win where the names are the same.
nlohmann::json reserveShown(const WorldState& world, const std::string& id, const nlohmann::json& reservation, std::time_t now)
{
    const auto* owner = world.user(textOf(reservation, "owner"));
    nlohmann::json record{{"id", id}, {"store_id", textOf(reservation, "store_id")}, {"user_id", owner ? textOf(*owner, "user_id") : ""}};
    for (const char* key : {"begin_time", "status", "seat_no", "create_time", "finished_time", "xiaofei", "view_time"})
        record[key] = textOf(reservation, key);
    addStoreFacts(world, reservation, record);
    record["server_current_time"] = serviceTime(now);
    return record;
}

// Every key is present even if the store or area is gone, then with empty text, so readers need
// not test for them. An area is looked up only within a store that was found.
nlohmann::json reservationStoreFacts(const WorldState& world, const nlohmann::json& reservation)
{
    const auto* store = storeRow(world, textOf(reservation, "store_id"));
    const auto* area = store ? storeArea(*store, textOf(reservation, "region_id")) : nullptr;
    nlohmann::json facts{{"region_name", area ? textOf(*area, "region_name") : ""}};
    for (const auto& [shown, key] : {std::pair{"storename", "name"}, std::pair{"storeaddress", "address"}, std::pair{"store_tel", "tel"},
                                     std::pair{"lat", "lat"}, std::pair{"lng", "lng"}, std::pair{"reserve_price", "reserve_price"}})
        facts[shown] = store ? textOf(*store, key) : "";
    return facts;
}

// The store's view of its reservations, with each owner's details. Cancelled ones are left out and
// completed ones stay.
nlohmann::json storeReservationRows(const WorldState& world, const std::string& storeId)
{
    std::vector<nlohmann::json> rows;
    for (const auto& [id, reservation] : world.rows("reservations").items()) {
        if (!reservationLive(reservation) || textOf(reservation, "store_id") != storeId)
            continue;
        const auto token = textOf(reservation, "owner");
        // The owner's details come from two rows, the person's and the user's; either may be
        // missing, and then only its own fields are empty.
        const auto* person = world.person(token);
        const auto* owner = world.user(token);
        nlohmann::json row{{"id", id}, {"store_id", storeId}, {"user_token", token},
                           {"user_id", world.userIdOf(token)},
                           {"nickname", person ? textOf(*person, "nickname") : ""}, {"avatar", person ? textOf(*person, "avatar") : ""},
                           {"gender", person ? textOf(*person, "gender") : ""}, {"is_god", person ? textOf(*person, "is_god") : ""},
                           {"mobile", owner ? textOf(*owner, "mobile") : ""}, {"cardno", owner ? memberCard(*owner) : ""}, {"fail_reason", ""},
                           {"last_update_time", textOf(reservation, "create_time")}, {"last_warn_time", ""}, {"machine_ip", ""},
                           {"pay_trade_no", ""}};
        // A completed one was paid for when it completed.
        const bool paid = textOf(reservation, "status") == kReservationCompleted;
        row["pay_status"] = paid ? "1" : "0";
        row["pay_time"] = paid ? textOf(reservation, "finished_time") : "";
        for (const char* key : {"begin_time", "status", "seat_no", "create_time", "finished_time", "xiaofei"})
            row[key] = textOf(reservation, key);
        addStoreFacts(world, reservation, row);
        rows.push_back(std::move(row));
    }
    // Latest first; reservations begun at the same second keep the table's order.
    std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return textOf(a, "begin_time") > textOf(b, "begin_time");
    });
    return rows;
}

// Ends a running reservation and charges for it. The row is changed only once the payment has gone
// through, so a failed one leaves the reservation running and its seat held.
SeatOpening completeReservation(WorldState& world, const std::string& id, std::time_t now)
{
    const auto* reservation = world.row("reservations", id);
    if (!reservation || !reservationRuns(*reservation))
        return SeatOpening::NoSeatHeld;
    const auto* store = storeRow(world, textOf(*reservation, "store_id"));
    const auto* area = store ? storeArea(*store, textOf(*reservation, "region_id")) : nullptr;
    // A row without "started" goes by its "begin_time", and if that cannot be read by `now`, which
    // makes the stay zero seconds long.
    const auto started = reservation->contains("started") ? reservation->value("started", now)
                                                          : timeOfServiceTime(textOf(*reservation, "begin_time")).value_or(now);
    // Every begun hour at the price the area's tile showed when the seat was taken.
    const auto price = reservation->contains("price") ? reservation->value("price", Cents{0}) : (area ? hourlyPriceAt(*area, started) : 0);
    const auto seconds = now - started;
    // Adding 3599 rounds up to whole hours: 3600 seconds are 1 hour and 3601 are 2. The minimum of
    // 1 charges an hour even for a stay of zero seconds, so at 500 per hour 3601 seconds cost
    // 1000.
    const auto fee = price * std::max<std::time_t>((seconds + 3599) / 3600, 1);
    // The taker pays it from his member account, the store is paid.
    auto* taker = world.user(textOf(*reservation, "owner"));
    const auto facts = reservationStoreFacts(world, *reservation);
    // An unknown owner gives the same result as a failed payment, and the test for him comes first
    // because spendAtStore is handed the dereferenced pointer.
    if (!taker || !spendAtStore(world, *taker, textOf(*reservation, "store_id"), fee,
                                textOf(facts, "storename") + " " + textOf(facts, "region_name") + " " + textOf(*reservation, "seat_no"),
                                id, now))
        return SeatOpening::BalanceTooLow;
    // storeReservationRows takes this status as proof of payment and "finished_time" as the time
    // of it, so the fields are written together.
    auto& completed = *world.edit("reservations", id);
    completed["status"] = kReservationCompleted;
    completed["finished_time"] = serviceTime(now);
    completed["view_time"] = timeInSeat(seconds);
    completed["xiaofei"] = textFromCents(fee);
    return SeatOpening::Completed;
}

// Completes the reservation at this store whose owner holds the card, and returns the outcome with
// the owner's token. Without a match the result is an empty CardOpening.
CardOpening openClientAtStore(WorldState& world, const std::string& storeId, const std::string& cardNo, std::time_t now)
{
    // Users without a card have an empty card number, so an empty `cardNo` would otherwise match
    // the first of them with a running reservation.
    if (cardNo.empty())
        return {};
    for (const auto& [id, reservation] : world.rows("reservations").items())
        if (reservationRuns(reservation) && textOf(reservation, "store_id") == storeId)
            if (const auto* owner = world.user(textOf(reservation, "owner")); owner && memberCard(*owner) == cardNo) {
                // The token is copied before completeReservation changes the row. Returning
                // straight away means the loop never goes on over an edited table, and only the
                // first match is tried, even if its payment fails.
                auto taker = textOf(reservation, "owner");
                return {completeReservation(world, id, now), std::move(taker)};
            }
    return {};
}

// Only what the seat's taker does is registered here; completing a reservation is not a method of
// this table and is called from other code.
void addReservationMethods(WorldMethodTable& table)
{
    table["ReserveSeat"] = reserveSeat;
    table["GetReserveList"] = reservationRecords;
    table["GetReserveOrder"] = reservationRecord;
    table["ReserveCancel"] = cancelReservation;
}

} // namespace devserver
