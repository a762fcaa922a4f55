// Arbitrary bytes as a server reply: the layer's JSON parsing, then what callers read from it.
#include "FuzzerDefaults.h"
#include "Models/HttpRequest/KvrResult.h"
#include "net/ResponseParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::hangWhenProbed();
    // Static, so the set is built on the first input and reused by later ones.
    static const std::set<std::string> accepted{"application/json", "text/plain", "text/javascript", "text/json",
                                                "text/html"};
    // A view without a copy, valid because the fuzzer's buffer outlives this call.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto reply = net::ResponseParser::parse("application/json; charset=utf-8", bytes, accepted);
    const auto read = kvr::KvrResult::fromReply(reply);
    // Only an object or array is written out again; dump() throws on a string that is not UTF-8,
    // and uncaught here that ends the run.
    if (read.succeeded() && read.result.is_structured())
        static_cast<void>(read.result.dump());
    return 0;
}
