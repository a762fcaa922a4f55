#pragma once
// Rows of the seed broken one way at a time, and the fault an audit of them must report: the table
// the audits' tests run.
#include "devserver/World.h"

#include "tools/devserver/FaultReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace devserver::test {

struct BrokenRows {
    const char* what;
    std::function<void(WorldState&)> broken;
    const char* fault;
};

/// Breaks a snapshot of `world` by each case in turn and expects `audit` of it to report the case's fault.
template <class Audit>
void expectEachFaultFound(World& world, const std::vector<BrokenRows>& cases, Audit audit)
{
    for (const auto& c : cases) {
        auto state = world.snapshot();
        c.broken(state);
        const auto faults = faultReport(audit(state));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << "\n" << faults;
    }
}

} // namespace devserver::test
