/*
 * Builds the settings object from a JSON file and environment overrides, checks it and holds the
 * copy in use. load walks tables that pair a key with a member pointer, then passes the filled
 * object to check, which throws at the first value that breaks a rule. current loads on first use,
 * and setCurrent installs an object built elsewhere; both register the secret values with the log
 * before publishing and share one mutex-guarded pointer. Readers get a shared pointer to const
 * settings, so a later replacement does not change what they already hold.
 */
#include "KvrSettings.h"

#include "PhoneNumber.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace kvr {
namespace {

struct TextSetting {
    const char* key;
    std::string KvrSettings::*member;
    bool secret;
};

// Each row is required: readText throws when neither the environment nor the file gives the key.
// The flag in the last column decides whether registerSecrets hands the value to the log masking.
constexpr TextSetting kTextSettings[] = {
    {"api_endpoint", &KvrSettings::apiEndpoint, false},
    {"image_host", &KvrSettings::imageHost, false},
    {"upload_host", &KvrSettings::uploadHost, false},
    {"hot_patch_app_key", &KvrSettings::hotPatchAppKey, true},
    {"map_key", &KvrSettings::mapKey, true},
    {"analytics_app_key", &KvrSettings::analyticsAppKey, true},
    {"push_app_key", &KvrSettings::pushAppKey, true},
    {"im_app_key", &KvrSettings::imAppKey, true},
    {"im_login_token", &KvrSettings::imLoginToken, true},
    {"im_demo_key", &KvrSettings::imDemoKey, true},
    {"im_api_url", &KvrSettings::imApiUrl, false},
    {"wechat_app_id", &KvrSettings::weChatAppId, false},
    {"wechat_app_secret", &KvrSettings::weChatAppSecret, true},
    {"qq_app_id", &KvrSettings::qqAppId, false},
    {"wechat_api_host", &KvrSettings::weChatApiHost, false},
    {"content_host", &KvrSettings::contentHost, false},
    {"guest_token", &KvrSettings::guestToken, true},
    {"signature_secret", &KvrSettings::signatureSecret, true},
    {"version", &KvrSettings::version, false},
    {"build_number", &KvrSettings::buildNumber, false},
    {"sys_version", &KvrSettings::sysVersion, false},
    {"machine", &KvrSettings::machine, false},
    {"grab_order_notice_account", &KvrSettings::grabOrderNoticeAccount, false},
    {"order_request_account", &KvrSettings::orderRequestAccount, false},
    {"order_status_account", &KvrSettings::orderStatusAccount, false},
    {"system_notice_account", &KvrSettings::systemNoticeAccount, false},
    {"official_notice_account", &KvrSettings::officialNoticeAccount, false},
    {"one_yuan_grab_account", &KvrSettings::oneYuanGrabAccount, false},
    {"combined_notice_account", &KvrSettings::combinedNoticeAccount, false},
    {"official_customer_service_account", &KvrSettings::officialCustomerServiceAccount, false},
    {"god_customer_service_account", &KvrSettings::godCustomerServiceAccount, false},
    {"official_customer_service_avatar", &KvrSettings::officialCustomerServiceAvatar, false},
    {"god_customer_service_avatar", &KvrSettings::godCustomerServiceAvatar, false},
    {"customer_service_phone", &KvrSettings::customerServicePhone, false},
    {"app_rating_url", &KvrSettings::appRatingUrl, false},
};

// These may be absent and then stay empty. registerSecrets does not walk this table, so a secret
// flag set here would have no effect.
constexpr TextSetting kOptionalTextSettings[] = {
    {"games_host", &KvrSettings::gamesHost, false},
    {"games_session_header", &KvrSettings::gamesSessionHeader, false},
};

// The keys in this list and the two below must also stand in kTextSettings, because textSetting
// looks them up there and uses the result without testing for the end.
constexpr const char* kAccountSettings[] = {
    "grab_order_notice_account", "order_request_account", "order_status_account",
    "system_notice_account", "official_notice_account", "one_yuan_grab_account",
    "combined_notice_account", "official_customer_service_account", "god_customer_service_account",
};

constexpr const char* kWebHostSettings[] = {"wechat_api_host", "content_host", "app_rating_url"};

constexpr const char* kAvatarPathSettings[] = {"official_customer_service_avatar", "god_customer_service_avatar"};

struct NumberSetting {
    const char* key;
    double KvrSettings::*member;
};

constexpr NumberSetting kNumberSettings[] = {
    {"screen_width", &KvrSettings::screenWidth},
    {"screen_height", &KvrSettings::screenHeight},
};

// For example, "map_key" becomes "KVR_SETTING_MAP_KEY". The lambda takes an unsigned char because
// std::toupper is undefined for negative values other than EOF.
std::string environmentName(std::string key)
{
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "KVR_SETTING_" + key;
}

std::runtime_error settingError(const std::string& key, const std::string& problem)
{
    return std::runtime_error("setting \"" + key + "\" " + problem);
}

// True for an empty text as well, so callers test the length too.
bool isHex(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool isLowerHex(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The reference points into the settings passed in and is valid only as long as they are.
const std::string& textSetting(const KvrSettings& settings, std::string_view key)
{
    const auto* found = std::find_if(std::begin(kTextSettings), std::end(kTextSettings),
                                     [&](const TextSetting& setting) { return key == setting.key; });
    return settings.*(found->member);
}

/// An https base URL, or plain http on the loopback host.
bool isWebHost(const std::string& url)
{
    if (url.starts_with("https://"))
        return url.size() > 8;
    for (const char* loopback : {"http://127.0.0.1", "http://localhost"}) {
        const std::string_view prefix(loopback);
        if (url.starts_with(prefix) && (url.size() == prefix.size() || url[prefix.size()] == ':' || url[prefix.size()] == '/'))
            return true;
    }
    return false;
}

std::string readText(const nlohmann::json& file, const std::string& key, const KvrSettings::Environment& environment)
{
    // An override wins over the file and is returned as it stands; the test for a non-empty text
    // below applies to the file's value only.
    if (auto overridden = environment(environmentName(key)))
        return *overridden;
    const auto found = file.find(key);
    if (found == file.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
        throw settingError(key, "is missing or not a text");
    return found->get<std::string>();
}

/// A setting that may be left out: empty when neither the environment nor the file gives it.
std::string readOptionalText(const nlohmann::json& file, const std::string& key, const KvrSettings::Environment& environment)
{
    if (auto overridden = environment(environmentName(key)))
        return *overridden;
    const auto found = file.find(key);
    if (found == file.end())
        return {};
    if (!found->is_string())
        throw settingError(key, "is not a text");
    return found->get<std::string>();
}

/// A list of texts that may be left out: from the environment as a comma-separated list.
std::vector<std::string> readOptionalTextList(const nlohmann::json& file, const std::string& key,
                                              const KvrSettings::Environment& environment)
{
    std::vector<std::string> list;
    // An override replaces the file's list as a whole, even when it is empty. Empty entries are
    // skipped: "a,,b" gives "a" and "b".
    if (auto overridden = environment(environmentName(key))) {
        std::string_view rest(*overridden);
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            if (const auto entry = rest.substr(0, comma); !entry.empty())
                list.emplace_back(entry);
            // The last entry has no comma after it. Adding 1 to npos would wrap to 0 and yield the
            // same text again, so the loop would not end; an empty view stops it.
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return list;
    }
    const auto found = file.find(key);
    if (found == file.end())
        return list;
    if (!found->is_array())
        throw settingError(key, "is not a list of texts");
    for (const auto& entry : *found) {
        if (!entry.is_string())
            throw settingError(key, "is not a list of texts");
        list.push_back(entry.get<std::string>());
    }
    return list;
}

/// "latitude,longitude" in degrees, or none for an empty text.
std::optional<KvrSettings::Position> readPosition(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const auto comma = text.find(',');
    // For "31.2304,121.4737" the comma is at 7, so degrees(0, 7) reads "31.2304" and degrees(8,
    // 16) reads "121.4737".
    const auto degrees = [&text](size_t from, size_t to) -> std::optional<double> {
        const std::string part = text.substr(from, to - from);
        char* end = nullptr;
        const double value = std::strtod(part.c_str(), &end);
        // The number must fill the whole part, so "31.2N" is refused, and so is a second comma,
        // which falls into the longitude part. The empty part needs its own test, since strtod
        // then stops at the terminator as if all had been read.
        if (part.empty() || *end != '\0')
            return std::nullopt;
        return value;
    };
    const auto latitude = comma == std::string::npos ? std::nullopt : degrees(0, comma);
    const auto longitude = comma == std::string::npos ? std::nullopt : degrees(comma + 1, text.size());
    // The ranges are written as negated conditions so that NaN, which strtod accepts as "nan", is
    // refused too: every comparison with it is false.
    if (!latitude || !longitude || !(*latitude >= -90 && *latitude <= 90) || !(*longitude >= -180 && *longitude <= 180))
        throw settingError("device_position", "must be \"latitude,longitude\" in degrees");
    return KvrSettings::Position{*latitude, *longitude};
}

bool isHeaderName(const std::string& name)
{
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

double readNumber(const nlohmann::json& file, const std::string& key, const KvrSettings::Environment& environment)
{
    double value = 0;
    if (auto overridden = environment(environmentName(key))) {
        char* end = nullptr;
        value = std::strtod(overridden->c_str(), &end);
        // As in readPosition, an empty text would pass the end test alone, so it is tested
        // separately.
        if (overridden->empty() || *end != '\0')
            throw settingError(key, "is not a number");
    } else {
        const auto found = file.find(key);
        if (found == file.end() || !found->is_number())
            throw settingError(key, "is missing or not a number");
        value = found->get<double>();
    }
    // Both bounds are excluded: 0 and 100000 are refused. The negated form also refuses NaN.
    if (!(value > 0 && value < 100000))
        throw settingError(key, "is out of range");
    return value;
}

// Runs once all fields are filled, so overrides meet the same rules as values from the file. It
// stops at the first problem, so a second bad key shows up only after the first is corrected.
void check(const KvrSettings& settings)
{
    if (settings.guestToken.size() != 32 || !isHex(settings.guestToken))
        throw settingError("guest_token", "must be 32 hex digits");
    if (settings.imDemoKey.size() != 32 || !isHex(settings.imDemoKey))
        throw settingError("im_demo_key", "must be 32 hex digits");
    // Unlike the web hosts below, this address has no exception for plain http on the loopback
    // host.
    if (!settings.imApiUrl.starts_with("https://") || settings.imApiUrl.size() <= 8)
        throw settingError("im_api_url", "must be an https URL");
    if (settings.signatureSecret.size() != 36)
        throw settingError("signature_secret", "must be 36 characters");
    for (const auto* key : kAccountSettings) {
        const auto& account = textSetting(settings, key);
        if (account.size() != 32 || !isLowerHex(account))
            throw settingError(key, "must be 32 lower-case hex digits");
    }
    for (const auto* key : kAvatarPathSettings) {
        if (!textSetting(settings, key).starts_with('/'))
            throw settingError(key, "must be a path starting with \"/\"");
    }
    for (const auto* key : kWebHostSettings) {
        if (!isWebHost(textSetting(settings, key)))
            throw settingError(key, "must be an https URL (plain http only on the loopback host)");
    }
    // An empty value means the optional setting was left out, so only a given host is checked; the
    // header name below is treated the same way.
    if (!settings.gamesHost.empty() && !isWebHost(settings.gamesHost))
        throw settingError("games_host", "must be an https URL (plain http only on the loopback host)");
    for (const auto& host : settings.eventPageHosts) {
        if (!isWebHost(host))
            throw settingError("event_page_hosts", "must hold https URLs (plain http only on the loopback host)");
    }
    if (!settings.gamesSessionHeader.empty() && !isHeaderName(settings.gamesSessionHeader))
        throw settingError("games_session_header", "must be letters, digits and \"-\"");
    if (!dialableDigits(settings.customerServicePhone))
        throw settingError("customer_service_phone", "must be digits, spaces and dashes, after an optional \"+\"");
}

// The mutex guards the pointer, not the settings behind it, which are const. The pointer is null
// until the first load or install.
struct Current {
    std::mutex mutex;
    std::shared_ptr<const KvrSettings> settings;
};

Current& currentSettings()
{
    // A function-local static is constructed on the first call, and the language makes that
    // thread-safe, so it is ready even if another static's constructor asks for the settings.
    static Current instance;
    return instance;
}

void registerSecrets(const KvrSettings& settings)
{
    for (const auto& setting : kTextSettings)
        if (setting.secret)
            ns::Log::registerSecret(settings.*setting.member);
}

} // namespace

KvrSettings KvrSettings::load(const std::filesystem::path& file, const Environment& environment)
{
    const auto text = ns::Files::read(file);
    if (!text)
        throw std::runtime_error("cannot read the settings file " + file.string());
    const auto json = ns::JsonReader::parse(*text);
    if (!json.is_object())
        throw std::runtime_error("the settings file " + file.string() + " is not a JSON object");
    // The object stays local until check has passed, so a throw on the way leaves the settings in
    // use untouched.
    KvrSettings settings;
    for (const auto& setting : kTextSettings)
        settings.*setting.member = readText(json, setting.key, environment);
    for (const auto& setting : kOptionalTextSettings)
        settings.*setting.member = readOptionalText(json, setting.key, environment);
    settings.eventPageHosts = readOptionalTextList(json, "event_page_hosts", environment);
    settings.devicePosition = readPosition(readOptionalText(json, "device_position", environment));
    for (const auto& setting : kNumberSettings)
        settings.*setting.member = readNumber(json, setting.key, environment);
    check(settings);
    return settings;
}

std::optional<std::string> KvrSettings::processEnvironment(const std::string& name)
{
    // A variable set to nothing gives an empty text, not nullopt, so it still counts as an
    // override. The text is copied because the buffer getenv returns can change with the
    // environment.
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::filesystem::path KvrSettings::defaultPath()
{
    const auto overridden = processEnvironment("KVR_SETTINGS");
    return overridden ? std::filesystem::path(*overridden) : std::filesystem::path(KVR_SETTINGS_FILE);
}

std::shared_ptr<const KvrSettings> KvrSettings::current()
{
    auto& current = currentSettings();
    // The lock is held during the load, so threads that arrive together wait and the file is read
    // once. Nothing reached from load may call current, as this mutex is not recursive. If load
    // throws, the pointer stays null and the next call tries again.
    std::lock_guard lock(current.mutex);
    if (!current.settings) {
        auto loaded = std::make_shared<const KvrSettings>(load(defaultPath()));
        // Registered before the pointer is set, so no caller can get the secrets from here before
        // the log masking knows them.
        registerSecrets(*loaded);
        current.settings = std::move(loaded);
    }
    return current.settings;
}

void KvrSettings::setCurrent(KvrSettings settings)
{
    // No check runs here: settings that did not come from load are installed as given. The secrets
    // are registered first, since the object is moved from below.
    registerSecrets(settings);
    auto& current = currentSettings();
    std::lock_guard lock(current.mutex);
    // Callers that still hold the previous pointer keep those settings alive and unchanged; only
    // later calls to current see the new ones.
    current.settings = std::make_shared<const KvrSettings>(std::move(settings));
}

} // namespace kvr
