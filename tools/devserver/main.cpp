// kvr-devserver: the stand-in of the service for local runs, on 127.0.0.1.
//   kvr-devserver [--port N] [--files DIR] [--settings FILE] [--state FILE] [--reset] [--response-delay S]
// --state keeps the world in FILE, a SQLite file under the files folder, so a restarted service
// meets the same world; --reset starts it from the seed. The gods respond to a published request as
// they would, the first within a few seconds and the others over the request's window;
// --response-delay has each respond S seconds after the one before (walks). The world's people act
// a few seconds after what reached them (--response-delay: S seconds): a god takes a direct order
// to him and writes to its buyer, serves it from its begin time to its end time (--response-delay:
// S seconds each), the members of the user's groups talk in the group's chat. What the world's
// conversations hold (the seed's and what was sent in earlier runs on the same --state file) waits
// in the accounts' IM streams from the start.
// The signature secret comes from the client's settings file (KVR_SETTINGS overrides its path,
// KVR_SETTING_SIGNATURE_SECRET the value), so both sides share it, and so do the IM login
// credential (KVR_SETTING_IM_LOGIN_TOKEN) and the service's own IM accounts. The service keeps its
// clock in the settings' "service_time_zone" (KVR_SETTING_SERVICE_TIME_ZONE; Beijing time without
// one), the zone scripts/run gives the client too. Stops on SIGINT or SIGTERM.
#include "devserver/ClientSettings.h"
#include "devserver/DevServer.h"
#include "devserver/FileKeys.h"
#include "devserver/WorldRequests.h"

#include "foundation/Log.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

/// Seconds until the first god responds to a published request, unless --response-delay says.
constexpr std::time_t kFirstResponseSeconds = 3;
/// Seconds the world's people take to act (a god takes a direct order and writes to its buyer,
/// group members talk), unless --response-delay says.
constexpr std::time_t kPeopleActAfterSeconds = 5;
constexpr int kLongestResponseDelay = 3600;

std::string signatureSecret(const nlohmann::json& settings, const std::string& path)
{
    if (const char* overridden = std::getenv("KVR_SETTING_SIGNATURE_SECRET"))
        return overridden;
    if (!settings.contains("signature_secret") || !settings["signature_secret"].is_string())
        throw std::runtime_error("no signature_secret in " + path);
    return settings["signature_secret"].get<std::string>();
}

std::string serviceTimeZone(const nlohmann::json& settings)
{
    if (const char* overridden = std::getenv("KVR_SETTING_SERVICE_TIME_ZONE"))
        return overridden;
    const auto zone = settings.find("service_time_zone");
    return zone != settings.end() && zone->is_string() ? zone->get<std::string>() : std::string(devserver::kDefaultServiceTimeZone);
}

devserver::ImSettings imSettings(const nlohmann::json& settings)
{
    auto im = devserver::imSettingsFrom(settings);
    if (const char* overridden = std::getenv("KVR_SETTING_IM_LOGIN_TOKEN"))
        im.credential = overridden;
    return im;
}

} // namespace

int main(int argc, char** argv)
{
    devserver::Options options;
    options.port = 8035;
    options.files = std::filesystem::temp_directory_path() / "kvr-devserver-files";
    std::string settings;
    const auto usage = [] {
        std::cerr << "usage: kvr-devserver [--port N] [--files DIR] [--settings FILE] [--state FILE] [--reset] [--response-delay S]\n";
        return 2;
    };
    std::string state;
    options.responsePace = devserver::ResponsePace::overTheWindow(kFirstResponseSeconds, devserver::kResponseWindowSeconds);
    options.peopleActAfter = kPeopleActAfterSeconds;
    options.imHistory = true;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--reset") {
            options.reset = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (flag == "--port")
            options.port = std::atoi(value.c_str());
        else if (flag == "--files")
            options.files = value;
        else if (flag == "--settings")
            settings = value;
        else if (flag == "--state")
            state = value;
        else if (const auto delay = std::atoi(value.c_str()); flag == "--response-delay" && delay > 0 && delay <= kLongestResponseDelay) {
            options.responsePace = devserver::ResponsePace::everySeconds(delay);
            options.peopleActAfter = delay;
            options.servicePace = delay;
        }
        else
            return usage();
    }
    if (!state.empty()) {
        if (!devserver::isSafeKey(state)) {
            std::cerr << "kvr-devserver: the state file is a plain name below the files folder\n";
            return 2;
        }
        options.state = options.files / state;
    }
    try {
        const auto path = settings.empty() ? devserver::defaultSettingsFile().string() : settings;
        const auto clientSettings = devserver::settingsAt(path);
        options.signatureSecret = signatureSecret(clientSettings, path);
        options.im = imSettings(clientSettings);
        options.timeZone = serviceTimeZone(clientSettings);
        ns::Log::registerSecret(options.signatureSecret);
        // Block the stop signals in every thread, then wait for one here.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        devserver::DevServer server(options);
        server.start();
        KVR_LOGI("devserver: endpoint {}, files {} from {}", server.endpointUrl(), server.filesUrl(), options.files.string());
        int received = 0;
        sigwait(&stopSignals, &received);
        KVR_LOGI("devserver: stopping");
    } catch (const std::exception& error) {
        KVR_LOGE("devserver: {}", error.what());
        return 1;
    }
    return 0;
}
