/*
 * Checks how names and avatars of users and teams are looked up and fetched, and how each user's
 * nickname switches are stored on disk. A lookup for an unknown user queues a fetch; the
 * ChatServer holds the batch until answerUserFetch, and runUntilIdle then delivers the answer and
 * sends the next batch. Refresh notices come later still, once the clock is advanced, and are
 * collected by the fixture. The nickname tests instead follow one file in the documents folder,
 * whose name is built from the current token.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/Util/ChatNickNameManager.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZEDataManager.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace kvr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives each test a fresh kit and provider, a logged-in client and an observer that records
// refreshed ids.
class ZIZEDataManagerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Both singletons outlive a test, so they are dropped before use to keep profiles and
        // queued ids of an earlier test out of this one.
        ZazKit::resetSharedKit();
        ZIZEDataManager::resetSharedInstance();
        // Attached to the client before the login, so that the server is in place when
        // runUntilIdle works through it.
        server_.emplace(client());
        client().loginManager().login("me", "402816", [](const auto&) {});
        runUntilIdle();
        // Keeps the InfoId value of each notice, or a JSON null when it has none, so the number of
        // entries equals the number of notices. The handler captures the fixture and must be
        // removed before the fixture goes.
        observation = ns::NotificationCenter::defaultCenter().addObserver(
            kZazKitUserInfoHasUpdatedNotification, [this](const ns::Notification& posted) { refreshed.push_back(posted.userInfo.value("InfoId", nlohmann::json())); });
    }
    void TearDown() override
    {
        // The observer goes first, so nothing posted during the resets below can reach a fixture
        // that is being taken down.
        observation.remove();
        ZIZEDataManager::resetSharedInstance();
        ZazKit::resetSharedKit();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    static svc::im::ChatClient& client() { return svc::im::ChatClient::sharedClient(); }
    /// One stand-in service for the test: it keeps the users it publishes.
    svc::im::ChatServer& server() { return *server_; }
    static ZIZEDataManager& provider() { return *ZIZEDataManager::sharedInstance(); }

    // The upper end is excluded: ids(10, 12) gives u10 and u11.
    static std::vector<std::string> ids(int from, int to)
    {
        std::vector<std::string> made;
        for (int index = from; index < to; ++index)
            made.push_back("u" + std::to_string(index));
        return made;
    }

    ns::ObserverToken observation;
    std::vector<nlohmann::json> refreshed;
    // Optional because the server can only be built in SetUp, once the shared client is ready for
    // it.
    std::optional<svc::im::ChatServer> server_;
};

// With 25 ids the batches must be 10, 10 and 5, with only one of them under way at a time.
TEST_F(ZIZEDataManagerTest, MissingUsersAreFetchedTenAtATimeInOrder)
{
    const auto& request = provider().request();
    request->requestUserIds(ids(0, 25));
    request->requestUserIds({"u3", "u24"});
    // The ten ids already sent still count as queued until their answer arrives, which is why the
    // size is 25 here and not 15.
    EXPECT_EQ(request->queuedUserIds().size(), 25u) << "an id asked twice while queued is queued once";
    EXPECT_THAT(server().pendingUserFetches(), ElementsAre(ids(0, 10)));

    server().answerUserFetch();
    runUntilIdle();
    EXPECT_THAT(server().pendingUserFetches(), ElementsAre(ids(10, 20)));
    server().answerUserFetch();
    runUntilIdle();
    EXPECT_THAT(server().pendingUserFetches(), ElementsAre(ids(20, 25)));
    server().answerUserFetch();
    runUntilIdle();
    EXPECT_THAT(server().pendingUserFetches(), IsEmpty());
    EXPECT_THAT(request->queuedUserIds(), IsEmpty());
    // Three answers have come in by now, but their ids are gathered into one notice that is posted
    // only after a delay.
    advance(1);
    ASSERT_EQ(refreshed.size(), 1u) << "the kit batches its refresh notices";
    EXPECT_THAT(refreshed[0].get<std::vector<std::string>>(), testing::UnorderedElementsAreArray(ids(0, 25)));
}

TEST_F(ZIZEDataManagerTest, AFailedBatchIsDroppedWithoutARefreshAndTheNextGoes)
{
    const auto& request = provider().request();
    request->requestUserIds(ids(0, 12));
    // Fails the first batch with an error code. Its ten ids leave the queue and are not tried
    // again, so only u10 and u11 remain.
    server().answerUserFetch(408);
    runUntilIdle();
    EXPECT_THAT(server().pendingUserFetches(), ElementsAre(ids(10, 12)));
    EXPECT_THAT(request->queuedUserIds(), ElementsAre("u10", "u11"));
    server().answerUserFetch();
    runUntilIdle();
    advance(1);
    // The one notice must name the second batch alone, as nothing new is known about the users of
    // the failed one.
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_THAT(refreshed[0].get<std::vector<std::string>>(), testing::UnorderedElementsAreArray(ids(10, 12)));
}

// Each user lacks one more source of a name than the one before: alias has an alias, member a nick
// in the group, profile only a profile nick, and blank nothing, so that its id is shown.
TEST_F(ZIZEDataManagerTest, NamesFollowAliasThenMemberNickThenProfile)
{
    server().publishUser({"alias", "备注名", svc::im::UserInfo{"昵称A", "", "http://img/a.jpg"}});
    server().publishUser({"member", "", svc::im::UserInfo{"昵称B", "", ""}});
    server().publishUser({"profile", "", svc::im::UserInfo{"昵称C", "", ""}});
    server().publishUser({"blank", "", svc::im::UserInfo{}});
    // "profile" is a member with an empty nick, which has to count as no nick and let the profile
    // name through.
    server().joinTeam({"t1", "开黑群", svc::im::TeamType::Normal, true, {{"member", "群昵称"}, {"profile", ""}}});
    const svc::im::Session team{"t1", svc::im::SessionType::Team};
    // The results are ignored; these first lookups only start the fetches, and the names are read
    // after the answers.
    for (const auto* userId : {"alias", "member", "profile", "blank"})
        provider().infoByUser(userId, &team);
    for (int batch = 0; batch < 2; ++batch) { // "alias" alone, then the three queued meanwhile
        server().answerUserFetch();
        runUntilIdle();
    }

    const std::pair<const char*, const char*> names[] = {{"alias", "备注名"}, {"member", "群昵称"}, {"profile", "昵称C"}, {"blank", "blank"}};
    for (const auto& [userId, name] : names) {
        const auto info = provider().infoByUser(userId, &team).value();
        EXPECT_EQ(info.showName, name) << userId;
        EXPECT_EQ(info.infoId, userId);
        // The default image is given even to the user with an avatar address, which is reported
        // separately in avatarUrlString.
        EXPECT_EQ(info.avatarImage, provider().defaultUserAvatar());
    }
    EXPECT_EQ(provider().infoByUser("alias", &team)->avatarUrlString, "http://img/a.jpg");
    const svc::im::Session single{"member", svc::im::SessionType::P2P};
    EXPECT_EQ(provider().infoByUser("member", &single)->showName, "昵称B") << "no member nick outside the group";
    EXPECT_THAT(server().pendingUserFetches(), IsEmpty()) << "known profiles are not fetched again";

    const auto team1 = provider().infoByTeam("t1").value();
    EXPECT_EQ(team1.showName, "开黑群");
    EXPECT_EQ(team1.avatarImage, provider().defaultTeamAvatar());
}

// In a chat room an unknown user is answered at once, with the id as name and no image, and no
// request goes to the server.
TEST_F(ZIZEDataManagerTest, ChatRoomsAnswerTheIdWithoutAFetch)
{
    const svc::im::Session room{"r1", svc::im::SessionType::ChatRoom};
    const auto info = provider().infoByUser("stranger", &room).value();
    EXPECT_EQ(info.showName, "stranger");
    EXPECT_EQ(info.avatarImage, nullptr);
    auto message = svc::im::Message::makeText("hi");
    // The lookup takes the session from the message, so the message has to be moved into the room
    // first. By this way the name is empty and not the id.
    message->session = room;
    EXPECT_EQ(provider().infoByUserWithMessage("stranger", *message)->showName, "");
    EXPECT_THAT(server().pendingUserFetches(), IsEmpty());
}

// Type 4 formats a text and so gives a tip. Type 5 is a custom attachment without one, and a plain
// text message has no custom attachment at all, so neither does.
TEST_F(ZIZEDataManagerTest, TipsComeFromCustomAttachmentsThatFormatOne)
{
    ZIZECustomAttachmentDecoder decoder;
    const auto whiteboard = svc::im::Message::makeCustom(decoder.decodeAttachment(R"({"type":4,"data":{"flag":1}})"));
    const auto card = svc::im::Message::makeCustom(decoder.decodeAttachment(R"({"type":5,"data":{}})"));
    EXPECT_TRUE(provider().tipMessage(*whiteboard).has_value());
    EXPECT_FALSE(provider().tipMessage(*card));
    EXPECT_FALSE(provider().tipMessage(*svc::im::Message::makeText("x")));
}

class ChatNickNameManagerTest : public AppTest {};

// Switches two groups for one token, looks at the file itself, then changes the token to show that
// the users don't share entries.
TEST_F(ChatNickNameManagerTest, EachUserKeepsAPrivateFileOfSwitches)
{
    auto& session = MySelfSingleton::sharedInstance();
    session.setToken("tokenA");
    session.setUser_token("tokenA");
    EXPECT_FALSE(ChatNickNameManager::getIsShowNickName("g1")) << "never switched";
    ChatNickNameManager::updateItemByGroupId("g1", true);
    ChatNickNameManager::updateItemByGroupId("g2", true);
    ChatNickNameManager::updateItemByGroupId("g2", false);
    EXPECT_TRUE(ChatNickNameManager::getIsShowNickName("g1"));
    EXPECT_FALSE(ChatNickNameManager::getIsShowNickName("g2"));
    const auto path = ns::DataRoot::documents() / ".tokenA_chatnickname.plist";
    EXPECT_EQ(ChatNickNameManager::getPlistPath(), path);
    // The file holds JSON in spite of its plist ending: one object with group ids as keys and
    // booleans as values.
    EXPECT_EQ(nlohmann::json::parse(ns::Files::read(path).value()), (nlohmann::json{{"g1", true}, {"g2", false}}))
        << "switching off keeps the entry with false";
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions; 0600 lets only the owner read
    // and write.
    EXPECT_EQ(status.st_mode & 0777, 0600);

    session.setToken("tokenB");
    session.setUser_token("tokenB");
    EXPECT_FALSE(ChatNickNameManager::getIsShowNickName("g1")) << "another user's file";
    ChatNickNameManager::updateItemByGroupId("g1", true);
    // A deleted entry reads as false, the same as a group that was never switched.
    ChatNickNameManager::deleteItemByGrouId("g1");
    EXPECT_FALSE(ChatNickNameManager::getIsShowNickName("g1"));
    // Back with the first token, g1 must still be on, though it was switched and deleted under the
    // other token.
    session.setToken("tokenA");
    session.setUser_token("tokenA");
    EXPECT_TRUE(ChatNickNameManager::getIsShowNickName("g1"));
}

// Covers tokens that are empty or look like a path, and files whose content can't be used.
TEST_F(ChatNickNameManagerTest, OddTokensAndFilesNeverLeaveOrBreakTheStore)
{
    auto& session = MySelfSingleton::sharedInstance();
    session.setToken("");
    ChatNickNameManager::updateItemByGroupId("g1", true);
    EXPECT_FALSE(ChatNickNameManager::getIsShowNickName("g1"));
    EXPECT_FALSE(ChatNickNameManager::getPlistPath());
    EXPECT_FALSE(std::filesystem::exists(ns::DataRoot::documents() / "._chatnickname.plist")) << "no token writes nothing";

    // Used unchanged, the slashes would lead out of the documents folder. The file must still lie
    // directly in it and work like any other.
    session.setToken("../x/y");
    session.setUser_token("../x/y");
    ChatNickNameManager::updateItemByGroupId("g1", true);
    EXPECT_EQ(ChatNickNameManager::getPlistPath()->parent_path(), ns::DataRoot::documents());
    EXPECT_TRUE(ChatNickNameManager::getIsShowNickName("g1"));

    session.setToken("tokenC");
    session.setUser_token("tokenC");
    // The first text is no JSON; the other two are valid JSON but not an object. All must read as
    // "not switched", and the next update must replace them with a working file.
    for (const auto* corrupt : {"{not json", "[true]", "\"g1\""}) {
        ns::Files::writeAtomically(*ChatNickNameManager::getPlistPath(), corrupt);
        EXPECT_FALSE(ChatNickNameManager::getIsShowNickName("g1")) << corrupt;
        ChatNickNameManager::updateItemByGroupId("g2", true);
        EXPECT_TRUE(ChatNickNameManager::getIsShowNickName("g2")) << corrupt;
    }
}

} // namespace
} // namespace kvr::test
