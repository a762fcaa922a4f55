// Arbitrary bytes as the files the client reads back from its data root: the user defaults, the
// keychain and the session's keyed archive, each read as a fresh launch would.
#include "FuzzDataRoot.h"
#include "FuzzerDefaults.h"

#include "MySelfSingleton.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Keychain.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    // Damaged files are logged and set aside; the fuzzer feeds little else.
    ns::Log::logger().set_level(spdlog::level::off);
    fuzz::useTemporaryDataRoot("stored-files");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto privateFolder = ns::DataRoot::privateFolder();
    if (!ns::Files::writeAtomically(privateFolder / "UserDefaults.json", bytes) ||
        !ns::Files::writeAtomically(privateFolder / "Keychain.json", bytes) ||
        !ns::Files::writeAtomically(ns::DataRoot::documents() / kvr::MySelfSingleton::kArchiveFileName, bytes))
        std::abort();

    ns::UserDefaults::resetStandardUserDefaults();
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    static_cast<void>(defaults.objectForKey("ShouldCleanPOICache"));
    static_cast<void>(defaults.boolForKey("SP_MSG_PUSH"));
    static_cast<void>(defaults.integerForKey("count"));
    static_cast<void>(defaults.stringForKey("PlayOrderId"));
    static_cast<void>(ns::Keychain::get("kestrova", "token"));

    kvr::MySelfSingleton::resetSharedInstance();
    auto& session = kvr::MySelfSingleton::sharedInstance();
    static_cast<void>(session.isGuest());
    static_cast<void>(session.nickname());
    return 0;
}
