/*
 * Drives the account service through login, refusal, kick and logout against a chat server that
 * acts on the shared client. A test sets up the server's answer, calls the service and runs the
 * queue until idle; the outcome is then read from the recorded notifications, the visible alerts,
 * the session and the documents folder. The service must be started before any login. The later
 * tests cover what a logout removes, what it keeps for other owners, and how likes not yet
 * confirmed are held for the account that gave them.
 */
#include "app/AppTest.h"

#include "FeedInfinityLoves.h"
#include "KvrNestCacheManager.h"
#include "Models/Records/KvrRecordStore.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "support/FakeTransport.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/NotificationCenter.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "services/push/PushClient.h"
#include "ui/AlertView.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

namespace kvr::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// One value plays several parts: session token, chat account name, push alias and part of the
// names of per-account files.
constexpr const char* kUserToken = "9f86d081884c7d659a2feaa0c55ad015";

class KvrZazServiceTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The shared services, the cache manager and the database are renewed before startService,
        // so the service starts on a client with nothing left from an earlier test.
        svc::resetSharedServices();
        KvrNestCacheManager::resetDefaultManager();
        KvrRecordStore::configureDefaultDatabase();
        transport = FakeTransport::install();
        // The standing answer to a batch of likes. A test that needs a late answer puts replyOnce
        // in front of it.
        transport->reply("DongTaiMoreCommand", FakeTransport::json({{"code", "8000"}}));
        // Both names feed one list, so the tests can check the order of logout and login as well
        // as their number.
        for (const auto* name : {kZIZENotificationLogin, kZIZENotificationLogout})
            observations.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, [this](const ns::Notification& posted) { posts.push_back(posted.name); }));
        service().startService();
        session().setToken(kUserToken);
        session().setUser_token(kUserToken);
        session().setNickname("阿杰");
    }

    void TearDown() override
    {
        // The observers capture this fixture, so they go first, before the rest of the teardown
        // can post anything to them.
        observations.clear();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    static KvrZazService& service() { return KvrZazService::sharedInstance(); }
    static MySelfSingleton& session() { return MySelfSingleton::sharedInstance(); }
    static svc::im::ChatClient& client() { return svc::im::ChatClient::sharedClient(); }
    // Each call makes a new handle on the shared client. A refusal set through one handle still
    // meets a login made after that handle is gone, so no test has to keep one.
    static svc::im::ChatServer server() { return svc::im::ChatServer(client()); }

    void logInManually()
    {
        service().loginWithUsername(kUserToken, false);
        runUntilIdle();
        // Drops the login's own notification, so later checks see only what comes after it.
        posts.clear();
    }

    /// The messages of the alerts showing now, front first.
    static std::vector<std::string> alertMessages()
    {
        std::vector<std::string> messages;
        for (const auto& shown : ui::visibleMessages())
            if (const auto alert = std::dynamic_pointer_cast<ui::AlertView>(shown))
                messages.push_back(alert->title() + "/" + alert->message());
        return messages;
    }

    // Needed between rounds within one test, because an alert left on screen would be counted in
    // the next round too.
    static void dismissAlerts()
    {
        for (const auto& shown : ui::visibleMessages())
            shown->pressButton(0);
    }

    std::shared_ptr<FakeTransport> transport;
    std::vector<ns::ObserverToken> observations;
    std::vector<std::string> posts;
};

TEST_F(KvrZazServiceTest, StartSetsTheClientUpWithTheDecoder)
{
    EXPECT_FALSE(client().hostUserInfos());
    EXPECT_EQ(client().appKey(), KvrSettings::current()->imAppKey);
    EXPECT_EQ(client().apnsCername(), "InHouse");

    logInManually();
    const svc::im::Session chat{"00000000000000000000000000000002", svc::im::SessionType::P2P};
    // The type arrives as the text "101" and is written back as the number 101. The attachment
    // keeps only the inner data object as its ext.
    const auto grab = server().deliverCustom(chat, chat.sessionId, R"({"data":{"msg":"新订单"},"type":"101"})");
    const auto* attachment = dynamic_cast<const KvrQiangDanAttachment*>(grab->attachment().get());
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->ext, (nlohmann::json{{"msg", "新订单"}}));
    EXPECT_EQ(attachment->encode(), R"({"data":{"msg":"新订单"},"type":101})");
}

// The second argument false makes the login manual. Success, refusal 408 and refusal 301 are tried
// in turn, with the notifications cleared in between.
TEST_F(KvrZazServiceTest, ManualLoginProceedsUnlessTheAccountIsFrozen)
{
    service().loginWithUsername(kUserToken, false);
    EXPECT_THAT(posts, IsEmpty()) << "a manual login waits for the service's answer";
    runUntilIdle();
    EXPECT_THAT(posts, ElementsAre(kZIZENotificationLogin));
    EXPECT_EQ(client().loginManager().currentAccount(), kUserToken);

    // Any refusal but 301 lets the client go on as logged in.
    posts.clear();
    server().refuseNextLogin(408);
    service().loginWithUsername(kUserToken, false);
    runUntilIdle();
    EXPECT_THAT(posts, ElementsAre(kZIZENotificationLogin));
    EXPECT_TRUE(session().isLoggedIn());
    EXPECT_THAT(alertMessages(), IsEmpty());

    posts.clear();
    server().refuseNextLogin(301);
    service().loginWithUsername(kUserToken, false);
    runUntilIdle();
    // The login notification follows the logout although the session is a guest's by then. An
    // observer therefore has to ask the session who is signed in and cannot take the notification
    // as proof of a user.
    EXPECT_THAT(posts, ElementsAre(kZIZENotificationLogout, kZIZENotificationLogin));
    EXPECT_TRUE(session().isGuest());
    EXPECT_THAT(alertMessages(), ElementsAre("提示/您的帐号已被冻结,如有疑问,请联系客服!"));
}

TEST_F(KvrZazServiceTest, AutomaticLoginAnnouncesAtOnceAndEndsOnlyFor302And417)
{
    // Checked without running the queue: both the notification and the logged-in state are there
    // when the call returns.
    service().loginWithUsername(kUserToken, true);
    EXPECT_THAT(posts, ElementsAre(kZIZENotificationLogin)) << "before the service answers";
    EXPECT_TRUE(client().loginManager().isLogined());

    struct Case {
        int code;
        bool endsSession;
    };
    for (const auto& [code, endsSession] : {Case{500, false}, Case{302, true}, Case{417, true}}) {
        SCOPED_TRACE(code);
        // An ending case leaves a guest behind, so the token is set again before every case.
        session().setToken(kUserToken);
        session().setUser_token(kUserToken);
        service().loginWithUsername(kUserToken, true);
        runUntilIdle();
        posts.clear();
        server().failAutoLogin(code);
        runUntilIdle();
        EXPECT_EQ(session().isGuest(), endsSession);
        // Two stands for the logout and the login notification that follows it. Code 500 posts
        // nothing and the user stays signed in; unlike a kick, none of the three codes shows an
        // alert.
        EXPECT_EQ(posts.size(), endsSession ? 2U : 0U);
        EXPECT_THAT(alertMessages(), IsEmpty());
    }
}

TEST_F(KvrZazServiceTest, OneForcedLogoutAtATimeShowsOneAlert)
{
    logInManually();
    // Three reasons to log out arrive before the queue runs. Only the first is acted on: one pair
    // of notifications, and the alert carries the text for reason 1, not the one for reason 2.
    server().kick(1);
    server().kick(2);
    server().failAutoLogin(302);
    runUntilIdle();
    EXPECT_THAT(posts, ElementsAre(kZIZENotificationLogout, kZIZENotificationLogin));
    EXPECT_THAT(alertMessages(), ElementsAre("提示/您正在使用另一台手机登录此帐号!"));
    dismissAlerts();

    // Once that logout has ended, the next one is heard again.
    session().setToken(kUserToken);
    session().setUser_token(kUserToken);
    logInManually();
    service().didRemovedFromServer();
    runUntilIdle();
    EXPECT_THAT(alertMessages(), ElementsAre("提示/您的帐号已被冻结,如有疑问,请联系客服!"));
}

// Code 500 is neither success nor the frozen account's 301. The user sees one login notification
// and stays signed in, and the client ends up logged in to the same account.
TEST_F(KvrZazServiceTest, ARefusedManualLoginHandsOverToTheAutomaticLogin)
{
    server().refuseNextLogin(500);
    service().loginWithUsername(kUserToken, false);
    runUntilIdle();
    EXPECT_THAT(posts, ElementsAre(kZIZENotificationLogin));
    EXPECT_TRUE(client().loginManager().isLogined()) << "the automatic login took over";
    EXPECT_EQ(client().loginManager().currentAccount(), kUserToken);
    EXPECT_TRUE(session().isLoggedIn());
}

TEST_F(KvrZazServiceTest, AKickEndsTheSessionWithTheReasonsText)
{
    struct Case {
        int reason;
        std::string message;
    };
    // Reasons 1 and 3 share the text about another phone and 2 has its own. 0 and 4 have no text
    // of their own and get the general one.
    const Case cases[] = {
        {1, "您正在使用另一台手机登录此帐号!"}, {3, "您正在使用另一台手机登录此帐号!"},
        {2, "您被服务器踢下线"},                {0, "您被踢下线"},
        {4, "您被踢下线"},
    };
    for (const auto& [reason, message] : cases) {
        SCOPED_TRACE(reason);
        session().setToken(kUserToken);
        session().setUser_token(kUserToken);
        logInManually();
        server().kick(reason);
        runUntilIdle();
        EXPECT_TRUE(session().isGuest());
        // The kick ends both sides: the app's session turns into a guest's, and the chat client is
        // logged out as well.
        EXPECT_FALSE(client().loginManager().isLogined());
        EXPECT_THAT(posts, ElementsAre(kZIZENotificationLogout, kZIZENotificationLogin));
        EXPECT_THAT(alertMessages(), ElementsAre("提示/" + message));
        dismissAlerts();
        posts.clear();
    }
}

// ---- The one logout, through every path ----

struct LogoutPath {
    const char* name;
    // Only sets the logout going. The caller runs the queue afterwards, since a kick or a refused
    // login takes effect there.
    std::function<void(KvrZazServiceTest&)> run;
};

// Checks a logout by its traces on disk: it fills the documents folder, ends the session and
// compares the names that are left with those expected.
class LogoutCleanUpTest : public KvrZazServiceTest {
protected:
    fs::path documents() const { return ns::DataRoot::documents(); }

    /// The user's files as the client writes them, and some that are not the user's.
    void fillEveryFile()
    {
        for (const auto& name : perUserFiles())
            write(name);
        for (const auto& name : keptFiles())
            write(name);
        // The likes, drafts and session are written through the app's own code, after the
        // placeholder files, so no placeholder can replace their real content.
        KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"101", 3}});
        KvrRecordStore::saveDraft("chat-1", "还没发出去");
        KvrRecordStore::saveDraft("chat-2", "明天见");
        session().archive();
    }

    void write(const std::string& name)
    {
        // Names such as ".userProfiles/u-1" lie in a subfolder, which must exist before the write.
        // A failed ASSERT here leaves only this helper; the test itself goes on.
        ns::Files::makePrivateFolder((documents() / name).parent_path());
        ASSERT_TRUE(ns::Files::writeAtomically(documents() / name, "x"));
    }

    static std::vector<std::string> perUserFiles()
    {
        return {".myselfNewArchiver", ".userProfiles/u-1", ".userProfiles/u-2", ".timelineSettingsArchiver",
                ".contactFriendsArchiver", ".contactGroupsArchiver", ".contactCategoriesArchiver",
                ".followersArchiver", ".followingArchiver", ".blackListArchiver",
                std::string(".kvrMessageArchiver") + kUserToken, ".userActivityList", ".feedsListAllArchiver",
                ".feedsListNearArchiver", ".feedsListFavoriteArchiver", ".feedsListMyArchiver",
                ".viewControllerFirstLoadSettingsArchiver", ".nearGroupsArchiver", ".newFriendSettingsArchive",
                ".favoritePOICacheList", ".CityCategoryArchive", ".receiveOrderCityListArchive", ".cityListArchive",
                ".nearUserSettingArchiver", ".groupFilterSettingsArchiver", ".orderListArchiver",
                ".nearUsersArchiver", ".contactFriendsV2Archiver", ".collectFriendArchiver",
                ".contactSettingArchiver", ".feedAllSettingsArchive", ".feedNearSettingsArchive",
                ".feedFavouriteSettingsArchive", ".qiniuTokenArchiver", ".qiniuVideoTokenArchive"};
    }

    /// Files named with the user's own token, and files that belong to the device.
    static std::set<std::string> keptFiles()
    {
        // ".kvrMessageArchiverSomeoneElse" shares its beginning with the signed-in account's
        // message file. It must survive, so the removal has to go by the account's full name and
        // not by that prefix.
        return {std::string(kUserToken) + "alias.plist", std::string(".") + kUserToken + "_notifymessage.plist",
                ".kvrMessageArchiverSomeoneElse", ".applicationSettingsArchiver", ".bannerArchiver"};
    }

    /// The kept files and the pending likes, emptied and held for the account's next sign-in.
    static std::set<std::string> keptFilesWithHeldLikes()
    {
        auto files = keptFiles();
        files.insert(".feedInfinityLoveArchiver");
        // The account's token is part of the name, so likes held for one account are not handed to
        // the next one to sign in.
        files.insert(std::string(".feedInfinityLoveArchiver.") + kUserToken);
        return files;
    }

    /// Every file left in the documents folder but the object database's.
    std::set<std::string> remainingFiles() const
    {
        std::set<std::string> remaining;
        // Searched recursively and named relative to the documents folder, so a profile left in a
        // subfolder is found too. Folders themselves are not counted. The prefix test also leaves
        // out files the database keeps beside its main one.
        for (const auto& entry : fs::recursive_directory_iterator(documents())) {
            const auto name = fs::relative(entry.path(), documents()).string();
            if (entry.is_regular_file() && !name.starts_with("KvrNest.realm"))
                remaining.insert(name);
        }
        return remaining;
    }
};

// Each path starts from a signed-in user with files, drafts, likes, a badge and push tags, and all
// paths are held to the same end state. The order of the checks does not matter, but each needs
// the queue to have run.
TEST_F(LogoutCleanUpTest, EveryPathLeavesOnlyWhatIsNotTheUsers)
{
    const LogoutPath paths[] = {
        {"settings logout", [](KvrZazServiceTest&) { KvrZazService::sharedInstance().endSession(); }},
        {"kick", [](KvrZazServiceTest&) { svc::im::ChatServer(svc::im::ChatClient::sharedClient()).kick(1); }},
        {"frozen account", [](KvrZazServiceTest&) { KvrZazService::sharedInstance().didRemovedFromServer(); }},
        {"refused automatic login",
         [](KvrZazServiceTest&) { svc::im::ChatServer(svc::im::ChatClient::sharedClient()).failAutoLogin(417); }},
        {"link clearing the caches", [](KvrZazServiceTest&) { KvrZazService::sharedInstance().endSession(); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        // The previous path left a guest without a nickname, so the user is set up anew each time.
        session().setToken(kUserToken);
        session().setUser_token(kUserToken);
        session().setNickname("阿杰");
        logInManually();
        fillEveryFile();
        ui::Application::shared().setApplicationIconBadgeNumber(7);
        svc::push::PushClient::shared().setTags({"god", "shanghai"}, kUserToken, nullptr);
        // The transport keeps its requests over all rounds, so the count is compared with the one
        // taken just before this logout, not with zero.
        const auto likesSentBefore = transport->receivedFor("DongTaiMoreCommand").size();

        path.run(*this);
        runUntilIdle();

        EXPECT_EQ(remainingFiles(), keptFilesWithHeldLikes());
        EXPECT_TRUE(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache().empty());
        EXPECT_FALSE(KvrRecordStore::draft("chat-1"));
        EXPECT_FALSE(KvrRecordStore::draft("chat-2"));
        EXPECT_TRUE(session().isGuest());
        EXPECT_FALSE(session().nickname()) << "nothing of the previous user stays readable";
        EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
        EXPECT_TRUE(svc::push::PushClient::shared().tags().empty());
        EXPECT_TRUE(svc::push::PushClient::shared().alias().empty());
        EXPECT_EQ(transport->receivedFor("DongTaiMoreCommand").size(), likesSentBefore) << "no like goes with an ending token";
        dismissAlerts();
    }
}

TEST_F(LogoutCleanUpTest, ASecondLogoutEndsTheSameWay)
{
    logInManually();
    fillEveryFile();
    service().endSession();
    runUntilIdle();
    // The second logout is measured against this listing: it may neither remove a kept file nor
    // create a new one.
    const auto afterFirst = remainingFiles();
    posts.clear();

    // Starts the logout by its notification instead of by endSession. The recorder hears this post
    // as well, so the logout in the list below is the test's own and the login is the service's
    // answer.
    ns::NotificationCenter::defaultCenter().post(kZIZENotificationLogout);
    runUntilIdle();

    EXPECT_THAT(posts, ElementsAre(kZIZENotificationLogout, kZIZENotificationLogin));
    EXPECT_EQ(remainingFiles(), afterFirst);
    EXPECT_TRUE(session().isGuest());
    EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(transport->receivedFor("DongTaiMoreCommand").empty());
}

// Follows two counts through a batch that is answered late. Feeds 101 and 102 are sent with 3 and
// 1, and 102 rises to 2 on the way. The logout holds 3 and 2; the answer takes off 3 and 1, which
// leaves 102 with 1.
TEST_F(LogoutCleanUpTest, ALateReplyTakesTheSentLikesOffWhatIsHeldAndLeavesTheNextUsersAlone)
{
    // Answered only after 5 seconds, so the logout and the next user's sign-in both fall between
    // the request and its reply.
    transport->replyOnce("DongTaiMoreCommand", FakeTransport::json({{"code", "8000"}}).after(5));
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"101", 3}, {"102", 1}});
    KvrNestUtility::sendInfinityLoveRequest();
    // Archiving replaces the stored counts and does not add to them: 102 now stands at 2, one more
    // than the batch carries, and 101 is still 3.
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"101", 3}, {"102", 2}});
    service().endSession();
    runUntilIdle();
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache().empty());

    // The next user likes the same feed before the previous user's batch is answered.
    session().setToken("5f4dcc3b5aa765d61d8327deb882cf99");
    session().setUser_token("5f4dcc3b5aa765d61d8327deb882cf99");
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"101", 4}});
    // Brings in the late answer while the second user is signed in. Taken off the wrong account,
    // the 3 sent for feed 101 would turn this user's 4 into 1.
    advance(5);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache(), (nlohmann::json{{"101", 4}}));

    // The previous user signs in again: only the like added while the batch was on its way is left.
    feedloves::holdPendingLoves("5f4dcc3b5aa765d61d8327deb882cf99");
    session().setToken(kUserToken);
    session().setUser_token(kUserToken);
    feedloves::resumeHeldLoves(kUserToken);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache(), (nlohmann::json{{"102", 1}}));
}

} // namespace
} // namespace kvr::test
