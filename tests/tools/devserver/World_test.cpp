/*
 * Drives a World in memory through the same named calls and JSON bodies a client sends, and checks
 * what the later calls show. Each WorldTest starts from the seed with no state file and with a
 * clock the test moves by hand, so a case makes a change with one method and reads it back through
 * others: balance, journal, lists, details. Pay-app payments take two steps, the paying call and
 * then the provider's report, and many cases look at the state between them. Other tests break
 * copies of the seed or fixtures to see what the world check reports, or reopen a world from its
 * SQLite file. When a test ends, the fixture compares the world's balances with its journal, so
 * money moved without a row shows up there too.
 */
#include "devserver/ServiceTime.h"
#include "devserver/World.h"
#include "devserver/WorldCheck.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldMoney.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldRatingAudit.h"
#include "devserver/WorldReservations.h"
#include "devserver/WorldStore.h"
#include "devserver/WorldThingAudit.h"

#include "foundation/Digest.h"
#include "store/Sqlite.h"
#include "tools/devserver/BalancedLedger.h"
#include "tools/devserver/BankAccount.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/MemberAccount.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/PayAppProvider.h"
#include "tools/devserver/TextedCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <thread>
#include <tuple>

namespace devserver {
namespace {

using test::code;
using test::textedCode;

// The token most tests sign their calls with. It belongs to 小柯, user 10086, who is a buyer and
// also the god 2001, so the same token can stand on either side of an order. The seed gives this
// account a balance of 100.00 and a member account of 120.00, and many expected amounts are
// counted from these two.
constexpr const char* kWorldBuyer = "9f86d081884c7d659a2feaa0c55ad015";
// A feed of the seed with comments, 阿青's.
constexpr const char* kCommentedFeed = "88005";
// She is also the god 301, who comes first among the responders: a test that takes the first
// response of a 王者荣耀 request books her, and a request she publishes herself is answered without
// her.
constexpr const char* kGroupOwner = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, who owns 周末开黑 (61)
// A Monday, which the seat prices rely on when they count days forward from here. The dates
// written out in the tests, such as 2024-05-20 20:00:00, lie ten hours and more after this moment,
// so a change of this value moves them against the clock.
constexpr std::time_t kWorldNow = 1716170400; // 2024-05-20 10:00 in the service's zone

// Gives each test its own seeded world and short forms of the calls the tests repeat. The helpers
// that return a whole reply let a test look at its code, while those that return a part of the
// result are for calls expected to succeed.
class WorldTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // No state file and no reset. The clock is a lambda that reads `now` through `this` each
        // time it is asked, so a test that assigns `now` moves the running world's time without
        // building a new one.
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
    }

    void TearDown() override
    {
        // A test may have closed its world to reopen the file behind it, which leaves the pointer
        // empty. Worlds a test builds in a local variable, or replaces along the way, do not pass
        // through this check; the one held at the end does.
        if (world)
            test::expectBalancesInTheJournal(*world);
        PlatformTest::TearDown();
    }

    // Returns the whole reply, with its "code" and, depending on the outcome, "msg" and "result".
    // The body goes in by value, so a test can send the same body again or change a copy of it for
    // the next call.
    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, body); }

    /// The pay app's provider reports the outcome of the payment the reply `paying` hands the pay app.
    PaymentNotice report(const nlohmann::json& paying, PaymentOutcome outcome = PaymentOutcome::Success)
    {
        // A refused paying call may carry no result. The null default keeps the lookup from
        // throwing, so that the failure shows in the notice the test compares and not as an
        // exception in the helper.
        const auto payment = test::paymentReferenceOf(paying.value("result", nlohmann::json()));
        // The payment is settled by its id together with its secret, both read from what the pay
        // app was handed. A test of forged notices calls notifyPayment itself with one of the two
        // changed.
        return world->notifyPayment(payment.id, payment.secret, outcome);
    }

    // Reads the balance as the member sees it, as text with two decimals such as "100.00". Tests
    // that calculate with it turn it into cents first, so sums are compared as whole numbers.
    std::string balance(const std::string& token = kWorldBuyer)
    {
        return textOf(call("GetMemberInfo", {{"token", token}})["result"], "kvr_balance");
    }

    /// Publishes a one-hour request of the buyer; its id.
    std::string publish()
    {
        // Asks for two hours of category 101 from 20:00, so an order made from it costs twice the
        // price on the chosen god's card: at 30.00 that is 60.00. The world allows a buyer one
        // waiting request, so a test that publishes again must first book, cancel or outlive the
        // earlier one.
        const auto reply = call("CustomerRequestGod", {{"token", kWorldBuyer}, {"play_category", "101"}, {"game_name", "王者荣耀"},
                                                       {"hours", "2"}, {"begin_time", "2024-05-20 20:00:00"},
                                                       {"play_poi_name", "星海网咖"}, {"god_price", ""}});
        EXPECT_EQ(code(reply), "8000") << reply;
        // This id serves twice: the responses are listed under it, and the order that booking a
        // god creates is found under the same id.
        return textOf(reply["result"], "play_order_id");
    }

    // The offers in the order the world lists them, which the tests index into. When the reply
    // holds no result, operator[] on the non-const JSON adds the missing keys as null, so the
    // helper returns null, which counts as empty.
    nlohmann::json responses(const std::string& requestId)
    {
        return call("CustomerGetResponseList", {{"token", kWorldBuyer}, {"request_id", requestId}})["result"]["response_list"];
    }

    // Pays for a response with the hours publish() asked for. Pay type "3" takes the money from
    // the balance at once, while "4" and "5" only open a pay-app payment, and the order appears
    // after report() settles it. An empty coupon pays the full price.
    nlohmann::json choose(const std::string& responseId, const std::string& payType, const std::string& coupon = "")
    {
        return call("CustomerConfirmResponseV3", {{"token", kWorldBuyer}, {"response_id", responseId}, {"coupon_id", coupon},
                                                  {"hours", "2"}, {"pay_type", payType}});
    }

    /// The first page of the buyer's orders under `filter`.
    nlohmann::json buyerRows(const std::string& filter)
    {
        return call("GetBuyerOrderList", {{"token", kWorldBuyer}, {"order_status", filter}, {"pageno", "0"}})["result"]["order_list"];
    }

    // Hands back the whole reply and not just its result, because several tests ask for an order
    // that must not exist yet and compare the code, 8020.
    nlohmann::json detail(const std::string& orderId)
    {
        return call("GetPlayOrderDetail", {{"token", kWorldBuyer}, {"play_order_id", orderId}});
    }

    /// The rows the buyer's group list `method` shows: "SearchGroup" for "周末", or "GetUserGroup".
    nlohmann::json groupRows(const std::string& method)
    {
        // The two methods ask differently, one by keyword and one by page size, and the group 61
        // shows up in the rows of both. That lets one loop over the method names check that an
        // edit reaches both lists.
        const auto body = method == "SearchGroup" ? nlohmann::json{{"token", kWorldBuyer}, {"keyword", "周末"}}
                                                  : nlohmann::json{{"token", kWorldBuyer}, {"pagesize", "100"}};
        return call(method, body)["result"];
    }

    /// A copy of the fixtures below the data root, to break.
    std::filesystem::path copyOfFixtures()
    {
        const auto fixtures = dataRoot() / "fixtures";
        // Copies subfolders too, which a plain copy of a directory leaves out. Nothing is allowed
        // to be overwritten, so a second call on the same data root throws.
        std::filesystem::copy(defaultFixturesFolder(), fixtures, std::filesystem::copy_options::recursive);
        return fixtures;
    }

    /// Changes the file `method`.json of a copied fixture or seed folder.
    static void editFixture(const std::filesystem::path& fixtures, const std::string& method, const std::function<void(nlohmann::json&)>& change)
    {
        // The reading stream is a temporary that closes at the end of this statement, before the
        // same path is opened for writing, which empties it. A missing or malformed file makes the
        // parse throw, so a mistyped name stops the test.
        auto fixture = nlohmann::json::parse(std::ifstream(fixtures / (method + ".json")));
        change(fixture);
        std::ofstream(fixtures / (method + ".json")) << fixture.dump();
    }

    /// A copy of the seed folder below the data root, to break.
    std::filesystem::path copyOfSeed()
    {
        const auto seed = dataRoot() / "seed";
        // A plain copy takes the files directly in the folder. Like the copy of the fixtures it
        // refuses to overwrite, so one test can call it once.
        std::filesystem::copy(defaultSeedFolder(), seed);
        return seed;
    }

    /// The faults the check finds in a world seeded from `fixtures` and `seed`, a line each.
    std::string faultsOf(const std::filesystem::path& fixtures, const std::filesystem::path& seed = defaultSeedFolder())
    {
        // This world lives only for the check and is separate from the fixture's `world`, so the
        // broken seed does not reach the comparison made when the test ends. It runs on the same
        // clock, which keeps dates set relative to the start comparable.
        World edited(fixtures, std::nullopt, false, [this] { return now; }, seed);
        return test::faultReport(checkWorld(edited, fixtures, kWorldBuyer));
    }

    // Looks for each text anywhere in the report. Further faults do not fail the test, as one edit
    // can upset several rules at once; a test that wants no fault at all compares the report with
    // an empty one.
    static void expectFaults(const std::string& report, std::initializer_list<const char*> faults)
    {
        for (const char* fault : faults)
            EXPECT_NE(report.find(fault), std::string::npos) << fault << "\n" << report;
    }

    // The time the world sees. It is declared before `world`, so it is destroyed after it and the
    // clock lambda never reads a member that is gone.
    std::time_t now = kWorldNow;
    std::unique_ptr<World> world;
};

// The baseline for the tests that follow: the untouched seed and fixtures give no fault. Whatever
// a later test finds in an edited copy therefore comes from its edit.
TEST_F(WorldTest, EveryItemTheSeedListsHasItsDetail)
{
    const auto faults = checkWorld(*world, defaultFixturesFolder(), kWorldBuyer);
    EXPECT_TRUE(faults.empty()) << test::faultReport(faults);
}

// Breaks two references. The reservation 9000 is moved to a store no list has, and the invitations
// keep their group ids but show another name, so the check has to compare the name shown with the
// group that opens under that id.
TEST_F(WorldTest, TheCheckFindsAReservationAtAStoreNoListShowsAndAnInvitationToAnotherGroup)
{
    const auto fixtures = copyOfFixtures();
    const auto seed = copyOfSeed();
    editFixture(seed, "reservations", [](nlohmann::json& reservations) { reservations["9000"]["store_id"] = "404"; });
    editFixture(seed, "notices", [](nlohmann::json& notices) {
        // Notices of other kinds have no group model. Without the test, operator[] would add one
        // to them and the world would be seeded with invitations that were never there.
        for (auto& notice : notices)
            if (notice["fields"].contains("invite_group_model"))
                notice["fields"]["invite_group_model"]["group_name"] = "别的群";
    });
    expectFaults(faultsOf(fixtures, seed), {"the reservation 9000 at the store 404, which no list shows",
                                            "shows the group 别的群 (g-8801), which opens \"台球夜场\"",
                                            "shows the group 别的群 (401), which opens \"周日台球\""});
}

// Edits two messages and two conversations. The messages carry a copy of their sender's name and
// picture, which can drift from the sender's own row; the conversations name their two sides by
// token, or by "@" and a service account's name.
TEST_F(WorldTest, TheCheckFindsChatPartnersTheWorldDoesNotKnowOrShownWithAnotherNameOrPicture)
{
    const auto seed = copyOfSeed();
    editFixture(seed, "messages", [](nlohmann::json& messages) {
        for (auto& message : messages) {
            // The token in this copy is still 5303, whose own picture is avatar-5314.jpg, while
            // the picture sent along is avatar-5304.jpg. The name is right, so the report has to
            // name the avatar alone.
            if (message["id"] == "m7") // 杰仔's, as a client wrote it with 小林's picture
                message["ext"] = {{"name", "杰仔"}, {"avatar", "http://127.0.0.1:8035/files/upload/avatar-5304.jpg"}, {"token", "5303"}};
            if (message["id"] == "m5")
                message["ext"] = {{"name", "客服小美"}, {"avatar", "http://127.0.0.1:8035/files/avatar/service.png"}};
        }
    });
    editFixture(seed, "conversations", [](nlohmann::json& conversations) {
        // Only the conversations are changed here, yet the report also names the messages m6 and
        // m3 as undeliverable: a message needs both sides of its conversation to be known.
        conversations["6"]["between"][1] = "0000000000000000000000000000dead";
        conversations["3"]["between"][1] = "@no_such_service";
    });
    expectFaults(faultsOf(defaultFixturesFolder(), seed),
                 {"the IM message m7 shows 5303 with the avatar upload/avatar-5304.jpg, whose own is upload/avatar-5314.jpg",
                  "the IM message m5 shows the service account @official_customer_service as 客服小美",
                  "the IM conversation 6 is with \"0000000000000000000000000000dead\", whom the world does not know",
                  "the IM conversation 3 is with \"@no_such_service\", whom the world does not know",
                  "the IM message m6 cannot be delivered", "the IM message m3 cannot be delivered"});
}

// A customer service is a person of the world: its chats show it as its people row does. A chat
// identity of its own beside that row (as the seed once had, with another picture) is a fault.
TEST_F(WorldTest, TheCheckFindsACustomerServiceWhoseChatsShowAnotherPictureThanItsProfile)
{
    // The seed copy gets a row for the account with a picture that differs from the one on the
    // person's row. The name stays the same, so the difference found is that of the pictures, and
    // the expected text lists the three places the account is shown: its chats, its IM user info
    // and its profile.
    const auto seed = copyOfSeed();
    editFixture(seed, "service_accounts", [](nlohmann::json& accounts) {
        accounts["official_customer_service"] = {{"name", "官方客服"}, {"avatar", "http://127.0.0.1:8035/files/avatar/service.png"}};
    });
    expectFaults(faultsOf(defaultFixturesFolder(), seed),
                 {"the service account @official_customer_service shows in its chats as 官方客服 with the picture "
                  "http://127.0.0.1:8035/files/avatar/service.png, in its IM user info as 官方客服 with the picture "
                  "http://127.0.0.1:8035/files/upload/avatar/20150507/143096599853628.jpg and on its profile as 官方客服 with the "
                  "picture http://127.0.0.1:8035/files/upload/avatar/20150507/143096599853628.jpg"});
}

// Three strangers' traces in one world: an unknown writer of a comment, an unknown lover of a
// feed, and a comment moved to a feed whose owner is not the one the notice tells. The fixture
// edit is the counterpart that must not lead to a fault, since profiles take their feeds from the
// rows.
TEST_F(WorldTest, TheCheckFindsStrangersAmongLoversAndCommentersAndMessagesAboutOthersFeedsWhileAProfileShowsOnlyItsOwnFeeds)
{
    const auto fixtures = copyOfFixtures();
    editFixture(fixtures, "GetUserProfile", [](nlohmann::json& profile) {
        profile["result"]["dongtai_list"] = {{{"id", "88012"}}}; // every profile's fixture lists 小鹿's feed
    });
    const auto seed = copyOfSeed();
    editFixture(seed, "comments", [](nlohmann::json& comments) {
        // The comment ids are made of the feed's id and a number, and the row says separately
        // which feed it belongs to and whom it answers. The edits below change these fields and
        // leave the ids alone.
        comments["88001-1"]["replyer_token"] = "0000000000000000000000000000dead"; // a writer the world does not know
        // 糖糖's comment on 小柯's feed moved to 小鹿's, answering 小柯's comment on another feed.
        comments["9701-2"]["dongtai_id"] = "88012";
        comments["9701-2"]["reply_id"] = "88031-1";
    });
    editFixture(seed, "feed_loves", [](nlohmann::json& loves) {
        // The rows are keyed by lover and feed, joined with a colon. at() throws if the copied row
        // is missing, where operator[] would silently add an empty one; the new row then needs
        // both the new key and the new lover inside it.
        auto love = loves.at("37693cfc748049e45d87b8c7d8b9aacd:88012");
        love["lover"] = "0000000000000000000000000000dead"; // a lover the world does not know
        loves["0000000000000000000000000000dead:88012"] = love;
    });
    const auto report = faultsOf(fixtures, seed);
    // The report must not contain this text, so a profile that took its feeds from the fixture
    // would fail here even though the faults expected below are found.
    EXPECT_EQ(report.find("the profile of 阿峰"), std::string::npos) << "a profile's feeds are its person's rows, whatever its fixture lists\n"
                                                                     << report;
    expectFaults(report,
                 {"the feed 88012's lovers lists 0000000000000000000000000000dead, who has no profile",
                  "the feed 88001's comments lists 0000000000000000000000000000dead, who has no profile",
                  "tells 9f86d081884c7d659a2feaa0c55ad015 of 9701-2 on the feed 88012, which is 3c59dc048e8850243be8079a5c74d079's and answers no comment of theirs"});
}

// Upsets the ties between an event, its tile, its items and the orders signed up for them. Each
// edit changes one side of such a pair and leaves the other, so the report can quote both: the
// order list still shows 25.00 while the detail now says 50.00.
TEST_F(WorldTest, TheCheckFindsEventPagesTheServiceLacksPlacesNoStoreListShowsAndEventOrdersUnlikeTheirRowOrTile)
{
    const auto fixtures = copyOfFixtures();
    const auto seed = copyOfSeed();
    editFixture(seed, "events", [](nlohmann::json& events) {
        // The item 7, 陪玩一小时, of the event 12. Two of its fields are changed, and they give two
        // separate faults: one for the page it opens and one for the place.
        auto& item = events["12"]["items"].at(0);
        item["huodong_url"] = "https://elsewhere.example/event/7";
        // The value of this field is itself JSON written as text, so the new place is put in as a
        // string and not as an object.
        item["huodong_ext"].at(3)["value"] = R"({"poi_name": "别处网咖", "poi_address": "别处"})";
        // 周末开黑节's tile on the ended event's page, and 五一城市赛 on that page too.
        events["12"]["h5_link_url"] = "http://127.0.0.1:8035/event/11";
        events["11"]["items"].at(1)["huodong_url"] = "http://127.0.0.1:8035/event/11";
    });
    editFixture(seed, "orders", [](nlohmann::json& orders) { orders["5048"]["detail"]["pay_fee"] = "50.00"; });
    // The event order 5048 is moved to the item 51 of the other event while its play order still
    // carries the old name, which gives the fault of 五一城市赛 against 周末开黑节.
    editFixture(seed, "event_orders", [](nlohmann::json& signedUp) { signedUp["5048"]["item_id"] = "51"; });
    expectFaults(faultsOf(fixtures, seed),
                 {"the event item 陪玩一小时 (7) opens the page \"https://elsewhere.example/event/7\", which the service does not serve",
                  "the event item 陪玩一小时 (7) takes place at 别处网咖, which no store list shows",
                  "shows the event order 5048 paid 50.00, its detail 25.00",
                  "the event order 5048 names its event 五一城市赛, whose tile names it 周末开黑节",
                  "the event tile 周末开黑节 opens the page \"http://127.0.0.1:8035/event/11\", which is not 周末开黑节's"});
}

// An event or item whose name holds markup characters opens its own page, which writes the name as
// HTML text.
TEST_F(WorldTest, TheCheckTakesTheEventPagesOfNamesHoldingMarkupCharactersForTheirOwn)
{
    // Names holding "<", ">" and "&" appear differently in a page's HTML than in the seed, for
    // example "&lt;" for "<". The check has to compare them as the page writes them, or these
    // pages would be taken for someone else's and the report would not be empty.
    const auto seed = copyOfSeed();
    editFixture(seed, "events", [](nlohmann::json& events) {
        events["12"]["compain_name"] = "周末<开黑>节";
        events["12"]["items"].at(0)["huodong_name"] = "陪玩 & 一小时";
    });
    const auto report = faultsOf(defaultFixturesFolder(), seed);
    EXPECT_TRUE(report.empty()) << report;
}

// A new account's user id is no one's yet: not an account's, and not that of a person of the world
// who has no account.
TEST_F(WorldTest, ANewAccountTakesAUserIdNoPersonHas)
{
    // Places a person without an account on the number right after the highest account id. If the
    // highest were 500, that person would get 501, which is what a sign-up would choose if it
    // looked at the accounts alone.
    const auto seed = copyOfSeed();
    std::int64_t highestAccountId = 0;
    // Compares the ids as numbers, because as text "999" would come after "10086". std::stoll
    // throws on an id that does not begin with a number, which ends the test.
    for (const auto& account : nlohmann::json::parse(std::ifstream(seed / "users.json")))
        highestAccountId = std::max<std::int64_t>(highestAccountId, std::stoll(textOf(account, "user_id")));
    const auto takenId = std::to_string(highestAccountId + 1);
    // Any person will do, so the first row is taken. The value is written as text, as the ids are
    // read as text elsewhere.
    editFixture(seed, "people", [&takenId](nlohmann::json& people) { people.begin().value()["user_id"] = takenId; });
    World seeded(defaultFixturesFolder(), std::nullopt, false, [this] { return now; }, seed);
    const auto signedUp = seeded.answer("SignUp", {{"mobile", "13912345678"}, {"password", ns::Digest::md5Hex("abcdef")},
                                                   {"nickname", "阿狸"}, {"vericode", textedCode(seeded, "13912345678", "1")}});
    ASSERT_EQ(code(signedUp), "8000") << signedUp;
    const auto newId = textOf(signedUp["result"], "user_id");
    // The snapshot is kept in a variable because the loop walks rows that belong to it. The new
    // account has a row among the people as well, so that one is left out by its token before the
    // ids are compared.
    const auto state = seeded.snapshot();
    for (const auto& [token, person] : state.rows("people").items())
        if (token != textOf(signedUp["result"], "token"))
            EXPECT_NE(textOf(person, "user_id"), newId) << token;
}

// Follows one account from its sign-up through a changed password to its logout, then tries
// sign-ups that must fail. The sign-up gives a session token that signing in returns again, so a
// client may keep using the one it has.
TEST_F(WorldTest, ANewAccountSignsInAndChangesItsPassword)
{
    const auto password = ns::Digest::md5Hex("abcdef");
    const auto signedUp = call("SignUp", {{"mobile", "13912345678"}, {"password", password}, {"nickname", "阿狸"},
                                          {"vericode", textedCode(*world, "13912345678", "1")}});
    ASSERT_EQ(code(signedUp), "8000") << signedUp;
    const auto token = textOf(signedUp["result"], "token");
    EXPECT_EQ(textOf(signedUp["result"], "mobile"), "13912345678");
    // The token signs the account in: no one works it out from what the account shows (its user id),
    // so the same sign-up on a world of the same seed gets another.
    World sameSeed(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
    // The second world has the same seed, clock and sign-up, so a value worked out from these
    // would come out equal. The user id does; the token has to differ.
    const auto elsewhere = sameSeed.answer("SignUp", {{"mobile", "13912345678"}, {"password", password}, {"nickname", "阿狸"},
                                                      {"vericode", textedCode(sameSeed, "13912345678", "1")}});
    EXPECT_EQ(textOf(elsewhere["result"], "user_id"), textOf(signedUp["result"], "user_id"));
    EXPECT_NE(textOf(elsewhere["result"], "token"), token);

    const auto signedIn = call("SignIn", {{"mobile", "13912345678"}, {"password", password}});
    ASSERT_EQ(code(signedIn), "8000") << signedIn;
    EXPECT_EQ(textOf(signedIn["result"], "token"), token);
    EXPECT_EQ(textOf(signedIn["result"], "nickname"), "阿狸");
    EXPECT_EQ(balance(token), "0.00");
    EXPECT_EQ(textOf(call("GetUserProfile", {{"token", token}, {"user_token", token}})["result"], "nickname"), "阿狸");
    // The avatar of a new account is an address below the service's files, and the world can tell
    // whose name the picture there stands for. The dereference expects the address to have such a
    // path.
    EXPECT_EQ(world->pictureSubject(*pathBelowFiles(textOf(signedUp["result"], "avatar"))), "阿狸");

    const auto newPassword = ns::Digest::md5Hex("123123");
    // First the old password is given wrongly, which is refused, then rightly. The two sign-ins
    // after that show that the old password stops working at once and the new one takes its place.
    EXPECT_EQ(code(call("EditPassword", {{"token", token}, {"oldpassword", newPassword}, {"newpassword", newPassword}})), "8020");
    EXPECT_EQ(code(call("EditPassword", {{"token", token}, {"oldpassword", password}, {"newpassword", newPassword}})), "8000");
    EXPECT_EQ(code(call("SignIn", {{"mobile", "13912345678"}, {"password", password}})), "8020");
    EXPECT_EQ(code(call("SignIn", {{"mobile", "13912345678"}, {"password", newPassword}})), "8000");
    EXPECT_EQ(code(call("Logout", {{"token", token}})), "8000");
    // What the world keeps (and stores) signs no one in: neither the passwords sent nor the seed's.
    const auto kept = world->snapshot().document().dump();
    // Looks in the whole document as text, so a password kept under any key would be found. The
    // third value is the digest the seed's accounts sign in with.
    for (const auto& sent : {password, newPassword, ns::Digest::md5Hex("123456")})
        EXPECT_EQ(kept.find(sent), std::string::npos) << sent;

    struct Refusal {
        const char* what;
        nlohmann::json body;
        const char* code;
    };
    const auto takenCode = call("SendVericode", {{"mobile", "13912345678"}, {"typeid", "1"}, {"client_is_validate", "1"}});
    EXPECT_EQ(textOf(takenCode, "msg"), "该手机号已注册") << "a taken mobile gets no code to sign up with";
    // A code texted to a mobile without an account, so the refusals below have one cause each. The
    // wrong code is this one with a digit added, which cannot happen to be right.
    const auto newCode = textedCode(*world, "13912340000", "1");
    const Refusal refusals[] = {
        {"a wrong code", {{"mobile", "13912340000"}, {"password", password}, {"vericode", newCode + "0"}}, "8020"},
        {"no password", {{"mobile", "13912340000"}, {"vericode", newCode}}, "8020"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(code(call("SignUp", refusal.body)), refusal.code) << refusal.what;
    // A token the world has never given out answers 8020 here, while the profile methods answer
    // such a token with 10001. A token that was ended by a logout gets 10001 from Logout as well.
    EXPECT_EQ(code(call("Logout", {{"token", "no-such-token"}})), "8020");
}

// Edits a nickname and a signature by key and value, then reads them through four ways in: the
// member's own record, the sign-in, another person's view and the subject of the avatar. An edit
// kept in one of these places alone would fail on the others.
TEST_F(WorldTest, AnEditedProfileFieldIsWhatTheMemberAndEveryoneElseSeeFromThenOn)
{
    constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b";
    const auto edit = [this](const std::string& token, const std::string& key, const std::string& value) {
        return code(call("UpdateUserInfo", {{"token", token}, {"keyname", key}, {"keyvalue", value}}));
    };
    ASSERT_EQ(edit(kWorldBuyer, "nickname", "柯柯"), "8000");
    ASSERT_EQ(edit(kWorldBuyer, "sign", "今晚上分"), "8000");
    const auto member = call("GetMemberInfo", {{"token", kWorldBuyer}})["result"];
    EXPECT_EQ(textOf(member, "nickname"), "柯柯");
    EXPECT_EQ(textOf(member, "sign"), "今晚上分");
    const auto signedIn = call("SignIn", {{"mobile", "13800138000"}, {"password", ns::Digest::md5Hex("123456")}})["result"];
    EXPECT_EQ(textOf(signedIn, "nickname"), "柯柯");
    const auto seen = call("GetUserProfile", {{"token", kOther}, {"user_token", kWorldBuyer}})["result"];
    EXPECT_EQ(textOf(seen, "nickname"), "柯柯") << "another's view of the profile";
    EXPECT_EQ(textOf(seen, "sign"), "今晚上分");
    EXPECT_EQ(world->pictureSubject(*pathBelowFiles(textOf(member, "avatar"))), "柯柯") << "the avatar made up for the name";

    // The key comes from the client, so the method must accept profile fields and nothing else.
    // The balance is read again because a refusal with the money already changed would still be
    // wrong.
    EXPECT_EQ(edit(kWorldBuyer, "kvr_balance", "999.00"), "8020") << "no profile field";
    EXPECT_EQ(textOf(call("GetMemberInfo", {{"token", kWorldBuyer}})["result"], "kvr_balance"), "100.00");
    EXPECT_EQ(edit("no-such-token", "nickname", "谁"), "10001");
}

// Goes through the editing methods that take several fields or a special one: the whole editor,
// the avatar, the completed profile and the phone number. After each, the member's record and,
// where it shows there, another's view must agree.
TEST_F(WorldTest, TheProfileEditsOtherThanOneFieldAreWhatTheMemberAndEveryoneElseSeeFromThenOn)
{
    // It is static because the lambda below uses it while capturing only `this`. Building JSON
    // from it binds a reference, which a plain local constant would need a capture for.
    static constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b";
    const auto member = [this] { return call("GetMemberInfo", {{"token", kWorldBuyer}})["result"]; };
    const auto seen = [this] { return call("GetUserProfile", {{"token", kOther}, {"user_token", kWorldBuyer}})["result"]; };
    const auto password = ns::Digest::md5Hex("123456");

    // The six fields of the profile editor at once.
    const nlohmann::json detail{{"nickname", "柯柯"}, {"birthday", "1999-09-09"}, {"sign", "今晚上分"},
                                {"position", "设计师"}, {"school", "复旦"},      {"hobbies", "台球"}};
    // The token goes into a copy, so the loop below runs over the six profile fields and does not
    // look for a token in the member's record.
    auto body = detail;
    body["token"] = kWorldBuyer;
    ASSERT_EQ(code(call("UpdateUserDetailV3", body)), "8000");
    for (const auto& [key, value] : detail.items())
        EXPECT_EQ(member()[key], value) << key;
    EXPECT_EQ(textOf(seen(), "nickname"), "柯柯") << "another's view of the profile";
    EXPECT_EQ(textOf(seen(), "sign"), "今晚上分");

    // A new avatar: its picture stands for the member's name.
    ASSERT_EQ(code(call("UpdateAvatar", {{"token", kWorldBuyer}, {"photo_key", "upload/new-face.jpg"}})), "8000");
    EXPECT_EQ(*pathBelowFiles(textOf(member(), "avatar")), "upload/new-face.jpg");
    EXPECT_EQ(textOf(seen(), "avatar"), textOf(member(), "avatar"));
    EXPECT_EQ(world->pictureSubject("upload/new-face.jpg"), "柯柯");
    // An empty key names no picture, so it is refused and the avatar set just before stays.
    EXPECT_EQ(code(call("UpdateAvatar", {{"token", kWorldBuyer}, {"photo_key", ""}})), "8020");

    // The completed profile of a member who signed up on the web answers as that member.
    const auto completed = call("CompleteUserInfo", {{"token", kWorldBuyer}, {"avatar", ""}, {"nickname", "小柯柯"}, {"gender", "0"},
                                                     {"birthday", "2000-02-02"}, {"photo_key", "upload/completed.jpg"}, {"invite_code", ""}});
    // The reply must describe the same member and not a new one: the token is the one the call was
    // made with. The avatar field was sent empty and the photo key filled, and the checks further
    // down show that the picture comes from the key.
    ASSERT_EQ(code(completed), "8000") << completed;
    EXPECT_EQ(textOf(completed["result"], "token"), kWorldBuyer);
    EXPECT_EQ(textOf(completed["result"], "is_signed"), "1");
    const std::pair<const char*, const char*> facts[] = {{"nickname", "小柯柯"}, {"gender", "0"}, {"birthday", "2000-02-02"}};
    for (const auto& [key, value] : facts) {
        EXPECT_EQ(textOf(completed["result"], key), value) << key;
        EXPECT_EQ(textOf(member(), key), value) << key;
    }
    EXPECT_EQ(*pathBelowFiles(textOf(member(), "avatar")), "upload/completed.jpg");
    EXPECT_EQ(textOf(seen(), "nickname"), "小柯柯");

    // The phone number moves with the account's password and signs in from then on.
    const nlohmann::json move{{"token", kWorldBuyer}, {"current_mobile", "13800138000"}, {"new_mobile", "13700001111"},
                              {"password", password}, {"client_is_encrypt", "1"}, {"vericode", textedCode(*world, "13700001111", "4")}};
    // This try carries the code texted for the real move. As that move succeeds afterwards with
    // the same code, a refusal for the password must not use the code up.
    auto wrongPassword = move;
    wrongPassword["password"] = ns::Digest::md5Hex("654321");
    EXPECT_EQ(code(call("UpdateMobile", wrongPassword)), "8020");
    auto takenNumber = move;
    // Another account signs in with this number. Were it accepted, two accounts would share a
    // mobile and a sign-in could no longer tell which is meant.
    takenNumber["new_mobile"] = "13900008000";
    takenNumber["vericode"] = textedCode(*world, "13900008000", "4");
    EXPECT_EQ(code(call("UpdateMobile", takenNumber)), "8020") << "another account's number";
    ASSERT_EQ(code(call("UpdateMobile", move)), "8000");
    EXPECT_EQ(textOf(member(), "mobile"), "13700001111");
    EXPECT_EQ(textOf(call("SignIn", {{"mobile", "13700001111"}, {"password", password}})["result"], "token"), kWorldBuyer);

    // The body holds little besides the unknown token. The reply must be 10001 for the session and
    // not 8020 for the missing fields, so the session is looked at first.
    for (const char* method : {"UpdateUserDetailV3", "UpdateAvatar", "CompleteUserInfo", "UpdateMobile"})
        EXPECT_EQ(code(call(method, {{"token", "no-such-token"}, {"photo_key", "upload/x.jpg"}})), "10001") << method;
}

// The main path of an order: publish, read the offers, find a coupon that fits, pay from the
// balance, and compare the order with the offer it came from. The request's id becomes the order's
// id, so the same value finds both.
TEST_F(WorldTest, ChoosingARespondingGodPaysFromTheBalanceAndCreatesThatOrder)
{
    const auto before = balance();
    const auto requestId = publish();
    EXPECT_EQ(code(call("CustomerRequestGod", {{"token", kWorldBuyer}, {"play_category", "101"}, {"hours", "1"}})), "8071")
        << "one pending request at a time";
    const auto list = responses(requestId);
    // The third response is used below, so the test has to stop here if there are fewer.
    ASSERT_GE(list.size(), 3u);
    for (const auto& response : list) {
        EXPECT_EQ(textOf(response, "play_category_name"), "王者荣耀");
        EXPECT_EQ(textOf(response, "hours"), "2");
    }
    const auto& chosen = list[2];
    const auto price = centsFromText(textOf(chosen["god_info_in_response"], "cat_price")).value();
    // Asks for the coupons that fit this category and the chosen god's city. The same question is
    // put again after the payment, when the coupon that was used must be missing from the answer.
    const nlohmann::json usable{{"token", kWorldBuyer}, {"coupon_type", "1"}, {"coupon_status", "1"}, {"limit_cat_id", "101"},
                                {"limit_city_name", textOf(chosen["god_info_in_response"], "city_name")}};
    const auto offered = call("GetUserCouponList", usable)["result"];
    ASSERT_FALSE(offered.empty());
    const auto coupon = centsFromText(textOf(offered[0], "money")).value();

    const auto paid = choose(textOf(chosen, "response_id"), "3", textOf(offered[0], "id"));
    ASSERT_EQ(code(paid), "8000") << paid;
    EXPECT_EQ(paid["result"], requestId);
    // The coupon comes off the total once and not off each hour. At a price of 30.00 for two hours
    // with a coupon of 10.00, say, 60.00 less 10.00 leaves the balance, so 100.00 becomes 50.00.
    EXPECT_EQ(balance(), textFromCents(centsFromText(before).value() - (price * 2 - coupon)));

    const auto order = detail(requestId)["result"];
    EXPECT_EQ(textOf(order, "price"), textFromCents(price)) << "yuan with two decimals, as every order's money";
    EXPECT_EQ(textOf(order, "nickname"), textOf(chosen["god_info_in_response"], "nickname"));
    EXPECT_EQ(textOf(order, "god_id"), textOf(chosen, "god_id"));
    EXPECT_EQ(textOf(order, "total_fee"), textFromCents(price * 2));
    EXPECT_EQ(textOf(order, "pay_fee"), textFromCents(price * 2 - coupon));
    EXPECT_EQ(textOf(order, "coupon_id"), textOf(offered[0], "id"));
    EXPECT_EQ(textOf(order, "begin_time"), "2024-05-20 20:00:00");
    // No end was sent; it is the begin of 20:00 plus the two hours.
    EXPECT_EQ(textOf(order, "end_time"), "2024-05-20 22:00:00");
    EXPECT_EQ(textOf(order, "play_poi_name"), "星海网咖");
    // A god who answered a request has already agreed, so the order begins at "2". A direct order,
    // which its god has not seen yet, begins at "1".
    EXPECT_EQ(textOf(order, "status"), "2");
    EXPECT_EQ(textOf(order["buyer_model"], "user_token"), kWorldBuyer);
    // The god's page matches the god that responded.
    const auto page = call("GetSelectGodInfo", {{"token", kWorldBuyer}, {"god_id", textOf(chosen, "god_id")}, {"pageno", 0}});
    EXPECT_EQ(textOf(page["result"]["god_info"], "nickname"), textOf(order, "nickname"));

    const auto rows = buyerRows("unfinished");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(textOf(rows[0], "id"), requestId);
    // The coupon moved to the history.
    const auto stillUsable = call("GetUserCouponList", usable)["result"];
    for (const auto& unused : stillUsable)
        EXPECT_NE(textOf(unused, "id"), textOf(offered[0], "id"));
    // The used coupon leads the history, ahead of the ones the seed already had there.
    EXPECT_EQ(textOf(call("GetUserCouponList", {{"token", kWorldBuyer}, {"coupon_status", "2"}, {"pageno", "0"}})["result"][0], "id"),
              textOf(offered[0], "id"));

    struct Refusal {
        const char* what;
        nlohmann::json reply;
        const char* code;
    };
    // The replies are made while the array is built, in the order they are written, all on the
    // state after the booking. The second payment names another response of the same request, so
    // it is the request that counts as settled and not just the one god.
    const Refusal refusals[] = {
        {"a second payment", choose(textOf(list[0], "response_id"), "3"), "8087"},
        {"an unknown response", choose("no-such-response", "3"), "8020"},
        {"a list of an unknown request", call("CustomerGetResponseList", {{"token", kWorldBuyer}, {"request_id", "999999"}}), "8072"},
        {"a detail of an unknown order", detail("999999"), "8020"},
        {"a detail for someone else", call("GetPlayOrderDetail", {{"token", "c4ca4238a0b923820dcc509a6f75849b"}, {"play_order_id", requestId}}), "8020"},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(code(refusal.reply), refusal.code) << refusal.what;
        EXPECT_TRUE(refusal.reply.contains("msg")) << refusal.what;
    }
}

// The responders who hold a request's category answer it, its buyer aside, each with his own card
// of that category.
TEST_F(WorldTest, ARequestIsAnsweredByTheRespondersWhoHoldItsCategoryWithTheirOwnCards)
{
    const struct {
        const char* what;
        const char* buyer;
        const char* category;
        std::vector<std::string> gods;
    } cases[] = {
        {"王者荣耀", kWorldBuyer, "101", {"301", "302", "303", "503"}},
        {"K歌", kWorldBuyer, "201", {"301", "302", "303"}},
        {"K歌 published by 小鹿, who does not answer herself", kGroupOwner, "201", {"302", "303"}},
        {"a category no responder holds", kWorldBuyer, "202", {}},
    };
    // A new world for each case, because the same buyer publishes in several of them and may have
    // one request waiting. The ids are compared as a list, so the order of the responders is
    // checked together with who they are.
    for (const auto& [what, buyer, category, gods] : cases) {
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
        const auto published = call("CustomerRequestGod", {{"token", buyer}, {"play_category", category}, {"hours", "2"}});
        ASSERT_EQ(code(published), "8000") << what << published;
        const auto list =
            call("CustomerGetResponseList", {{"token", buyer}, {"request_id", textOf(published["result"], "play_order_id")}})["result"]["response_list"];
        std::vector<std::string> answered;
        for (const auto& response : list)
            answered.push_back(textOf(response, "god_id"));
        EXPECT_EQ(answered, gods) << what;
    }
    // 阿泽's card of 王者荣耀 is his, not that of his first category (K歌).
    world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
    // Looks at the second responder's card, since 小鹿 comes first. His first category is another
    // one, so a card filled from the first entry of his list would show that price and unit
    // instead of 30.00 and 局.
    const auto list = responses(publish());
    ASSERT_GE(list.size(), 2u);
    const auto& card = list[1]["god_info_in_response"];
    EXPECT_EQ(textOf(card, "nickname"), "阿泽") << "after 小鹿";
    const std::pair<const char*, const char*> facts[] = {{"cat_price", "30.00"}, {"unit", "局"}, {"cat_order_count", "0"}, {"comment_rate", "0.0"}};
    for (const auto& [key, fact] : facts)
        EXPECT_EQ(textOf(card, key), fact) << key;
}

// Choosing with a pay app opens a payment and nothing more. The test reports it cancelled, failed,
// forged, paid, paid twice, and paid after someone else's payment booked the god, and looks after
// each whether an order exists and whether the balance moved.
TEST_F(WorldTest, APayAppPaymentBooksTheGodOnlyOnceItsProviderReportsItPaid)
{
    const auto before = balance();
    const auto requestId = publish();
    const auto list = responses(requestId);
    const auto responseId = textOf(list[0], "response_id");
    const auto price = centsFromText(textOf(list[0]["god_info_in_response"], "cat_price")).value();

    // A cancelled or failed payment books no god, and a later notice of it changes nothing.
    for (const auto& [payType, outcome] : {std::pair{"5", PaymentOutcome::Cancel}, std::pair{"4", PaymentOutcome::Failure}}) {
        const auto paying = choose(responseId, payType);
        ASSERT_EQ(code(paying), "8000") << paying;
        EXPECT_EQ(code(detail(requestId)), "8020") << payType << ": no order before the provider reports";
        EXPECT_EQ(report(paying, outcome), PaymentNotice::Settled);
        // The default outcome of report() is success, so this is a late notice that the payment
        // was made after all. The first outcome stands, and no order may come of it.
        EXPECT_EQ(report(paying), PaymentNotice::AlreadySettled);
        EXPECT_EQ(code(detail(requestId)), "8020") << payType;
        EXPECT_EQ(balance(), before) << payType;
    }
    EXPECT_FALSE(responses(requestId).empty()) << "the request is still open";

    // A paid one books the god under the request's id, paid by the pay app, not the balance.
    const auto paying = choose(responseId, "5");
    ASSERT_TRUE(paying["result"].is_string()) << paying;
    // The string handed to the pay app states the amount, two hours at the god's price. It has to
    // be the sum the order is later booked with.
    EXPECT_NE(paying["result"].get<std::string>().find(textFromCents(price * 2)), std::string::npos) << paying;
    const auto payment = test::paymentReferenceOf(paying["result"]);
    const struct {
        const char* what;
        std::string id;
        std::string secret;
    } forged[] = {
        {"a guessed secret", payment.id, "0123456789abcdef0123456789abcdef"},
        {"no secret", payment.id, ""},
        {"the id as its secret", payment.id, payment.id},
        {"an unknown payment", "P999999", payment.secret},
    };
    // Each notice lacks either the right secret or a payment the world knows. None may settle
    // anything, and none may spoil the payment either, since the true notice further down is still
    // accepted.
    for (const auto& notice : forged) {
        EXPECT_EQ(world->notifyPayment(notice.id, notice.secret, PaymentOutcome::Success), PaymentNotice::Refused) << notice.what;
        EXPECT_EQ(code(detail(requestId)), "8020") << notice.what;
    }
    EXPECT_EQ(report(paying), PaymentNotice::Settled);
    EXPECT_EQ(textOf(detail(requestId)["result"], "pay_fee"), textFromCents(price * 2));
    EXPECT_EQ(textOf(buyerRows("unfinished")[0], "id"), requestId);
    // The notice contradicts a payment already settled as paid. It is answered as settled before,
    // and the order keeps its status.
    EXPECT_EQ(report(paying, PaymentOutcome::Cancel), PaymentNotice::AlreadySettled);
    EXPECT_EQ(textOf(detail(requestId)["result"], "status"), "2") << "a later cancel does not undo the payment";
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(code(choose(responseId, "5")), "8087") << "a second payment of a booked god";

    // Two payments open for one request: the one paid after the god was booked goes to the balance.
    const auto secondRequest = publish();
    const auto secondResponse = textOf(responses(secondRequest)[0], "response_id");
    const auto first = choose(secondResponse, "4");
    // Opened before either is paid, which is allowed because the request is still open at this
    // point. The order is made by the first notice, and the second finds its request taken.
    const auto second = choose(secondResponse, "5");
    EXPECT_EQ(report(first), PaymentNotice::Settled);
    EXPECT_EQ(report(second), PaymentNotice::Settled);
    EXPECT_EQ(code(detail(secondRequest)), "8000");
    // The first payment bought the order and left the balance alone, and the second was credited
    // in full. The price read from the earlier request fits here because both take the first
    // responder and two hours.
    EXPECT_EQ(centsFromText(balance()).value(), centsFromText(before).value() + price * 2);
}

// Pays through each of the two pay apps, cancels, and reads the rows that leaves. The money
// returns to the pay app and not to the balance, so the two rows must name the pay app or the
// journal would seem to contradict the balance.
TEST_F(WorldTest, APayAppOrderPaidAndCancelledShowsItsPaymentAndItsRefundByItsPayAppInTheJournal)
{
    const auto before = balance();
    const auto journal = [this](const char* kind) {
        std::vector<std::string> shown;
        const auto reply = call("GetKvrLocalAccountJournal", {{"token", kWorldBuyer}, {"clientType", kind}, {"pageno", "0"}, {"pagesize", "20"}});
        for (const auto& row : reply["result"])
            shown.push_back(textOf(row, "trade_type") + " " + textOf(row, "inorout") + textOf(row, "money"));
        return shown;
    };
    struct Case {
        const char* payType;
        const char* payApp;
    };
    for (const auto& c : {Case{"5", "支付宝支付"}, Case{"4", "微信支付"}}) {
        const auto requestId = publish();
        const auto paying = choose(textOf(responses(requestId)[0], "response_id"), c.payType);
        ASSERT_EQ(report(paying), PaymentNotice::Settled) << c.payType;
        const auto price = textOf(detail(requestId)["result"], "pay_fee");
        ASSERT_EQ(code(call("CancelPlayOrder", {{"token", kWorldBuyer}, {"play_order_id", requestId}, {"cancel_reason", "有事"}})), "8000");
        // The journal is newest first, so the refund stands before the payment it reverses.
        const std::vector<std::string> paidAndBack{std::string("订单退款(退回") + c.payApp + ") I" + price, std::string("订单(") + c.payApp + ") O" + price};
        for (const char* kind : {"1", "4"}) {
            auto shown = journal(kind);
            // Bounded by the actual size, because resize would otherwise fill a shorter list with
            // empty strings and blur what the failure shows.
            shown.resize(std::min<std::size_t>(shown.size(), 2));
            EXPECT_EQ(shown, paidAndBack) << c.payType << " " << kind;
        }
        EXPECT_EQ(balance(), before) << "the refund goes back to the pay app";
        // The order's rows name it, the other side and the pay app's payment.
        const auto rows = world->read([&requestId](const WorldState& state) {
            // Picks the movements whose source is this order, and copies them, so that nothing
            // points into the world's state once read() has returned.
            std::vector<nlohmann::json> found;
            for (const auto& movement : state.journal("movements"))
                if (textOf(movement, "source") == requestId)
                    found.push_back(movement);
            return found;
        });
        // Four rows for one order: the payment and the refund, each written once for the buyer and
        // once for the service's side. The first two are the payment, the buyer's row before its
        // counterpart.
        ASSERT_EQ(rows.size(), 4U) << nlohmann::json(rows);
        EXPECT_EQ(textOf(rows[0], "counterpart"), kServiceSide);
        EXPECT_EQ(textOf(rows[0], "pay_app"), c.payType);
        EXPECT_EQ(textOf(rows[0], "payment"), test::paymentReferenceOf(paying["result"]).id);
        EXPECT_EQ(textOf(rows[1], "token"), kServiceSide);
        EXPECT_EQ(textOf(rows[1], "counterpart"), kWorldBuyer);
    }
}

// An event order can be paid by the balance at once or wait for a pay app, and a waiting one can
// be paid later by either way. The item costs 12.50, so the three orders made here are of 25.00,
// 12.50 and 12.50, of which the first and third leave the balance.
TEST_F(WorldTest, SigningUpForAnEventItemCreatesItsOrderWhichIsPaidOnce)
{
    // The count goes in as the option post_hours of the form and not as a field of its own, next
    // to the level. Both pass through the item's own list of options, which is why an unknown
    // level is refused below.
    const auto signUp = [this](const char* payType, const char* count) {
        return call("CreateActiveToOrder", {{"token", kWorldBuyer}, {"activity_id", "12"}, {"activity_item_id", "7"},
                                            {"pay_type", payType},
                                            {"activity_ext", {{{"key", "post_hours"}, {"value", count}}, {{"key", "post_level"}, {"value", "黄金"}}}}});
    };
    const auto pay = [this](const std::string& id, const char* payType) {
        return call("PayForOrder", {{"token", kWorldBuyer}, {"play_order_id", id}, {"pay_type", payType}});
    };
    const auto before = centsFromText(balance()).value();

    // By the balance: the item's price times the count, paid at once.
    const auto byBalance = signUp("3", "2");
    ASSERT_EQ(code(byBalance), "8000") << byBalance;
    // Paid by the balance, the reply's result is the order's id itself. Through a pay app it is an
    // object with the id and what the pay app is handed, which is why the two are read
    // differently.
    const auto paidId = textOf(byBalance, "result");
    EXPECT_EQ(balance(), textFromCents(before - 2500));
    const auto detail = call("GetActiveOrderInfo", {{"token", kWorldBuyer}, {"request_id", paidId}})["result"];
    EXPECT_EQ(textOf(detail, "request_id"), paidId);
    EXPECT_EQ(textOf(detail, "total_fee"), "25.00");
    EXPECT_EQ(textOf(detail, "activity_name"), "陪玩一小时");
    EXPECT_EQ(textOf(detail, "play_poi_name"), "星耀网咖（长宁店）");
    EXPECT_EQ(textOf(detail["activity_ext"]["section0"][1], "value"), "黄金");
    const auto& fields = detail["activity_ext"]["section0"];
    const auto place = std::ranges::find_if(fields, [](const nlohmann::json& row) { return textOf(row, "key") == "post_address"; });
    // Stops the test if the row is missing, as the next line looks through the iterator.
    ASSERT_NE(place, fields.end()) << "the place row opens the map" << fields;
    EXPECT_EQ(textOf(*place, "value"), "星耀网咖（长宁店）");
    // Paid and not yet played: among the unfinished, not the finished.
    const auto unfinished = buyerRows("unfinished");
    ASSERT_FALSE(unfinished.empty());
    EXPECT_EQ(textOf(unfinished[0], "id"), paidId);
    EXPECT_EQ(textOf(unfinished[0], "status"), "2");
    EXPECT_EQ(textOf(unfinished[0], "order_type"), "4");
    EXPECT_EQ(textOf(unfinished[0], "pay_fee"), "25.00");
    EXPECT_NE(textOf(buyerRows("finished")[0], "id"), paidId);

    // Through the wallet app: the order waits for its payment, which leaves the balance.
    const auto byWallet = signUp("5", "1");
    ASSERT_EQ(code(byWallet), "8000") << byWallet;
    const auto waitingId = textOf(byWallet["result"], "play_order_id");
    EXPECT_NE(waitingId, paidId);
    EXPECT_NE(textOf(byWallet["result"], "pay_result").find("12.50"), std::string::npos) << byWallet;
    // The lists show every event order as played: one waiting for its payment is none of their rows.
    const auto signedUpStatus = [this](const std::string& id) {
        return textOf(call("GetActiveOrderInfo", {{"token", kWorldBuyer}, {"request_id", id}})["result"], "order_status");
    };
    EXPECT_EQ(textOf(buyerRows("unfinished")[0], "id"), paidId) << "not listed while it waits for its payment";
    EXPECT_EQ(report(byWallet, PaymentOutcome::Cancel), PaymentNotice::Settled);
    // Cancelling the payment settles the payment and not the order. The order keeps waiting, and
    // the next line opens a second payment for it.
    EXPECT_EQ(signedUpStatus(waitingId), "1") << "a cancelled payment leaves it waiting";
    const auto paidByWallet = pay(waitingId, "5");
    ASSERT_EQ(code(paidByWallet), "8000") << paidByWallet;
    EXPECT_EQ(textOf(paidByWallet["result"], "play_order_id"), waitingId);
    EXPECT_EQ(signedUpStatus(waitingId), "1") << "unpaid until the pay app's provider says so";
    EXPECT_EQ(textOf(buyerRows("unfinished")[0], "id"), paidId);
    EXPECT_EQ(report(paidByWallet), PaymentNotice::Settled);
    // Still the 25.00 of the first order: the wallet paid for this one, so the balance has not
    // changed since.
    EXPECT_EQ(balance(), textFromCents(before - 2500));
    EXPECT_EQ(textOf(buyerRows("unfinished")[0], "id"), waitingId) << "listed once paid";
    EXPECT_EQ(textOf(buyerRows("unfinished")[0], "status"), "2") << "paid";

    // The balance pays an order waiting for its payment.
    const auto waitingAgain = textOf(signUp("4", "1")["result"], "play_order_id");
    EXPECT_EQ(code(pay(waitingAgain, "3")), "8000");
    // 25.00 for the first order and 12.50 for this one. It was begun with a pay app whose payment
    // was never reported, and the balance may pay it all the same.
    EXPECT_EQ(balance(), textFromCents(before - 3750));
    EXPECT_EQ(textOf(call("GetActiveOrderInfo", {{"token", kWorldBuyer}, {"request_id", waitingAgain}})["result"], "order_status"), "2");

    struct Refusal {
        const char* what;
        nlohmann::json reply;
        const char* code;
    };
    // The buyer has 62.50 left at this point, and 99 times 12.50 is 1237.50, so that sign-up fails
    // on the money with 8050. The others fail on the order, the item, the options or the session
    // before any money is considered, with their own codes.
    const Refusal refusals[] = {
        {"a second payment by the balance", pay(paidId, "3"), "8087"},
        {"a second payment through the wallet", pay(waitingId, "5"), "8087"},
        {"a payment of the seed's paid order", pay("5048", "3"), "8087"},
        {"a payment of an unknown order", pay("999999", "3"), "8020"},
        {"a payment of someone else's order", call("PayForOrder", {{"token", "c4ca4238a0b923820dcc509a6f75849b"}, {"play_order_id", paidId}, {"pay_type", "3"}}), "8020"},
        {"a sign-up the balance does not cover", signUp("3", "99"), "8050"},
        {"a sign-up for an item no event offers", call("CreateActiveToOrder", {{"token", kWorldBuyer}, {"activity_id", "12"}, {"activity_item_id", "404"}, {"pay_type", "3"}}), "8086"},
        {"a sign-up with no pay type", signUp("", "1"), "8020"},
        {"a sign-up for no hours", signUp("3", "0"), "8020"},
        {"a sign-up for hours that are no number", signUp("3", "两"), "8020"},
        {"a sign-up with an option the item does not offer", call("CreateActiveToOrder", {{"token", kWorldBuyer}, {"activity_id", "12"}, {"activity_item_id", "7"}, {"pay_type", "3"}, {"activity_ext", {{{"key", "post_level"}, {"value", "王者"}}}}}), "8020"},
        {"a sign-up not signed in", call("CreateActiveToOrder", {{"token", "no-such-token"}, {"activity_item_id", "7"}, {"pay_type", "3"}}), "10001"},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(code(refusal.reply), refusal.code) << refusal.what << "\n" << refusal.reply;
        EXPECT_TRUE(refusal.reply.contains("msg")) << refusal.what;
    }
    EXPECT_EQ(balance(), textFromCents(before - 3750)) << "no refusal moved money";
    const auto state = world->snapshot();
    // Two from the seed and the three signed up for above. The refusals tried twelve more calls,
    // and a sign-up that stored its order before checking the balance would raise this count.
    EXPECT_EQ(state.rows("event_orders").size(), 2u + 3u) << "a refused sign-up adds no event order to the seed's two";
    EXPECT_EQ(std::ranges::count_if(state.rows("orders").items(), [](const auto& order) { return textOf(order.value()["detail"], "order_type") == "4"; }),
              1 + 3)
        << "nor a play order to the seed's one";
}

// The service answers a publication in several shapes, and certain accounts of the seed stand for
// one shape each, so a client can be tried against every one by signing in. The second half
// follows a request through its waiting time.
TEST_F(WorldTest, PublishingAnswersTheVariantsTheMapAndTheFormTellApart)
{
    const auto signIn = [this](const char* mobile) {
        const auto reply = call("SignIn", {{"mobile", mobile}, {"password", ns::Digest::md5Hex("123456")}});
        EXPECT_EQ(code(reply), "8000") << mobile;
        return textOf(reply["result"], "token");
    };
    const auto publishAs = [this](const std::string& token) {
        return call("CustomerRequestGod", {{"token", token}, {"play_category", "101"}, {"hours", "1"}, {"play_city", "上海"}});
    };
    // The documented accounts: one whose publications name their id only as "msg", one refused
    // "8072", one whose requests no god answers.
    const auto idAsMessage = publishAs(signIn("13900008000"));
    ASSERT_EQ(code(idAsMessage), "8000") << idAsMessage;
    // For this account the id is only in "msg" inside the result. Reading the list with it below
    // proves that it is a request's id and not just a text.
    EXPECT_FALSE(idAsMessage["result"].contains("play_order_id")) << idAsMessage;
    const auto requestId = textOf(idAsMessage["result"], "msg");
    const auto listed = call("CustomerGetResponseList", {{"token", signIn("13900008000")}, {"request_id", requestId}});
    EXPECT_EQ(code(listed), "8000") << "the id in the message is the request's";
    EXPECT_EQ(code(publishAs(signIn("13900008072"))), "8072");
    const auto unanswered = signIn("13900008100");
    const auto waitingAlone = textOf(publishAs(unanswered)["result"], "play_order_id");
    const auto none = call("CustomerGetResponseList", {{"token", unanswered}, {"request_id", waitingAlone}});
    ASSERT_EQ(code(none), "8000") << none;
    // No answer yet is a success with an empty list. A request that is closed or unknown is told
    // apart by its code, 8072.
    EXPECT_TRUE(none["result"]["response_list"].empty()) << none;

    // The request waiting is named by "8071"; once its window ran out its list answers "8072" and a
    // new one can be published.
    const auto waiting = publish();
    const auto pending = call("CustomerRequestGod", {{"token", kWorldBuyer}, {"play_category", "101"}, {"hours", "1"}});
    EXPECT_EQ(code(pending), "8071");
    EXPECT_EQ(textOf(pending, "msg"), waiting);
    // The window is 15 minutes, 900 seconds. At 899 the list still answers; one second later it is
    // closed, so the limit itself no longer belongs to the window.
    now += 15 * 60 - 1;
    EXPECT_EQ(code(call("CustomerGetResponseList", {{"token", kWorldBuyer}, {"request_id", waiting}})), "8000");
    now += 1;
    EXPECT_EQ(code(call("CustomerGetResponseList", {{"token", kWorldBuyer}, {"request_id", waiting}})), "8072");
    // The response's id is put together from the request's, because the list that would name it is
    // already refused.
    EXPECT_EQ(code(choose(waiting + "1", "3")), "8020") << "no god is chosen for a closed request";
    EXPECT_EQ(code(call("CancelRidIro", {{"token", kWorldBuyer}, {"request_id", waiting}})), "8000") << "the client clears it";
    EXPECT_NE(publish(), waiting);
}

// A rating is a row of the rated side's list from then on, once per side and order, by that
// order's buyer (of its god) or god (of its buyer), of a finished order only.
TEST_F(WorldTest, ARatingShowsInTheRatedSidesListsOnceAndOnlyItsOrdersSidesRateAFinishedOrder)
{
    // Books the fourth responder, finishes the order and rates it, then rates a buyer from the
    // god's side. Counts and averages are read before and after, and the refused ratings must
    // leave them as they are.
    constexpr const char* kOtherBuyer = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
    constexpr const char* kGodsOrder = "6004";                                // 小柯 served 朵朵 (user 10104)
    const auto requestId = publish();
    const auto list = responses(requestId);
    // The exact size matters because the last entry is used: the god 503 has three ratings in this
    // category, from which the average can be worked out by hand.
    ASSERT_EQ(list.size(), 4u);
    ASSERT_EQ(textOf(list[3], "god_id"), "503") << "小满";
    ASSERT_EQ(code(choose(textOf(list[3], "response_id"), "3")), "8000");
    const auto godRatings = [this] {
        return call("GetPlayOrderRateList", {{"token", kWorldBuyer}, {"god_id", "503"}, {"cat_id", "101"}, {"pageno", "0"}, {"pagesize", "10"}});
    };
    const auto page = [this] {
        return call("GetSelectGodInfo", {{"token", kWorldBuyer}, {"god_id", "503"}, {"pageno", 0}, {"pagesize", 20}})["result"];
    };
    const auto buyerRatings = [this] {
        return call("GetBuyerRateList", {{"token", kWorldBuyer}, {"order_user_id", "10104"}, {"pageno", "0"}, {"pagesize", "10"}})["result"];
    };
    // 5, 5 and 4 make 14, and 14 / 3 is 4.67, shown as 4.7. The rating of 5 given below makes it
    // 19 / 4 = 4.75, shown as 4.8.
    const auto before = godRatings()["result"].size();
    EXPECT_EQ(textOf(page()["god_info"]["cat_model"], "rate_count"), std::to_string(before));
    EXPECT_EQ(textOf(page()["god_info"]["cat_model"], "comment_rate"), "4.7") << "his three ratings, 5, 5 and 4";
    const nlohmann::json rating{{"token", kWorldBuyer}, {"context", "稳，带我上了一颗星"}, {"rate_score", "5"}, {"play_order_id", requestId},
                                {"is_hidden", "1"}, {"rate_tag", "[]"}};
    // The same body is refused now and accepted after the order is finished, so the state of the
    // order is the one thing that makes the difference.
    EXPECT_EQ(code(call("CreatePlayOrderRate", rating)), "8020") << "an order not finished yet";
    ASSERT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kWorldBuyer}, {"play_order_id", requestId}})), "8000");
    ASSERT_EQ(code(call("CreatePlayOrderRate", rating)), "8000");
    const auto rated = godRatings()["result"];
    ASSERT_EQ(rated.size(), before + 1);
    EXPECT_EQ(textOf(rated[0], "content"), "稳，带我上了一颗星") << "the newest first";
    EXPECT_EQ(textOf(rated[0], "nickname"), "小柯");
    EXPECT_EQ(textOf(rated[0], "user_id"), "10086");
    EXPECT_EQ(textOf(rated[0], "play_order_id"), requestId);
    EXPECT_EQ(textOf(page()["god_info"]["cat_model"], "rate_count"), std::to_string(before + 1));
    EXPECT_EQ(textOf(page()["god_info"]["cat_model"], "comment_rate"), "4.8") << "the mean of his four";
    // The average shown is kept on the god's row, so it has to be written anew with each rating.
    // The audit works it out again from the ratings and reports a row that differs.
    EXPECT_EQ(test::faultReport(auditCategoryRatings(world->snapshot())), "") << "his row shows what his ratings give";
    EXPECT_EQ(textOf(page()["rate_list"][0], "content"), "稳，带我上了一颗星");

    const auto buyerBefore = buyerRatings().size();
    const nlohmann::json godsRating{{"token", kWorldBuyer}, {"context", "很配合"}, {"rate_score", "4"}, {"play_order_id", kGodsOrder},
                                    {"is_hidden", "1"}, {"rate_tag", "[]"}};
    ASSERT_EQ(code(call("GodRateBuyer", godsRating)), "8000");
    const auto buyerRows = buyerRatings();
    ASSERT_EQ(buyerRows.size(), buyerBefore + 1);
    EXPECT_EQ(textOf(buyerRows[0], "content"), "很配合");
    EXPECT_EQ(textOf(buyerRows[0], "nickname"), "小柯") << "the god who rated";
    // In this list the nickname is that of the god who rated while the id is that of the buyer who
    // was rated, so the two do not belong to the same person.
    EXPECT_EQ(textOf(buyerRows[0], "user_id"), "10104") << "the buyer rated";

    const struct {
        const char* what;
        const char* method;
        nlohmann::json body;
        const char* code;
    } refusals[] = {
        {"a second rating of the god", "CreatePlayOrderRate", rating, "8031"},
        {"a second rating of the buyer", "GodRateBuyer", godsRating, "8031"},
        {"the god rating himself as the buyer", "CreatePlayOrderRate", {{"token", kWorldBuyer}, {"rate_score", "5"}, {"play_order_id", "6020"}}, "8020"},
        {"the buyer rating himself as the god", "GodRateBuyer", {{"token", kWorldBuyer}, {"rate_score", "5"}, {"play_order_id", "5030"}}, "8020"},
        {"someone else's order", "CreatePlayOrderRate", {{"token", kOtherBuyer}, {"rate_score", "5"}, {"play_order_id", requestId}}, "8020"},
        {"an unfinished order of the god's", "GodRateBuyer", {{"token", kWorldBuyer}, {"rate_score", "5"}, {"play_order_id", "6002"}}, "8020"},
    };
    // A second rating has its own code, 8031. The wrong side of an order, someone else's order and
    // an unfinished one share 8020, and each of them must come with a message.
    for (const auto& [what, method, body, refusal] : refusals) {
        const auto reply = call(method, body);
        EXPECT_EQ(code(reply), refusal) << what;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << what;
    }
    EXPECT_EQ(godRatings()["result"].size(), before + 1) << "a refusal keeps no rating";
    EXPECT_EQ(buyerRatings().size(), buyerBefore + 1) << "a refusal keeps no rating";
    // A page size that is no number is refused and not replaced by a default.
    EXPECT_EQ(code(call("GetPlayOrderRateList", {{"token", kWorldBuyer}, {"god_id", "503"}, {"cat_id", "101"}, {"pagesize", "x"}})), "8020");
}

// The unit and the god's score are shown by the request, the offers, the order and the god's own
// row. The test takes the row as the reference and compares the others with it, so a figure copied
// at one stage and recalculated at another would show.
TEST_F(WorldTest, ARequestsUnitAndItsGodsRatingAreTheSameWhereverTheyShow)
{
    const auto held = world->snapshot();
    const auto unit = textOf(*held.row("categories", "101"), "unit");
    ASSERT_EQ(unit, "局");
    const auto requestId = publish();
    EXPECT_EQ(textOf(call("GetRequestOrderDetail", {{"token", kWorldBuyer}, {"request_id", requestId}})["result"], "unit"), unit);
    const auto list = responses(requestId);
    ASSERT_FALSE(list.empty());
    for (const auto& response : list) {
        const auto& offer = response["god_info_in_response"];
        EXPECT_EQ(textOf(offer, "unit"), unit) << offer;
        // His score in the category is the one his ratings give, as the order detail shows it.
        const auto* god = [&]() -> const nlohmann::json* {
            // A response names its god by god id, while the people are keyed by token, so the row
            // has to be searched for. The pointer leads into the rows of `held`, which must
            // therefore live at least as long as it is used.
            for (const auto& person : held.rows("people"))
                if (textOf(person, "god_id") == textOf(response, "god_id"))
                    return &person;
            return nullptr;
        }();
        ASSERT_TRUE(god) << response;
        std::string rating;
        // The score wanted is that of category 101. A god with several categories has one for
        // each, and the text stays empty if he does not hold this one.
        for (const auto& category : listOf(*god, "cat_list"))
            if (textOf(category, "cat_id") == "101")
                rating = textOf(category, "comment_rate");
        EXPECT_EQ(textOf(offer, "cat_score"), rating) << textOf(offer, "nickname");
    }
    ASSERT_EQ(code(choose(textOf(list[0], "response_id"), "3")), "8000");
    const auto order = detail(requestId)["result"];
    EXPECT_EQ(textOf(order, "unit"), unit);
    EXPECT_EQ(textOf(order["god_model"], "comment_rate"), textOf(list[0]["god_info_in_response"], "cat_score")) << order["god_model"];
}

// Leaves the buyer a single cent and then chooses a god. The refusal must leave the request open,
// since it is cancelled afterwards with success, and must not leave an order behind.
TEST_F(WorldTest, ABalanceThatDoesNotCoverTheOrderRefusesIt)
{
    const auto requestId = publish();
    const auto list = responses(requestId);
    // Give nearly all away, then the order is more than what is left.
    const auto all = centsFromText(balance()).value();
    // A tip moves the money straight to the other person. With 100.00 in the balance it is 99.99,
    // so 0.01 remains.
    ASSERT_EQ(code(call("ChatDaShang", {{"token", kWorldBuyer}, {"to_token", "c4ca4238a0b923820dcc509a6f75849b"}, {"money", textFromCents(all - 1)}})), "8000");
    EXPECT_EQ(code(choose(textOf(list[0], "response_id"), "3")), "8050");
    EXPECT_EQ(code(detail(requestId)), "8020") << "no order was made";
    EXPECT_EQ(code(call("CancelRidIro", {{"token", kWorldBuyer}, {"request_id", requestId}})), "8000");
    EXPECT_EQ(code(call("CustomerGetResponseList", {{"token", kWorldBuyer}, {"request_id", requestId}})), "8072");
    // A cancelled request frees the buyer to publish again, and its id is not given out a second
    // time.
    EXPECT_NE(publish(), requestId) << "a new request after the cancel";
}

// Takes one order from booked to finished, rated and appealed, and tries each step too early or
// twice. At the end the detail, the two lists and the head of the chat must tell the same story.
TEST_F(WorldTest, AnOrdersLifeMovesItsStatusEverywhereItShows)
{
    const auto requestId = publish();
    // 阿泽, after 小鹿: no other order of his with the buyer heads their chat.
    const auto answered = responses(requestId);
    ASSERT_GE(answered.size(), 2u);
    ASSERT_EQ(textOf(answered[1], "god_id"), "302");
    ASSERT_EQ(code(choose(textOf(answered[1], "response_id"), "3")), "8000");
    const nlohmann::json order{{"token", kWorldBuyer}, {"play_order_id", requestId}};
    // Adds the fields of one call to a copy of the common ones. update() overwrites keys that are
    // already there, so the token or the order could be replaced the same way.
    auto with = [&order](nlohmann::json extra) {
        auto body = order;
        body.update(extra);
        return body;
    };
    EXPECT_EQ(code(call("CreatePlayOrderRate", with({{"rate_score", "5"}, {"context", "好"}}))), "8020") << "not finished yet";
    // A chat with the god, opened from the new order, heads with its progress panel.
    const auto chatWithTheGod = [&] {
        const auto god = textOf(detail(requestId)["result"], "god_token");
        return call("GetChatUserIdentity", {{"token", kWorldBuyer}, {"user_token", god}})["result"];
    };
    EXPECT_EQ(textOf(chatWithTheGod(), "ismy_ordernumber"), "1");
    EXPECT_EQ(code(call("BuyerConfirmPlayOrder", order)), "8000");
    EXPECT_EQ(textOf(chatWithTheGod(), "ismy_ordernumber"), "2") << "a finished order offers to order again";
    // Finishing twice has its own code, 9002. Cancelling a finished order, on the next line, is an
    // ordinary refusal, and no money comes back.
    EXPECT_EQ(code(call("BuyerConfirmPlayOrder", order)), "9002");
    EXPECT_EQ(code(call("CancelPlayOrder", with({{"cancel_reason", "我临时有事"}}))), "8020");
    EXPECT_EQ(code(call("CreatePlayOrderRate", with({{"rate_score", "5"}, {"context", "很准时"}}))), "8000");
    EXPECT_EQ(code(call("CreatePlayOrderRate", with({{"rate_score", "4"}, {"context", "again"}}))), "8031");
    EXPECT_EQ(code(call("BuyerPlayOrderShenSu", with({{"content", "迟到"}}))), "8000");
    // One appeal for each order: the same text that was just accepted is refused now.
    EXPECT_EQ(code(call("BuyerPlayOrderShenSu", with({{"content", "迟到"}}))), "8020");
    // Only an order's buyer appeals it: 小柯 served 6004 as its god.
    EXPECT_EQ(code(call("BuyerPlayOrderShenSu", {{"token", kWorldBuyer}, {"play_order_id", "6004"}, {"content", "迟到"}})), "8020");
    EXPECT_EQ(textOf(detail("6004")["result"], "is_shensu"), "0");

    const auto shown = detail(requestId)["result"];
    EXPECT_EQ(textOf(shown, "status"), "3");
    EXPECT_EQ(textOf(shown, "is_rate"), "1");
    EXPECT_EQ(textOf(shown, "rate_score"), "5");
    EXPECT_EQ(textOf(shown, "rate_content"), "很准时");
    EXPECT_EQ(textOf(shown, "is_shensu"), "1");
    EXPECT_EQ(textOf(shown, "shensu_content"), "迟到");
    EXPECT_EQ(test::faultReport(auditThings(world->snapshot(), detail(requestId))), "") << "the made order's row agrees with its appeal";
    // An empty filter lists the orders of any state. The finished order has to lead both lists,
    // with its rating marked in both.
    for (const std::string filter : {"", "finished"}) {
        const auto rows = buyerRows(filter);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(textOf(rows[0], "id"), requestId) << filter;
        EXPECT_EQ(textOf(rows[0], "is_rate"), "1") << filter;
    }
    for (const auto& row : buyerRows("unfinished"))
        EXPECT_NE(textOf(row, "id"), requestId);
    // The chat with the god heads with that order.
    const auto chat = call("GetChatUserIdentity", {{"token", kWorldBuyer}, {"user_token", textOf(shown, "god_token")}})["result"]["order"];
    EXPECT_EQ(textOf(chat, "order_id"), requestId);
    EXPECT_EQ(textOf(chat, "status"), "3");
    EXPECT_EQ(textOf(chat, "is_shensu"), "1");
}

// Finishes an order of the seed, then books and cancels a new one. The balance is read before
// either, so the equality at the end says two things: finishing takes nothing more from the buyer,
// and cancelling returns the whole payment.
TEST_F(WorldTest, ASeedOrderCompletedLeavesTheUnfinishedListAndCancellingRefunds)
{
    const auto before = centsFromText(balance()).value();
    ASSERT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kWorldBuyer}, {"play_order_id", "5021"}})), "8000");
    for (const auto& row : buyerRows("unfinished"))
        EXPECT_NE(textOf(row, "id"), "5021");
    EXPECT_EQ(textOf(detail("5021")["result"], "status"), "3");
    // An order its god has not taken yet is not completed.
    EXPECT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kWorldBuyer}, {"play_order_id", "5042"}})), "8001");

    const auto requestId = publish();
    ASSERT_EQ(code(choose(textOf(responses(requestId)[0], "response_id"), "3")), "8000");
    ASSERT_EQ(code(call("CancelPlayOrder", {{"token", kWorldBuyer}, {"play_order_id", requestId}, {"cancel_reason", "我临时有事"}})), "8000");
    EXPECT_EQ(centsFromText(balance()).value(), before);
    // The status keeps when the order was cancelled: "4" after the god agreed, as here, and "0"
    // for a direct order whose god had not answered.
    EXPECT_EQ(textOf(detail(requestId)["result"], "status"), "4") << "cancelled after the god confirmed";
}

// A logout ends the token without replacing it. Signing in again gives back the same token, now
// valid, so what is stored under it stays with the account.
TEST_F(WorldTest, LoggingOutEndsTheTokenUntilTheAccountSignsInAgain)
{
    ASSERT_EQ(code(call("Logout", {{"token", kWorldBuyer}})), "8000");
    // The world's methods and the fixtures' alike refuse the ended token.
    for (const char* method : {"GetMemberInfo", "CustomerRequestGod", "GetRollBanners", "Logout"})
        EXPECT_EQ(code(call(method, {{"token", kWorldBuyer}, {"play_category", "101"}, {"hours", "1"}})), "10001") << method;
    const auto signedIn = call("SignIn", {{"mobile", "13800138000"}, {"password", ns::Digest::md5Hex("123456")}});
    ASSERT_EQ(code(signedIn), "8000") << signedIn;
    EXPECT_EQ(textOf(signedIn["result"], "token"), kWorldBuyer);
    EXPECT_EQ(code(call("GetMemberInfo", {{"token", kWorldBuyer}})), "8000");
}

// Both sides of a request are signed in here: 阿晴 publishes and 小柯 works as the god 2001. The god's
// list must follow the request as he grabs it and as she chooses him, and the price is his own and
// not one she named.
TEST_F(WorldTest, AGodGrabsAnotherBuyersRequestAndIsChosenForIt)
{
    constexpr const char* kOtherBuyer = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
    const nlohmann::json god{{"token", kWorldBuyer}, {"god_id", "2001"}};    // 小柯 is also a god
    auto with = [&god](nlohmann::json extra) {
        auto body = god;
        body.update(extra);
        return body;
    };
    const auto published = call("CustomerRequestGod", {{"token", kOtherBuyer}, {"play_category", "101"}, {"hours", "2"},
                                                       {"begin_time", "2024-05-20 21:00:00"}, {"play_poi_name", ""}});
    const auto requestId = textOf(published["result"], "play_order_id");
    ASSERT_FALSE(requestId.empty()) << published;
    // Fetches the list anew on each use, and a returned row is a copy. The row read before
    // therefore does not change by itself and has to be assigned again after each step.
    const auto firstRow = [&] { return call("GodGetRequestList", with({{"pageno", "0"}, {"pagesize", "10"}}))["result"][0]; };
    auto row = firstRow();
    EXPECT_EQ(textOf(row, "play_order_id"), requestId);
    EXPECT_EQ(textOf(row, "customer_nickname"), "阿晴");
    // "0" is a request he has not grabbed, "1" one he has, and "2" one he was chosen for. The
    // request's own status goes from "6" to "7" when the god is chosen.
    EXPECT_EQ(textOf(row, "status"), "0");
    EXPECT_EQ(textOf(row, "request_status"), "6");
    EXPECT_EQ(textOf(row, "total_fee"), "50.00") << "the god's own 25.00 for two";
    EXPECT_EQ(textOf(row, "is_online"), "1");

    ASSERT_EQ(code(call("GodConfrirmRequst", with({{"play_order_id", requestId}}))), "8000");
    EXPECT_EQ(textOf(firstRow(), "status"), "1");
    const auto list = call("CustomerGetResponseList", {{"token", kOtherBuyer}, {"request_id", requestId}})["result"]["response_list"];
    const auto mine = std::ranges::find_if(list, [](const nlohmann::json& response) { return textOf(response, "god_id") == "2001"; });
    // Guards the dereferences below. The search is needed because other responders answer the
    // request as well, and the place of a god who grabbed it is not fixed here.
    ASSERT_NE(mine, list.end()) << list;
    EXPECT_EQ(textOf((*mine)["god_info_in_response"], "nickname"), "小柯");
    EXPECT_EQ(textOf((*mine)["god_info_in_response"], "cat_price"), "25.00");
    const auto page = call("GetSelectGodInfo", {{"token", kOtherBuyer}, {"god_id", "2001"}, {"pageno", 0}});
    EXPECT_EQ(code(page), "8000") << page;

    const auto chosen = call("CustomerConfirmResponseV3", {{"token", kOtherBuyer}, {"response_id", textOf(*mine, "response_id")},
                                                           {"coupon_id", ""}, {"hours", "2"}, {"pay_type", "3"}});
    ASSERT_EQ(code(chosen), "8000") << chosen;
    // She had 100.00 and pays 25.00 for each of two hours.
    EXPECT_EQ(balance(kOtherBuyer), "50.00");
    row = firstRow();
    EXPECT_EQ(textOf(row, "status"), "2");
    EXPECT_EQ(textOf(row, "request_status"), "7");
    const auto godRows = call("GetSellerOrderList", {{"token", kWorldBuyer}, {"pageno", "0"}, {"order_status", ""}})["result"];
    ASSERT_FALSE(godRows.empty());
    EXPECT_EQ(textOf(godRows[0], "id"), requestId);
    EXPECT_EQ(code(call("GetPlayOrderDetail", {{"token", kWorldBuyer}, {"play_order_id", requestId}})), "8000");

    // A request of the seed keeps its grab.
    ASSERT_EQ(code(call("GodConfrirmRequst", with({{"play_order_id", "7301"}}))), "8000");
    const auto seedRows = call("GodGetRequestList", with({{"pageno", "0"}}))["result"];
    const auto seedRow = std::ranges::find_if(seedRows, [](const nlohmann::json& r) { return textOf(r, "play_order_id") == "7301"; });
    ASSERT_NE(seedRow, seedRows.end());
    EXPECT_EQ(textOf(*seedRow, "status"), "1");

    // A request of his own, published so that the refusals can show that he may not grab it.
    const auto ownId = publish();
    struct Refusal {
        const char* what;
        nlohmann::json body;
        const char* code;
    };
    // 8021 says the request is no longer to be had, whether he or another god was chosen. 8020
    // says this person may not ask: his own request, a god id that is not his, or no god at all.
    const Refusal refusals[] = {
        {"a grab already chosen", with({{"play_order_id", requestId}}), "8021"},
        {"the god's own request", with({{"play_order_id", ownId}}), "8020"},
        {"another god's id", {{"token", kWorldBuyer}, {"god_id", "301"}, {"play_order_id", "7301"}}, "8020"},
        {"someone who is no god", {{"token", kOtherBuyer}, {"god_id", "2001"}, {"play_order_id", "7301"}}, "8020"},
        {"a request another god took", with({{"play_order_id", "7290"}}), "8021"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(code(call("GodConfrirmRequst", refusal.body)), refusal.code) << refusal.what;
    EXPECT_EQ(code(call("GodGetRequestList", {{"token", kOtherBuyer}, {"god_id", "2001"}, {"pageno", "0"}})), "8020");
}

// Here the buyer names the god and the hours, without a request in between. The order is made with
// status "1" and waits for the god, and the price comes from the god's row for the category,
// whatever the body says about money.
TEST_F(WorldTest, ADirectOrderPaysTheGodsPriceAndWaitsForTheGod)
{
    constexpr const char* kFeng = "b4d6f8a0c2e4b6d8f0a2c4e6b8d0f2a4"; // 阿峰, god 2042: K歌 50 an hour
    // The begin is sent without seconds and the end with them, and both must be understood. The
    // detail further down shows both with seconds.
    const nlohmann::json order{{"token", kWorldBuyer}, {"god_id", "2042"}, {"begin_time", "2024-05-20 20:00"},
                               {"end_time", "2024-05-20 22:00:00"}, {"reduce_money", "10.00"}, {"pay_type", "3"},
                               {"coupon_id", "91"}, {"play_category", "201"}, {"play_poi_name", "星海KTV(人民广场店)"},
                               {"play_poi_lat", "31.23"}, {"play_poi_lng", "121.47"}, {"play_poi_address", "人民广场"}};
    auto with = [&order](nlohmann::json extra) {
        auto body = order;
        body.update(extra);
        return body;
    };
    const auto placed = call("CreatePlayOrderV3", order);
    ASSERT_EQ(code(placed), "8000") << placed;
    const auto id = placed["result"].get<std::string>();
    // Two hours lie between begin and end. 50.00 times 2 is 100.00, less 10.00 by the coupon, so
    // 90.00 leaves the balance.
    EXPECT_EQ(balance(), "10.00") << "100.00 less 50 x 2 less the coupon of 10";
    const auto shown = detail(id)["result"];
    EXPECT_EQ(textOf(shown, "status"), "1");
    EXPECT_EQ(textOf(shown, "nickname"), "阿峰");
    EXPECT_EQ(textOf(shown, "god_token"), kFeng);
    EXPECT_EQ(textOf(shown, "play_category_name"), "K歌");
    EXPECT_EQ(textOf(shown, "total_fee"), "100.00");
    EXPECT_EQ(textOf(shown, "pay_fee"), "90.00");
    EXPECT_EQ(textOf(shown, "begin_time"), "2024-05-20 20:00:00");
    EXPECT_EQ(textOf(shown, "end_time"), "2024-05-20 22:00:00");
    EXPECT_EQ(textOf(buyerRows("unfinished")[0], "id"), id);
    // Cancelled before the god answers: "0", and the money back.
    ASSERT_EQ(code(call("CancelPlayOrder", {{"token", kWorldBuyer}, {"play_order_id", id}, {"cancel_reason", "不想去了"}})), "8000");
    EXPECT_EQ(textOf(detail(id)["result"], "status"), "0");
    EXPECT_EQ(balance(), "100.00");

    // Sent without the coupon, which the cancelled order used: the refusals below show that the
    // coupon is not given back with the money. The pay app is therefore asked for the full 100.00.
    const auto byApp = call("CreatePlayOrderV3", with({{"pay_type", "5"}, {"coupon_id", ""}}));
    ASSERT_EQ(code(byApp), "8000") << byApp;
    EXPECT_NE(textOf(byApp["result"], "pay_result").find("100.00"), std::string::npos) << byApp;
    EXPECT_EQ(code(detail(textOf(byApp["result"], "play_order_id"))), "8020") << "no order before its payment is made";
    EXPECT_EQ(report(byApp), PaymentNotice::Settled);
    EXPECT_EQ(textOf(detail(textOf(byApp["result"], "play_order_id"))["result"], "status"), "1");
    EXPECT_EQ(balance(), "100.00");
    const auto vip = call("CreateVipPlayOrder", {{"token", kWorldBuyer}, {"god_id", "2042"}, {"begin_time", "2024-05-21 20:00:00"},
                                                 {"pay_type", "3"}, {"play_category", "201"}, {"play_poi_name", ""},
                                                 {"hours", "1.5"}, {"memo", ""}});
    ASSERT_EQ(code(vip), "8000") << vip;
    // This method takes the hours as a number that may have a fraction: 1.5 times 50.00 is 75.00,
    // which leaves 25.00 of the 100.00.
    EXPECT_EQ(textOf(detail(vip["result"].get<std::string>())["result"], "total_fee"), "75.00");
    EXPECT_EQ(balance(), "25.00");

    struct Refusal {
        const char* what;
        nlohmann::json body;
        const char* code;
    };
    // Most of these bodies clear the coupon, so that the used coupon is not what refuses them.
    // With 25.00 left, the full price of 100.00 ends in 8050, while the used coupon is found first
    // and ends in 8020.
    const Refusal refusals[] = {
        {"an unknown god", with({{"god_id", "999999"}, {"coupon_id", ""}}), "8020"},
        {"a category the god does not offer", with({{"play_category", "101"}, {"coupon_id", ""}}), "8020"},
        {"an end before the begin", with({{"end_time", "2024-05-20 19:00:00"}, {"coupon_id", ""}}), "8020"},
        {"a used coupon", order, "8020"},
        {"more than the balance", with({{"coupon_id", ""}}), "8050"},
        {"no session", with({{"token", "no-such-token"}}), "10001"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(code(call("CreatePlayOrderV3", refusal.body)), refusal.code) << refusal.what;
}

// The account has two purses: the balance, and the member account that a recharge fills. Paying
// from the balance moves the money between them at once, while a pay app leaves the balance alone
// and credits the member account when the payment is reported.
TEST_F(WorldTest, AMemberRechargeRaisesTheMemberBalanceAndTheBalancePaysAtTheRate)
{
    const auto member = [this] { return textOf(call("GetMemberInfo", {{"token", kWorldBuyer}})["result"], "cash_balance"); };
    const auto recharge = [this](const char* money, const char* payType, const char* coupon = "") {
        return call("Recharge", {{"token", kWorldBuyer}, {"money", money}, {"zsmoney", "0"}, {"paytype", payType},
                                 {"reduce_money", ""}, {"coupon_id", coupon}});
    };
    ASSERT_EQ(member(), "120.00") << "the seed's member account";
    // 50 at the rate the screen shows as 1:1, a yuan of the balance a yuan.
    ASSERT_EQ(code(recharge("50", "kvr")), "8000");
    EXPECT_EQ(member(), "170.00");
    // 50.00 left the balance and 50.00 arrived, so nothing is lost or gained between the two.
    EXPECT_EQ(balance(), "50.00");
    // The member coupon of 10 from 100 on: the pay app is handed 90.
    const auto byApp = recharge("100", "weixin", "83");
    ASSERT_EQ(code(byApp), "8000") << byApp;
    EXPECT_FALSE(textOf(byApp["result"], "prepay_id").empty()) << byApp;
    EXPECT_EQ(member(), "170.00") << "credited once the pay app's provider reports it paid";
    EXPECT_EQ(report(byApp), PaymentNotice::Settled);
    // The whole 100.00 is credited although the coupon lowered what was paid to 90.00. The record
    // below shows 100.00 too, the amount recharged and not the amount handed over.
    EXPECT_EQ(member(), "270.00");
    EXPECT_EQ(balance(), "50.00");
    const auto records = call("GetRechargeList", {{"token", kWorldBuyer}, {"pageno", "0"}, {"pagesize", "20"}, {"account_type", "1"}});
    ASSERT_GE(records["result"].size(), 2u) << records;
    EXPECT_EQ(textOf(records["result"][0], "money"), "100.00");
    // The record has its own names for the ways to pay: "weixin" in the call is "wxpay" here,
    // while "kvr" stays as it is.
    EXPECT_EQ(textOf(records["result"][0], "paytype"), "wxpay");
    EXPECT_EQ(textOf(records["result"][1], "money"), "50.00");
    EXPECT_EQ(textOf(records["result"][1], "paytype"), "kvr");

    struct Refusal {
        const char* what;
        nlohmann::json reply;
        const char* code;
    };
    const Refusal refusals[] = {
        {"the coupon again", recharge("10", "kvr", "83"), "8020"},
        {"more than the balance covers", recharge("100", "kvr"), "8050"},
        {"no amount", recharge("0", "weixin"), "8020"},
        {"an unknown way to pay", recharge("10", "bank"), "8020"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(code(refusal.reply), refusal.code) << refusal.what;
    EXPECT_EQ(member(), "270.00");
}

// A coupon is bound to a purpose, a least amount, a category, a city and a last day. The cases
// miss one of these at a time, then move the clock to between the last days of two kinds of
// coupon.
TEST_F(WorldTest, ACouponLowersOnlyWhatItWasMadeForUntilItsLastDay)
{
    // Settles the payment at once if the call was accepted, because a coupon counts as used when
    // the payment is made and not when it is opened. Without this the last recharge would be
    // accepted again.
    const auto recharge = [this](const char* money, const char* coupon) {
        const auto reply = call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", money}, {"paytype", "weixin"}, {"coupon_id", coupon}});
        if (code(reply) == "8000") {
            EXPECT_EQ(report(reply), PaymentNotice::Settled);
        }
        return code(reply);
    };
    EXPECT_EQ(recharge("100", "82"), "8020") << "below the least it lowers";
    EXPECT_EQ(recharge("100", "83"), "8020") << "the member account's";
    EXPECT_EQ(recharge("100", "91"), "8020") << "an order's";
    EXPECT_EQ(recharge("100", "nope"), "8020") << "no such coupon";
    const auto requestId = publish(); // 王者荣耀
    const auto responseId = textOf(responses(requestId)[0], "response_id");
    EXPECT_EQ(code(choose(responseId, "1", "91")), "8020") << "another category's";
    EXPECT_EQ(code(choose(responseId, "1", "81")), "8020") << "a recharge's";
    EXPECT_EQ(code(choose(responseId, "1", "71")), "8020") << "another city's (杭州; the gods play in 上海)";

    EXPECT_EQ(code(call("CancelRidIro", {{"token", kWorldBuyer}, {"request_id", requestId}})), "8000");

    // Day 200 lies past the 180 days of the order coupons and within the year of the recharge
    // coupons, so the same moment shows one refused and the other accepted.
    now += 200 * 24 * 3600; // the order coupons last 180 days from the start, the recharge coupons a year
    const auto laterResponse = textOf(responses(publish())[0], "response_id");
    EXPECT_EQ(code(choose(laterResponse, "3", "94")), "8020") << "past its last day";
    // The same response is accepted without the coupon, so it was the coupon that was refused, and
    // the refusal left the request open.
    EXPECT_EQ(code(choose(laterResponse, "3")), "8000");
    EXPECT_EQ(recharge("50", "81"), "8000") << "before its last day";
    EXPECT_EQ(recharge("50", "81"), "8020") << "used";
}

TEST_F(WorldTest, ACouponNamedByTwoPayAppPaymentsGoesToTheFirstPaidAndTheOtherIsRefunded)
{
    // Both payments are opened while the coupon is still unused; each hands the pay app the price
    // less the coupon.
    const nlohmann::json directOrder{{"token", kWorldBuyer}, {"god_id", "2042"}, {"begin_time", "2024-05-20 20:00"},
                                     {"end_time", "2024-05-20 22:00:00"}, {"reduce_money", "10.00"}, {"pay_type", "4"},
                                     {"coupon_id", "91"}, {"play_category", "201"}, {"play_poi_name", "星海KTV(人民广场店)"},
                                     {"play_poi_lat", "31.23"}, {"play_poi_lng", "121.47"}, {"play_poi_address", "人民广场"}};
    // The last column is what the pay app was asked for: 50.00 less 5.50 is 44.50, and 100.00 less
    // 10.00 is 90.00. That, and not the full amount, is what a second payer gets back.
    const struct {
        const char* what;
        const char* method;
        nlohmann::json body;
        Cents handedOver;
    } cases[] = {
        {"a recharge of 50 less 5.50", "KvrLocalAccountRecharge",
         {{"token", kWorldBuyer}, {"money", "50"}, {"paytype", "weixin"}, {"coupon_id", "81"}}, 5000 - 550},
        {"a direct order of 100 less 10", "CreatePlayOrderV3", directOrder, 10000 - 1000},
    };
    for (const auto& paying : cases) {
        const auto first = call(paying.method, paying.body);
        const auto second = call(paying.method, paying.body);
        ASSERT_EQ(code(first), "8000") << paying.what << first;
        // The second payment with the same coupon is accepted on purpose of the rule that a coupon
        // is spent by the payment: nobody can know at this point which of the two will be paid.
        ASSERT_EQ(code(second), "8000") << paying.what << second;
        ASSERT_EQ(report(first), PaymentNotice::Settled) << paying.what;
        const auto afterFirst = centsFromText(balance()).value();
        ASSERT_EQ(report(second), PaymentNotice::Settled) << paying.what;
        // Compared with the balance after the first notice. In the recharge, the first payment
        // adds 50.00 and the second only 44.50; a second credit of 50.00 would mean the coupon had
        // been given twice.
        EXPECT_EQ(centsFromText(balance()).value(), afterFirst + paying.handedOver)
            << paying.what << ": the second's money goes back to the balance, the coupon is not given twice";
        const auto payment = test::paymentReferenceOf(second["result"]);
        // The notice is still answered as settled, so the provider need not send it again. The
        // stored payment says "refunded", which tells it from one that bought something.
        EXPECT_EQ(textOf(*world->snapshot().row("payments", payment.id), "status"), "refunded") << paying.what;
    }
}

// Follows the number on the member's record through a coupon being spent and through others
// running out. It has to be worked out at each reading, because time alone changes it.
TEST_F(WorldTest, TheMembersCouponCountIsTheCouponsTheyMayUseNow)
{
    const auto count = [this] { return textOf(call("GetMemberInfo", {{"token", kWorldBuyer}})["result"], "coupon_count"); };
    EXPECT_EQ(count(), "13") << "every coupon of the seed's that is neither used nor past its last day";
    const auto recharged = call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "50"}, {"paytype", "weixin"}, {"coupon_id", "81"}});
    EXPECT_EQ(count(), "13") << "a coupon is spent once the payment is made";
    ASSERT_EQ(report(recharged), PaymentNotice::Settled);
    EXPECT_EQ(count(), "12");
    now += 200 * 24 * 3600; // past the order coupons' last day, 180 days from the start
    // Of the thirteen, 81 was spent above and eight ran out by day 200, which leaves four.
    EXPECT_EQ(count(), "4") << "the recharge coupons 72, 82 and 83 and the member-account coupon 74";
}

// Goes through each account of the seed and opens two payments side by side, then settles both.
// Two payments that wait at once must not disturb each other, and neither may touch the balance
// before its report.
TEST_F(WorldTest, EveryAccountRechargesItsBalanceThroughEitherPayApp)
{
    const auto seeded = world->snapshot();
    for (const auto& [token, account] : seeded.rows("users").items()) {
        // value_or turns a balance that cannot be read as an amount into zero, so the loop goes on
        // and the sum at the end is still compared.
        const auto before = centsFromText(balance(token)).value_or(0);
        const auto messenger = call("KvrLocalAccountRecharge", {{"token", token}, {"money", "2"}, {"paytype", "weixin"}});
        const auto wallet = call("KvrLocalAccountRecharge", {{"token", token}, {"money", "3.5"}, {"paytype", "alipay"}});
        ASSERT_EQ(code(messenger), "8000") << token << messenger;
        ASSERT_EQ(code(wallet), "8000") << token << wallet;
        EXPECT_FALSE(textOf(messenger["result"], "prepay_id").empty()) << token;
        // The wallet's string holds JSON within JSON, so the quotes in it are escaped, and the raw
        // literal searches for them with their backslashes. The 3.5 sent is written out as 3.50.
        EXPECT_NE(wallet["result"].get<std::string>().find(R"(\"total_amount\":\"3.50\")"), std::string::npos) << wallet;
        EXPECT_EQ(centsFromText(balance(token)).value_or(0), before) << token;
        EXPECT_EQ(report(messenger), PaymentNotice::Settled) << token;
        EXPECT_EQ(report(wallet), PaymentNotice::Settled) << token;
        // 2.00 and 3.50 make 550 cents.
        EXPECT_EQ(centsFromText(balance(token)).value_or(0), before + 550) << token;
    }
    // The balance cannot be recharged from itself; "kvr" is a way to pay only for the member
    // account.
    EXPECT_EQ(code(call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "2"}, {"paytype", "kvr"}})), "8020");
}

// Takes the balance through a recharge, an envelope and a withdrawal, with the refused transfers
// in between. The amounts are compared in cents with what both sides had at the beginning.
TEST_F(WorldTest, MoneyMovesBetweenUsersAndWithdrawalsLeaveTheBalance)
{
    constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b";
    const auto mine = centsFromText(balance()).value();
    const auto theirs = centsFromText(balance(kOther)).value();
    const auto recharged = call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "50"}, {"paytype", "weixin"}});
    ASSERT_EQ(report(recharged), PaymentNotice::Settled);
    EXPECT_EQ(centsFromText(balance()).value(), mine + 5000);
    const auto envelope = call("CreateCashGive", {{"token", kWorldBuyer}, {"to_user_token", kOther}, {"total_money", "8.8"}, {"total_count", "1"}});
    ASSERT_EQ(code(envelope), "8000") << envelope;
    EXPECT_FALSE(textOf(envelope, "result").empty());
    // The sender pays when the envelope is made, and the receiver gets the money when he opens it.
    // Until then the 8.80 is in neither balance.
    EXPECT_EQ(centsFromText(balance()).value(), mine + 5000 - 880);
    EXPECT_EQ(centsFromText(balance(kOther)).value(), theirs) << "the envelope waits to be opened";
    ASSERT_EQ(code(call("GetCashGive", {{"token", kOther}, {"cash_give_id", textOf(envelope, "result")}})), "8000");
    EXPECT_EQ(centsFromText(balance(kOther)).value(), theirs + 880);

    struct Refusal {
        const char* what;
        const char* method;
        nlohmann::json body;
        const char* code;
    };
    // Only the first of these fails for want of money, with 8050. The rest fail on the amount or
    // the receiver, so a negative tip, for instance, cannot draw money out of another's balance.
    const Refusal refusals[] = {
        {"above the balance", "CreateCashGive", {{"token", kWorldBuyer}, {"to_user_token", kOther}, {"total_money", "10000"}}, "8050"},
        {"no amount", "ChatDaShang", {{"token", kWorldBuyer}, {"to_token", kOther}, {"money", "-3"}}, "8020"},
        {"to nobody", "ChatDaShang", {{"token", kWorldBuyer}, {"to_token", "nobody"}, {"money", "1"}}, "8020"},
        {"a tip naming no one", "ChatDaShang", {{"token", kWorldBuyer}, {"money", "1"}}, "8020"},
        {"an envelope naming no one", "CreateCashGive", {{"token", kWorldBuyer}, {"to_user_token", ""}, {"total_money", "1"}}, "8020"},
        {"a recharge of nothing", "KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "abc"}, {"paytype", "weixin"}}, "8020"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(code(call(refusal.method, refusal.body)), refusal.code) << refusal.what;

    // A withdrawal is of whole tens of yuan: the most of the balance it takes, and ten more is refused.
    ASSERT_EQ(code(call("BankAccountSetting", test::bankAccountOf(kWorldBuyer))), "8000");
    const auto left = centsFromText(balance()).value();
    // Whole tens of yuan are a thousand cents, and the integer division drops the rest. The
    // balance is 141.20 here, 14120 cents, which gives 14000; the next ten would be 150.00, more
    // than there is.
    const auto tens = left / 1000 * 1000;
    EXPECT_EQ(textOf(call("ApplyGetCash", {{"token", kWorldBuyer}, {"apply_money", textFromCents(tens + 1000)}}), "msg"), "可提现余额不足")
        << "a withdrawal above the balance is refused";
    EXPECT_EQ(code(call("ApplyGetCash", {{"token", kWorldBuyer}, {"apply_money", textFromCents(tens)}})), "8000");
    EXPECT_EQ(balance(), textFromCents(left - tens));
    // Kind "5" of the journal lists the withdrawals.
    EXPECT_EQ(textOf(call("GetKvrLocalAccountJournal", {{"token", kWorldBuyer}, {"clientType", "5"}, {"pageno", "0"}})["result"][0], "money"),
              textFromCents(tens));
}

// Makes one movement of each type in a known order and reads them back by type and side. Two
// things must not appear: the recharge that failed, and the receiver's side of an envelope that is
// still closed.
TEST_F(WorldTest, EveryMovementOfMoneyIsAJournalRowOnBothSides)
{
    constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b";
    const auto journal = [this](const std::string& token, const char* kind) {
        return call("GetKvrLocalAccountJournal", {{"token", token}, {"clientType", kind}, {"pageno", "0"}, {"pagesize", "20"}})["result"];
    };
    // The first rows as short lines. The loop also stops at the end of the list, so a journal that
    // is too short gives a shorter result and a readable difference.
    const auto firstRows = [](const nlohmann::json& rows, std::size_t count) {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < count && i < rows.size(); ++i)
            shown.push_back(textOf(rows[i], "trade_type") + " " + textOf(rows[i], "inorout") + textOf(rows[i], "money"));
        return shown;
    };
    ASSERT_EQ(report(call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "150"}, {"paytype", "alipay"}})),
              PaymentNotice::Settled);
    // Reported as failed. The notice itself is settled, but no row of 70.00 may be left in the
    // journal.
    const auto unpaid = call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "70"}, {"paytype", "alipay"}});
    ASSERT_EQ(report(unpaid, PaymentOutcome::Failure), PaymentNotice::Settled);
    const auto cancelled = publish();
    ASSERT_EQ(code(choose(textOf(responses(cancelled)[0], "response_id"), "3")), "8000");
    ASSERT_EQ(code(call("CancelPlayOrder", {{"token", kWorldBuyer}, {"play_order_id", cancelled}, {"cancel_reason", "有事"}})), "8000");
    const auto finished = publish();
    ASSERT_EQ(code(choose(textOf(responses(finished)[0], "response_id"), "3")), "8000");
    ASSERT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kWorldBuyer}, {"play_order_id", finished}})), "8000");
    const auto envelope = call("CreateCashGive", {{"token", kWorldBuyer}, {"to_user_token", kOther}, {"total_money", "8.8"}, {"total_count", "1"}});
    ASSERT_EQ(code(envelope), "8000");
    ASSERT_EQ(code(call("BankAccountSetting", test::bankAccountOf(kWorldBuyer))), "8000");
    ASSERT_EQ(code(call("ApplyGetCash", {{"token", kWorldBuyer}, {"apply_money", "100"}})), "8000");

    // Both orders took the first responder for two hours, so this one price stands for the
    // payment, the refund and the second payment in the lists below.
    const auto price = textOf(detail(finished)["result"], "pay_fee");
    EXPECT_EQ(firstRows(journal(kWorldBuyer, "1"), 6),
              (std::vector<std::string>{"提现 O100.00", "红包/打赏 O8.80", "订单 O" + price, "订单退款 I" + price, "订单 O" + price,
                                        "充值 I150.00"}))
        << "newest first, and the failed recharge is none";
    EXPECT_EQ(firstRows(journal(kWorldBuyer, "2"), 1), (std::vector<std::string>{"充值 I150.00"}));
    EXPECT_EQ(firstRows(journal(kWorldBuyer, "3"), 1), (std::vector<std::string>{"红包/打赏 O8.80"}));
    EXPECT_EQ(firstRows(journal(kWorldBuyer, "4"), 3), (std::vector<std::string>{"订单 O" + price, "订单退款 I" + price, "订单 O" + price}));
    // The receiver may have older rows of this kind or none, and the first part of the condition
    // keeps the index from reading an empty list.
    EXPECT_TRUE(firstRows(journal(kOther, "3"), 1).empty() || firstRows(journal(kOther, "3"), 1)[0] != "红包/打赏 I8.80")
        << "the envelope waits to be opened";
    ASSERT_EQ(code(call("GetCashGive", {{"token", kOther}, {"cash_give_id", textOf(envelope, "result")}})), "8000");
    EXPECT_EQ(firstRows(journal(kOther, "3"), 1), (std::vector<std::string>{"红包/打赏 I8.80"})) << "the envelope's other side, once opened";

    // The other side of an order: 阿晴 books 小柯, a god too, and finishes it; it is his income.
    const auto booked = textOf(call("CustomerRequestGod", {{"token", kOther}, {"play_category", "101"}, {"hours", "2"},
                                                           {"begin_time", "2024-05-20 21:00:00"}, {"play_poi_name", ""}})["result"],
                               "play_order_id");
    ASSERT_EQ(code(call("GodConfrirmRequst", {{"token", kWorldBuyer}, {"god_id", "2001"}, {"play_order_id", booked}})), "8000");
    const auto list = call("CustomerGetResponseList", {{"token", kOther}, {"request_id", booked}})["result"]["response_list"];
    const auto mine = std::ranges::find_if(list, [](const nlohmann::json& offer) { return textOf(offer, "god_id") == "2001"; });
    ASSERT_NE(mine, list.end()) << list;
    ASSERT_EQ(code(call("CustomerConfirmResponseV3", {{"token", kOther}, {"response_id", textOf(*mine, "response_id")},
                                                      {"coupon_id", ""}, {"hours", "2"}, {"pay_type", "3"}})),
              "8000");
    ASSERT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kOther}, {"play_order_id", booked}})), "8000");
    EXPECT_EQ(firstRows(journal(kOther, "4"), 1), (std::vector<std::string>{"订单 O50.00"}));
    const auto income = call("GetGodJournalList", {{"token", kWorldBuyer}, {"pageno", "0"}})["result"][0];
    // The god's journal marks money in with "1", where the balance's journal writes "I". The row
    // also names the buyer and the order the money came from.
    EXPECT_EQ(textOf(income, "inorout"), "1");
    EXPECT_EQ(textOf(income, "money"), "50.00");
    EXPECT_EQ(textOf(income, "duifang_token"), kOther);
    EXPECT_EQ(textOf(income, "nickname"), "阿晴");
    EXPECT_EQ(textOf(income, "source_id"), booked);
    EXPECT_EQ(textOf(income, "god_id"), "2001");
    EXPECT_NE(textOf(income, "memo").find("王者荣耀"), std::string::npos) << income;
}

// Two takers reserve in the same area, so it can be checked that each sees and cancels his own
// record alone. The last part completes a seat, and that is done on a snapshot, which leaves the
// running world as it was.
TEST_F(WorldTest, AReservedSeatIsItsTakersRecordUntilCancelledOrCompleted)
{
    constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b";
    const auto reserveAt = [this](const std::string& token, const std::string& store, const std::string& area) {
        return call("ReserveSeat", {{"token", token}, {"store_id", store}, {"region_id", area}});
    };
    const auto records = [this](const std::string& token) {
        return call("GetReserveList", {{"token", token}, {"pageno", "0"}, {"pagesize", "20"}})["result"]["reserve_list"];
    };
    const auto shown = [this](const std::string& token, const std::string& id) {
        return call("GetReserveOrder", {{"token", token}, {"reserveid", id}});
    };
    const auto cancel = [this](const std::string& token, const std::string& id) {
        return call("ReserveCancel", {{"token", token}, {"reserveid", id}});
    };
    // The second taker is given a member account before he reserves; 小柯 has one from the seed.
    test::holdsMemberAccount(*world, kOther, "62001111", 3000);
    const auto made = reserveAt(kWorldBuyer, "8", "801");
    ASSERT_EQ(code(made), "8000") << made;
    const auto id = textOf(made["result"], "id");
    EXPECT_EQ(textOf(made["result"], "storename"), "云端网咖（陆家嘴店）");
    EXPECT_EQ(textOf(made["result"], "region_name"), "休闲区");
    EXPECT_EQ(textOf(made["result"], "seat_no"), "1");
    EXPECT_EQ(textOf(made["result"], "begin_time"), serviceTime(now));
    const auto theirs = reserveAt(kOther, "8", "801");
    EXPECT_EQ(textOf(theirs["result"], "seat_no"), "2") << "the next seat of the area";

    EXPECT_EQ(textOf(records(kWorldBuyer)[0], "id"), id);
    EXPECT_EQ(textOf(records(kWorldBuyer)[0], "storename"), "云端网咖（陆家嘴店）");
    EXPECT_EQ(textOf(records(kWorldBuyer)[0], "status"), "1");
    EXPECT_EQ(textOf(shown(kWorldBuyer, id)["result"]["reserve"], "storeaddress"), textOf(records(kWorldBuyer)[0], "storeaddress"));

    struct Refusal {
        const char* what;
        nlohmann::json reply;
        const char* code;
    };
    // 8016 says that the area cannot be taken: full, unknown, another store's, or in a store
    // without reservations. 8020 says that the record or the store is not there for this person,
    // so another's record looks the same as one that does not exist.
    const Refusal refusals[] = {
        {"another's record", shown(kOther, id), "8020"},
        {"cancelling another's", cancel(kOther, id), "8020"},
        {"an unknown record", cancel(kWorldBuyer, "R999"), "8020"},
        {"a full area", reserveAt(kWorldBuyer, "6", "602"), "8016"},
        {"an area of no store", reserveAt(kWorldBuyer, "8", "999"), "8016"},
        {"another store's area", reserveAt(kWorldBuyer, "8", "601"), "8016"},
        {"a store that takes no reservations", reserveAt(kWorldBuyer, "75", "7501"), "8016"},
        {"an unknown store", reserveAt(kWorldBuyer, "404", "801"), "8020"},
        {"no session", reserveAt("no-such-token", "8", "801"), "10001"},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(code(refusal.reply), refusal.code) << refusal.what << "\n" << refusal.reply;
        EXPECT_FALSE(textOf(refusal.reply, "msg").empty()) << refusal.what;
    }

    EXPECT_EQ(code(cancel(kWorldBuyer, id)), "8000");
    EXPECT_EQ(code(cancel(kWorldBuyer, id)), "8020") << "cancelled already";
    EXPECT_EQ(code(shown(kWorldBuyer, id)), "8020");
    EXPECT_TRUE(std::ranges::none_of(records(kWorldBuyer), [&id](const nlohmann::json& row) { return textOf(row, "id") == id; }));
    EXPECT_EQ(textOf(records(kOther)[0], "id"), textOf(theirs["result"], "id")) << "the other's stays";

    // The store completes the other's after 2 hours 5 minutes: three begun hours at 5 an hour.
    auto state = world->snapshot();
    const auto theirId = textOf(theirs["result"], "id");
    // Two hours and five minutes count as three, as an hour begun is paid in full: 3 times 5.00 is
    // 15.00. The time shown stays exact, 2小时5分.
    ASSERT_EQ(completeReservation(state, theirId, now + 2 * 3600 + 5 * 60), SeatOpening::Completed);
    EXPECT_EQ(completeReservation(state, theirId, now + 3 * 3600), SeatOpening::NoSeatHeld) << "completed once";
    // This seat was cancelled above and is in the snapshot as cancelled, so it can no longer be
    // completed and costs nothing.
    EXPECT_EQ(completeReservation(state, id, now + 3 * 3600), SeatOpening::NoSeatHeld) << "a cancelled one";
    const auto& completed = *state.row("reservations", theirId);
    EXPECT_EQ(textOf(completed, "status"), "2");
    EXPECT_EQ(textOf(completed, "view_time"), "2小时5分");
    EXPECT_EQ(textOf(completed, "xiaofei"), "15.00");
    EXPECT_EQ(textOf(completed, "finished_time"), serviceTime(now + 2 * 3600 + 5 * 60));
}

// A new taker gets the lowest number nobody holds. With 1 and 2 taken and 1 then freed, the next
// two get 1 and 3; if the number were simply the count of held seats plus one, the first of them
// would get 2, which is held.
TEST_F(WorldTest, ASeatFreedByACancelOrTheStoreIsTheNextTakersAndAHeldSeatIsNoOnesElse)
{
    constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b";
    const auto reserve = [this](const std::string& token) {
        const auto made = call("ReserveSeat", {{"token", token}, {"store_id", "8"}, {"region_id", "801"}});
        EXPECT_EQ(code(made), "8000") << made;
        return std::pair(textOf(made["result"], "id"), textOf(made["result"], "seat_no"));
    };
    test::holdsMemberAccount(*world, kOther, "62001111", 3000);
    const auto first = reserve(kWorldBuyer);
    const auto second = reserve(kOther);
    ASSERT_EQ(first.second, "1");
    ASSERT_EQ(second.second, "2");

    // The store completes the first: its seat is free, the second's is still held.
    world->act([&first](WorldState& state, std::time_t at) {
        // Done through act(), which changes the running world, because the next reservations have
        // to find the seat free. Completing it on a snapshot would leave it held here.
        return completeReservation(state, first.first, at + 3600) == SeatOpening::Completed;
    });
    EXPECT_EQ(reserve(kWorldBuyer).second, "1") << "the seat the store freed";
    EXPECT_EQ(reserve(kWorldBuyer).second, "3") << "not the second's, held";

    ASSERT_EQ(code(call("ReserveCancel", {{"token", kOther}, {"reserveid", second.first}})), "8000");
    EXPECT_EQ(reserve(kOther).second, "2") << "the seat a cancel freed";
}

// The number on the area's tile and the decision to take another reservation must come from the
// same count. The area has two machines, so it fills with two calls and one cancel opens it again.
TEST_F(WorldTest, AnAreaWhoseMachinesAreAllHeldIsFullOnItsTileAndTakesNoOne)
{
    // 江景包厢 of store 8 has two machines.
    const auto freeMachines = [this] {
        const auto areas = call("GetShopSeat", {{"token", kWorldBuyer}, {"shopid", "8"}})["result"];
        const auto box = std::ranges::find_if(areas, [](const nlohmann::json& area) { return textOf(area, "region_id") == "803"; });
        // "none" stands for an area the list does not show, so a missing tile fails the comparison
        // with a clear text and is not mistaken for a full one.
        return box == areas.end() ? std::string("none") : textOf(*box, "machine_count");
    };
    const auto take = [this] { return call("ReserveSeat", {{"token", kWorldBuyer}, {"store_id", "8"}, {"region_id", "803"}}); };
    EXPECT_EQ(freeMachines(), "2");
    const auto first = take();
    ASSERT_EQ(code(first), "8000") << first;
    EXPECT_EQ(freeMachines(), "1");
    ASSERT_EQ(code(take()), "8000");
    EXPECT_EQ(freeMachines(), "0") << "the tile shows the area full";
    const auto refused = take();
    EXPECT_EQ(code(refused), "8016") << refused;
    EXPECT_EQ(textOf(refused, "msg"), "该区域已满");
    ASSERT_EQ(code(call("ReserveCancel", {{"token", kWorldBuyer}, {"reserveid", textOf(first["result"], "id")}})), "8000");
    EXPECT_EQ(freeMachines(), "1") << "a cancel frees its machine";
    EXPECT_EQ(code(take()), "8000");
}

// Reserves at the edges between the prices. The night runs from 23:00 to 08:00 and goes before the
// day's price, and the holiday price already holds on Friday at 08:00.
TEST_F(WorldTest, ASeatCostsThePriceItsAreaShowedWhenItWasTaken)
{
    // 休闲区 of store 8: 5 an hour on working days, 6 on holidays, 4 at night.
    struct Taken {
        const char* when;
        std::time_t at;
        const char* fee;
    };
    constexpr std::time_t kHour = 3600;
    // The times are counted from Monday 10:00. Three days on is Thursday 10:00, and 12 hours 59
    // minutes more make 22:59; four days on less two hours is Friday 08:00.
    const Taken cases[] = {
        {"Monday 10:00", kWorldNow, "5.00"},
        {"Thursday 22:59", kWorldNow + 3 * 24 * kHour + 12 * kHour + 59 * 60, "5.00"},
        {"Thursday 23:00", kWorldNow + 3 * 24 * kHour + 13 * kHour, "4.00"},
        {"Friday 07:59", kWorldNow + 4 * 24 * kHour - 2 * kHour - 60, "4.00"},
        {"Friday 08:00", kWorldNow + 4 * 24 * kHour - 2 * kHour, "6.00"},
        {"Sunday 15:00", kWorldNow + 6 * 24 * kHour + 5 * kHour, "6.00"},
    };
    for (const auto& [when, at, fee] : cases) {
        now = at;
        const auto made = call("ReserveSeat", {{"token", kWorldBuyer}, {"store_id", "8"}, {"region_id", "801"}});
        ASSERT_EQ(code(made), "8000") << when << made;
        const auto id = textOf(made["result"], "id");
        auto state = world->snapshot();
        // Half an hour counts as one begun hour, so the fee equals the price of an hour. The
        // completion happens on a copy, and the seats of earlier cases stay held in the world
        // itself.
        ASSERT_EQ(completeReservation(state, id, at + 30 * 60), SeatOpening::Completed);
        EXPECT_EQ(textOf(*state.row("reservations", id), "xiaofei"), fee) << when;
    }
}

// Asks for the coupons in the ways the screens do and compares the complete lists of ids. A
// question that leaves out the city or the category gets the coupons of all of them, and one with
// a status instead of a purpose gets the usable ones or the history.
TEST_F(WorldTest, EachCouponListHoldsTheCouponsItsRowsMakeUsableForWhatItAsks)
{
    // Takes the question by value, so the token can be added to it here and the table of cases
    // stays free of it.
    const auto listed = [this](nlohmann::json asked) {
        asked["token"] = kWorldBuyer;
        const auto coupons = call("GetUserCouponList", asked)["result"];
        std::vector<std::string> ids;
        for (const auto& coupon : coupons)
            ids.push_back(textOf(coupon, "id"));
        return ids;
    };
    struct Asked {
        const char* what;
        nlohmann::json body;
        std::vector<std::string> ids;
    };
    // 61 was used, 62 and 63 ran out; 71 and 4401 (received yesterday) lower 王者荣耀 in 杭州, 94 and 95 in 上海, 91 to 93 K歌 in
    // 上海; 72 and 81 recharge the balance, 83 the member account, 82 either.
    const Asked lists[] = {
        {"an order of 王者荣耀 in 上海", {{"coupon_type", "1"}, {"limit_cat_id", "101"}, {"limit_city_name", "上海"}}, {"94", "95"}},
        {"an order of 王者荣耀 in 杭州", {{"coupon_type", "1"}, {"limit_cat_id", "101"}, {"limit_city_name", "杭州"}}, {"71", "4401"}},
        {"an order of 王者荣耀 anywhere", {{"coupon_type", "1"}, {"limit_cat_id", "101"}}, {"71", "94", "95", "4401"}},
        {"an order of K歌 in 上海", {{"coupon_type", "1"}, {"limit_cat_id", "201"}, {"limit_city_name", "上海"}}, {"91", "92", "93"}},
        {"an order of 英雄联盟", {{"coupon_type", "1"}, {"limit_cat_id", "102"}, {"limit_city_name", "上海"}}, {}},
        {"a direct order before its god's city is known", {{"coupon_type", "1"}, {"coupon_status", "1"}, {"limit_cat_id", ""}},
         {"71", "91", "92", "93", "94", "95", "4401"}},
        {"a recharge of the balance", {{"coupon_type", "2"}, {"charge_type", "kvr"}}, {"72", "81", "82"}},
        {"a recharge of the member account", {{"coupon_type", "2"}, {"charge_type", "vurn"}}, {"82", "83"}},
        {"the usable ones", {{"coupon_status", "1"}, {"pageno", "0"}},
         {"71", "72", "73", "74", "81", "82", "83", "91", "92", "93", "94", "95", "4401"}},
        {"the history", {{"coupon_status", "2"}, {"pageno", "0"}}, {"61", "62", "63"}},
        {"past the history's end", {{"coupon_status", "2"}, {"pageno", "1"}}, {}},
    };
    // The lists must match in their order as well. An empty expectation is a case of its own:
    // nothing fits, or the page lies past the end.
    for (const auto& [what, body, ids] : lists)
        EXPECT_EQ(listed(body), ids) << what;
    EXPECT_EQ(code(call("GetUserCouponList", {{"token", "no-such-token"}})), "10001");
    const auto shown = call("GetUserCouponList", {{"token", kWorldBuyer}, {"coupon_type", "1"}, {"limit_cat_id", "201"}})["result"][0];
    EXPECT_EQ(textOf(shown, "cat_icon"), textOf(*world->snapshot().row("categories", "201"), "cat_icon")) << "its category's icon";
    EXPECT_EQ(textOf(shown, "user_id"), "10086") << "its owner's id";

    // A coupon used leaves what it could lower and leads the history.
    const auto recharged = call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "50"}, {"paytype", "weixin"}, {"coupon_id", "81"}});
    ASSERT_EQ(report(recharged), PaymentNotice::Settled);
    EXPECT_EQ(listed({{"coupon_type", "2"}, {"charge_type", "kvr"}}), (std::vector<std::string>{"72", "82"}));
    // 81 moves from the usable ones to the head of the history, before those the seed lists there.
    EXPECT_EQ(listed({{"coupon_status", "2"}}).front(), "81");
}

// Asks with two different accounts, so that neither the rate nor the promotions depend on being
// the seed's buyer, and once without a valid session, which must be refused.
TEST_F(WorldTest, EveryAccountGetsTheRechargeScreensRateAndPromotions)
{
    for (const char* method : {"GetKvrToVurnaRate", "GetRechargePromotionV2"}) {
        for (const char* token : {kWorldBuyer, kGroupOwner}) {
            const auto reply = call(method, {{"token", token}});
            EXPECT_EQ(code(reply), "8000") << method << " " << token;
            EXPECT_EQ(textOf(reply["result"], "kvr_to_vn"), "1") << method << ": one yuan of balance per yuan of the member account";
        }
        EXPECT_EQ(code(call(method, {{"token", "no-such-token"}})), "10001") << method;
    }
}

// Submits the form with one field wrong at a time and then complete. The state on the member's
// record is "0" before and "2" while it is in review, and only the complete form may change it.
TEST_F(WorldTest, ASubmittedVerificationIsInReviewInTheUserRecordFromThenOn)
{
    // Starts from a complete form and lays the change over it, so each refusal has one cause. An
    // empty object changes nothing and submits the form as it is.
    const auto submit = [this](nlohmann::json change) {
        nlohmann::json body{{"token", kWorldBuyer}, {"truename", "林小"}, {"id_card", "11010119900101123X"},
                            {"img_idcard", "upload/idcard.jpg"}, {"img_profile", "upload/face.jpg"}};
        body.update(change);
        return call("UserAuth", body);
    };
    const auto state = [this] { return textOf(call("GetMemberInfo", {{"token", kWorldBuyer}})["result"], "is_auth"); };
    ASSERT_EQ(state(), "0");
    struct Refusal {
        const char* what;
        nlohmann::json change;
    };
    const Refusal refusals[] = {
        {"no name", {{"truename", ""}}},
        {"no number", {{"id_card", ""}}},
        {"a number of letters", {{"id_card", "abcdefghijklmnopqr"}}},
        {"a number too short", {{"id_card", "1101011990"}}},
        {"no card photo", {{"img_idcard", ""}}},
        {"no face photo", {{"img_profile", ""}}},
        {"no session", {{"token", "no-such-token"}}},
    };
    for (const auto& refusal : refusals) {
        const auto reply = submit(refusal.change);
        EXPECT_NE(code(reply), "8000") << refusal.what;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << refusal.what;
    }
    EXPECT_EQ(state(), "0") << "no refusal changed the state";
    EXPECT_EQ(code(submit(nlohmann::json::object())), "8000");
    EXPECT_EQ(state(), "2");
    EXPECT_EQ(textOf(call("SignIn", {{"mobile", "13800138000"}, {"password", ns::Digest::md5Hex("123456")}})["result"], "is_auth"), "2");
    // The same form that was just accepted is refused, so a waiting review cannot be replaced by
    // sending it again.
    EXPECT_EQ(code(submit(nlohmann::json::object())), "8020") << "in review already";
}

// Saves the god's choice for one category and reads it back in his settings and on his profile as
// another person sees it. The refusals come first, so the values of the seed can still be compared
// after them.
TEST_F(WorldTest, SavedGodPreferencesAreWhatTheGodsSettingsShowFromThenOn)
{
    const auto settings = [this] { return call("GetGodPlayCatStatus", {{"token", kWorldBuyer}})["result"]; };
    const auto save = [this](const nlohmann::json& list, const char* working = "0") {
        return call("SetGodPlayCatStatusV305", {{"token", kWorldBuyer}, {"city_name", "上海"}, {"is_working", working}, {"list", list}});
    };
    const auto chosen = [](const char* id, const char* taking, const char* grabbing, const char* price) {
        return nlohmann::json{{"cat_id", id}, {"is_jiedan", taking}, {"is_qiangdan", grabbing}, {"price", price}};
    };
    struct Refusal {
        const char* what;
        nlohmann::json reply;
    };
    // Each call is wrong in one respect. 35 is an amount but not one this category allows, and 999
    // is not among the categories he holds.
    const Refusal refusals[] = {
        {"a category the god does not hold", save(nlohmann::json::array({chosen("999", "1", "1", "30")}))},
        {"a price the category does not allow", save(nlohmann::json::array({chosen("101", "1", "1", "35")}))},
        {"a switch that is no switch", save(nlohmann::json::array({chosen("101", "7", "1", "30")}))},
        {"a list that is no list", save("nope")},
        {"no session", call("SetGodPlayCatStatusV305", {{"token", "no-such-token"}, {"is_working", "1"}, {"list", nlohmann::json::array()}})},
    };
    for (const auto& refusal : refusals) {
        EXPECT_NE(code(refusal.reply), "8000") << refusal.what;
        EXPECT_FALSE(textOf(refusal.reply, "msg").empty()) << refusal.what;
    }
    EXPECT_EQ(textOf(settings(), "is_qiangdan"), "1") << "no refusal changed the settings";

    // The god's two categories of his rows, each at its price.
    ASSERT_EQ(settings()["cat_list"].size(), 2u);
    // The settings show whole yuan without decimals, "25", while the offers to buyers show the
    // same price as "25.00".
    EXPECT_EQ(textOf(settings()["cat_list"][0], "price"), "25");
    EXPECT_EQ(textOf(settings()["cat_list"][1], "price"), "40");
    EXPECT_EQ(code(call("GetGodPlayCatStatus", {{"token", "6563b8d8b560b8698303a8dedc7295f6"}})), "8020") << "阿试 is no god";

    const auto savedReply = save(nlohmann::json::array({chosen("101", "0", "1", "50")}));
    ASSERT_EQ(code(savedReply), "8000") << savedReply;
    const auto shown = settings();
    // The list sent "1" for grabbing in this category, but is_working was "0", and it is the
    // latter that this field of the settings shows.
    EXPECT_EQ(textOf(shown, "is_qiangdan"), "0");
    EXPECT_EQ(textOf(shown["cat_list"][0], "open_jiedan"), "0");
    EXPECT_EQ(textOf(shown["cat_list"][0], "price"), "50");
    const auto profile = call("GetUserProfile", {{"token", kGroupOwner}, {"user_token", kWorldBuyer}})["result"];
    EXPECT_EQ(textOf(profile["god_model"]["cat_list"][0], "price"), "50") << "the price every card of his shows";
}

// Unfollows one person, follows another and then puts that one on the black list. The mark on the
// profile and the list of those followed are read after each step, because both have to come from
// the same relation.
TEST_F(WorldTest, FollowingAndBlackListingShowOnTheProfileAndTheFollowedList)
{
    static constexpr const char* kFollowed = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f"; // 小雨, followed in the seed
    static constexpr const char* kListed = "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a61";   // 阿狸, listed on the home tab
    const auto profile = [this](const char* token) { return call("GetUserProfile", {{"token", kWorldBuyer}, {"user_token", token}})["result"]; };
    const auto followed = [this] {
        std::vector<std::string> tokens;
        const auto rows = call("GetFavoritesList", {{"token", kWorldBuyer}, {"pageno", "0"}})["result"]["favorites_list"];
        for (const auto& row : rows)
            tokens.push_back(textOf(row, "user_token"));
        return tokens;
    };
    ASSERT_EQ(textOf(profile(kFollowed), "is_followed"), "1");
    ASSERT_EQ(followed().front(), kFollowed);

    ASSERT_EQ(code(call("UnFollowUser", {{"token", kWorldBuyer}, {"user_token", kFollowed}})), "8000");
    EXPECT_EQ(textOf(profile(kFollowed), "is_followed"), "0");
    EXPECT_EQ(std::ranges::count(followed(), kFollowed), 0);
    ASSERT_EQ(code(call("FollowUser", {{"token", kWorldBuyer}, {"user_token", kListed}})), "8000");
    EXPECT_EQ(textOf(profile(kListed), "is_followed"), "1");
    // The newest follow leads the list.
    EXPECT_EQ(followed().front(), kListed);
    ASSERT_EQ(code(call("SetBlackUser", {{"token", kWorldBuyer}, {"user_token", kListed}})), "8000");
    EXPECT_EQ(textOf(profile(kListed), "is_black"), "1");
    // Putting someone on the black list also takes him off the list of those followed, with no
    // call to unfollow him.
    EXPECT_EQ(std::ranges::count(followed(), kListed), 0);

    EXPECT_EQ(code(call("FollowUser", {{"token", kWorldBuyer}, {"user_token", "nobody"}})), "8020");
    EXPECT_EQ(code(call("GetUserProfile", {{"token", kWorldBuyer}, {"user_token", "nobody"}})), "8020");
}

// Opens feeds that are met in different places and checks that the detail is of that feed and
// names its author. The name has to come from the author's row, since not each stored detail
// carries one.
TEST_F(WorldTest, AFeedOpensItsDetailUnderItsAuthorsNameWhereverItIsListedAndOnItsAuthorsProfile)
{
    struct Listed {
        const char* where;
        const char* id;
        const char* author;
        const char* nickname;
    };
    const Listed feeds[] = {
        {"the buyer's profile", "9701", kWorldBuyer, "小柯"},
        {"another profile", "9121", "a3c5e7b9d1f3a5c7e9b1d3f5a7c9e1b3", "月月"},
        {"a drawn detail without its author's name", "9111", "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f", "小雨"},
        {"the timeline", "88012", "3c59dc048e8850243be8079a5c74d079", "小鹿"},
    };
    for (const auto& feed : feeds) {
        const auto reply = call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", feed.id}});
        ASSERT_EQ(code(reply), "8000") << feed.where << reply;
        EXPECT_EQ(textOf(reply["result"], "id"), feed.id) << feed.where;
        EXPECT_EQ(textOf(reply["result"], "user_token"), feed.author) << feed.where;
        EXPECT_EQ(textOf(reply["result"], "nickname"), feed.nickname) << feed.where;
    }
    // A profile the world makes up lists the person's feeds, newest first.
    const auto profile = call("GetUserProfile", {{"token", kWorldBuyer}, {"user_token", feeds[3].author}});
    std::vector<std::string> listed;
    for (const auto& row : profile["result"]["dongtai_list"]) {
        EXPECT_EQ(textOf(row, "user_token"), feeds[3].author) << row;
        listed.push_back(textOf(row, "id"));
    }
    // The full list in its order, so a feed of someone else or one left out would both fail here.
    EXPECT_EQ(listed, (std::vector<std::string>{"88031", "88020", "88012", "88001"}));

    const auto gone = call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", "404"}});
    EXPECT_EQ(code(gone), "8001");
    EXPECT_FALSE(textOf(gone, "msg").empty());
}

// Tries the delete as a stranger, without a session and for an unknown feed before the author does
// it. The codes differ: 8020 for another's feed, 10001 for the session and 8001 for a feed that is
// not there, which a deleted one is from then on.
TEST_F(WorldTest, OnlyItsAuthorDeletesAFeedWhichThenLeavesItsDetailAndTheProfile)
{
    const auto remove = [this](const char* token, const char* id) { return code(call("DeleteDongTai", {{"token", token}, {"dongtai_id", id}})); };
    const auto latestFeeds = [this] {
        const auto profile = call("GetUserProfile", {{"token", kWorldBuyer}, {"user_token", kWorldBuyer}});
        std::vector<std::string> ids;
        for (const auto& row : profile["result"]["dongtai_list"])
            ids.push_back(textOf(row, "id"));
        return ids;
    };
    // The profile lists every feed of the buyer's rows, newest first.
    const std::vector<std::string> seeded{"88101", "88102", "88103", "9701", "88104", "88105"};
    // The order follows the time of posting and not the id, as 9701 stands in the middle.
    ASSERT_EQ(latestFeeds(), seeded);

    EXPECT_EQ(remove(kWorldBuyer, "88012"), "8020") << "小鹿's feed";
    EXPECT_EQ(remove("no-such-token", "9701"), "10001");
    EXPECT_EQ(remove(kWorldBuyer, "404"), "8001");
    EXPECT_EQ(code(call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", "88012"}})), "8000");

    EXPECT_EQ(remove(kWorldBuyer, "9701"), "8000");
    EXPECT_EQ(code(call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", "9701"}})), "8001");
    EXPECT_EQ(latestFeeds(), (std::vector<std::string>{"88101", "88102", "88103", "88104", "88105"}));
    EXPECT_EQ(remove(kWorldBuyer, "9701"), "8001") << "deleted already";
}

/// The ids a feed list shows.
std::vector<std::string> feedIds(const nlohmann::json& reply)
{
    // A reply without a result gives a null, over which the loop runs zero times, so the function
    // returns an empty list and does not throw.
    std::vector<std::string> ids;
    for (const auto& row : reply.value("result", nlohmann::json()))
        ids.push_back(textOf(row, "id"));
    return ids;
}

/// A feed list a case looks into, by what it is.
struct NamedFeedList {
    const char* what;
    nlohmann::json list;
};

// Writes a comment and an answer to it and finds them in the feed's list, its count and its latest
// comments. Then it tries the deletes and texts that must be refused, and at last deletes the
// first comment.
TEST_F(WorldTest, ACommentKeepsItsTextAndIdEverywhereAndOnlyItsWriterDeletesIt)
{
    constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
    // The page size is large enough to get the comments in one page, so the sizes can be compared
    // before and after.
    const auto comments = [this] {
        return call("GetDongTaiReplyList", {{"token", kWorldBuyer}, {"dongtai_id", kCommentedFeed}, {"pageno", "0"}, {"pagesize", "1000"}})["result"];
    };
    const auto feed = [this] { return call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", kCommentedFeed}})["result"]; };
    const auto write = [this](const std::string& token, const std::string& content, const std::string& answered = "",
                              const std::string& feedId = kCommentedFeed) {
        return call("ReplyDongTai", {{"token", token}, {"dongtai_id", feedId}, {"reply_id", answered}, {"content", content}});
    };
    const auto remove = [this](const std::string& token, const std::string& id) {
        return call("DeleteDongTaiReply", {{"token", token}, {"reply_id", id}});
    };
    const auto seeded = comments().size();
    // The count shown on the feed is taken as it is and need not equal the number of rows listed.
    // Only its change is checked, by two after the two comments and back by one after the delete.
    const auto count = countFromText(textOf(feed(), "comment_count"));

    const auto made = write(kWorldBuyer, "周末一起开黑");
    ASSERT_EQ(code(made), "8000") << made;
    const auto id = textOf(made["result"], "id");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(textOf(made["result"], "content"), "周末一起开黑");
    EXPECT_EQ(textOf(made["result"], "replyer_nickname"), "小柯");
    const auto answer = write(kOther, "好啊", id);
    ASSERT_EQ(code(answer), "8000") << answer;
    EXPECT_EQ(textOf(answer["result"], "to_user_nickname"), "小柯");
    EXPECT_EQ(textOf(answer["result"], "reply_id"), id);

    auto listed = comments();
    ASSERT_EQ(listed.size(), seeded + 2);
    EXPECT_EQ(textOf(listed[0], "content"), "好啊");
    EXPECT_EQ(textOf(listed[1], "id"), id);
    EXPECT_EQ(countFromText(textOf(feed(), "comment_count")), count + 2);
    EXPECT_EQ(textOf(feed()["latest_comment_list"][0], "content"), "好啊");
    EXPECT_FALSE(feed().contains("moved"));

    struct Refusal {
        const char* what;
        nlohmann::json reply;
        const char* code;
    };
    // The cases cover whose comment it is, the text and the place. An answer must belong to the
    // same feed as the comment it answers, so 88001-1 is refused under this one.
    const Refusal refusals[] = {
        {"someone else's comment", remove(kOther, id), "8020"},
        {"a seed comment of another", remove(kWorldBuyer, textOf(listed[2], "id")), "8020"},
        {"no comment named", remove(kWorldBuyer, ""), "8020"},
        {"an unknown comment", remove(kWorldBuyer, "nope"), "8020"},
        {"a blank text", write(kWorldBuyer, " \n "), "8020"},
        {"10,000 characters", write(kWorldBuyer, std::string(10'000, 'a')), "8020"},
        {"a control character", write(kWorldBuyer, "a\x01b"), "8020"},
        {"an answer to another feed's comment", write(kWorldBuyer, "嗯", "88001-1"), "8020"},
        {"an unknown feed", write(kWorldBuyer, "嗯", "", "404"), "8001"},
        {"no session", write("no-such-token", "嗯"), "10001"},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(code(refusal.reply), refusal.code) << refusal.what << "\n" << refusal.reply;
        EXPECT_FALSE(textOf(refusal.reply, "msg").empty()) << refusal.what;
    }
    EXPECT_EQ(comments().size(), seeded + 2) << "no refusal changed the comments";

    EXPECT_EQ(code(remove(kWorldBuyer, id)), "8000");
    EXPECT_EQ(code(remove(kWorldBuyer, id)), "8020") << "deleted already";
    listed = comments();
    // One comment less, not two: the answer to the deleted comment stays.
    EXPECT_EQ(listed.size(), seeded + 1);
    EXPECT_TRUE(std::ranges::none_of(listed, [&id](const nlohmann::json& row) { return textOf(row, "id") == id; }));
    EXPECT_EQ(countFromText(textOf(feed(), "comment_count")), count + 1);
}

// A reward does two things in one call: it moves money from the giver and adds a comment that is
// marked as a reward. The refusals afterwards must leave the balance at the 5.00 given.
TEST_F(WorldTest, ARewardPaysTheFeedsAuthorAndShowsAsItsComment)
{
    const auto before = centsFromText(balance()).value();
    const auto rewards = countFromText(textOf(call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", kCommentedFeed}})["result"], "dashang_count"));
    const auto reward = [this](const std::string& feedId, const std::string& money) {
        return call("DongTaiDaShang", {{"token", kWorldBuyer}, {"dongtai_id", feedId}, {"money", money}});
    };
    const auto given = reward(kCommentedFeed, "5");
    ASSERT_EQ(code(given), "8000") << given;
    EXPECT_EQ(textOf(given["result"], "is_dashang"), "1");
    // The text is written by the service from the amount, 5 shown as 5.00, and not by the client.
    EXPECT_EQ(textOf(given["result"], "content"), "打赏了5.00元");
    EXPECT_EQ(centsFromText(balance()).value(), before - 500);
    const auto listed = call("GetDongTaiReplyList", {{"token", kWorldBuyer}, {"dongtai_id", kCommentedFeed}})["result"];
    EXPECT_EQ(textOf(listed[0], "id"), textOf(given["result"], "id"));
    EXPECT_EQ(textOf(listed[0], "is_dashang"), "1");
    const auto detail = call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", kCommentedFeed}})["result"];
    EXPECT_EQ(countFromText(textOf(detail, "dashang_count")), rewards + 1);
    EXPECT_EQ(code(reward(kCommentedFeed, "10000")), "8050");
    EXPECT_EQ(code(reward(kCommentedFeed, "0")), "8020");
    EXPECT_EQ(code(reward("9701", "1")), "8020") << "one's own feed";
    EXPECT_EQ(code(reward("404", "1")), "8001");
    EXPECT_EQ(centsFromText(balance()).value(), before - 500);
}

// Posts a picture and then a video and looks for both at the head of the lists they belong in, and
// for their absence in the others. The clock stands still between the two posts, so the video
// comes first by the order of posting and not by a later time.
TEST_F(WorldTest, APostedFeedHeadsItsAuthorsListsAndTheTimelinesTabsAndOpensItsDetail)
{
    const auto picture = call("CreateDongTai", {{"token", kWorldBuyer}, {"content", "新皮肤到手"}, {"lat", "31.2304"}, {"lng", "121.4737"},
                                                {"photo_key", "upload/a1b2.jpg"}, {"photo_w", "750"}, {"photo_h", "1000"}});
    ASSERT_EQ(code(picture), "8000") << picture;
    const auto pictureId = textOf(picture["result"], "id");
    EXPECT_EQ(textOf(picture["result"], "nickname"), "小柯") << "the share of the new post names its author";
    // On 2024-05-20 the birthday in June has not come yet, so it is 29 years by the calendar less
    // one.
    EXPECT_EQ(textOf(picture["result"], "age"), "28") << "born 1995-06-18";
    const auto video = call("CreateVideoFeed", {{"token", kWorldBuyer}, {"content", "五杀集锦"}, {"lat", "31.2304"}, {"lng", "121.4737"},
                                                {"video_key", "upload/v9.mp4"}, {"video_w", "720"}, {"video_h", "1280"}, {"persistentId", "z0.v9"}});
    ASSERT_EQ(code(video), "8000") << video;

    const auto timeline = feedIds(call("GetDongTaiList", {{"token", kWorldBuyer}, {"type", "favorite"}, {"pageno", "0"}}));
    // The first three entries are read below.
    ASSERT_GE(timeline.size(), 3u);
    const auto videoId = timeline[0];
    EXPECT_EQ(timeline[1], pictureId);
    EXPECT_EQ(timeline[2], "88031") << "the feeds of those followed follow";
    const auto near = feedIds(call("GetDongTaiList", {{"token", kWorldBuyer}, {"type", "near"}, {"pageno", "0"}}));
    EXPECT_EQ(std::vector<std::string>(near.begin(), near.begin() + 2), (std::vector<std::string>{videoId, pictureId}));
    const auto own = feedIds(call("GetUserDongTaiList", {{"token", kWorldBuyer}, {"pageno", 0}}));
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 3), (std::vector<std::string>{videoId, pictureId, "88101"}));
    const auto latest = call("GetUserProfile", {{"token", kWorldBuyer}, {"user_token", kWorldBuyer}})["result"]["dongtai_list"];
    EXPECT_EQ(feedIds({{"result", latest}}), (std::vector<std::string>{videoId, pictureId, "88101", "88102", "88103", "9701", "88104", "88105"}));
    const auto seenByOthers = feedIds(call("GetUserDongTaiList", {{"token", "c4ca4238a0b923820dcc509a6f75849b"}, {"user_token", kWorldBuyer}, {"pageno", "0"}}));
    EXPECT_EQ(seenByOthers.front(), videoId);

    // Neither new post may show up here: they are not marked as essence, they belong on the first
    // page alone, and they are not in another person's list.
    const NamedFeedList elsewhere[] = {
        {"the essence", call("GetDongTaiList", {{"token", kWorldBuyer}, {"type", ""}, {"pageno", "0"}})},
        {"a later page of the followed", call("GetDongTaiList", {{"token", kWorldBuyer}, {"type", "favorite"}, {"pageno", "1"}})},
        {"a later page of the own list", call("GetUserDongTaiList", {{"token", kWorldBuyer}, {"pageno", 1}})},
        {"another's list", call("GetUserDongTaiList", {{"token", kWorldBuyer}, {"user_token", "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f"}, {"pageno", "1"}})},
    };
    for (const auto& [what, list] : elsewhere) {
        const auto ids = feedIds(list);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), pictureId) + std::count(ids.begin(), ids.end(), videoId), 0) << what;
    }

    const auto pictureDetail = call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", pictureId}})["result"];
    EXPECT_EQ(textOf(pictureDetail, "content"), "新皮肤到手");
    // The service makes the address from the key that was sent, by putting it below its files. The
    // size in the row below is the width and height joined as 750x1000.
    EXPECT_EQ(textOf(pictureDetail, "pic_urls"), "http://127.0.0.1:8035/files/upload/a1b2.jpg");
    EXPECT_EQ(textOf(pictureDetail, "img_size"), "750x1000");
    EXPECT_EQ(textOf(pictureDetail, "user_token"), kWorldBuyer);
    const auto videoDetail = call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", videoId}})["result"];
    EXPECT_EQ(textOf(videoDetail, "dongtai_type"), "2");
    EXPECT_EQ(textOf(videoDetail, "video_url"), "http://127.0.0.1:8035/files/upload/v9.mp4");
    EXPECT_EQ(textOf(videoDetail, "nickname"), "小柯");
    // Runs the whole check again on the changed world, which includes rules the test does not
    // spell out, such as that a listed feed opens its detail.
    EXPECT_TRUE(checkWorld(*world, defaultFixturesFolder(), kWorldBuyer).empty()) << "the new feeds keep the world whole";

    struct Refusal {
        const char* what;
        nlohmann::json reply;
        const char* code;
    };
    const Refusal refusals[] = {
        {"a post not signed in", call("CreateDongTai", {{"token", "no-such-token"}, {"content", "x"}}), "10001"},
        {"a post of nothing", call("CreateDongTai", {{"token", kWorldBuyer}, {"content", ""}}), "8020"},
        {"a video post without its video", call("CreateVideoFeed", {{"token", kWorldBuyer}, {"content", "x"}}), "8020"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(code(refusal.reply), refusal.code) << refusal.what << "\n" << refusal.reply;
    EXPECT_EQ(feedIds(call("GetDongTaiList", {{"token", kWorldBuyer}, {"type", "favorite"}, {"pageno", "0"}}))[0], videoId) << "no refusal posted";
}

// Moves the clock and reads the age of a new and of a seeded feed, in the detail and in the list.
// The text has to be worked out at each reading; one stored with the feed would stay at 刚刚.
TEST_F(WorldTest, AFeedShowsHowLongAgoItWasPostedOnTheClockWhereverItIsShown)
{
    const auto posted = textOf(call("CreateDongTai", {{"token", kWorldBuyer}, {"content", "刚发的"}})["result"], "id");
    // The detail's result is a single row and a list's is an array. A single row is wrapped in an
    // array, so that one loop can search both, and a feed that is missing gives a text no age can
    // equal.
    const auto timesIn = [](const nlohmann::json& reply, const std::string& id) {
        const auto& rows = reply.value("result", nlohmann::json());
        for (const auto& row : rows.is_array() ? rows : nlohmann::json::array({rows}))
            if (textOf(row, "id") == id)
                return textOf(row, "times");
        return std::string("(not listed)");
    };
    const auto detail = [&](const std::string& id) { return call("GetDongTaiDetail", {{"token", kWorldBuyer}, {"dongtai_id", id}}); };
    const auto ownList = [&] { return call("GetUserDongTaiList", {{"token", kWorldBuyer}, {"pageno", 0}}); };
    struct Shown {
        std::time_t later;
        const char* posted;
        const char* seeded; // 88101, posted the evening before the world started at 10:00
    };
    // The ages are rounded down: 90 minutes are 1 hour and 26 hours are 1 day. The seeded feed
    // shows 15 hours at first and 17 after 90 minutes more, so its age at the start lies between
    // 15.5 and 16 hours.
    for (const auto& [later, postedText, seededText] : {Shown{0, "刚刚", "15小时前"}, Shown{90 * 60, "1小时前", "17小时前"},
                                                         Shown{26 * 3600, "1天前", "1天前"}}) {
        now = kWorldNow + later;
        EXPECT_EQ(timesIn(detail(posted), posted), postedText) << later;
        EXPECT_EQ(timesIn(ownList(), posted), postedText) << later;
        EXPECT_EQ(timesIn(detail("88101"), "88101"), seededText) << later;
        EXPECT_EQ(timesIn(ownList(), "88101"), seededText) << later;
    }
}

// Deletes four feeds that reach the lists in different ways: one just posted, two of the buyer's
// rows, and one that is essence and heads the favourite tab. The lists are fetched after the
// deletes, and none may still name one of them.
TEST_F(WorldTest, ADeletedFeedLeavesEveryListThatShowedIt)
{
    // The favourite tab's first feed made the buyer's own, so the buyer may delete it, and essence.
    const auto seed = copyOfSeed();
    editFixture(seed, "feeds", [](nlohmann::json& feeds) {
        feeds["88031"]["user_token"] = kWorldBuyer;
        feeds["88031"]["is_well"] = "1";
    });
    world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; }, seed);
    const auto posted = call("CreateDongTai", {{"token", kWorldBuyer}, {"content", "马上删"}});
    const auto postedId = textOf(posted["result"], "id");
    // The ids are wrapped in std::string because the elements of the braced list must have one
    // type for the loop to deduce it.
    for (const auto& id : {postedId, std::string("88101"), std::string("9701"), std::string("88031")})
        ASSERT_EQ(code(call("DeleteDongTai", {{"token", kWorldBuyer}, {"dongtai_id", id}})), "8000") << id;

    const NamedFeedList lists[] = {
        {"the timeline", call("GetDongTaiList", {{"token", kWorldBuyer}, {"type", ""}, {"pageno", "0"}})},
        {"the favourite tab", call("GetDongTaiList", {{"token", kWorldBuyer}, {"type", "favorite"}, {"pageno", "0"}})},
        {"the near tab", call("GetDongTaiList", {{"token", kWorldBuyer}, {"type", "near"}, {"pageno", "0"}})},
        {"the own list", call("GetUserDongTaiList", {{"token", kWorldBuyer}, {"pageno", 0}})},
        {"the list another sees", call("GetUserDongTaiList", {{"token", "c4ca4238a0b923820dcc509a6f75849b"}, {"user_token", kWorldBuyer}, {"pageno", "0"}})},
        {"the profile's latest feeds", {{"result", call("GetUserProfile", {{"token", kWorldBuyer}, {"user_token", kWorldBuyer}})["result"]["dongtai_list"]}}},
    };
    for (const auto& [what, list] : lists)
        for (const auto& id : feedIds(list))
            EXPECT_TRUE(id != postedId && id != "88101" && id != "9701" && id != "88031") << what << " shows " << id;
    // Guards against passing with empty lists: the feeds that were not deleted must still be
    // there.
    EXPECT_EQ(feedIds(lists[1].list).front(), "88020") << "the other feeds stay";
    EXPECT_EQ(feedIds(lists[3].list), (std::vector<std::string>{"88102", "88103", "88104", "88105"})) << "every other feed of the buyer's rows";
}

// The owner changes the name, the text, the picture, the album and the hidden mark, and a member
// reads the group afterwards. The detail and the two group lists must show the same, as each of
// them carries a copy of the name and picture.
TEST_F(WorldTest, TheOwnersGroupEditsShowInItsNextDetailAndInTheListsThatShowIt)
{
    const auto group = [this] { return call("GetGroupDetail", {{"token", kWorldBuyer}, {"group_id", "61"}})["result"]; };
    // Collects the row of this group from both lists. The count of two makes sure that neither
    // list has lost it, which a loop over the found rows would pass over in silence.
    const auto rowsOf61 = [this] {
        std::vector<nlohmann::json> rows;
        for (const char* method : {"SearchGroup", "GetUserGroup"})
            for (const auto& row : groupRows(method))
                if (textOf(row, "id") == "61")
                    rows.push_back(row);
        EXPECT_EQ(rows.size(), 2U);
        return rows;
    };
    const nlohmann::json owner{{"token", kGroupOwner}, {"group_id", "61"}};
    // Sends the fields with the owner's token and the group's id added, and expects success. The
    // reply is returned for the one call whose result is needed, the photo just added.
    const auto edit = [&](const char* method, const nlohmann::json& fields) {
        auto body = owner;
        body.update(fields);
        const auto reply = call(method, body);
        EXPECT_EQ(code(reply), "8000") << method << reply;
        return reply;
    };

    edit("UpdateGroupInfo", {{"group_name", "周末五排"}, {"group_desc", "只打排位"}});
    edit("UpdateGroupAvatar", {{"photo_key", "upload/group-61-new.jpg"}});
    const auto added = edit("UploadGroupPhoto", {{"photo_key", "upload/group-61-album.jpg"}})["result"];
    edit("DeleteGroupPhoto", {{"photo_id", "610"}});
    edit("SetGroupHiddenStatus", {{"is_hidden", "1"}});

    const auto detail = group();
    EXPECT_EQ(textOf(detail, "name"), "周末五排");
    EXPECT_EQ(textOf(detail, "group_desc"), "只打排位");
    EXPECT_EQ(textOf(detail, "image"), "http://127.0.0.1:8035/files/upload/group-61-new.jpg");
    EXPECT_EQ(textOf(detail, "is_hidden"), "1");
    EXPECT_EQ(textOf(added, "group_id"), "61");
    EXPECT_EQ(textOf(added, "pic_url"), "http://127.0.0.1:8035/files/upload/group-61-album.jpg");
    std::vector<std::string> album;
    for (const auto& photo : detail["photo_list"])
        album.push_back(textOf(photo, "id"));
    // 610 was deleted, the other two stay in their order, and the new photo stands last under the
    // id its reply named.
    EXPECT_EQ(album, (std::vector<std::string>{"611", "612", textOf(added, "id")}));
    // Deletes name a photo by its id alone, without the group, so an id must not be in use in any
    // group. The list holds ids that other albums use too.
    EXPECT_FALSE(std::ranges::count(std::vector<std::string>{"610", "611", "612", "619", "630", "640"}, textOf(added, "id")))
        << "a new photo takes an id no photo has";
    for (const auto& row : rowsOf61()) {
        EXPECT_EQ(textOf(row, "name"), "周末五排") << row;
        EXPECT_EQ(textOf(row, "group_desc"), "只打排位") << row;
        EXPECT_EQ(textOf(row, "image"), "http://127.0.0.1:8035/files/upload/group-61-new.jpg") << row;
    }
}

// A member can leave in two ways, removed by the owner or by himself. Each time the members, the
// count shown and the person's own list of groups have to change together.
TEST_F(WorldTest, ARemovedOrLeavingMemberLeavesTheMembersTheCountAndTheirOwnGroups)
{
    const auto group = [this](const char* id) { return call("GetGroupDetail", {{"token", kWorldBuyer}, {"group_id", id}})["result"]; };
    const auto hasMember = [](const nlohmann::json& detail, const char* token) {
        return std::ranges::any_of(detail["members"], [token](const auto& member) { return textOf(member, "user_token") == token; });
    };
    const auto ownGroups = [this] {
        std::vector<std::string> ids;
        for (const auto& row : groupRows("GetUserGroup"))
            ids.push_back(textOf(row, "id"));
        return ids;
    };

    // 阿凯 is member 501 of 小鹿's group 61 and of the group 63 too, which she does not own.
    EXPECT_EQ(code(call("GetOutGroupMember", {{"token", kWorldBuyer}, {"group_member_id", "501"}})), "8021") << "a member removes no one";
    ASSERT_EQ(code(call("GetOutGroupMember", {{"token", kGroupOwner}, {"group_member_id", "501"}})), "8000");
    EXPECT_FALSE(hasMember(group("61"), "5401"));
    EXPECT_EQ(textOf(group("61"), "member_count"), "9");
    // His membership of the other group has to survive, although the same member id stands for him
    // in both.
    EXPECT_TRUE(hasMember(group("63"), "5401"));
    for (const auto& row : groupRows("SearchGroup")) {
        if (textOf(row, "id") == "61") {
            EXPECT_EQ(textOf(row, "member_count"), "9");
        }
    }
    // Still a member somewhere, so the answer is that the owner may not do this, 8021, and not
    // that there is no such member, 8022.
    EXPECT_EQ(code(call("GetOutGroupMember", {{"token", kGroupOwner}, {"group_member_id", "501"}})), "8021")
        << "now only in a group the owner does not own";

    ASSERT_EQ(ownGroups(), (std::vector<std::string>{"301", "63", "61", "g-8801", "g-8802"}));
    ASSERT_EQ(code(call("LeaveGroup", {{"token", kWorldBuyer}, {"group_id", "301"}})), "8000");
    const auto left = group("301");
    EXPECT_FALSE(hasMember(left, kWorldBuyer));
    EXPECT_EQ(textOf(left, "member_count"), "5");
    // The relation depends on who asks: "0" for someone outside, and "1" for the owner on the
    // check below.
    EXPECT_EQ(textOf(left, "user_group_relation"), "0");
    EXPECT_EQ(textOf(call("GetGroupDetail", {{"token", kGroupOwner}, {"group_id", "301"}})["result"], "user_group_relation"), "1")
        << "the owner stays the owner";
    EXPECT_EQ(ownGroups(), (std::vector<std::string>{"63", "61", "g-8801", "g-8802"}));
    EXPECT_EQ(code(call("LeaveGroup", {{"token", kWorldBuyer}, {"group_id", "301"}})), "8022") << "left already";

    // Who left may ask to join again, once.
    const nlohmann::json join{{"token", kWorldBuyer}, {"group_id", "301"}, {"apply_content", "回来了"}};
    EXPECT_EQ(code(call("JoinGroup", join)), "8000");
    const auto again = call("JoinGroup", join);
    // The first request waits for the owner, and a second one is refused with a message that says
    // so.
    EXPECT_EQ(code(again), "8020");
    EXPECT_EQ(textOf(again, "msg"), "你已提交过申请，请等待群主审核");
}

// After the group is dissolved, the detail, the lists and the changes are tried. Its answer has
// the same code as an unknown group, 8082, but another message.
TEST_F(WorldTest, ADissolvedGroupIsGoneFromItsDetailTheListsAndEveryChange)
{
    EXPECT_EQ(code(call("DissolveGroup", {{"token", kWorldBuyer}, {"group_id", "61"}})), "8021") << "only its owner dissolves it";
    ASSERT_EQ(code(call("DissolveGroup", {{"token", kGroupOwner}, {"group_id", "61"}})), "8000");
    const auto gone = call("GetGroupDetail", {{"token", kWorldBuyer}, {"group_id", "61"}});
    EXPECT_EQ(code(gone), "8082");
    EXPECT_EQ(textOf(gone, "msg"), "该群组已解散");
    for (const char* method : {"SearchGroup", "GetUserGroup"}) {
        const auto rows = groupRows(method);
        // The lists must still hold other groups, or the check for the missing one would pass on
        // an empty list.
        EXPECT_FALSE(rows.empty()) << method;
        EXPECT_FALSE(std::ranges::any_of(rows, [](const auto& row) { return textOf(row, "id") == "61"; })) << method;
    }
    // These calls come from someone who is not the owner, and yet the answer is 8082 and not 8021:
    // whether the group exists is asked before who owns it.
    for (const char* method : {"UpdateGroupInfo", "UploadGroupPhoto", "JoinGroup", "DissolveGroup"})
        EXPECT_EQ(code(call(method, {{"token", kWorldBuyer}, {"group_id", "61"}, {"group_name", "x"}, {"photo_key", "upload/x.jpg"}})),
                  "8082")
            << method;
    // The photo went with its group, so it is unknown now.
    EXPECT_EQ(code(call("DeleteGroupPhoto", {{"token", kWorldBuyer}, {"photo_id", "611"}})), "8022");
}

// A table of changes that must not happen, each sent once as written and once with an unknown
// token. The whole document is compared before and after, so a change anywhere in the world would
// be noticed, even where no method shows it.
TEST_F(WorldTest, GroupChangesByOthersThanTheOwnerOrWithBadFieldsAreRefusedAndChangeNothing)
{
    struct Refused {
        const char* method;
        nlohmann::json body;
        const char* code;
    };
    // Two hundred times the same friend: the case is about the length of the list and not about
    // who is on it.
    const auto manyFriends = nlohmann::json(std::vector<std::string>(200, "5301"));
    // 8021 is for someone who may not do this, 8022 for a member or photo that is not there, 8023
    // for a text that is not allowed, 8081 for a name already taken, 8082 for an unknown group,
    // and 8020 for bad or missing fields.
    const Refused cases[] = {
        {"UpdateGroupInfo", {{"group_id", "62"}, {"group_name", "上分"}, {"group_desc", ""}}, "8021"},
        {"UpdateGroupInfo", {{"group_id", "63"}, {"group_name", "猫"}}, "8021"}, // 小柯 is a member of 63, not its owner
        {"UpdateGroupInfo", {{"token", kGroupOwner}, {"group_id", "61"}, {"group_name", "周末开黑"}, {"group_desc", "广告"}}, "8023"},
        {"UpdateGroupInfo", {{"token", kGroupOwner}, {"group_id", "61"}, {"group_name", ""}}, "8020"},
        {"UpdateGroupInfo", {{"token", kGroupOwner}, {"group_id", "61"}, {"group_desc", 7}}, "8020"},
        {"UpdateGroupInfo", {{"group_id", "61"}, {"group_name", "我的群"}}, "8021"},
        {"UpdateGroupAvatar", {{"group_id", "62"}, {"photo_key", "upload/a.jpg"}}, "8021"},
        {"UpdateGroupAvatar", {{"token", kGroupOwner}, {"group_id", "61"}}, "8020"},
        {"UploadGroupPhoto", {{"group_id", "401"}, {"photo_key", "upload/a.jpg"}}, "8021"},
        {"DeleteGroupPhoto", {{"photo_id", "630"}}, "8021"},
        {"DeleteGroupPhoto", {{"photo_id", "640"}}, "8021"}, // of 64, 小鹿's
        {"DeleteGroupPhoto", {{"photo_id", "999"}}, "8022"},
        {"SetGroupHiddenStatus", {{"token", kGroupOwner}, {"group_id", "61"}, {"is_hidden", "2"}}, "8020"},
        {"SetGroupHiddenStatus", {{"group_id", "61"}, {"is_hidden", "1"}}, "8021"},
        {"SetGroupHiddenStatus", {{"group_id", "g-8801"}, {"is_hidden", "1"}}, "8021"},
        {"GetOutGroupMember", {{"group_member_id", "500"}}, "8021"},
        {"GetOutGroupMember", {{"group_member_id", "508"}}, "8021"}, // a member of 61 and 63, neither 小柯's
        {"GetOutGroupMember", {{"group_member_id", "20001"}}, "8021"}, // 阿凯 in 小鹿's group 301
        {"GetOutGroupMember", {{"group_member_id", "9999"}}, "8022"},
        {"LeaveGroup", {{"token", kGroupOwner}, {"group_id", "61"}}, "8021"},
        {"LeaveGroup", {{"group_id", "62"}}, "8022"},
        {"DissolveGroup", {{"group_id", "g-8801"}}, "8021"},
        {"DissolveGroup", {{"group_id", "999"}}, "8082"},
        {"JoinGroup", {{"group_id", "63"}}, "8020"},
        {"JoinGroup", {{"group_id", "64"}}, "8020"},
        {"InviteFriendJoinGroup", {{"group_id", "63"}, {"friend_tokens", {"5301"}}}, "8020"},
        {"InviteFriendJoinGroup", {{"group_id", "401"}, {"friend_tokens", {"5301"}}}, "8021"},
        {"InviteFriendJoinGroup", {{"group_id", "301"}, {"friend_tokens", manyFriends}}, "8020"},
        {"InviteFriendJoinGroup", {{"group_id", "301"}, {"friend_tokens", "5301"}}, "8020"},
        {"CreateGroup", {{"group_name", "周末台球"}, {"photo_key", "upload/a.jpg"}}, "8081"}, // 301's name
    };
    const auto before = world->snapshot().document();
    for (const auto& refusal : cases) {
        auto body = refusal.body;
        // A case without a token is sent by the buyer, who is a member of some of these groups and
        // the owner of others.
        if (!body.contains("token"))
            body["token"] = kWorldBuyer;
        const auto reply = call(refusal.method, body);
        EXPECT_EQ(code(reply), refusal.code) << refusal.method << " " << body << " " << reply;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << refusal.method << " " << body;
        body["token"] = "no-such-token";
        EXPECT_NE(code(call(refusal.method, body)), "8000") << refusal.method << " " << body;
    }
    EXPECT_EQ(world->snapshot().document(), before);
    // The counterpart to the refused invitations: the same person may invite to the same group
    // when the list is in order, so those refusals came from what was sent.
    const auto* outsiderOf301 = "000000000000000000000000004a9ca5";
    EXPECT_EQ(code(call("InviteFriendJoinGroup", {{"token", kWorldBuyer}, {"group_id", "301"}, {"friend_tokens", {outsiderOf301}}})), "8000");
}

// An unknown id, an empty one and one shaped like a path. The last must be taken as an id like any
// other and must not lead to the group 61.
TEST_F(WorldTest, AGroupIdTheWorldDoesNotKnowAnswersAsNoGroup)
{
    for (const char* id : {"999", "", "../61"}) {
        const auto reply = call("GetGroupDetail", {{"token", kWorldBuyer}, {"group_id", id}});
        EXPECT_EQ(code(reply), "8082") << id << reply;
        EXPECT_EQ(textOf(reply, "msg"), "该群组不存在") << id;
    }
}

// Sends four bad bodies to each method the world answers: an empty one, unknown ids, wrong types
// and odd texts. What is asked is only that a reply with a code and a message comes back, so a
// method that threw on a number where it expects text would end the test.
TEST_F(WorldTest, BadBodiesAndUnknownTokensGetRefusalsWithAMessage)
{
    const nlohmann::json bodies[] = {
        nlohmann::json::object(),
        {{"token", "no-such-token"}, {"play_order_id", "5021"}, {"request_id", "881"}, {"response_id", "8811"}},
        {{"token", kWorldBuyer}, {"play_order_id", 5021}, {"money", nlohmann::json::array()}, {"hours", "-1"}, {"user_token", 7}},
        {{"token", kWorldBuyer}, {"play_order_id", "../../x"}, {"request_id", ""}, {"mobile", nlohmann::json::object()}},
    };
    for (const auto& [method, answer] : worldMethods())
        for (const auto& body : bodies) {
            const auto reply = call(method, body);
            EXPECT_TRUE(reply.is_object() && reply.contains("code") && reply.contains("msg")) << method << " " << body << " " << reply;
        }
    // The body names an order that exists, but its token is unknown. The session must be refused
    // first, so nothing can be learned about the order.
    EXPECT_EQ(code(call("BuyerConfirmPlayOrder", bodies[1])), "10001");
    EXPECT_EQ(code(call("CustomerRequestGod", bodies[1])), "10001");
}

// Two threads recharge the same balance, each 40 times by 1.00. If a call read the balance and
// wrote it back without holding the world, some of the additions would be lost; together they must
// be 80 times 100 cents.
TEST_F(WorldTest, ConcurrentCallsLoseNoChange)
{
    const auto before = centsFromText(balance()).value();
    constexpr int kRecharges = 40;
    const auto rechargeAll = [this] {
        for (int i = 0; i < kRecharges; ++i)
            report(call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "1"}, {"paytype", "weixin"}}));
    };
    std::thread first(rechargeAll);
    std::thread second(rechargeAll);
    first.join();
    second.join();
    EXPECT_EQ(centsFromText(balance()).value(), before + 2 * kRecharges * 100);
}

// The threads give in opposite directions, so each call changes two balances that the other thread
// changes as well. Both accounts hold more than the 40.00 they give, so no gift is refused even if
// one thread runs ahead.
TEST_F(WorldTest, TwoClientsGivingToEachOtherAtOnceKeepEachOthersMoney)
{
    constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b";
    const auto mine = centsFromText(balance()).value();
    const auto theirs = centsFromText(balance(kOther)).value();
    constexpr int kGifts = 40;
    // Returns the function a thread runs, with the direction fixed. The tokens are captured by
    // value, because `from` and `to` are gone by the time the thread starts.
    const auto give = [this](const char* from, const char* to) {
        return [this, from, to] {
            for (int i = 0; i < kGifts; ++i)
                call("ChatDaShang", {{"token", from}, {"to_token", to}, {"money", "1"}});
        };
    };
    std::thread first(give(kWorldBuyer, kOther));
    std::thread second(give(kOther, kWorldBuyer));
    first.join();
    second.join();
    EXPECT_EQ(centsFromText(balance()).value(), mine);
    EXPECT_EQ(centsFromText(balance(kOther)).value(), theirs);
    const auto gifts =
        call("GetKvrLocalAccountJournal", {{"token", kOther}, {"clientType", "3"}, {"pageno", "0"}, {"pagesize", "100"}})["result"];
    // 40 given and 40 received make 80 rows for this one person, and the page of 100 has room for
    // them.
    EXPECT_EQ(gifts.size(), 2u * kGifts) << "each gift is a row of each side";
}

// Compares the times of each order in the seed pair by pair. Orders of different states carry
// different times, so a pair is looked at only where both are there.
TEST_F(WorldTest, EverySeededOrdersTimesComeInTheOrderItsStateGives)
{
    const auto held = world->snapshot();
    // Gives no value for a time that is missing or cannot be read, and the comparisons below skip
    // it.
    const auto at = [](const nlohmann::json& detail, const char* key) { return timeOfServiceTime(textOf(detail, key)); };
    for (const auto& [id, order] : held.rows("orders").items()) {
        const auto& detail = order.value("detail", nlohmann::json::object());
        const auto status = textOf(detail, "status");
        const auto created = at(detail, "create_time");
        const auto confirmed = at(detail, "confirm_time");
        const auto begins = at(detail, "begin_time");
        const auto ends = at(detail, "end_time");
        const auto finished = at(detail, "finish_time");
        if (begins && ends)
            EXPECT_LE(*begins, *ends) << id << " ends before it begins";
        if (ends && finished)
            EXPECT_LE(*ends, *finished) << id << " finished before it ended";
        if (confirmed && begins)
            EXPECT_LE(*confirmed, *begins) << id << " confirmed after it began";
        if (created && begins)
            EXPECT_LE(*begins - *created, 30 * 86400) << id << " booked more than a month ahead";
        // Status "1" is an order its god has not answered, so a time of confirmation would
        // contradict it.
        if (status == "1")
            EXPECT_FALSE(confirmed) << id << " waits for its god, confirmed";
    }
}

// A seat held now was taken a little before, so the machine's fee for it is one its taker's member
// account pays when he opens his card.
TEST_F(WorldTest, EverySeatTheSeedHoldsWasTakenHoursBeforeAndItsTakerCanPayForIt)
{
    // Checks the seed's own reservations against the clock and the member accounts, so that
    // completing any held seat in a fresh world finds enough money.
    const auto held = world->snapshot();
    std::size_t running = 0;
    for (const auto& [id, reservation] : held.rows("reservations").items()) {
        if (textOf(reservation, "status") != "1")
            continue;
        ++running;
        const auto begun = timeOfServiceTime(textOf(reservation, "begin_time"));
        ASSERT_TRUE(begun) << id;
        // Rounds up to begun hours, as the fee does: a seat taken 2 hours 5 minutes ago is 7500
        // seconds, and 7500 + 3599 divided by 3600 gives 3.
        const auto hours = (kWorldNow - *begun + 3599) / 3600;
        EXPECT_LE(hours, 12) << id << " held for " << hours << " hours";
        const auto* taker = held.user(textOf(reservation, "owner"));
        ASSERT_TRUE(taker) << id;
        EXPECT_LE(reservation.value("price", Cents{0}) * hours, taker->value("cash_balance", Cents{0})) << id;
    }
    // Without a single held seat the loop would have checked nothing and still passed.
    EXPECT_GT(running, 0u);
}

// Changes rows of many kinds in a world with a state file, closes it and opens the file again. The
// two documents must be equal as a whole, so a kind of row that is written to memory but not to
// the file is found without naming it.
TEST_F(WorldTest, TheStateFileKeepsEveryChangedRowUntilReset)
{
    constexpr const char* kOther = "c4ca4238a0b923820dcc509a6f75849b";
    const auto file = dataRoot() / "files" / "world.sqlite";
    world = std::make_unique<World>(defaultFixturesFolder(), file, false, [this] { return now; });
    const auto seeded = world->snapshot().document();

    // Changes of every kind of row: requests and orders, accounts, journals, feeds, groups,
    // relations, a new account and its pictures, a token ended and taken back, the counters.
    const auto requestId = publish();
    ASSERT_EQ(code(choose(textOf(responses(requestId)[0], "response_id"), "1")), "8000");
    ASSERT_EQ(code(call("KvrLocalAccountRecharge", {{"token", kWorldBuyer}, {"money", "50"}, {"paytype", "weixin"}})), "8000");
    const auto envelope = call("CreateCashGive", {{"token", kWorldBuyer}, {"to_user_token", kOther}, {"total_money", "8.8"}, {"total_count", "1"}});
    ASSERT_EQ(code(envelope), "8000");
    ASSERT_EQ(code(call("BankAccountSetting", test::bankAccountOf(kWorldBuyer))), "8000");
    ASSERT_EQ(code(call("FollowUser", {{"token", kWorldBuyer}, {"user_token", kOther}})), "8000");
    const auto kept = call("CreateDongTai", {{"token", kWorldBuyer}, {"content", "留着"}});
    const auto deleted = call("CreateDongTai", {{"token", kWorldBuyer}, {"content", "马上删"}});
    ASSERT_EQ(code(kept), "8000");
    // One feed is kept and one deleted, because a delete has to reach the file too: a store that
    // only wrote rows would bring it back.
    ASSERT_EQ(code(call("DeleteDongTai", {{"token", kWorldBuyer}, {"dongtai_id", textOf(deleted["result"], "id")}})), "8000");
    ASSERT_EQ(code(call("LeaveGroup", {{"token", kWorldBuyer}, {"group_id", "301"}})), "8000");
    const auto password = ns::Digest::md5Hex("654321");
    const auto signedUp = call("SignUp", {{"mobile", "13912345678"}, {"password", password}, {"nickname", "阿狸"},
                                          {"vericode", textedCode(*world, "13912345678", "1")}});
    ASSERT_EQ(code(signedUp), "8000") << signedUp;
    ASSERT_EQ(code(call("Logout", {{"token", kOther}})), "8000");
    // The new account's token is ended and then taken up again by signing in, while the other
    // person's stays ended. Both states have to survive in the file.
    ASSERT_EQ(code(call("Logout", {{"token", textOf(signedUp["result"], "token")}})), "8000");
    ASSERT_EQ(code(call("SignIn", {{"mobile", "13912345678"}, {"password", password}})), "8000");
    const auto changed = world->snapshot().document();
    // Makes sure the calls above changed something, or the comparisons below could not tell a kept
    // state from a new seed.
    ASSERT_NE(changed, seeded);
    // Closes the file before others open it. The fixture finds no world after this and leaves out
    // its check at the end.
    world.reset();

    // A world seeded again starts at the same time, so its dates are the first seed's.
    const World::Clock clock = [this] { return now; };
    EXPECT_EQ(World(defaultFixturesFolder(), file, false, clock).snapshot().document(), changed);
    // The flag discards what is stored and seeds again. The worlds on these lines are temporaries,
    // each closed before the next one opens the file.
    EXPECT_EQ(World(defaultFixturesFolder(), file, true, clock).snapshot().document(), seeded);
    EXPECT_EQ(World(defaultFixturesFolder(), file, false, clock).snapshot().document(), seeded) << "the reset world is the one stored";
    // The file holds the accounts, so its owner may read and write it and nobody else may do
    // anything with it.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Damages a stored world in three ways and expects the start to refuse it with a message that
// names the file and the place. Nothing may be repaired or emptied without being asked, which the
// count of rows before and after shows.
TEST_F(WorldTest, AStateFileIsKeptOrRefusedNeverWiped)
{
    const auto file = dataRoot() / "files" / "world.sqlite";
    const World::Clock clock = [this] { return now; };
    const auto seeded = World(defaultFixturesFolder(), std::nullopt, false, clock).snapshot().document();
    // Opens the file on its own and counts the accounts, without going through a World, since a
    // World would refuse this file.
    const auto storedRows = [&file] {
        store::Connection held(file);
        auto count = held.prepare("SELECT count(*) FROM users");
        return count.step() ? count.integer(0).value_or(0) : 0;
    };
    struct Case {
        const char* what;
        const char* sql;
        std::vector<std::string> named;
    };
    const Case refused[] = {
        {"another store version", "PRAGMA user_version = 11", {file.string(), "store version 11", "--reset"}},
        {"a row that cannot be read", "UPDATE users SET facts = '{\"mobile\": \"138' WHERE id = '9f86d081884c7d659a2feaa0c55ad015'",
         {file.string(), "users", "9f86d081884c7d659a2feaa0c55ad015", "--reset"}},
        {"a journal row that cannot be read", "UPDATE movements SET facts = 'x' WHERE seq = 0", {file.string(), "movements", "id 0"}},
    };
    for (const auto& c : refused) {
        // Removes the folder, so each case begins with a file that the next line seeds anew and
        // does not inherit the damage of the case before.
        std::filesystem::remove_all(file.parent_path());
        World(defaultFixturesFolder(), file, false, clock);
        // Works on the closed file. The first statement changes its version number, the other two
        // leave text in a row that cannot be parsed as JSON.
        store::Connection(file).execute(c.sql);
        const auto before = storedRows();
        try {
            World(defaultFixturesFolder(), file, false, clock);
            ADD_FAILURE() << c.what << ": started";
        } catch (const StoreRefusal& refusal) {
            // The message has to say enough to act on: the file, the table and the row, and in two
            // of the cases the option that seeds it again.
            for (const auto& name : c.named)
                EXPECT_NE(std::string(refusal.what()).find(name), std::string::npos) << c.what << ": " << name << " in " << refusal.what();
        }
        EXPECT_EQ(storedRows(), before) << c.what << ": the file is kept";
        EXPECT_EQ(World(defaultFixturesFolder(), file, true, clock).snapshot().document(), seeded) << c.what << ": --reset seeds it";
    }

    // An empty file is a new world.
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    // Leaves a file of zero bytes. It holds no world that could be lost, so it is seeded and not
    // refused, and the second line below reads the seed back from it.
    std::ofstream(file).close();
    EXPECT_EQ(World(defaultFixturesFolder(), file, false, clock).snapshot().document(), seeded);
    EXPECT_EQ(World(defaultFixturesFolder(), file, false, clock).snapshot().document(), seeded) << "and is stored";
}

// Lets the database refuse an insert in the middle of a change. An envelope takes money and writes
// movements, and if the rows cannot be stored the balance in memory has to go back as well, or the
// running world and its file would drift apart.
TEST_F(WorldTest, AChangeTheStateFileCannotTakeIsRefusedAndUndoneInTheWorld)
{
    const auto file = dataRoot() / "files" / "world.sqlite";
    world = std::make_unique<World>(defaultFixturesFolder(), file, false, [this] { return now; });
    const auto before = world->snapshot().document();
    // The file takes no new movement of money (its disk is full, say).
    store::Connection(file).execute("CREATE TRIGGER full BEFORE INSERT ON movements BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger aborts this call's insert into the movements. The reply must be the code for a
    // failed service and not an exception to the caller.
    const auto cashGive = call("CreateCashGive", {{"token", kWorldBuyer}, {"to_user_token", "c4ca4238a0b923820dcc509a6f75849b"},
                                                  {"total_money", "8.8"}, {"total_count", "1"}});
    EXPECT_EQ(code(cashGive), kCodeServiceFailed) << cashGive;
    EXPECT_FALSE(textOf(cashGive, "msg").empty());
    EXPECT_EQ(world->snapshot().document(), before) << "the world in memory is what the file holds";

    store::Connection(file).execute("DROP TRIGGER full");
    // The same call again, now that the file takes rows. It shows that the failed attempt left the
    // world and its connection fit for further changes.
    ASSERT_EQ(code(call("CreateCashGive", {{"token", kWorldBuyer}, {"to_user_token", "c4ca4238a0b923820dcc509a6f75849b"},
                                            {"total_money", "8.8"}, {"total_count", "1"}})),
              "8000");
    const auto changed = world->snapshot().document();
    world.reset();
    // The reopened file must hold the later change and nothing of the one that was undone.
    EXPECT_EQ(World(defaultFixturesFolder(), file, false, [this] { return now; }).snapshot().document(), changed);
}

TEST(ServiceTimeTest, AnAgeCountsTheYearsWhoseBirthdayCameInTheServicesZone)
{
    // One second before the birthday begins by the service's clock. In UTC it is still the
    // afternoon of the 17th, so an age counted there would change eight hours late.
    constexpr std::time_t kBirthdayEve = 1718639999; // 2024-06-17 23:59:59 in the service's zone
    // The age goes from 28 to 29 with the first second of the birthday. A birthday in the future,
    // an empty one, a month 13 or a date without hyphens has no age, and the text is empty and not
    // "0", which is a true age on the day of birth.
    const std::tuple<const char*, std::time_t, const char*> cases[] = {
        {"1995-06-18", kWorldNow, "28"}, {"1995-06-18", kBirthdayEve, "28"}, {"1995-06-18", kBirthdayEve + 1, "29"},
        {"2024-05-20", kWorldNow, "0"},  {"2025-01-01", kWorldNow, ""},      {"", kWorldNow, ""},
        {"1995-13-01", kWorldNow, ""},   {"19950618", kWorldNow, ""},
    };
    for (const auto& [birthday, time, age] : cases)
        EXPECT_EQ(ageOn(birthday, time), age) << birthday << " at " << time;
}

TEST(MoneyTextTest, AmountsReadAndShowInCents)
{
    // One or two decimals are read, and a whole number counts as yuan, so "12.5" and "12.50" are
    // both 1250. A sign, a third decimal, letters and an exponent give no value, so nothing is
    // rounded or half read.
    const std::pair<std::string, std::optional<Cents>> cases[] = {
        {"12.5", 1250}, {"12.50", 1250}, {"0", 0}, {"30", 3000}, {"0.01", 1},
        {"", std::nullopt}, {"-3", std::nullopt}, {"1.234", std::nullopt}, {"abc", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& [text, cents] : cases)
        EXPECT_EQ(centsFromText(text), cents) << text;
    // Two decimals are always written, so 5 cents are "0.05". A negative amount can be shown
    // although none is read.
    EXPECT_EQ(textFromCents(1250), "12.50");
    EXPECT_EQ(textFromCents(5), "0.05");
    EXPECT_EQ(textFromCents(-880), "-8.80");
}

} // namespace
} // namespace devserver
