#include "devserver/WorldLedgerAudit.h"

#include <map>
#include <utility>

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

// What the movements of `world` add up to on each person's each account, by token and account.
std::map<std::pair<std::string, std::string>, Cents> journalTotals(const WorldState& world)
{
    std::map<std::pair<std::string, std::string>, Cents> totals;
    for (const auto& movement : world.journal("movements")) {
        const auto cents = movement.value("cents", Cents{0});
        auto& total = totals[{textOf(movement, "token"), textOf(movement, "account")}];
        total += movement.value("in", false) ? cents + movement.value("gift_cents", Cents{0}) : -cents;
    }
    return totals;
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
        }
    }
    return faults;
}

} // namespace devserver
