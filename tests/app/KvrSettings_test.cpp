/*
 * Covers loading KvrSettings from a JSON file with overrides from an environment, and the refusal
 * of malformed values. The environment is passed in as a lookup function, so the tests supply a
 * map and do not depend on the variables of the running process. Bad files are made by changing
 * one value in a copy of the development settings, which keeps all other keys valid and lets the
 * error be traced to that key. The last test checks that loaded secrets are masked in log text.
 */
#include "app/AppTest.h"

#include "foundation/Files.h"
#include "foundation/Log.h"

#include <map>

namespace kvr::test {
namespace {

class SettingsTest : public AppTest {
protected:
    static KvrSettings::Environment environment(std::map<std::string, std::string> values)
    {
        // The closure owns the map, so it stays usable after this function returns. A name that is
        // not in the map gives nullopt, which means no override and is different from an empty
        // value.
        return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
            const auto found = values.find(name);
            return found == values.end() ? std::nullopt : std::optional(found->second);
        };
    }

    // Starts from the untouched development file on each call, so changes do not add up. The
    // result always goes to the same path, so a variant lasts only until the next call and has to
    // be loaded before then.
    std::filesystem::path writeVariant(const std::function<void(nlohmann::json&)>& change)
    {
        auto json = nlohmann::json::parse(*ns::Files::read(KVR_SETTINGS_FILE));
        change(json);
        const auto path = dataRoot() / "settings.json";
        ns::Files::writeAtomically(path, json.dump());
        return path;
    }
};

TEST_F(SettingsTest, TheDevelopmentSettingsAreComplete)
{
    const auto settings = KvrSettings::load(KVR_SETTINGS_FILE, environment({}));
    EXPECT_TRUE(settings.apiEndpoint.ends_with("/api/index"));
    EXPECT_EQ(settings.version, "35");
    EXPECT_EQ(settings.guestToken.size(), 32u);
    EXPECT_EQ(settings.signatureSecret.size(), 36u);
    EXPECT_EQ(settings.screenWidth, 375);
    EXPECT_EQ(settings.screenHeight, 667);
    EXPECT_FALSE(settings.weChatAppSecret.empty());
    ASSERT_TRUE(settings.devicePosition) << "the shell's device stands in Shanghai";
    // The tolerance leaves room to move the point within the city without breaking the test.
    EXPECT_NEAR(settings.devicePosition->latitude, 31.23, 0.05);
    EXPECT_NEAR(settings.devicePosition->longitude, 121.47, 0.05);
}

TEST_F(SettingsTest, EnvironmentOverridesTheFile)
{
    // A variable is named after the key in capitals behind KVR_SETTING_, so screen_width is read
    // from KVR_SETTING_SCREEN_WIDTH. Its value is text, and "414" has to arrive as the number 414.
    const auto settings = KvrSettings::load(
        KVR_SETTINGS_FILE, environment({{"KVR_SETTING_API_ENDPOINT", "https://api.example.test/api/index"},
                                        {"KVR_SETTING_SCREEN_WIDTH", "414"},
                                        {"KVR_SETTING_MACHINE", "iPhone8,2"}}));
    EXPECT_EQ(settings.apiEndpoint, "https://api.example.test/api/index");
    EXPECT_EQ(settings.screenWidth, 414);
    EXPECT_EQ(settings.machine, "iPhone8,2");
    // Web hosts: https anywhere, plain http on the loopback stand-in server only.
    EXPECT_EQ(KvrSettings::load(KVR_SETTINGS_FILE, environment({{"KVR_SETTING_CONTENT_HOST", "https://kestrova.example"}}))
                  .contentHost,
              "https://kestrova.example");
    // The games page is optional: without its settings nothing is loaded.
    EXPECT_TRUE(KvrSettings::load(writeVariant([](nlohmann::json& j) { j.erase("games_host"); }), environment({}))
                    .gamesHost.empty());
    // The event pages' hosts: a list in the file, comma-separated in the environment, none when absent.
    EXPECT_EQ(KvrSettings::load(KVR_SETTINGS_FILE, environment({{"KVR_SETTING_EVENT_PAGE_HOSTS", "https://a.example,,https://b.example"}}))
                  .eventPageHosts,
              (std::vector<std::string>{"https://a.example", "https://b.example"}));
    EXPECT_TRUE(KvrSettings::load(writeVariant([](nlohmann::json& j) { j.erase("event_page_hosts"); }), environment({}))
                    .eventPageHosts.empty());
    // The device's usual position: "latitude,longitude", none when absent or emptied.
    const auto moved = KvrSettings::load(KVR_SETTINGS_FILE, environment({{"KVR_SETTING_DEVICE_POSITION", "-33.86,151.2"}}));
    // Stops here if there is no position, as the next lines dereference it.
    ASSERT_TRUE(moved.devicePosition);
    EXPECT_EQ(moved.devicePosition->latitude, -33.86);
    EXPECT_EQ(moved.devicePosition->longitude, 151.2);
    // An empty variable counts as set: it removes the position given in the file instead of
    // falling back to it.
    EXPECT_FALSE(KvrSettings::load(KVR_SETTINGS_FILE, environment({{"KVR_SETTING_DEVICE_POSITION", ""}})).devicePosition);
    EXPECT_FALSE(KvrSettings::load(writeVariant([](nlohmann::json& j) { j.erase("device_position"); }), environment({}))
                     .devicePosition);
}

TEST_F(SettingsTest, MalformedSettingsNameTheKey)
{
    struct Case {
        // Either the file or the environment carries the bad value; the other is left as it is, so
        // the same rules are shown to hold for both sources.
        std::function<void(nlohmann::json&)> change;
        std::map<std::string, std::string> environment;
        std::string key;
    };
    // Several values are wrong in one respect only. The guest token has the right 32 characters
    // but not hex ones, the account id is hex but in capitals, and version is a number where text
    // is required. One content host merely begins with the loopback address, so the whole host
    // name has to be compared. A single bad entry refuses the entire list of event page hosts, and
    // latitude 91 and longitude -181 lie just outside their ranges.
    const Case cases[] = {
        {[](nlohmann::json& j) { j["guest_token"] = "not-hex-not-hex-not-hex-not-hex!"; }, {}, "guest_token"},
        {[](nlohmann::json& j) { j["signature_secret"] = "short"; }, {}, "signature_secret"},
        {[](nlohmann::json& j) { j.erase("map_key"); }, {}, "map_key"},
        {[](nlohmann::json& j) { j["version"] = 35; }, {}, "version"},
        {[](nlohmann::json&) {}, {{"KVR_SETTING_SCREEN_HEIGHT", "tall"}}, "screen_height"},
        {[](nlohmann::json& j) { j["screen_width"] = -1; }, {}, "screen_width"},
        {[](nlohmann::json& j) { j["order_request_account"] = "3EA9E2242F123A26CA62C16C86ECFB51"; }, {}, "order_request_account"},
        {[](nlohmann::json& j) { j.erase("combined_notice_account"); }, {}, "combined_notice_account"},
        {[](nlohmann::json& j) { j["god_customer_service_avatar"] = "upload/a.jpg"; }, {}, "god_customer_service_avatar"},
        {[](nlohmann::json&) {}, {{"KVR_SETTING_CUSTOMER_SERVICE_PHONE", "400-CALL-NOW"}}, "customer_service_phone"},
        {[](nlohmann::json& j) { j["content_host"] = "http://content.example.test"; }, {}, "content_host"},
        {[](nlohmann::json& j) { j["content_host"] = "http://127.0.0.1.example.test"; }, {}, "content_host"},
        {[](nlohmann::json& j) { j["wechat_api_host"] = "ftp://127.0.0.1"; }, {}, "wechat_api_host"},
        {[](nlohmann::json& j) { j["im_demo_key"] = "6c2e0b9a4f1d8e7c3b5a29d0e1f4c7b"; }, {}, "im_demo_key"},
        {[](nlohmann::json& j) { j["im_demo_key"] = "../c2e0b9a4f1d8e7c3b5a29d0e1f4c7b8"; }, {}, "im_demo_key"},
        {[](nlohmann::json& j) { j["im_api_url"] = "http://im-api.kestrova.example"; }, {}, "im_api_url"},
        {[](nlohmann::json& j) { j["games_host"] = "http://games.kestrova.example"; }, {}, "games_host"},
        {[](nlohmann::json&) {}, {{"KVR_SETTING_GAMES_SESSION_HEADER", "X-Token: injected"}}, "games_session_header"},
        {[](nlohmann::json& j) { j["event_page_hosts"] = {"https://events.kestrova.example", "http://events.kestrova.example"}; },
         {}, "event_page_hosts"},
        {[](nlohmann::json& j) { j["event_page_hosts"] = "https://events.kestrova.example"; }, {}, "event_page_hosts"},
        {[](nlohmann::json&) {}, {{"KVR_SETTING_EVENT_PAGE_HOSTS", "https://a.example,javascript:x"}}, "event_page_hosts"},
        {[](nlohmann::json& j) { j["device_position"] = "31.2304"; }, {}, "device_position"},
        {[](nlohmann::json& j) { j["device_position"] = "31.2304,121.4737x"; }, {}, "device_position"},
        {[](nlohmann::json& j) { j["device_position"] = "91,121"; }, {}, "device_position"},
        {[](nlohmann::json&) {}, {{"KVR_SETTING_DEVICE_POSITION", "31.2,-181"}}, "device_position"},
        {[](nlohmann::json& j) { j["device_position"] = nlohmann::json::array({31.2, 121.4}); }, {}, "device_position"},
    };
    for (const auto& c : cases) {
        try {
            KvrSettings::load(writeVariant(c.change), environment(c.environment));
            // Reached only when load accepted the value. It records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted a bad " << c.key;
        } catch (const std::runtime_error& error) {
            // The message has to contain the key, so that whoever starts the app can see which
            // setting to correct.
            EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
        }
    }
    ns::Files::writeAtomically(dataRoot() / "broken.json", "{");
    // The JSON library's own parse error does not derive from std::runtime_error, so load has to
    // turn it into one for this to pass.
    EXPECT_THROW(KvrSettings::load(dataRoot() / "broken.json", environment({})), std::runtime_error);
}

TEST_F(SettingsTest, SecretsNeverReachALogLine)
{
    auto settings = testSettings();
    settings.weChatAppSecret = "d47674ac2c7e54972b55dccb0338e717";
    // Must come before the call to masked, which can only hide the secrets of the settings in
    // force.
    KvrSettings::setCurrent(settings);
    const auto line = ns::Log::masked("secret " + settings.signatureSecret + " app " + settings.weChatAppSecret);
    EXPECT_EQ(line.find(settings.signatureSecret), std::string::npos);
    EXPECT_EQ(line.find(settings.weChatAppSecret), std::string::npos);
}

} // namespace
} // namespace kvr::test
