// Arbitrary bytes as a link another app or a web page hands the client: the client's own deep
// links, the outside links it may open, and the results the wallet and messenger apps hand back.
#include "FuzzerDefaults.h"
#include "KvrOutsideLink.h"
#include "KvrRouter/RouterService.h"

#include "foundation/Log.h"
#include "services/common/Url.h"
#include "services/pay/WalletAppClient.h"
#include "services/social/MessengerAppClient.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    // Refused links are logged; the fuzzer feeds little else.
    ns::Log::logger().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    const std::string url(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : kvr::RouterService::queryItemsOfUrl(url))
        static_cast<void>(kvr::RouterService::isPlainId(value));
    static_cast<void>(kvr::KvrOutsideLink::checked(url));
    static_cast<void>(svc::Url::parse(url));
    static_cast<void>(svc::pay::WalletAppClient::parseResultUrl(url));
    static_cast<void>(svc::social::MessengerAppClient::parseResponseUrl(url, "app0123456789abcdef"));
    return 0;
}
