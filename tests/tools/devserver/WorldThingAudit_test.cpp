#include "devserver/WorldThingAudit.h"

#include "devserver/World.h"
#include "devserver/WorldCheck.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

constexpr const char* kAuditedBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr std::time_t kAuditNow = 1716170400;

class WorldThingAuditTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kAuditNow; });
    }

    nlohmann::json reply(const std::string& method, nlohmann::json body)
    {
        body["token"] = kAuditedBuyer;
        return world->answer(method, body);
    }

    static std::string report(const std::vector<std::string>& faults)
    {
        std::string text;
        for (const auto& fault : faults)
            text += fault + "\n";
        return text;
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldThingAuditTest, EveryThingEveryListShowsEveryAccountIsItsRow)
{
    EXPECT_EQ(report(auditWorld(*world, defaultFixturesFolder())), "");
}

// Each kind's list, read from the world, against rows broken after it was drawn: a fact changed, the
// thing gone; and a listing drawn unlike its row.
TEST_F(WorldThingAuditTest, ThingsUnlikeTheirRowsOrUnknownToTheWorldAreFaults)
{
    struct Case {
        const char* kind;
        const char* rows;
        const char* id;
        const char* method;
        nlohmann::json body;
        const char* fact;
    };
    const Case cases[] = {
        {"group", "groups", "61", "GetUserGroup", {{"pagesize", "100"}}, "name"},
        {"feed", "feeds", "88005", "GetDongTaiList", {{"type", ""}, {"pageno", "0"}}, "content"},
        {"order", "orders", "4988", "GetBuyerOrderList", {{"order_status", ""}, {"pageno", "0"}}, "status"},
    };
    for (const auto& [kind, rows, id, method, body, fact] : cases) {
        const auto listed = reply(method, body);
        const auto clean = world->snapshot();
        ASSERT_EQ(report(auditThings(clean, listed)), "") << kind;

        auto changed = world->snapshot();
        auto* row = changed.edit(rows, id);
        ASSERT_TRUE(row) << kind;
        auto& facts = std::string(kind) == "feed" ? *row : (*row)["detail"];
        const auto before = textOf(facts, fact);
        facts[fact] = "改过了";
        EXPECT_NE(report(auditThings(changed, listed)).find(std::string("shows ") + kind + " " + id + "'s " + fact + " as \"" + before +
                                                             "\", the row \"改过了\""),
                  std::string::npos)
            << kind;

        auto gone = world->snapshot();
        gone.erase(rows, id);
        EXPECT_NE(report(auditThings(gone, listed)).find(std::string("lists ") + kind + " " + id + ", which the world does not have"),
                  std::string::npos)
            << kind;

        // A renderer that drew the thing with another fact.
        auto drawn = listed;
        bool redrawn = false;
        std::function<void(nlohmann::json&)> redraw;
        redraw = [&redraw, &redrawn, thingId = std::string(id), thingFact = std::string(fact)](nlohmann::json& value) {
            if (value.is_object() && textOf(value, "id") == thingId && value.contains(thingFact) && !redrawn) {
                value[thingFact] = "画错了";
                redrawn = true;
            }
            if (value.is_structured())
                for (auto& item : value)
                    redraw(item);
        };
        redraw(drawn);
        ASSERT_TRUE(redrawn) << kind;
        EXPECT_NE(report(auditThings(clean, drawn)).find(std::string("'s ") + fact + " as \"画错了\""), std::string::npos) << kind;
    }
}

} // namespace
} // namespace devserver
