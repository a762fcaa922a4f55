#include "devserver/WorldLedgerAudit.h"

#include "devserver/WorldMoney.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// The accounts a person's money is kept on: the journal's name of each, the account's key for its
// balance and what the audit calls it.
struct LedgerAccount {
    const char* journal;
    const char* balanceKey;
    const char* shown;
};
constexpr LedgerAccount kLedgerAccounts[] = {{"kvr", "balance", "app balance"}, {"vurn", "cash_balance", "member balance"}};

// What `movement` changes its account by: money in with the gift it brought, money out taken off.
Cents changeOf(const nlohmann::json& movement)
{
    const auto cents = movement.value("cents", Cents{0});
    return movement.value("in", false) ? cents + movement.value("gift_cents", Cents{0}) : -cents;
}

// What the movements of `world` add up to on each person's each account, by token and account.
std::map<std::pair<std::string, std::string>, Cents> journalTotals(const WorldState& world)
{
    std::map<std::pair<std::string, std::string>, Cents> totals;
    for (const auto& movement : world.journal("movements"))
        totals[{textOf(movement, "token"), textOf(movement, "account")}] += changeOf(movement);
    return totals;
}

// The movements of `token`'s `account` in the order they happened; those of one time in the
// journal's order.
std::vector<const nlohmann::json*> movementsInTimeOrder(const WorldState& world, const std::string& token, const char* account)
{
    auto movements = world.journalRowsBy(JournalIndex::MovementsByPerson, token);
    std::erase_if(movements, [account](const nlohmann::json* movement) { return textOf(*movement, "account") != account; });
    std::ranges::stable_sort(movements, {}, [](const nlohmann::json* movement) { return movementTime(*movement); });
    return movements;
}

// The fault of the first movement after which `token`'s `account`, replayed in time order, holds
// less than nothing; none when it never does.
std::optional<std::string> overdrawnAt(const WorldState& world, const std::string& token, const LedgerAccount& account,
                                       const std::string& who)
{
    Cents running = 0;
    for (const auto* movement : movementsInTimeOrder(world, token, account.journal)) {
        running += changeOf(*movement);
        if (running < 0)
            return who + "'s " + account.shown + " falls to " + textFromCents(running) + " at the movement " + textOf(*movement, "id") +
                   " (" + textOf(*movement, "trade_type") + " of " + textFromCents(movement->value("cents", Cents{0})) + " on " +
                   movementTime(*movement) + ")";
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> auditBalances(const WorldState& world)
{
    const auto totals = journalTotals(world);
    std::vector<std::string> faults;
    for (const auto& [token, user] : world.rows("users").items()) {
        const auto* person = world.person(token);
        const auto who = (person ? textOf(*person, "nickname") : token) + " (" + textOf(user, "mobile") + ")";
        for (const auto& account : kLedgerAccounts) {
            const auto total = totals.find({token, account.journal});
            const auto journal = total == totals.end() ? Cents{0} : total->second;
            const auto balance = user.value(account.balanceKey, Cents{0});
            if (balance != journal)
                faults.push_back(who + "'s " + account.shown + " is " + textFromCents(balance) + ", what its movements add up to " +
                                 textFromCents(journal) + " (" + textFromCents(balance - journal) + " not in the journal)");
            if (auto overdrawn = overdrawnAt(world, token, account, who))
                faults.push_back(std::move(*overdrawn));
        }
    }
    return faults;
}

std::vector<std::string> auditMovementSides(const WorldState& world)
{
    // Each side of a movement by whose it is, what it was for, its direction and its amount.
    using Side = std::tuple<std::string, std::string, bool, Cents>;
    std::set<Side> sides;
    std::set<std::string> namedPayments;
    const auto& movements = world.journal("movements");
    for (const auto& movement : movements) {
        sides.emplace(textOf(movement, "token"), textOf(movement, "source"), movement.value("in", false), movement.value("cents", Cents{0}));
        if (const auto payment = textOf(movement, "payment"); !payment.empty())
            namedPayments.insert(payment);
    }
    std::vector<std::string> faults;
    for (const auto& movement : movements) {
        const auto counterpart = textOf(movement, "counterpart");
        const auto source = textOf(movement, "source");
        // A red envelope waits with the service until it is opened or returned (the envelope audit).
        if (counterpart.empty() || (textOf(movement, "kind") == kJournalGift && world.row("envelopes", source)))
            continue;
        const auto cents = movement.value("cents", Cents{0});
        if (!sides.contains(Side{counterpart, source, !movement.value("in", false), cents}))
            faults.push_back("the movement " + textOf(movement, "id") + " (" + textOf(movement, "trade_type") + " of " + textFromCents(cents) +
                             " of " + textOf(movement, "token") + (source.empty() ? "" : " for " + source) + ") has no row on the side of " +
                             counterpart);
    }
    for (const auto& [id, payment] : world.rows("payments").items()) {
        const auto status = textOf(payment, "status");
        if ((status == "paid" || status == "refunded") && !namedPayments.contains(id))
            faults.push_back("the pay app's payment " + id + " of " + textFromCents(payment.value("cents", Cents{0})) + " (" + status +
                             ") has no row in the journal of its payer " + textOf(payment, "payer"));
    }
    return faults;
}

} // namespace devserver
