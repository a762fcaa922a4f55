// What a run of writes to the world notes as changed, so a call stores only the rows it changed:
// not a row it only read through edit(), nor one it wrote back as it was.
#include "devserver/WorldState.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

TEST(WorldStateTest, OnlyRowsThatDifferFromWhatTheyWereAreChanges)
{
    using Rows = std::set<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        std::function<void(WorldState&)> writes;
        Rows changed;
    };
    const Case cases[] = {
        {"a row read through edit()", [](WorldState& world) { (void)world.edit("users", "a"); }, {}},
        {"a fact changed", [](WorldState& world) { (*world.edit("users", "a"))["nickname"] = "阿B"; }, {{"users", "a"}}},
        {"a fact changed and written back",
         [](WorldState& world) {
             (*world.edit("users", "a"))["nickname"] = "阿B";
             (*world.edit("users", "a"))["nickname"] = "阿A";
         },
         {}},
        {"a row put as it was", [](WorldState& world) { world.put("users", "a") = {{"nickname", "阿A"}}; }, {}},
        {"a new row", [](WorldState& world) { world.put("groups", "7") = {{"name", "新群"}}; }, {{"groups", "7"}}},
        {"a new row erased again",
         [](WorldState& world) {
             world.put("groups", "7") = {{"name", "新群"}};
             world.erase("groups", "7");
         },
         {}},
        {"a row erased", [](WorldState& world) { world.erase("users", "a"); }, {{"users", "a"}}},
    };
    for (const auto& [what, writes, changed] : cases) {
        WorldState world;
        world.put("users", "a") = {{"nickname", "阿A"}};
        world.takeChanges();
        writes(world);
        EXPECT_EQ(world.takeChanges().rows, changed) << what;
        EXPECT_TRUE(world.takeChanges().empty()) << what << ": taken once";
    }
}

} // namespace
} // namespace devserver
