/*
 * Audits the takers of reservations: one pass over the "movements" journal sums what each taker
 * paid for each reservation, then the reservations are checked for a taker with a bound member
 * card and, once completed, for a payment equal to the fee. Each mismatch becomes a line of text,
 * and the world is only read.
 */
#include "devserver/WorldSeatAudit.h"

#include "devserver/WorldMoney.h"
#include "devserver/WorldReservations.h"

#include <map>
#include <utility>

namespace devserver {
namespace {

// What each taker paid from his member account for each reservation, by his token and its id.
std::map<std::pair<std::string, std::string>, Cents> seatSpends(const WorldState& world)
{
    std::map<std::pair<std::string, std::string>, Cents> spent;
    // A movement without "in" counts as incoming and is left out. Outgoing ones add up: 300 and
    // 200 cents with source "7" make 500 under {token, "7"}.
    for (const auto& movement : world.journal("movements"))
        if (textOf(movement, "account") == "vurn" && !movement.value("in", true) && !textOf(movement, "source").empty())
            spent[{textOf(movement, "token"), textOf(movement, "source")}] += movement.value("cents", Cents{0});
    return spent;
}

} // namespace

std::vector<std::string> auditReservationTakers(const WorldState& world)
{
    const auto spent = seatSpends(world);
    std::vector<std::string> faults;
    for (const auto& [id, reservation] : world.rows("reservations").items()) {
        const auto taker = textOf(reservation, "owner");
        const auto* account = world.user(taker);
        const auto facts = account ? account->value("facts", nlohmann::json::object()) : nlohmann::json::object();
        if (!account)
            faults.push_back("reservation " + id + "'s taker " + taker + " has no account");
        else if (memberCard(*account).empty() || textOf(facts, "isbind") != "1")
            faults.push_back("reservation " + id + "'s taker " + textOf(*account, "mobile") + " holds no bound member card");
        // The card checks above hold for a reservation of any status, the fee only for one
        // completed and not cancelled.
        if (textOf(reservation, "status") != kReservationCompleted || reservation.value("cancelled", false))
            continue;
        const auto fee = centsFromText(textOf(reservation, "xiaofei")).value_or(0);
        const auto paid = spent.find({taker, id});
        // No movement counts as 0 paid, so a reservation without a readable fee passes when
        // nothing was paid.
        if (const auto cents = paid == spent.end() ? Cents{0} : paid->second; cents != fee)
            faults.push_back("reservation " + id + " cost " + textFromCents(fee) + ", its taker's member account paid " + textFromCents(cents));
    }
    return faults;
}

} // namespace devserver
