#pragma once
// A member account of the chain as its counter left it, for the tests whose people take seats.
#include "devserver/World.h"
#include "devserver/WorldMoney.h"

#include <ctime>
#include <string>

namespace devserver::test {

/// The account of `token` holds the member card `card` (none for "") with `cents` in its member
/// account, in `world` (a World, or the DevServer around one). The counter's cash in or out is a
/// movement of the member account, so its journal still adds up to it.
template <class Acting>
void holdsMemberAccount(Acting& world, const std::string& token, const std::string& card, Cents cents)
{
    world.act([&](WorldState& state, std::time_t now) {
        auto* account = state.user(token);
        if (!account)
            return false;
        (*account)["facts"]["cardno"] = card;
        (*account)["facts"]["isbind"] = card.empty() ? "0" : "1";
        const auto change = cents - memberBalance(*account);
        if (change > 0)
            recordMovement(state, {token, "vurn", true, change, kJournalRecharge, "充值", "", "counter"}, now);
        else
            recordMovement(state, {token, "vurn", false, -change, kJournalWithdrawal, "提现", "", "counter"}, now);
        (*account)["cash_balance"] = cents;
        return true;
    });
}

} // namespace devserver::test
