/*
 * Checks the development server at three levels: the fixture lookup and the signature check are
 * called directly, and the rest runs over HTTP. For the HTTP tests each case starts a server of
 * its own on the loopback address, with an empty files folder under the test's data root. API
 * calls go through signedCall(), while uploads, payment notices and store openings are posted as
 * forms without a signature. Results are read from the replies and, where a request's trace
 * matters, from what the server says it received.
 */
#include "devserver/DevServer.h"
#include "devserver/Fixtures.h"
#include "devserver/GeneratedPictures.h"

#include "foundation/Digest.h"
#include "foundation/Files.h"
#include "net/Transport.h"
#include "support/PlatformTest.h"
#include "tools/devserver/MemberAccount.h"
#include "tools/devserver/PayAppProvider.h"
#include "tools/devserver/ServiceSession.h"
#include "tools/devserver/SignedCall.h"
#include "ui/Image.h"

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>
#include <httplib.h>

namespace devserver {
namespace {

class FixtureFilesTest : public kvr::test::PlatformTest {};

// A fixture of cases answers with the first case whose "when" fields the body has, else its case
// without "when"; a method without a fixture, or whose name is no plain name, gets a failure.
TEST_F(FixtureFilesTest, RepliesAreChosenByBodyFields)
{
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // a fixture is asked for.
    std::ofstream(dataRoot() / "CancelThing.json") << R"([
        {"when": {"token": "a", "thing_id": "1"}, "reply": {"code": "8000"}},
        {"when": {"token": "a"}, "reply": {"code": "8020"}},
        {"reply": {"code": "10001"}}
    ])";
    const Fixtures fixtures(dataRoot());
    struct Case {
        std::string method;
        nlohmann::json body;
        std::string code;
    };
    // The first body fits the first two cases, and the earlier one wins; its extra "memo" does not
    // matter. With "thing_id" 2 only the token's case fits, and with token "b" or an empty body
    // the case without "when" is left. The last two rows get the failure code 8020, which is also
    // the second case's code.
    const Case cases[] = {
        {"CancelThing", {{"token", "a"}, {"thing_id", "1"}, {"memo", "x"}}, "8000"},
        {"CancelThing", {{"token", "a"}, {"thing_id", "2"}}, "8020"},
        {"CancelThing", {{"token", "b"}, {"thing_id", "1"}}, "10001"},
        {"CancelThing", nlohmann::json::object(), "10001"},
        {"NoSuchMethod", nlohmann::json::object(), "8020"},
        {"../CancelThing", nlohmann::json::object(), "8020"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixtures.replyFor(c.method, c.body).at("code"), c.code) << c.method << " " << c.body;
}

// Fixture files are parsed once, but one edited (or removed) while the server runs answers the next call.
TEST_F(FixtureFilesTest, AnEditedFixtureAnswersTheNextCall)
{
    // Made before the file exists, so the first call shows that fixtures are looked up when asked
    // for, not when the folder is opened.
    const Fixtures fixtures(dataRoot());
    const auto file = dataRoot() / "GetThing.json";
    const auto code = [&] { return fixtures.replyFor("GetThing", nlohmann::json::object()).value("code", ""); };
    std::ofstream(file) << R"({"code": "8000", "msg": "", "result": ""})";
    EXPECT_EQ(code(), "8000");
    // Asked again with the file untouched: the repeated answer must be the same as the first.
    EXPECT_EQ(code(), "8000");
    std::ofstream(file) << R"({"code": "8030", "msg": "changed", "result": ""})";
    EXPECT_EQ(code(), "8030");
    // A file that no longer parses must be reported as broken, not answered from the earlier
    // parse.
    std::ofstream(file) << "{ broken";
    EXPECT_EQ(fixtures.replyFor("GetThing", nlohmann::json::object()).value("msg", ""), "broken fixture GetThing");
    // A removed fixture must be forgotten too: the method becomes unknown again.
    std::filesystem::remove(file);
    EXPECT_EQ(fixtures.replyFor("GetThing", nlohmann::json::object()).value("msg", ""), "unknown method GetThing");
}

TEST(SignatureTest, TheSecretAndEveryValueAreSigned)
{
    const std::string secret = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::vector<std::pair<std::string, std::string>> fields{{"method", "Ping"}, {"timespan", "1"}};
    // The signed text is the secret followed by the values alone, with no field names. Here "1"
    // comes before "Ping", although "method" is the first field.
    const auto signature = ns::Digest::sha1Hex(secret + "1Ping");
    auto signed_ = fields;
    signed_.emplace_back("signature", signature);
    EXPECT_TRUE(hasValidSignature(signed_, secret));
    EXPECT_FALSE(hasValidSignature(signed_, "another secret"));
    // Fields without any signature are refused.
    EXPECT_FALSE(hasValidSignature(fields, secret));
    auto tampered = signed_;
    tampered[1].second = "2";
    EXPECT_FALSE(hasValidSignature(tampered, secret));
    // Both copies are correct, and the call is still refused: a signature may appear only once.
    auto twice = signed_;
    twice.emplace_back("signature", signature);
    EXPECT_FALSE(hasValidSignature(twice, secret));
}

// On the platform harness, whose data root holds the files folder (and whose leak report leaves out
// the font caches that drawing pictures fills).
class FilesTest : public kvr::test::PlatformTest {
protected:
    static constexpr const char* kSecret = "0123456789abcdefghijklmnopqrstuvwxyz";

    void SetUp() override
    {
        // Has to come first, because it makes the data root that `files` lies in.
        PlatformTest::SetUp();
        files = dataRoot() / "files";
        Options options;
        options.signatureSecret = kSecret;
        options.files = files;
        server = std::make_unique<DevServer>(options);
        // start() gives the port to connect to, so the client can only be made once the server
        // runs.
        client = std::make_unique<httplib::Client>("127.0.0.1", server->start());
    }

    /// A call of `method` signed as the client signs it, by the account its "token" names signed in.
    httplib::Result signedCall(const std::string& method, nlohmann::json body)
    {
        // Tests name an account by its seed token; the call carries the token of a session signed
        // in for it. `body` is a copy, so the caller's object keeps the seed token.
        if (body.contains("token"))
            body["token"] = test::signedInTokenOf(*server, textOf(body, "token"));
        return test::signedCall(*client, kSecret, method, body);
    }

    httplib::Result upload(const std::string& token, const std::string& key, const std::string& content)
    {
        // The file name "a.jpg" is the same for each upload, so where the content ends up can only
        // come from `key`.
        return client->Post("/upload", httplib::MultipartFormDataItems{{"token", token, "", ""},
                                                                       {"key", key, "", ""},
                                                                       {"file", content, "a.jpg", "image/jpeg"}});
    }

    std::filesystem::path files;
    std::unique_ptr<DevServer> server;
    // Declared after `server`, so it is destroyed first and its connection is gone before the
    // server is.
    std::unique_ptr<httplib::Client> client;
};

TEST_F(FilesTest, RepliesNameTheServersOwnAddressForItsPictures)
{
    const auto reply = signedCall("GetMemberInfo", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}});
    ASSERT_TRUE(reply);
    const auto avatar = nlohmann::json::parse(reply->body)["result"].value("avatar", "");
    EXPECT_TRUE(avatar.starts_with(server->filesUrl())) << avatar;
    // The avatar is a full URL, while the client wants a path on its host, so the base URL is cut
    // off the front.
    EXPECT_EQ(client->Get(avatar.substr(server->baseUrl().size()))->status, 200);
}

TEST_F(FilesTest, AnEventsPageIsDrawnFromItsRowsAndAnUnknownOneIsNotFound)
{
    const auto page = client->Get("/event/12");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<h1>周末开黑节</h1>"), std::string::npos) << page->body;
    EXPECT_EQ(page->body.find("<form"), std::string::npos) << "a visitor's page offers no sign-up";
    EXPECT_EQ(client->Get("/event/404")->status, 404);

    // A sign-up with a pass that is nobody's is answered in words, and its pass is not recorded.
    const auto signUp = client->Get("/event/12/signup?viewer=9f86d081884c7d659a2feaa0c55ad015&pass=guessed&form=f&item=7&pay_type=3");
    ASSERT_TRUE(signUp);
    EXPECT_EQ(signUp->status, 200);
    EXPECT_NE(signUp->body.find("请在客户端登录后，从首页的活动进入报名"), std::string::npos) << signUp->body;
    const auto received = server->received();
    // Stops the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(received.empty());
    // The page's link is recorded like a call, under a method name of its own, and its "item"
    // appears there as "activity_item_id".
    EXPECT_EQ(received.back().method, "SignUpOnEventPage");
    EXPECT_EQ(received.back().body["pass"], "***");
    EXPECT_EQ(received.back().body["activity_item_id"], "7");
}

TEST_F(FilesTest, CallBodiesUpToTheClientsLimitAreAnsweredAndLargerOnesRefused)
{
    // The client waits for a call's reply as long as a request's time-out (net::HttpExchange): a
    // body of megabytes is sent and read under the sanitizers beside the rest of the suite, which
    // on a busy machine takes longer than the few seconds this test client waits by default.
    const auto clientsWait = std::chrono::duration<double>(net::HttpExchange{}.timeout);
    client->set_write_timeout(clientsWait);
    client->set_read_timeout(clientsWait);
    // Each length is expected to come back with HTTP status 200, the refused one included: the
    // refusal is told by the code in the reply, not by the status.
    const auto callWithText = [this](std::size_t length) {
        const auto reply = signedCall("GetMemberInfo", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"memo", std::string(length, 'a')}});
        EXPECT_TRUE(reply && reply->status == 200) << length;
        return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
    };
    for (const auto answered : std::initializer_list<std::size_t>{20'000, 6'000'000})
        EXPECT_EQ(callWithText(answered).value("code", ""), "8000") << answered;
    // The text alone is still below 8 MiB, which is 8,388,608 bytes; it is the encoding that takes
    // it over.
    const auto refused = callWithText(6'500'000); // above 8 MiB once encoded
    EXPECT_EQ(refused.value("code", ""), "8020");
    EXPECT_EQ(refused.value("msg", ""), "请求内容过大");
    // A multipart body is no call: refused in words, not with a failed server.
    const auto multipart = client->Post("/api/index", httplib::MultipartFormDataItems{{"method", "GetMemberInfo", "", ""}});
    ASSERT_TRUE(multipart);
    EXPECT_EQ(multipart->status, 200);
    EXPECT_EQ(nlohmann::json::parse(multipart->body).value("msg", ""), "malformed request");
}

TEST_F(FilesTest, APayAppsProviderReportsAPaymentWithTheSecretIssuedWithIt)
{
    static constexpr const char* kBuyer = "9f86d081884c7d659a2feaa0c55ad015";
    // Asks the server anew at each use, so it shows the effect of the notice just sent.
    const auto balance = [this] {
        return nlohmann::json::parse(signedCall("GetMemberInfo", {{"token", kBuyer}})->body)["result"].value("kvr_balance", "");
    };
    const auto before = balance();
    const auto recharge = signedCall("KvrLocalAccountRecharge", {{"token", kBuyer}, {"money", "20"}, {"paytype", "alipay"}});
    ASSERT_TRUE(recharge);
    const auto payment = test::paymentReferenceOf(nlohmann::json::parse(recharge->body)["result"]);
    const auto notify = [this](const std::string& id, const std::string& secret, const std::string& outcome) {
        const auto answer = client->Post("/pay/notify", httplib::MultipartFormDataItems{{"payment_id", id, "", ""},
                                                                                       {"secret", secret, "", ""},
                                                                                       {"outcome", outcome, "", ""}});
        // A missing answer becomes 0, which matches no expected status and so fails the row.
        return answer ? answer->status : 0;
    };
    // The order of the rows matters. The refused notices come first, while the balance must still
    // be the old one. Then the payment is credited once, and the repeat and the late cancel are
    // accepted with 200 but change nothing.
    const struct {
        const char* what;
        std::string id;
        std::string secret;
        std::string outcome;
        int status;
    } notices[] = {
        {"a forged secret", payment.id, "forged", "success", 403},
        {"no payment", "", "", "success", 403},
        {"an unknown outcome", payment.id, payment.secret, "maybe", 400},
        {"the payment", payment.id, payment.secret, "success", 200},
        {"the payment again", payment.id, payment.secret, "success", 200},
        {"a cancel after it", payment.id, payment.secret, "cancel", 200},
    };
    for (const auto& notice : notices) {
        EXPECT_EQ(notify(notice.id, notice.secret, notice.outcome), notice.status) << notice.what;
        // The 20 paid in is 2000 cents. After each row answered with 200 the balance must be
        // `before` plus 2000, not 2000 more per row, which is how a second credit would show.
        EXPECT_EQ(balance(), notice.status == 200 ? textFromCents(centsFromText(before).value() + 2000) : before) << notice.what;
    }
}

TEST_F(FilesTest, AStoresMachineReportsTheMemberWhoOpenedHisCardAndHisSeatCompletes)
{
    static constexpr const char* kMember = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
    const auto replyOf = [this](const std::string& method, const nlohmann::json& body) {
        const auto answer = signedCall(method, body);
        return answer ? nlohmann::json::parse(answer->body) : nlohmann::json();
    };
    // The code has to be sent before the card can be bound with it in the next step.
    ASSERT_EQ(replyOf("SendVericode", {{"mobile", "13800138001"}, {"typeid", "3"}}).value("code", ""), "8000");
    ASSERT_EQ(replyOf("BindCustomerCard", {{"token", kMember}, {"cardno", "62001111"}, {"vericode", "1234"}}).value("code", ""), "8000");
    // Gives her account money before the seat is reserved; the amount is changed twice more below
    // to steer the openings.
    test::holdsMemberAccount(*server, kMember, "62001111", 3000);
    const auto taken = replyOf("ReserveSeat", {{"token", kMember}, {"store_id", "88"}, {"region_id", "8801"}});
    const auto id = taken["result"].value("id", "");
    ASSERT_FALSE(id.empty()) << taken;
    const auto opened = [this](const std::string& store, const std::string& card) {
        const auto answer = client->Post("/store/opened", httplib::MultipartFormDataItems{{"store_id", store, "", ""}, {"cardno", card, "", ""}});
        return answer ? answer->status : 0;
    };
    // The refused openings come before the good one, because a completed seat would answer 404 for
    // another reason.
    EXPECT_EQ(opened("88", "62009999"), 404) << "a card no one holds";
    EXPECT_EQ(opened("89", "62001111"), 404) << "a store where she holds no seat";
    // Emptied only now, so card, store and seat all fit and the fee alone is in the way. The
    // refusal must leave the seat reserved, as the same opening succeeds once the money is back.
    test::holdsMemberAccount(*server, kMember, "62001111", 0);
    EXPECT_EQ(opened("88", "62001111"), 402) << "her member account holds less than the fee";
    // What the push service holds for her device (her alias is her session token).
    const auto pushed = [this] {
        // Polling after "0" asks from the beginning, so each call returns all messages so far and
        // not just new ones.
        const auto answer = client->Post("/push/poll", httplib::MultipartFormDataItems{{"alias", kMember, "", ""}, {"after", "0", "", ""}});
        return answer ? nlohmann::json::parse(answer->body).value("messages", nlohmann::json::array()) : nlohmann::json();
    };
    EXPECT_EQ(pushed(), nlohmann::json::array()) << "no seat completed, nothing pushed";
    test::holdsMemberAccount(*server, kMember, "62001111", 3000);
    EXPECT_EQ(opened("88", "62001111"), 200);
    const auto messages = pushed();
    // Exactly one: neither the three refused openings nor anything before them may have pushed a
    // message. It is an ASSERT because the next line reads the first element.
    ASSERT_EQ(messages.size(), 1u) << messages;
    EXPECT_EQ(messages[0]["user_info"], (nlohmann::json{{"extras", {{"type", "user_opened_client"}}}}));
    EXPECT_EQ(opened("88", "62001111"), 404) << "her seat was taken up already";
    const auto received = server->received();
    EXPECT_EQ(received.back().method, "store opening");
    // Searches the whole recorded body as text, so the number would be found under whatever field
    // it was kept.
    EXPECT_EQ(received.back().body.dump().find("62001111"), std::string::npos) << "the card number is not kept";
    // Reads back the same reservation by the id that ReserveSeat gave, to show that the opening
    // completed it and not some other record.
    const auto record = replyOf("GetReserveOrder", {{"token", kMember}, {"reserveid", id}})["result"]["reserve"];
    EXPECT_EQ(record.value("status", ""), "2");
}

TEST_F(FilesTest, StoresTheFileUnderItsKeyAndServesIt)
{
    const auto stored = upload("upload-token", "upload/E621E1F8-C36C-495A-93FC-0C247A3E6E5F.jpg", "jpeg bytes");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 200);
    // Compares the whole object, so the reply may hold the key and nothing else.
    EXPECT_EQ(nlohmann::json::parse(stored->body), (nlohmann::json{{"key", "upload/E621E1F8-C36C-495A-93FC-0C247A3E6E5F.jpg"}}));
    const auto fetched = client->Get("/files/upload/E621E1F8-C36C-495A-93FC-0C247A3E6E5F.jpg");
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->body, "jpeg bytes");
    // One record for an upload and a download: fetching a file is not recorded.
    ASSERT_EQ(server->received().size(), 1u);
    EXPECT_EQ(server->received().front().body.at("token"), "upload-token");
}

TEST_F(FilesTest, ServesThePicturesTheFixturesNameFromTheirFiles)
{
    // The centre button's picture of GetAppSettings.json, as drawn for the fixtures.
    const auto picture = client->Get("/files/upload/yue-button.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // Compared byte for byte with the file, which tells it from a picture made up for the same
    // path.
    EXPECT_EQ(picture->body, ns::Files::read(devserver::defaultFixturesFolder() / "files/upload/yue-button.png"));
}

TEST_F(FilesTest, RefusesKeysThatLeaveTheFolderAndIncompleteForms)
{
    // The first two keys would both land beside the files folder: "upload/../../escape.jpg" goes
    // down one level and up two. The others are an absolute path, an empty part, an empty key and
    // a space.
    for (const std::string key : {"../escape.jpg", "upload/../../escape.jpg", "/etc/x", "a//b", "", "a b"}) {
        const auto refused = upload("upload-token", key, "x");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << key;
    }
    // The key is a good one here, so the empty token alone causes the refusal.
    const auto noToken = upload("", "upload/a.jpg", "x");
    EXPECT_EQ(noToken->status, 400);
    // A status of 400 does not prove that nothing was written, so the place both escaping keys
    // point to is checked as well.
    EXPECT_FALSE(std::filesystem::exists(files.parent_path() / "escape.jpg"));
    // Refused uploads leave no record either.
    EXPECT_TRUE(server->received().empty());
}

TEST_F(FilesTest, PicturesWithoutAFileAreMadeUpFromTheirPath)
{
    const auto picture = [this](const std::string& target) {
        const auto fetched = client->Get(target);
        EXPECT_TRUE(fetched) << target;
        EXPECT_EQ(fetched->status, 200) << target;
        return fetched->body;
    };
    const auto avatar = picture("/files/upload/avatar-10086.jpg?imageView2/0/w/120/h/120");
    // The same address must give the same bytes each time, and another number in the name a
    // different picture.
    EXPECT_EQ(avatar, picture("/files/upload/avatar-10086.jpg?imageView2/0/w/120/h/120"));
    EXPECT_NE(avatar, picture("/files/upload/avatar-20017.jpg?imageView2/0/w/120/h/120"));

    struct Case {
        std::string target;
        ui::Size size;
    };
    // With both sides given the picture has exactly that size, 200 x 100 for the cover. With
    // "w/64" alone it is a 64 x 64 square, and with no size in the address it takes the default
    // side.
    const Case cases[] = {
        {"/files/upload/avatar-10086.jpg?imageView2/0/w/120/h/120", {120, 120}},
        {"/files/upload/cover-20017.jpg?imageView2/1/w/200/h/100", {200, 100}},
        {"/files/upload/cat-10-icon.png?imageView2/1/w/64", {64, 64}},
        {"/files/upload/cat-101-default.jpg", {GeneratedPictures::kDefaultSide, GeneratedPictures::kDefaultSide}},
    };
    for (const auto& c : cases) {
        const auto decoded = ui::Image::fromData(picture(c.target));
        ASSERT_TRUE(decoded) << c.target;
        EXPECT_EQ(decoded->size(), c.size) << c.target;
    }
    // An avatar fills its square as a photo does: no white corners around a disc.
    const auto drawnAvatar = ui::Image::fromData(avatar);
    ASSERT_TRUE(drawnAvatar);
    const auto pixels = drawnAvatar->surface();
    // Cairo asks for a flush before a surface's memory is read directly, so that pending drawing
    // is in it.
    cairo_surface_flush(pixels.get());
    // The first four bytes are the top left pixel. The mask below drops its top byte, so only the
    // colour is compared with white.
    const uint32_t corner = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pixels.get()));
    EXPECT_NE(corner & 0xFFFFFFu, 0xFFFFFFu);
    // The name's ending decides the format: a ".png" address must give data that starts with the
    // PNG signature.
    EXPECT_TRUE(picture("/files/upload/cat-10-icon.png").starts_with("\x89PNG"));
    // Made-up pictures are only sent, not stored; a stored one would later be served as if it had
    // been uploaded.
    EXPECT_FALSE(std::filesystem::exists(files / "upload"));
}

TEST_F(FilesTest, BadPicturePathsAndSizesAreRefused)
{
    // The size rows cover a negative, a huge, a zero, a non-numeric and a missing width. The two
    // escaping paths are the same one written plainly and with its dots percent-encoded, so the
    // check has to hold after decoding. The last path is well formed but names no picture, hence
    // 404 and not 400.
    const std::pair<std::string, int> cases[] = {
        {"/files/upload/a.jpg?imageView2/0/w/-5/h/5", 400},
        {"/files/upload/a.jpg?imageView2/0/w/100000/h/5", 400},
        {"/files/upload/a.jpg?imageView2/0/w/0/h/5", 400},
        {"/files/upload/a.jpg?imageView2/0/w/abc/h/5", 400},
        {"/files/upload/a.jpg?imageView2/0/w", 400},
        {"/files/upload/../../escape.jpg", 400},
        {"/files/upload/%2e%2e/%2e%2e/escape.jpg", 400},
        {"/files/upload/notes.txt", 404},
    };
    for (const auto& [target, status] : cases) {
        const auto answer = client->Get(target);
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->status, status) << target;
    }
}

} // namespace
} // namespace devserver
