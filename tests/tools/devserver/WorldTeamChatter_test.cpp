// The members of the world in a signed-in account's groups talk in the team chat on the service's
// clock, and only people no one signs in as are ever played.
#include "devserver/World.h"
#include "devserver/WorldConversations.h"
#include "devserver/WorldTeamChatter.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <set>

namespace devserver {
namespace {

// 小柯, the owner of 周末开黑 (team-61, group 61).
constexpr const char* kTalkOwner = "9f86d081884c7d659a2feaa0c55ad015";
// 小雪, a member of 周末开黑 whom the world plays.
constexpr const char* kTalkMember = "5402";
constexpr const char* kTalkCredential = "402816";

class WorldTeamChatterTest : public kvr::test::PlatformTest {
protected:
    /// The messages of 周末开黑's chat that reached `session` since the last look.
    std::vector<nlohmann::json> teamMessages(const std::string& session)
    {
        std::vector<nlohmann::json> found;
        // A stream that gives no value is read as one without events.
        for (const auto& event : im.stream(session, seen).value_or(nlohmann::json::array())) {
            // Moves past every event, also those of other kinds or chats, so the next look starts
            // after all that was read here.
            seen = event["seq"].get<std::int64_t>();
            // The whole session object is compared, so a message from any other chat is left out.
            if (event["kind"] == "message" && event["message"]["session"] == nlohmann::json{{"id", "team-61"}, {"type", 1}})
                found.push_back(event["message"]);
        }
        return found;
    }

    // Members are built in this order and destroyed in reverse: the directory and conversations
    // come from the world, the service and the chatter refer to both. World and service read this
    // one field as their clock, so a test moves time for both by adding to it.
    std::time_t now = 1716206400;
    World world{defaultFixturesFolder(), std::nullopt, false, [this] { return now; }};
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    std::unique_ptr<ImConversations> conversations = worldImConversations(world, {});
    ImService im{*directory, {kTalkCredential, {}}, [this] { return static_cast<double>(now); }, conversations.get()};
    WorldTeamChatter chatter{*directory, im, *conversations};
    std::int64_t seen = 0;
};

TEST_F(WorldTeamChatterTest, TheWorldsMembersSayTheirLinesInTurnOnTheClockEachOnce)
{
    chatter.setDelay(10);
    const auto owner = im.login(kTalkOwner, kTalkCredential).session;
    // This first read comes before any speakDue() because it puts the owner online; it also moves
    // `seen` past whatever the login left in the stream.
    EXPECT_TRUE(teamMessages(owner).empty()) << "his client reads its stream: he is online";
    // The first call only starts the wait: ten seconds later the next one brings a single line.
    chatter.speakDue(now);
    EXPECT_TRUE(teamMessages(owner).empty()) << "nothing is said before the first delay";

    now += 10;
    chatter.speakDue(now);
    const auto first = teamMessages(owner);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), 1U) << "one line a delay";
    const auto& line = first.front();
    EXPECT_NE(line["from"], kTalkOwner) << "the owner has a client: the world never speaks for him";
    EXPECT_EQ(line["ext"].value("nameTo", ""), "周末开黑");
    EXPECT_EQ(line["ext"].value("grouptoken", ""), "61");
    EXPECT_EQ(line["ext"].value("token", ""), line["from"]);
    EXPECT_FALSE(line["ext"].value("name", "").empty()) << line;

    // An hour is 360 delays, so one call has time enough for all the lines left; the silence after
    // a second hour shows that none remained.
    now += 3600;
    chatter.speakDue(now);
    const auto rest = teamMessages(owner);
    now += 3600;
    chatter.speakDue(now);
    EXPECT_TRUE(teamMessages(owner).empty()) << "each line is said once";
    std::set<std::string> texts;
    for (const auto& message : first)
        texts.insert(message.value("text", ""));
    for (const auto& message : rest)
        texts.insert(message.value("text", ""));
    // A set drops repeats, so equal sizes mean that no text came twice. The check below it keeps
    // the test from passing on a single line.
    EXPECT_EQ(texts.size(), first.size() + rest.size()) << "the members say different lines";
    EXPECT_GE(texts.size(), 2U);
}

TEST_F(WorldTeamChatterTest, WithoutADelayTheMembersKeepSilent)
{
    // setDelay() is not called here, and an hour on the clock alone brings no line.
    const auto owner = im.login(kTalkOwner, kTalkCredential).session;
    now += 3600;
    chatter.speakDue(now);
    EXPECT_TRUE(teamMessages(owner).empty());
}

TEST_F(WorldTeamChatterTest, TheLinesKeptFromAnEarlierRunOnTheSameWorldAreNotSaidAgain)
{
    std::size_t said[2] = {};
    for (auto& lines : said) {
        // Both rounds open the same database file. The world of the first is destroyed at the end
        // of its round, so the second has only what was stored there; `now` is not set back and
        // runs on from round to round.
        World kept(defaultFixturesFolder(), dataRoot() / "world.sqlite", false, [this] { return now; });
        const auto keptDirectory = worldImDirectory(kept);
        const auto keptConversations = worldImConversations(kept, {});
        ImService service{*keptDirectory, {kTalkCredential, {}}, [this] { return static_cast<double>(now); }, keptConversations.get()};
        WorldTeamChatter talk{*keptDirectory, service, *keptConversations};
        talk.setDelay(10);
        const auto owner = service.login(kTalkOwner, kTalkCredential).session;
        service.stream(owner, 0); // his client reads its stream: he is online
        // Two calls, as the first test shows that a first speakDue() may say nothing.
        for (int hour = 0; hour < 2; ++hour) {
            now += 3600;
            talk.speakDue(now);
        }
        // Reads from 0 again, so the count covers everything this round's service has sent the
        // owner.
        for (const auto& event : service.stream(owner, 0).value_or(nlohmann::json::array()))
            lines += event["kind"] == "message" && event["message"]["session"]["id"] == "team-61" ? 1 : 0;
    }
    // Without lines in the first run, silence in the second would prove nothing.
    EXPECT_GE(said[0], 2U);
    EXPECT_EQ(said[1], 0U) << "each line is said once, whatever the restarts";
}

TEST_F(WorldTeamChatterTest, OnlyPeopleNoOneSignsInAsAreWrittenFor)
{
    const auto team = directory->team("team-61");
    // The team is an optional and is dereferenced in each case below.
    ASSERT_TRUE(team);
    struct Case {
        const char* writer;
        int code;
    };
    // The owner is refused with the same code as a person who does not exist, though his account
    // can sign in: the code speaks of whom the world may play. Team and private messages follow
    // the same rule.
    for (const auto& c : {Case{kTalkMember, imcodes::kOk}, Case{kTalkOwner, imcodes::kUnknownAccount},
                          Case{"no-such-person", imcodes::kUnknownAccount}}) {
        EXPECT_EQ(im.writeInTeam(c.writer, *team, "在吗"), c.code) << c.writer;
        EXPECT_EQ(im.write(c.writer, kTalkOwner, "在吗"), c.code) << c.writer;
    }
}

} // namespace
} // namespace devserver
