#pragma once
// A member account of the chain as its counter left it, for the tests whose people take seats.
#include "devserver/World.h"

#include <ctime>
#include <string>

namespace devserver::test {

/// The account of `token` holds the member card `card` (none for "") with `cents` in its member
/// account, in `world` (a World, or the DevServer around one).
template <class Acting>
void holdsMemberAccount(Acting& world, const std::string& token, const std::string& card, Cents cents)
{
    world.act([&](WorldState& state, std::time_t) {
        auto* account = state.user(token);
        if (!account)
            return false;
        (*account)["facts"]["cardno"] = card;
        (*account)["facts"]["isbind"] = card.empty() ? "0" : "1";
        (*account)["cash_balance"] = cents;
        return true;
    });
}

} // namespace devserver::test
