/*
 * Checks the shared user session over its life: fresh, filled from a server user, archived to
 * disk, read back, logged out or turned into a visitor. State sits in two places, the shared
 * instance in memory and the archive file in the documents folder, and resetting the instance
 * makes the next access read the file again. The tests change the session through its setters and
 * updateWithMyself, then compare what its getters and its login state report.
 */
#include "app/AppTest.h"

#include "MySelfSingleton.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"

#include <functional>
#include <utility>

namespace kvr::test {
namespace {

constexpr const char* kSavedToken = "9f86d081884c7d659a2feaa0c55ad015";

class SessionTest : public AppTest {
protected:
    // Asks for the shared instance on each call, so the tests keep following it after a reset or a
    // logout instead of holding a reference to an earlier one.
    static MySelfSingleton& session() { return MySelfSingleton::sharedInstance(); }

    /// The next launch: the shared session is read from the archive again.
    static MySelfSingleton& relaunch()
    {
        // Drops the session in memory but leaves the archive file alone; changes that were not
        // archived are lost here, as they would be when the app ends.
        MySelfSingleton::resetSharedInstance();
        return MySelfSingleton::sharedInstance();
    }

    static std::filesystem::path archivePath() { return ns::DataRoot::documents() / ".mySelfArchiver"; }

    // A user as a server reply would carry it. The token is left to the caller so that a reply
    // without one can be tried. Hobbies stay unset, and mobile_city, rate_count and god_games hold
    // values that differ from the session's, which lets the update test see which side wins.
    static std::shared_ptr<Myself> serverUser(std::optional<std::string> token)
    {
        auto user = std::make_shared<Myself>();
        user->token = std::move(token);
        user->nickname = "阿杰";
        user->avatar = "http://img.example.test/a.jpg";
        user->is_god = "1";
        user->cat_list = {std::make_shared<GodCategory>()};
        user->god_model = std::make_shared<GodInfo>();
        user->god_model->is_silence = "1";
        user->god_games = nlohmann::json::array({"from the server"});
        user->mobile_city = "北京";
        user->rate_count = "12";
        user->god_icons = nlohmann::json::array({"icon.png"});
        return user;
    }
};

TEST_F(SessionTest, AFreshSessionReadsEmptyOrNothingByProperty)
{
    struct Case {
        const char* property;
        std::function<bool(MySelfSingleton&)> readsAsExpected;
    };
    // These getters hide the absence of a value: callers get an empty text, list or object and
    // need no null check. The god_model getter gives an object whose fields are still unset.
    const Case neverNothing[] = {
        {"avatar", [](MySelfSingleton& s) { return s.avatar().empty(); }},
        {"token", [](MySelfSingleton& s) { return s.token().empty(); }},
        {"rate_count", [](MySelfSingleton& s) { return s.rate_count().empty(); }},
        {"citys", [](MySelfSingleton& s) { return s.citys().empty(); }},
        {"dongtai_list", [](MySelfSingleton& s) { return s.dongtai_list() == nlohmann::json::array(); }},
        {"photo_list", [](MySelfSingleton& s) { return s.photo_list().empty(); }},
        {"store_list", [](MySelfSingleton& s) { return s.store_list().empty(); }},
        {"god_model", [](MySelfSingleton& s) { return s.god_model() && !s.god_model()->is_silence; }},
    };
    // These getters let the caller tell an unset property from an empty one, as an empty optional
    // or pointer, or as a JSON null.
    const Case nothing[] = {
        {"nickname", [](MySelfSingleton& s) { return !s.nickname(); }},
        {"name", [](MySelfSingleton& s) { return !s.name(); }},
        {"mobile_city", [](MySelfSingleton& s) { return !s.mobile_city(); }},
        {"cat_list", [](MySelfSingleton& s) { return !s.cat_list(); }},
        {"cert_list", [](MySelfSingleton& s) { return !s.cert_list(); }},
        {"god_games", [](MySelfSingleton& s) { return s.god_games().is_null(); }},
        {"god_icons", [](MySelfSingleton& s) { return s.god_icons().is_null(); }},
    };
    for (const auto& c : neverNothing)
        EXPECT_TRUE(c.readsAsExpected(session())) << c.property;
    for (const auto& c : nothing)
        EXPECT_TRUE(c.readsAsExpected(session())) << c.property;

    // The empty values read are kept: the archive holds them under the properties' own names.
    session().archive();
    const auto archived = nlohmann::json::parse(*ns::Files::read(archivePath()));
    EXPECT_EQ(archived.at("avatar"), "");
    // The model was created by reading it and none of its fields was set, so it is written as an
    // object without keys.
    EXPECT_EQ(archived.at("god_model"), nlohmann::json::object());
    // Reading an unset nickname stores nothing, so its key is left out of the archive.
    EXPECT_FALSE(archived.contains("nickname"));
}

TEST_F(SessionTest, AnArchivedUserIsStillLoggedInAfterARelaunch)
{
    session().updateWithMyself(*serverUser(kSavedToken));
    // The cities are set separately because the server user built here carries none.
    session().setCitys(std::vector<std::string>{"上海", "北京"});
    session().archive();

    // From here on the values can come only from the file, since the instance that was filled
    // above is gone.
    auto& restored = relaunch();
    EXPECT_EQ(restored.token(), kSavedToken);
    EXPECT_TRUE(restored.isLoggedIn());
    EXPECT_EQ(restored.nickname(), "阿杰");
    EXPECT_EQ(restored.citys(), (std::vector<std::string>{"上海", "北京"}));
    ASSERT_TRUE(restored.cat_list());
    EXPECT_EQ(restored.cat_list()->size(), 1u);
    EXPECT_EQ(restored.god_model()->is_silence, "1");
    // A token read back from the archive must be masked in log texts too, not only one set during
    // this run.
    EXPECT_EQ(ns::Log::masked(std::string("token ") + kSavedToken).find(kSavedToken), std::string::npos);

    // Logging out leaves a fresh visitor's session and writes nothing: the archive still holds the
    // user until the logout's clean-up removes it.
    MySelfSingleton::logout();
    // The state after a logout is that of a guest, not of a session without a token: a fresh
    // session reports neither guest nor logged in.
    EXPECT_TRUE(session().isGuest());
    EXPECT_FALSE(session().isLoggedIn());
    EXPECT_FALSE(session().nickname());
    EXPECT_TRUE(session().avatar().empty());
    EXPECT_FALSE(session().cat_list());
    EXPECT_FALSE(session().god_model()->is_silence);
    EXPECT_EQ(relaunch().token(), kSavedToken);
}

TEST_F(SessionTest, AMissingOrDamagedArchiveGivesAnEmptySession)
{
    // The empty first entry writes no file and so stands for the missing archive. The others are
    // cut-off JSON and valid JSON whose top level is not an object.
    for (const char* content : {"", "{", "[1, 2]", "\"text\""}) {
        if (*content) {
            ASSERT_TRUE(ns::Files::writeAtomically(archivePath(), content));
        }
        auto& fresh = relaunch();
        EXPECT_TRUE(fresh.token().empty()) << content;
        EXPECT_FALSE(fresh.isLoggedIn()) << content;
        EXPECT_FALSE(fresh.isGuest()) << content;
    }
    // Fields are read one by one: a number as the token and a text as the category list are
    // dropped, while the valid nickname beside them survives.
    ns::Files::writeAtomically(archivePath(), R"({"token": 5, "nickname": "小美", "cat_list": "wrong"})");
    auto& partly = relaunch();
    EXPECT_TRUE(partly.token().empty());
    EXPECT_EQ(partly.nickname(), "小美");
    EXPECT_FALSE(partly.cat_list());
}

TEST_F(SessionTest, UpdateWithMyselfTakesTheUserAndKeepsATokenTheReplyLacks)
{
    struct Case {
        std::optional<std::string> incoming;
        std::string expected;
    };
    // A new token replaces the old one; an absent and an empty token both leave the session's in
    // place, so a reply without a token does not log the user out.
    const Case cases[] = {
        {"5f4dcc3b5aa765d61d8327deb882cf99", "5f4dcc3b5aa765d61d8327deb882cf99"},
        {std::nullopt, kSavedToken},
        {"", kSavedToken},
    };
    for (const auto& c : cases) {
        // Both ways of passing the user must give the same result. The user is built anew for each
        // round because the moving call may empty it.
        for (const bool moved : {false, true}) {
            SCOPED_TRACE(moved ? "moved" : "copied");
            MySelfSingleton::resetSharedInstance();
            session().setToken(kSavedToken);
            session().setUser_token(kSavedToken);
            session().setNickname("old name");
            session().setHobbies("chess");
            session().setMobile_city("上海");
            session().setRate_count("3");
            session().setGod_games(nlohmann::json::array({"kept"}));

            const auto user = serverUser(c.incoming);
            if (moved)
                session().updateWithMyself(std::move(*user));
            else
                session().updateWithMyself(*user);

            EXPECT_EQ(session().token(), c.expected);
            EXPECT_EQ(session().nickname(), "阿杰");
            // Apart from the token and the fields checked below, the update replaces rather than
            // merges: "chess" is gone because the reply had no hobbies.
            EXPECT_FALSE(session().hobbies()) << "an unset field empties the session's";
            EXPECT_EQ(session().is_god(), "1");
            EXPECT_EQ(session().god_icons(), nlohmann::json::array({"icon.png"}));
            // These three keep the session's values although the user carries "北京", "12" and
            // another game list.
            EXPECT_EQ(session().mobile_city(), "上海");
            EXPECT_EQ(session().rate_count(), "3");
            EXPECT_EQ(session().god_games(), nlohmann::json::array({"kept"}));
            // Whichever token won, it must be one that the log masks.
            EXPECT_EQ(ns::Log::masked("t=" + session().token()), "t=***");
        }
    }
}

TEST_F(SessionTest, TheGuestTokenMarksAVisitor)
{
    const auto guest = KvrSettings::current()->guestToken;
    struct Case {
        std::optional<std::string> token;
        bool guest;
        bool loggedIn;
    };
    // Having no token is a third state, neither guest nor logged in. The guest token from the
    // settings marks a visitor, and another non-empty token counts as a login.
    const Case cases[] = {
        {std::nullopt, false, false},
        {"", false, false},
        {guest, true, false},
        {kSavedToken, false, true},
    };
    for (const auto& c : cases) {
        // Both tokens are set alike, so the expected answer holds whichever of them the session
        // consults.
        session().setToken(c.token);
        session().setUser_token(c.token);
        EXPECT_EQ(session().isGuest(), c.guest) << c.token.value_or("(unset)");
        EXPECT_EQ(session().isLoggedIn(), c.loggedIn) << c.token.value_or("(unset)");
    }
    // Starts from a real login, so the check shows that the visitor login replaces an existing
    // token.
    session().setToken(kSavedToken);
    session().setUser_token(kSavedToken);
    MySelfSingleton::touristLogin();
    EXPECT_EQ(session().token(), guest);
}

} // namespace
} // namespace kvr::test
