#pragma once
// The build settings: endpoint, image host, the outside services' keys, the guest token, the
// signature secret, the version, the device identity the request envelope reports, and the
// service's own IM accounts with the customer-service avatars and phone number. They come
// from one JSON settings file (config/settings.json; KVR_SETTINGS names another), and each value
// can be overridden by the environment variable KVR_SETTING_<KEY IN UPPER CASE>, for example
// KVR_SETTING_API_ENDPOINT. Secret values are registered with the log masking when installed.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct KvrSettings {
    std::string apiEndpoint;      // "api_endpoint", the service's URL with the path "/api/index"
    std::string imageHost;        // "image_host", prefix of the public URL of an uploaded object
    std::string uploadHost;       // "upload_host", the object store's form-upload address
    std::string hotPatchAppKey;   // "hot_patch_app_key"
    std::string mapKey;           // "map_key"
    std::string analyticsAppKey;  // "analytics_app_key"
    std::string pushAppKey;       // "push_app_key"
    std::string imAppKey;         // "im_app_key"
    std::string imLoginToken;     // "im_login_token", the credential passed with every IM login
    std::string imDemoKey;        // "im_demo_key", 32 hex digits; names the chat's file folder, so keep it
    std::string imApiUrl;         // "im_api_url", https address of the IM application API
    std::string weChatAppId;      // "wechat_app_id"
    std::string weChatAppSecret;  // "wechat_app_secret"
    std::string qqAppId;          // "qq_app_id"
    std::string weChatApiHost;    // "wechat_api_host", base URL of the WeChat open API
    std::string contentHost;      // "content_host", base URL of the help, agreement and share pages
    std::string guestToken;       // "guest_token", 32 hex digits
    std::string signatureSecret;  // "signature_secret", 36 characters
    std::string version;          // "version", "35"
    std::string buildNumber;      // "build_number"
    std::string sysVersion;       // "sys_version", the system version the device reports
    std::string machine;          // "machine", the hardware machine identifier ("iPhone7,2")
    double screenWidth = 375;     // "screen_width", in points
    double screenHeight = 667;    // "screen_height", in points

    // The service's own IM accounts (32 lower-case hex digits each), read through
    // KvrServiceAccounts: the notice channels, the combined notice account and customer service.
    std::string grabOrderNoticeAccount;          // "grab_order_notice_account"
    std::string orderRequestAccount;             // "order_request_account"
    std::string orderStatusAccount;              // "order_status_account"
    std::string systemNoticeAccount;             // "system_notice_account"
    std::string officialNoticeAccount;           // "official_notice_account"
    std::string oneYuanGrabAccount;              // "one_yuan_grab_account"
    std::string combinedNoticeAccount;           // "combined_notice_account"
    std::string officialCustomerServiceAccount;  // "official_customer_service_account"
    std::string godCustomerServiceAccount;       // "god_customer_service_account"
    std::string officialCustomerServiceAvatar;   // "official_customer_service_avatar", a path on the image host
    std::string godCustomerServiceAvatar;        // "god_customer_service_avatar", a path on the image host
    std::string customerServicePhone;            // "customer_service_phone", digits with spaces or dashes
    std::string appRatingUrl;                    // "app_rating_url", the app's rating page in the app store

    // Optional: the games page. Without a host (or a header name) the games page loads nothing.
    std::string gamesHost;           // "games_host", base URL of the service's games pages
    std::string gamesSessionHeader;  // "games_session_header", the header field carrying the session token

    // Optional: the service's own web pages whose script may ask the app to pay (the event pages),
    // as base URLs ("https://events.kestrova.example"); none: no page may. In the environment, a
    // comma-separated list.
    std::vector<std::string> eventPageHosts;  // "event_page_hosts"

    // Optional: the usual position of the device the kestrova program runs on, as
    // "latitude,longitude" in degrees ("31.2304,121.4737"); none: it finds no position until the
    // shell's locate gives one.
    struct Position {
        double latitude = 0;
        double longitude = 0;
    };
    std::optional<Position> devicePosition;  // "device_position"

    // The web addresses ("wechat_api_host", "content_host", "app_rating_url", "games_host", "event_page_hosts") are https URLs; plain http
    // is taken only for the loopback stand-in server (127.0.0.1 or localhost). A header name is letters, digits and "-".

    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    /// Reads `file`, applies the overrides found in `environment` and checks every value; throws
    /// std::runtime_error naming the first missing or malformed key.
    static KvrSettings load(const std::filesystem::path& file, const Environment& environment = processEnvironment);
    static std::optional<std::string> processEnvironment(const std::string& name);
    /// KVR_SETTINGS, or the settings file of the source tree.
    static std::filesystem::path defaultPath();

    /// The settings in use; loaded from defaultPath() on first use.
    static std::shared_ptr<const KvrSettings> current();
    /// Installs `settings` as the settings in use (launch, tests).
    static void setCurrent(KvrSettings settings);
};

} // namespace kvr
