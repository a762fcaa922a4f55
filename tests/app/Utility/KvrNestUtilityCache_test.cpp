/*
 * Runs the KvrNestUtility helpers for cache cleaning, file names, version checks, device id, text
 * tests and remarks against files and settings in a test data root, and its like and daily reports
 * against a scripted transport. The session token ties much of this together: it selects the
 * message archive to delete, the owner whose remarks are looked up and the user whose report is
 * due. Tests that depend on it therefore call signIn() before the helper. The report tests build
 * on the same fixture and add the record store and the transport.
 */
#include "AliasManagerMethod.h"
#include "app/AppTest.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "support/FakeTransport.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Keychain.h"
#include "foundation/UserDefaults.h"

#include <filesystem>
#include <regex>

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

class KvrNestUtilityCacheTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Read after the base set-up, not in a member initialiser, so that it belongs to the data
        // root of this test.
        documents = ns::DataRoot::documents();
    }

    fs::path documents;

    void signIn(const std::string& token) { MySelfSingleton::sharedInstance().setToken(token); }

    // Creates missing parent folders too. A failed ASSERT leaves only this helper: the failure is
    // recorded, but the calling test goes on.
    void touch(const fs::path& path)
    {
        ns::Files::makePrivateFolder(path.parent_path());
        ASSERT_TRUE(ns::Files::writeAtomically(path, "x"));
    }
};

TEST_F(KvrNestUtilityCacheTest, SafeFileNamesStayInTheirFolder)
{
    struct Case {
        std::string name;
        std::string safe;
    };
    // Letters, digits, "_" and "-" pass through, and other bytes become %XX. Dots are encoded as
    // well, so ".." cannot name the parent folder. Encoding goes by UTF-8 byte, which turns the
    // one Chinese character into three groups. The last row passes a length because a plain
    // literal would end at its zero byte.
    const Case cases[] = {
        {"5d41402abc4b2a76b9719d911017c592", "5d41402abc4b2a76b9719d911017c592"},
        {"user_token-42", "user_token-42"},
        {"..", "%2E%2E"},
        {"../x", "%2E%2E%2Fx"},
        {"a/b\\c", "a%2Fb%5Cc"},
        {"", ""},
        {"名", "%E5%90%8D"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(KvrNestUtility::safeFileName(name), safe);
        // Equal only if the result is a single path component, with no separator left in it.
        EXPECT_EQ(fs::path(KvrNestUtility::safeFileName(name)).filename().string(), safe);
    }
}

TEST_F(KvrNestUtilityCacheTest, CleaningRemovesTheUserCachesAndKeepsTheRest)
{
    const std::string token = "5d41402abc4b2a76b9719d911017c592";
    const std::vector<std::string> removed{".timelineSettingsArchiver", ".blackListArchiver",
                                           ".kvrMessageArchiver" + token, ".groupFilterSettingsArchiver",
                                           ".userProfiles/viewed1", ".userProfiles/viewed2"};
    // The archive ending in SomeoneElse differs from the removed one only in its suffix, so the
    // cleaning must match the signed-in token and not just the prefix.
    const std::vector<std::string> kept{".mySelfArchiver", ".myselfNewArchiver", ".feedInfinityLoveArchiver",
                                        token + "alias.plist", ".kvrMessageArchiverSomeoneElse", "store.sqlite"};
    for (const auto& name : removed)
        touch(documents / name);
    for (const auto& name : kept)
        touch(documents / name);

    signIn(token);
    KvrNestUtility::cleanUserCache(false);
    for (const auto& name : removed)
        EXPECT_FALSE(fs::exists(documents / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(documents / name)) << name;
    // The viewed profiles are deleted one by one, and their folder stays.
    EXPECT_TRUE(fs::is_directory(documents / ".userProfiles"));

    // A logout holds the pending likes apart for the account's next sign-in.
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"101", 2}});
    // With true the two my-self archives go as well, which the call with false above had kept.
    KvrNestUtility::cleanUserCache(true);
    EXPECT_FALSE(fs::exists(documents / ".mySelfArchiver"));
    EXPECT_FALSE(fs::exists(documents / ".myselfNewArchiver"));
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache().empty());
    EXPECT_TRUE(fs::exists(documents / (".feedInfinityLoveArchiver." + token)));
}

TEST_F(KvrNestUtilityCacheTest, AHostileTokenCannotReachOutsideDocuments)
{
    const auto outside = dataRoot() / "victim";
    touch(outside);
    // This folder has to exist for the tokens below to mean anything: a path through
    // ".kvrMessageArchiver/.." resolves only if its first part is there.
    touch(documents / ".kvrMessageArchiver" / "keep");
    // The token is appended to ".kvrMessageArchiver". Taken literally, the first would climb out
    // of the documents folder, the second would name the "keep" file and the empty one the folder
    // itself.
    for (const std::string token : {"/../../victim", "/../.kvrMessageArchiver/keep", ""}) {
        signIn(token);
        KvrNestUtility::cleanUserCache(true);
        EXPECT_TRUE(fs::exists(outside)) << token;
        EXPECT_TRUE(fs::exists(documents / ".kvrMessageArchiver" / "keep")) << token;
    }
    // The encoded form of "/../victim". Its removal shows that the token is encoded and then used,
    // rather than skipped.
    touch(documents / ".kvrMessageArchiver%2F%2E%2E%2Fvictim");
    signIn("/../victim");
    KvrNestUtility::cleanUserCache(false);
    EXPECT_FALSE(fs::exists(documents / ".kvrMessageArchiver%2F%2E%2E%2Fvictim"));
}

TEST_F(KvrNestUtilityCacheTest, TemporaryFolderIsEmptiedButKept)
{
    touch(ns::DataRoot::temporary() / "a.jpg");
    touch(ns::DataRoot::temporary() / "folder" / "b.mp4");
    KvrNestUtility::cleanTempDirectory();
    EXPECT_TRUE(fs::is_empty(ns::DataRoot::temporary()));
    // A second run on the now empty folder must pass without an error.
    KvrNestUtility::cleanTempDirectory();
}

TEST_F(KvrNestUtilityCacheTest, NewBuildIsSeenOnceWhenSaved)
{
    // With false the call only asks, so it can be repeated with the same answer. The first call
    // with true still reports a new build but saves it, and the next one reports false until the
    // version changes.
    EXPECT_TRUE(KvrNestUtility::judgeIsNewVersionAndSavingOption(false));
    EXPECT_TRUE(KvrNestUtility::judgeIsNewVersionAndSavingOption(false));
    EXPECT_TRUE(KvrNestUtility::judgeIsNewVersionAndSavingOption(true));
    EXPECT_FALSE(KvrNestUtility::judgeIsNewVersionAndSavingOption(true));
    ns::UserDefaults::standardUserDefaults().setString("34", "CFBundleVersion");
    EXPECT_TRUE(KvrNestUtility::judgeIsNewVersionAndSavingOption(true));
}

TEST_F(KvrNestUtilityCacheTest, DeviceIdIsMadeOnceAndKept)
{
    const auto id = KvrNestUtility::deviceIdFromKeyChain();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))) << id;
    // The second call must return the stored id, not make a new one.
    EXPECT_EQ(KvrNestUtility::deviceIdFromKeyChain(), id);
}

TEST_F(KvrNestUtilityCacheTest, DigestsAndTextTests)
{
    EXPECT_EQ(KvrNestUtility::generateMd5_32Bit_String("123456"), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(KvrNestUtility::generateMd5_32Bit_String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(KvrNestUtility::checkConvertNull(std::nullopt));
    EXPECT_TRUE(KvrNestUtility::checkConvertNull(""));
    // A single space counts as text; nothing is trimmed.
    EXPECT_FALSE(KvrNestUtility::checkConvertNull(" "));
    EXPECT_EQ(KvrNestUtility::distanceFromA(31.2, 121.5, 31.2, 121.5), "0");

    struct Case {
        std::string text;
        bool emoji;
    };
    // These rows fix the exact limits of the test. An emoji after other text is found, while the
    // heart counts alone but not with a variation selector behind it.
    const Case cases[] = {
        {"\xE2\x9D\xA4", true},                    // heart alone
        {"\xE2\x9D\xA4\xEF\xB8\x8F", false},       // heart with variation selector
        {"ok\xF0\x9F\x98\x80", true},              // grinning face
        {"1\xE2\x83\xA3", true},                   // keycap one
        {"\xC2\xA9", true},                        // copyright sign
        {"\xE2\x98\xBB", false},                   // U+263B
        {"\xE2\xAC\x86", true},                    // U+2B06
        {"\xF0\x9F\x9F\x80", false},               // U+1F7C0, past the range
        {"你好 abc", false},
        {"", false},
    };
    for (const auto& [text, emoji] : cases)
        EXPECT_EQ(KvrNestUtility::isContainsEmoji(text), emoji) << text;
}

TEST_F(KvrNestUtilityCacheTest, RemarkStoreKeepsOneFilePerOwner)
{
    const std::string owner = "owner1";
    signIn(owner);
    const auto file = documents / "owner1alias.plist";
    // Deleting a remark for an owner without a file must not create one.
    AliasManagerMethod::deleteAliasToAliasPlistFile(owner, "u1");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(KvrNestUtility::getAliasNameWithUserToken("u1", "Nick"), "Nick");
    EXPECT_EQ(KvrNestUtility::getAliasNameWithUserToken("u1", std::nullopt), std::nullopt);

    AliasManagerMethod::addAliasToAliasPlistFile(owner, {{"u1", "老王"}, {"u2", ""}});
    // Adding merges into the file: u1 is replaced, u3 is new and u2 keeps its empty remark.
    AliasManagerMethod::addAliasToAliasPlistFile(owner, {{"u1", "王哥"}, {"u3", "小李"}});
    EXPECT_EQ(KvrNestUtility::getAliasNameWithUserToken("u1", "Nick"), "王哥");
    EXPECT_EQ(KvrNestUtility::showAliasNameByUserToken("u3", "Li"), "小李");
    // The store returns the empty remark as it is, whereas the lookups in KvrNestUtility treat it
    // as none and give nullopt or the fallback name.
    EXPECT_EQ(AliasManagerMethod::getAliasNameFormAliasPlistFile(owner, "u2"), "");
    EXPECT_EQ(KvrNestUtility::getAliasNameByUserToken("u2"), std::nullopt);
    EXPECT_EQ(KvrNestUtility::getAliasNameWithUserToken("u2", "Two"), "Two");
    // The lookup takes its owner from the session, so another user does not see the remarks of
    // owner1.
    signIn("owner2");
    EXPECT_EQ(KvrNestUtility::getAliasNameWithUserToken("u1", "Nick"), "Nick");
    signIn(owner);

    // Creating over an existing file changes nothing, so u9 is not found.
    AliasManagerMethod::createAliasPlistFile(owner, {{"u9", "x"}});
    EXPECT_EQ(AliasManagerMethod::getAliasNameFormAliasPlistFile(owner, "u9"), std::nullopt);
    for (const auto* user : {"u1", "u2", "u3"})
        AliasManagerMethod::deleteAliasToAliasPlistFile(owner, user);
    // The file stays even after its last remark is deleted.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(KvrNestUtility::getAliasNameWithUserToken("u1", "Nick"), "Nick");
}

TEST_F(KvrNestUtilityCacheTest, DamagedOrHostileRemarkFiles)
{
    touch(documents / "ownerXalias.plist");
    // Cut-off JSON reads as no remarks. A delete leaves the bytes as they were, while an add
    // replaces them with a readable file.
    ASSERT_TRUE(ns::Files::writeAtomically(documents / "ownerXalias.plist", "[1,2"));
    EXPECT_EQ(AliasManagerMethod::getAliasNameFormAliasPlistFile("ownerX", "u1"), std::nullopt);
    AliasManagerMethod::deleteAliasToAliasPlistFile("ownerX", "u1");
    EXPECT_EQ(ns::Files::read(documents / "ownerXalias.plist"), "[1,2");
    AliasManagerMethod::addAliasToAliasPlistFile("ownerX", {{"u1", "新"}});
    EXPECT_EQ(AliasManagerMethod::getAliasNameFormAliasPlistFile("ownerX", "u1"), "新");

    // Used as it is, this owner would put the file beside the documents folder. The remark is
    // still found under the same owner, so writing and reading agree on the name.
    AliasManagerMethod::addAliasToAliasPlistFile("../escape", {{"u1", "x"}});
    EXPECT_FALSE(fs::exists(dataRoot() / "escapealias.plist"));
    EXPECT_EQ(AliasManagerMethod::getAliasNameFormAliasPlistFile("../escape", "u1"), "x");
}

class KvrNestUtilityReportTest : public KvrNestUtilityCacheTest {
protected:
    void SetUp() override
    {
        KvrNestUtilityCacheTest::SetUp();
        // The manager is shared by the whole process, so each report test starts with a new one.
        KvrNestCacheManager::resetDefaultManager();
        KvrRecordStore::configureDefaultDatabase();
        transport = FakeTransport::install();
        signIn("5d41402abc4b2a76b9719d911017c592");
    }


    static nlohmann::json pending() { return KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache(); }

    std::shared_ptr<FakeTransport> transport;
};

TEST_F(KvrNestUtilityReportTest, SentLikesAreTakenOffAndLikesAddedMeanwhileStay)
{
    // With no likes pending, no request goes out at all.
    KvrNestUtility::sendInfinityLoveRequest();
    EXPECT_TRUE(transport->received().empty());

    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"101", 3}, {"102", 1}});
    // The reply is held back until advance(1), which leaves time to archive more likes while the
    // request is under way.
    transport->replyOnce("DongTaiMoreCommand", FakeTransport::json({{"code", "8000"}}).after(1));
    KvrNestUtility::sendInfinityLoveRequest();
    // Archiving replaces the stored counts, so 101 now stands at 5, not 3 + 5. The reply takes off
    // what was sent: 5 - 3 leaves 2, 102 drops to 0 and disappears, and 103 was never sent and
    // keeps its 2.
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"101", 5}, {"102", 1}, {"103", 2}});
    advance(1);
    runUntilIdle();
    const auto sent = transport->receivedFor("DongTaiMoreCommand");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].body["love_array"],
              (nlohmann::json::array({{{"dongtai_id", "101"}, {"love_count", "3"}}, {{"dongtai_id", "102"}, {"love_count", "1"}}})));
    EXPECT_EQ(pending(), (nlohmann::json{{"101", 2}, {"103", 2}}));

    // A refused request takes nothing off, so the same likes remain for a later try.
    transport->replyOnce("DongTaiMoreCommand", FakeTransport::json({{"code", "8001"}}));
    KvrNestUtility::sendInfinityLoveRequest();
    runUntilIdle();
    EXPECT_EQ(pending(), (nlohmann::json{{"101", 2}, {"103", 2}}));
}

TEST_F(KvrNestUtilityReportTest, DailyReportGoesOncePerLocalDay)
{
    struct Case {
        std::string lastReport;
        std::string now;
        bool sends;
    };
    // The calendar day decides, not the hours passed: 23:00 to 08:00 the next morning is nine
    // hours and sends, 01:00 to 23:00 on one day is 22 hours and does not. The row without an
    // earlier report has to come first, since it relies on nothing being stored yet.
    const Case cases[] = {
        {"", "2024-05-20 10:00:00", true},
        {"2024-05-19 23:00:00", "2024-05-20 08:00:00", true},
        {"2024-05-20 01:00:00", "2024-05-20 23:00:00", false},
        {"2024-05-18 12:00:00", "2024-05-20 00:00:01", true},
    };
    transport->reply("SetUserLivings", FakeTransport::json({{"code", "8000"}}));
    const std::string token = MySelfSingleton::sharedInstance().token();
    for (const auto& [lastReport, now, sends] : cases) {
        SCOPED_TRACE(now);
        if (!lastReport.empty())
            KvrRecordStore::setLastOnlineDate(token, localTime(lastReport));
        setNow(localTime(now));
        // The transport keeps the requests of earlier rows, so each row checks the increase.
        const auto before = transport->receivedFor("SetUserLivings").size();
        KvrNestUtility::sendDAU();
        runUntilIdle();
        const auto reports = transport->receivedFor("SetUserLivings");
        EXPECT_EQ(reports.size(), before + (sends ? 1 : 0));
        if (sends) {
            EXPECT_EQ(reports.back().body["udid"], KvrNestUtility::deviceIdFromKeyChain());
            // A successful report stores its time, so the user is no longer due at that same
            // moment.
            EXPECT_FALSE(KvrRecordStore::isDailyActiveReportDue(KvrRecordStore::userDAU(token), localTime(now)));
        }
    }
    KvrNestUtility::sendDAU();
    runUntilIdle();
    signIn("");
    KvrNestUtility::sendDAU();
    runUntilIdle();
    // The three rows that send make up the total. Neither the repeat on the same day nor the call
    // with an empty token adds to it.
    EXPECT_EQ(transport->receivedFor("SetUserLivings").size(), 3U);
}

} // namespace
} // namespace kvr::test
