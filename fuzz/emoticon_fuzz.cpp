// Arbitrary bytes as a property-list file (the emoticon catalog's format) and as message text split
// into emoticon tokens with the app's own catalog.
#include "FuzzerDefaults.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputEmoticonParser.h"

#include "foundation/Log.h"
#include "foundation/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    ns::Log::logger().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static_cast<void>(ns::PropertyList::read(bytes));
    std::string joined;
    if (const auto tokens = kvr::ZazInputEmoticonParser::currentParser().tokens(bytes))
        for (const auto& token : *tokens)
            joined += token.text;
    if (!bytes.empty() && joined != bytes)
        __builtin_trap(); // the tokens give the text back
    return 0;
}
