#pragma once
// A world on the default fixtures whose clock reads `now`, and a call of one of its methods: the
// fixture many of the world's tests share. Each names its start time; each leaves the balances
// its journal's.
#include "devserver/Fixtures.h"
#include "devserver/World.h"

#include "tools/devserver/BalancedLedger.h"

#include "support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace devserver::test {

class WorldCallTest : public kvr::test::PlatformTest {
protected:
    explicit WorldCallTest(std::time_t start) : now(start) {}

    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
    }

    // Whatever a case did, every movement it made has both its rows: the balances stay the journal's.
    void TearDown() override
    {
        if (world)
            expectBalancesInTheJournal(*world);
        PlatformTest::TearDown();
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }

    std::time_t now;
    std::unique_ptr<World> world;
};

} // namespace devserver::test
