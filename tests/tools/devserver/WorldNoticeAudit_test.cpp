// The audit of the notices a reply shows: the seed's notices, rendered from their rows, pass; a row
// broken after the reply was drawn, or a notice drawn unlike its rows, is a fault.
#include "devserver/WorldNoticeAudit.h"

#include "devserver/World.h"

#include "tools/devserver/FaultReport.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

// Draws a reply of notices from the world and hands it, with a world state, to auditNotices(),
// whose findings faultReport() turns into text. An untouched reply against the world it came from
// must give an empty text. The fault cases then change one of the two, a copy of the world's
// document or the reply, and look for the fault's words in the report. The reply has to be drawn
// before the document is broken, or both would agree again.
constexpr const char* kNoticeReader = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr std::time_t kNoticeAuditNow = 1716170400;

class WorldNoticeAuditTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The clock is a function that returns one fixed time, so the notices' dates, which count
        // from the world's start, can be compared with literal texts.
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kNoticeAuditNow; });
    }

    nlohmann::json notices()
    {
        // An update_time of 1970 lies before all the seed's dates, so no notice is held back as
        // already seen.
        return world->answer("GetIncNotify", {{"token", kNoticeReader}, {"notify_category", ""}, {"update_time", "1970-01-01 00:00:00"}});
    }

    /// The index of the kept notice `id` in the journal of `document`.
    static std::size_t keptAt(const nlohmann::json& document, const std::string& id)
    {
        const auto& kept = document.at("notices");
        for (std::size_t at = 0; at < kept.size(); ++at)
            if (textOf(kept[at], "id") == id)
                return at;
        // ADD_FAILURE marks the test failed and lets it go on; an ASSERT would not compile in a
        // function that returns a value. The 0 is just something to return.
        ADD_FAILURE() << "no notice " << id;
        return 0;
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldNoticeAuditTest, TheSeedsNoticesAreDrawnFromTheirRowsDatedFromTheWorldsStart)
{
    const auto reply = notices();
    ASSERT_EQ(textOf(reply, "code"), "8000");
    const auto& listed = reply["result"];
    ASSERT_GT(listed.size(), 30U);
    EXPECT_EQ(test::faultReport(auditNotices(world->snapshot(), reply)), "");
    // The world starts at 2024-05-20 10:00 on the service's clock; the newest notice is of the day before.
    EXPECT_EQ(textOf(listed[0], "create_time"), "2024-05-19 10:20:00") << listed[0];
    EXPECT_EQ(textOf(listed[0], "notify_type"), "invite_join_group");
    // Times written as "2024-05-19 10:20:00" sort as text in the order of time, so plain string
    // comparison is enough. Equal times are allowed.
    for (std::size_t at = 1; at < listed.size(); ++at)
        EXPECT_GE(textOf(listed[at - 1], "update_time"), textOf(listed[at], "update_time")) << "newest first";
    const auto announcements = world->answer("GetSystemMsg", {{"token", kNoticeReader}, {"update_time", "1970-01-01 00:00:00"}})["result"];
    ASSERT_EQ(announcements.size(), 3U);
    EXPECT_EQ(textOf(announcements[2], "create_time"), "2023-11-29 10:00:00");
    // Asking from the newest announcement's own time gives nothing: a row must be later than
    // update_time, not equal to it.
    EXPECT_TRUE(world->answer("GetSystemMsg", {{"token", kNoticeReader}, {"update_time", textOf(announcements[0], "create_time")}})["result"].empty());
}

TEST_F(WorldNoticeAuditTest, NoticesUnlikeTheirRowsOrUnknownToTheWorldAreFaults)
{
    // A case sets one of the two functions and leaves the other null, which the loop skips.
    // `fault` is a part of the expected report, not the whole of it.
    struct Case {
        const char* what;
        /// Breaks the world's document after the reply was drawn, or the reply itself.
        std::function<void(nlohmann::json& document)> breakRows;
        std::function<void(nlohmann::json& reply)> breakReply;
        const char* fault;
    };
    const Case cases[] = {
        {"a notice's text", [](nlohmann::json& document) { document["notices"][keptAt(document, "9000")]["text"] = "改过了"; }, nullptr,
         "shows the notice 9000 with its context \"阿俊向你下了一个王者荣耀订单，快去接单吧\", the row \"改过了\""},
        {"a notice gone", [](nlohmann::json& document) { document["notices"].erase(keptAt(document, "9003")); }, nullptr,
         "shows the notice 9003, which the world does not keep"},
        {"its order's state", [](nlohmann::json& document) { document["orders"]["6000"]["detail"]["status"] = "3"; }, nullptr,
         "shows the notice 9000 of the order 6000 with its status \"1\", the row \"3\""},
        {"its order gone", [](nlohmann::json& document) { document["orders"].erase("6007"); }, nullptr,
         "shows the notice 9003 of the order 6007, which the world does not have"},
        {"an order notice opening an order the world does not have", nullptr,
         [](nlohmann::json& reply) {
             // The kept row of 9018 is left as it was; what is wrong is the order the drawn notice
             // would open.
             for (auto& notice : reply["result"])
                 if (textOf(notice, "id") == "9018")
                     notice["out_id"] = "881";
         },
         "shows the notice 9018 about the order 881, which the world does not have"},
        {"its group's name", [](nlohmann::json& document) { document["groups"]["g-8801"]["detail"]["name"] = "别的群"; }, nullptr,
         "shows the notice 8104 of an invitation to the group g-8801 as \"台球夜场\", the row \"别的群\""},
        {"a notice drawn with another kind", nullptr,
         [](nlohmann::json& reply) {
             for (auto& notice : reply["result"])
                 if (textOf(notice, "id") == "8119")
                     notice["notify_type"] = "invite_join_group";
         },
         "shows the notice 8119 with its notify_type \"invite_join_group\", the row \"group_apply\""},
        {"an applicant no one knows", nullptr,
         [](nlohmann::json& reply) {
             // This changes all notices that carry an applicant, so the expected words leave out
             // the notice's id.
             for (auto& notice : reply["result"])
                 if (notice.contains("group_apply_model"))
                     notice["group_apply_model"]["user_token"] = "0000000000000000000000000000dead";
         },
         "of the applicant 0000000000000000000000000000dead, whom the world does not know"},
    };
    for (const auto& [what, breakRows, breakReply, fault] : cases) {
        SCOPED_TRACE(what);
        // Reply and document are taken afresh for each case, so one breakage does not leak into
        // the next. The document is a copy, and the world goes on answering from unbroken rows.
        auto reply = notices();
        auto document = world->snapshot().document();
        if (breakRows)
            breakRows(document);
        if (breakReply)
            breakReply(reply);
        const auto found = test::faultReport(auditNotices(WorldState(document), reply));
        // A substring is searched for because one breakage may bring further faults into the same
        // report.
        EXPECT_NE(found.find(fault), std::string::npos) << found;
    }
}

} // namespace
} // namespace devserver
