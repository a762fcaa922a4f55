#include "devserver/DevServer.h"
#include "devserver/Fixtures.h"

#include "foundation/Digest.h"
#include "foundation/Files.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace devserver {
namespace {

TEST(FixturesTest, RepliesAreChosenByBodyFields)
{
    const Fixtures fixtures(KVR_DEVSERVER_FIXTURES);
    const auto digest = ns::Digest::md5Hex("123456");
    struct Case {
        std::string method;
        nlohmann::json body;
        std::string code;
    };
    const Case cases[] = {
        {"SignIn", {{"mobile", "13800138000"}, {"password", digest}}, "8000"},
        {"SignIn", {{"mobile", "13800138000"}, {"password", ns::Digest::md5Hex("654321")}}, "8020"},
        {"SignIn", {{"mobile", "13900139000"}, {"password", digest}}, "8060"},
        {"GetMemberInfo", {{"token", "5d41402abc4b2a76b9719d911017c592"}}, "10001"},
        {"GetSimpleSetting", {{"v_num", "35"}}, "8000"},
        {"NoSuchMethod", nlohmann::json::object(), "8020"},
        {"../SignIn", nlohmann::json::object(), "8020"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixtures.replyFor(c.method, c.body).at("code"), c.code) << c.method << " " << c.body;
}

TEST(SignatureTest, TheSecretAndEveryValueAreSigned)
{
    const std::string secret = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::vector<std::pair<std::string, std::string>> fields{{"method", "Ping"}, {"timespan", "1"}};
    const auto signature = ns::Digest::sha1Hex(secret + "1Ping");
    auto signed_ = fields;
    signed_.emplace_back("signature", signature);
    EXPECT_TRUE(hasValidSignature(signed_, secret));
    EXPECT_FALSE(hasValidSignature(signed_, "another secret"));
    EXPECT_FALSE(hasValidSignature(fields, secret));
    auto tampered = signed_;
    tampered[1].second = "2";
    EXPECT_FALSE(hasValidSignature(tampered, secret));
    auto twice = signed_;
    twice.emplace_back("signature", signature);
    EXPECT_FALSE(hasValidSignature(twice, secret));
}

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvr-devserver-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        files = pattern;
        Options options;
        options.signatureSecret = "0123456789abcdefghijklmnopqrstuvwxyz";
        options.files = files;
        server = std::make_unique<DevServer>(options);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->start());
    }

    void TearDown() override { ns::Files::remove(files); }

    httplib::Result upload(const std::string& token, const std::string& key, const std::string& content)
    {
        return client->Post("/upload", httplib::MultipartFormDataItems{{"token", token, "", ""},
                                                                       {"key", key, "", ""},
                                                                       {"file", content, "a.jpg", "image/jpeg"}});
    }

    std::filesystem::path files;
    std::unique_ptr<DevServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(UploadTest, StoresTheFileUnderItsKeyAndServesIt)
{
    const auto stored = upload("upload-token", "upload/E621E1F8-C36C-495A-93FC-0C247A3E6E5F.jpg", "jpeg bytes");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 200);
    EXPECT_EQ(nlohmann::json::parse(stored->body), (nlohmann::json{{"key", "upload/E621E1F8-C36C-495A-93FC-0C247A3E6E5F.jpg"}}));
    const auto fetched = client->Get("/files/upload/E621E1F8-C36C-495A-93FC-0C247A3E6E5F.jpg");
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->body, "jpeg bytes");
    ASSERT_EQ(server->received().size(), 1u);
    EXPECT_EQ(server->received().front().body.at("token"), "upload-token");
}

TEST_F(UploadTest, ServesThePicturesTheFixturesName)
{
    // The centre button's picture of GetAppSettings.json.
    const auto picture = client->Get("/files/upload/yue-button.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_TRUE(picture->body.starts_with("\x89PNG"));
    EXPECT_EQ(client->Get("/files/upload/nothing.png")->status, 404);
}

TEST_F(UploadTest, RefusesKeysThatLeaveTheFolderAndIncompleteForms)
{
    for (const std::string key : {"../escape.jpg", "upload/../../escape.jpg", "/etc/x", "a//b", "", "a b"}) {
        const auto refused = upload("upload-token", key, "x");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << key;
    }
    const auto noToken = upload("", "upload/a.jpg", "x");
    EXPECT_EQ(noToken->status, 400);
    EXPECT_FALSE(std::filesystem::exists(files.parent_path() / "escape.jpg"));
    EXPECT_TRUE(server->received().empty());
}

} // namespace
} // namespace devserver
