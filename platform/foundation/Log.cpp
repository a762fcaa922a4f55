#include "foundation/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace ns {
namespace {

// Verbose lines are drawn in the theme colour RGB(0, 185, 239).
constexpr const char* kThemeColour = "\033[38;2;0;185;239m";

struct SecretList {
    std::mutex mutex;
    std::vector<std::string> values;
};

SecretList& secrets()
{
    static SecretList list;
    return list;
}

std::shared_ptr<spdlog::logger> makeLogger()
{
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    sink->set_color(spdlog::level::trace, kThemeColour);
    sink->set_color(spdlog::level::info, sink->green);
    auto logger = std::make_shared<spdlog::logger>("kestrova", sink);
    logger->set_pattern("%H:%M:%S.%e %^%L%$ [%s:%# %!] %v");
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::err);
    return logger;
}

} // namespace

spdlog::logger& Log::logger()
{
    static const std::shared_ptr<spdlog::logger> instance = makeLogger();
    return *instance;
}

std::string Log::masked(std::string_view text)
{
    std::string result(text);
    auto& list = secrets();
    std::lock_guard lock(list.mutex);
    for (const auto& secret : list.values) {
        for (auto at = result.find(secret); at != std::string::npos; at = result.find(secret, at + 3))
            result.replace(at, secret.size(), "***");
    }
    return result;
}

void Log::registerSecret(std::string secret)
{
    // Very short values would blank out ordinary words.
    if (secret.size() < 4)
        return;
    auto& list = secrets();
    std::lock_guard lock(list.mutex);
    if (std::find(list.values.begin(), list.values.end(), secret) == list.values.end())
        list.values.push_back(std::move(secret));
}

void Log::forgetSecrets()
{
    auto& list = secrets();
    std::lock_guard lock(list.mutex);
    list.values.clear();
}

} // namespace ns
