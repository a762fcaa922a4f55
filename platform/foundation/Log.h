#pragma once
// The console logger: verbose level, file/function/line on every line, errors flushed at once,
// info lines green and verbose lines in the theme colour.
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>

namespace ns {

class Log {
public:
    /// The process-wide logger; created with the house format on first use.
    static spdlog::logger& logger();

    /// Replaces every occurrence of each registered secret by "***".
    static std::string masked(std::string_view text);

    /// Registers a value that must never appear in a log line (a token, a password, a key).
    static void registerSecret(std::string secret);
    static void forgetSecrets();
};

} // namespace ns

#define KVR_LOG_AT(level, ...) \
    ::ns::Log::logger().log(::spdlog::source_loc{__FILE__, __LINE__, static_cast<const char*>(__func__)}, level, \
                            ::ns::Log::masked(::fmt::format(__VA_ARGS__)))
#define KVR_LOGV(...) KVR_LOG_AT(::spdlog::level::trace, __VA_ARGS__)
#define KVR_LOGD(...) KVR_LOG_AT(::spdlog::level::debug, __VA_ARGS__)
#define KVR_LOGI(...) KVR_LOG_AT(::spdlog::level::info, __VA_ARGS__)
#define KVR_LOGW(...) KVR_LOG_AT(::spdlog::level::warn, __VA_ARGS__)
#define KVR_LOGE(...) KVR_LOG_AT(::spdlog::level::err, __VA_ARGS__)
