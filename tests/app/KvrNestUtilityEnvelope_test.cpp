/*
 * Pins down the signed form that KvrNestUtility builds for a server request. Tests set the
 * machine, screen and clock through the AppTest helpers where these matter, call
 * requestArgumentWithBody or one of its helpers, and compare the fields that come back. They need
 * a clock that stands still between setNow calls, because timespan is itself signed and a moving
 * clock would change both fields.
 */
#include "app/AppTest.h"

#include "foundation/Base64.h"

#include <cmath>

namespace kvr::test {
namespace {

class EnvelopeTest : public AppTest {};

// Keeps the form's own iteration order and any repeated key, so comparing the result checks the
// order of the fields and that no extra one slipped in.
std::vector<std::string> formKeys(const net::Form& form)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : form)
        keys.push_back(key);
    return keys;
}

TEST_F(EnvelopeTest, KnownAnswers)
{
    struct Case {
        nlohmann::json body;
        std::string method;
        int64_t milliseconds;
        std::string machine;
        double width, height;
        std::string sysVersion;
        std::string request, deviceModel, screen, signature;
    };
    // The screen is expected at twice the given size, so 375 by 667 becomes 750*1334. The second
    // case has a machine without a model name of its own, which is reported as Simulator.
    const Case cases[] = {
        {{{"token", "abc"}, {"v_num", "1"}}, "GetMemberInfo", 1500000000123, "iPhone7,2", 375, 667, "9.3.2",
         "ewogICJ0b2tlbiI6ICJhYmMiLAogICJ2X251bSI6ICIzNSIKfQ==", "iPhone6", "750*1334",
         "88a47915114a0cb06e39ed48fcd80801efb49c7d"},
        {nlohmann::json::object(), "SignIn", 1500000000124, "iPhone9,9", 414, 736, "10.0",
         "ewogICJ2X251bSI6ICIzNSIKfQ==", "Simulator", "828*1472", "0310394720b58de8cc9179703dd48ec02699eafd"},
        {{{"nickname", "小柯"}, {"pic_urls", {"a", "b"}}}, "CreateSuggestion", 1500000000123, "iPhone7,2", 375, 667,
         "9.3.2",
         "ewogICJuaWNrbmFtZSI6ICLlsI/mn68iLAogICJwaWNfdXJscyI6IFsKICAgICJhIiwKICAgICJiIgogIF0sCiAgInZfbnVtIjogIjM1Igp9",
         "iPhone6", "750*1334", "dfa86fdf86b59fa97155e5fa840d77558111026f"},
    };
    for (const auto& c : cases) {
        changeSettings([&](KvrSettings& s) {
            s.machine = c.machine;
            s.screenWidth = c.width;
            s.screenHeight = c.height;
            s.sysVersion = c.sysVersion;
        });
        // Date takes seconds, so 1500000000123 becomes 1500000000.123. A double of that size has
        // steps of about 0.0000002, fine enough for the millisecond to survive.
        setNow(ns::Date(static_cast<double>(c.milliseconds) / 1000));
        const auto envelope = KvrNestUtility::requestArgumentWithBody(c.body, c.method);
        EXPECT_EQ(formKeys(envelope), (std::vector<std::string>{"method", "request", "timespan", "platform", "sys_version",
                                                              "soft_version", "device_model", "screen", "signature"}));
        EXPECT_EQ(*envelope.find("method"), c.method);
        EXPECT_EQ(*envelope.find("request"), c.request);
        EXPECT_EQ(*envelope.find("timespan"), std::to_string(c.milliseconds));
        EXPECT_EQ(*envelope.find("platform"), "ios");
        EXPECT_EQ(*envelope.find("sys_version"), c.sysVersion);
        EXPECT_EQ(*envelope.find("soft_version"), "35");
        EXPECT_EQ(*envelope.find("device_model"), c.deviceModel);
        EXPECT_EQ(*envelope.find("screen"), c.screen);
        EXPECT_EQ(*envelope.find("signature"), c.signature);
    }
}

TEST_F(EnvelopeTest, VersionIsSetOnACopyOfTheBody)
{
    const nlohmann::json body = {{"token", "abc"}, {"v_num", "1"}};
    const auto envelope = KvrNestUtility::requestArgumentWithBody(body, "GetMemberInfo");
    EXPECT_EQ(body["v_num"], "1");
    // Decoding and parsing compares the values alone, whatever the layout of the JSON text.
    const auto sent = nlohmann::json::parse(*ns::Base64::decode(*envelope.find("request")));
    EXPECT_EQ(sent, (nlohmann::json{{"token", "abc"}, {"v_num", "35"}}));
}

TEST_F(EnvelopeTest, SignatureSortsByCharacterCode)
{
    // The secret "0123…" sorts first; then digits, capitals, lower case, and a prefix before its extension.
    const net::Form envelope{{"k1", "b"}, {"k2", "ab"}, {"k3", "B"}, {"k4", "1"}, {"k5", "a"}, {"k6", "ios"},
                             {"k7", "Simulator"}};
    // Only the values are joined, without keys or separators: after the secret come 1, B,
    // Simulator, a, ab, b and ios.
    EXPECT_EQ(KvrNestUtility::generateRequestSignature(envelope),
              KvrNestUtility::sha1("0123456789abcdefghijklmnopqrstuvwxyz1BSimulatoraabbios"));
    // The check above calls sha1 on both sides, so this standard test vector is what ties down the
    // hash itself.
    EXPECT_EQ(KvrNestUtility::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(EnvelopeTest, AMillisecondLaterChangesTimespanAndSignature)
{
    const auto first = KvrNestUtility::requestArgumentWithBody({{"token", "abc"}}, "GetMemberInfo");
    setNow(ns::Date(1500000000.124));
    const auto second = KvrNestUtility::requestArgumentWithBody({{"token", "abc"}}, "GetMemberInfo");
    EXPECT_NE(*first.find("timespan"), *second.find("timespan"));
    EXPECT_NE(*first.find("signature"), *second.find("signature"));
    EXPECT_EQ(*first.find("request"), *second.find("request"));
}

TEST_F(EnvelopeTest, TimespanCutsToTheWholeMillisecond)
{
    // Rounding would give ...124 here; cutting gives ...123.
    setNow(ns::Date(1500000000.1239));
    EXPECT_EQ(*KvrNestUtility::requestArgumentWithBody(nlohmann::json::object(), "Ping").find("timespan"), "1500000000123");
}

TEST_F(EnvelopeTest, DeviceTable)
{
    // iPad2,4 and iPad2,5 differ only after the comma yet name different models, so the lookup has
    // to use the whole string.
    const std::pair<std::string, std::string> cases[] = {
        {"iPhone3,1", "iPhone4"},     {"iPhone4,3", "iPhone4S"},  {"iPhone5,4", "iPhone5C"},
        {"iPhone7,1", "iPhone6Plus"}, {"iPhone8,2", "iPhone6SPlus"}, {"iPad2,4", "iPad2"},
        {"iPad2,5", "iPadMini"},      {"iPad4,9", "iPadMini3"},   {"iPad6,8", "iPadPro"},
        {"iPod7,1", "iPodTouch6Gen"}, {"i386", "Simulator"},      {"x86_64", "Simulator"},
        {"iPhone9,1", "Simulator"},   {"", "Simulator"},
    };
    for (const auto& [machine, model] : cases) {
        // The init-capture gives the lambda an ordinary reference, since C++17 does not allow a
        // structured binding to be captured directly.
        changeSettings([&machine = machine](KvrSettings& s) { s.machine = machine; });
        EXPECT_EQ(KvrNestUtility::getDeviceName(), model) << machine;
    }
}

TEST_F(EnvelopeTest, BodiesThatCannotBeWrittenAsJsonAreRefused)
{
    // The JSON library would write NaN and infinity as null without complaint, so they need a
    // check of their own, also inside nested lists. The last two bodies are valid JSON but not
    // objects, so they have no place for v_num.
    const nlohmann::json bodies[] = {
        {{"nickname", "\xff\xfe"}},
        {{"lat", std::nan("")}},
        {{"list", {1.0, INFINITY}}},
        {{"bytes", nlohmann::json::binary({1, 2})}},
        nlohmann::json::array(),
        "text",
    };
    for (const auto& body : bodies)
        EXPECT_THROW(KvrNestUtility::requestArgumentWithBody(body, "SetUserLivings"), std::invalid_argument) << body.type_name();
}

} // namespace
} // namespace kvr::test
