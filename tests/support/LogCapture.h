#pragma once
// The log lines written while it lives, each as "<level> <text>" ("warning image ... not loaded"),
// whatever the terminal shows.
#include "foundation/Log.h"

#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace kvr::test {

class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(lines_))
    {
        sink_->set_pattern("%l %v");
        ns::Log::logger().sinks().push_back(sink_);
    }
    ~LogCapture() { std::erase(ns::Log::logger().sinks(), sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return lines_.str(); }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    std::ostringstream lines_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

} // namespace kvr::test
