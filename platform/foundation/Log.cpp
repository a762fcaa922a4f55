#include "foundation/Log.h"
#include "foundation/LogSinks.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

constexpr const char* kPattern = "%H:%M:%S.%e %^%L%$ [%s:%# %!] %v";
constexpr auto kDefaultTerminalLevel = spdlog::level::warn;

/// The level KVR_LOG_LEVEL names, or the default when it is unset or names none.
spdlog::level::level_enum configuredTerminalLevel()
{
    const char* configured = std::getenv("KVR_LOG_LEVEL");
    if (!configured || !*configured)
        return kDefaultTerminalLevel;
    const auto level = spdlog::level::from_str(configured);
    // from_str gives "off" for a name it does not know.
    if (level == spdlog::level::off && std::string_view(configured) != "off")
        return kDefaultTerminalLevel;
    return level;
}

struct Logger {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;

    Logger()
    {
        terminal->set_color(spdlog::level::trace, kThemeColour);
        terminal->set_color(spdlog::level::info, terminal->green);
        terminal->set_level(configuredTerminalLevel());
        logger = std::make_shared<spdlog::logger>("kestrova", terminal);
        logger->set_pattern(kPattern);
        logger->set_level(spdlog::level::trace);
        // What a user or developer must act on reaches a log file at once, even if the program is
        // killed right after.
        logger->flush_on(spdlog::level::warn);
    }
};

Logger& shared()
{
    static Logger instance;
    return instance;
}

/// Lines below warning level reach the files within a second, through spdlog's periodic flush of
/// its registered loggers; a normal exit closes the files with everything in them.
void flushFilesEverySecond()
{
    static std::once_flag started;
    std::call_once(started, [] {
        spdlog::register_logger(shared().logger);
        spdlog::flush_every(std::chrono::seconds(1));
    });
}

} // namespace

spdlog::logger& Log::logger() { return *shared().logger; }

void LogSinks::setTerminalLevel(spdlog::level::level_enum level) { shared().terminal->set_level(level); }

spdlog::level::level_enum LogSinks::terminalLevel() { return shared().terminal->level(); }

bool LogSinks::addFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t keptFiles)
{
    // Every file the sink opens (the first and each one after a rotation) is the user's alone.
    spdlog::file_event_handlers events;
    events.after_open = [](const spdlog::filename_t&, std::FILE* file) { fchmod(fileno(file), 0600); };
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), maxBytes, keptFiles, false, events);
        sink->set_pattern(kPattern);
        sink->set_level(spdlog::level::trace);
        Log::logger().sinks().push_back(std::move(sink));
        flushFilesEverySecond();
    } catch (const spdlog::spdlog_ex& error) {
        KVR_LOGE("cannot log to {}: {}", path.string(), error.what());
        return false;
    }
    return true;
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
