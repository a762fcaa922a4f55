// What the accounts were sent before the run waits in their streams at the start, named and dated
// as it was sent, with the same ids at every start.
#include "devserver/ImHistory.h"
#include "devserver/World.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace devserver {
namespace {

// 小柯, whom the history fixture has conversations for.
constexpr const char* kReturningUser = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kHistorySystemNotice = "86ff36294b44c21bd4e6ba45bcfaadad";
constexpr const char* kHistoryCustomerService = "14b4fc59ca7caafaa234459091d3048f";
constexpr const char* kHistoryCredential = "402816";
// The service's clock and the seeding both get this instant, so the expected times can be worked
// out exactly.
constexpr double kHistoryNow = 1716206400;

class ImHistoryTest : public kvr::test::PlatformTest {
protected:
    // Each call builds a new service and seeds it afresh, and the service ends with the call. Ids
    // that agree between two calls therefore come from the seeding and not from anything the first
    // service kept.
    std::vector<nlohmann::json> startAndRead()
    {
        ImService im{*directory, settings, [] { return kHistoryNow; }};
        // Seeding comes before the login and the read, so the messages are already waiting when
        // the account first opens its stream.
        seedImHistory(im, settings, defaultFixturesFolder(), kHistoryNow);
        std::vector<nlohmann::json> messages;
        for (const auto& event : im.stream(im.login(kReturningUser, kHistoryCredential).session, 0).value_or(nlohmann::json::array()))
            if (event["kind"] == "message")
                messages.push_back(event["message"]);
        return messages;
    }

    // The world is declared before the directory, which is made from it and must be destroyed
    // before it.
    World world{defaultFixturesFolder()};
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    ImSettings settings{kHistoryCredential,
                        {{"system_notice", kHistorySystemNotice}, {"official_customer_service", kHistoryCustomerService}}};
};

TEST_F(ImHistoryTest, TheConversationsOfBeforeTheRunWaitNamedAndDatedWithTheSameIdsAtEveryStart)
{
    const auto messages = startAndRead();
    // Stops the test here on any other count, because the loop indexes the four expected entries
    // and later lines read messages 0 and 2 directly.
    ASSERT_EQ(messages.size(), 4U);
    struct Expected {
        std::string from;
        double minutesAgo;
        std::string name;
    };
    // Listed oldest first, the order of arrival. An empty name means that name and token are not
    // checked in the message's ext.
    const Expected expected[] = {{kHistorySystemNotice, 4000, ""}, {kHistoryCustomerService, 300, "官方客服"}, {"5304", 200, "小林"}, {"5303", 150, "杰仔"}};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const auto& message = messages[i];
        EXPECT_EQ(message["from"], expected[i].from) << message;
        EXPECT_EQ(message["session"], (nlohmann::json{{"id", expected[i].from}, {"type", 0}})) << message;
        // For the first entry, 4000 minutes are 240000 seconds, which gives 1716206400 - 240000 =
        // 1715966400.
        EXPECT_DOUBLE_EQ(message["time"].get<double>(), kHistoryNow - expected[i].minutesAgo * 60) << message;
        if (!expected[i].name.empty()) {
            EXPECT_EQ(message["ext"].value("name", ""), expected[i].name) << message;
            EXPECT_EQ(message["ext"].value("token", ""), expected[i].from) << message;
        }
    }
    // The notice's content is JSON held as text and needs its own parse.
    const auto notice = nlohmann::json::parse(messages[0]["object"]["content"].get<std::string>());
    EXPECT_EQ(notice["type"], 104);
    EXPECT_EQ(notice["data"].value("token", ""), kHistorySystemNotice) << "the row opens the account's channel";
    EXPECT_EQ(messages[2]["ext"].value("nameTo", ""), "小柯");

    const auto again = startAndRead();
    ASSERT_EQ(again.size(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i)
        EXPECT_EQ(again[i]["id"], messages[i]["id"]) << "a restarted service hands the client the messages it holds";
}

TEST_F(ImHistoryTest, AnEntryOfTheWrongShapeIsLeftOutAndTheOthersWait)
{
    const auto fixtures = dataRoot() / "fixtures";
    std::filesystem::create_directories(fixtures / "im");
    // The temporary stream closes with this statement, so the file is whole when it is read. The
    // good entry stands last, behind three bad ones, so it arrives only if a bad entry is skipped
    // without ending the list.
    std::ofstream(fixtures / "im" / "history.json") << nlohmann::json{
        {kReturningUser,
         {{{"from", 5304}, {"minutesAgo", 10}, {"text", "a sender that is no text"}},
          {{"from", "5304"}, {"minutesAgo", "soon"}, {"text", "a time that is no number"}},
          "no entry at all",
          {{"from", "5304"}, {"minutesAgo", 5}, {"text", "在吗？"}}}}}.dump();
    // The directory still comes from the default fixtures, so 5304 and the reader are known; only
    // the history is taken from the new folder.
    ImService im{*directory, settings, [] { return kHistoryNow; }};
    seedImHistory(im, settings, fixtures, kHistoryNow);
    std::vector<std::string> texts;
    for (const auto& event : im.stream(im.login(kReturningUser, kHistoryCredential).session, 0).value_or(nlohmann::json::array()))
        if (event["kind"] == "message")
            texts.push_back(event["message"].value("text", ""));
    EXPECT_EQ(texts, std::vector<std::string>{"在吗？"});
}

} // namespace
} // namespace devserver
