// Arbitrary bytes as a pushed payload, read as the shell and the push service read one, then handed
// to the application delegate both as a remote notification and as a push custom message, for a
// signed-in user (a visitor's custom messages are dropped unread).
#include "FuzzDataRoot.h"
#include "FuzzerDefaults.h"

#include "AppDelegate.h"
#include "MySelfSingleton.h"

#include "foundation/JsonReader.h"
#include "foundation/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

std::shared_ptr<kvr::AppDelegate>& delegate()
{
    static std::shared_ptr<kvr::AppDelegate> instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    ns::Log::logger().set_level(spdlog::level::off);
    fuzz::useTemporaryDataRoot("push");
    kvr::MySelfSingleton::sharedInstance().setToken("9f86d081884c7d659a2feaa0c55ad015");
    delegate() = kvr::AppDelegate::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    const auto payload = ns::JsonReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!payload)
        return 0;
    delegate()->didReceiveRemoteNotification(payload.value, nullptr);
    delegate()->networkDidReceiveMessage(payload.value);
    return 0;
}
