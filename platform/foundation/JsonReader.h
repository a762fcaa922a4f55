#pragma once
// The one reader of JSON text that comes from outside the program: server replies, push payloads,
// IM custom content, shell lines, files read back from disk, fixtures. A text larger or nested
// deeper than its limits is refused before any value is built from it, so no input can exhaust
// the stack or the memory; a caller may set stricter limits than the defaults.
//
//     const auto payload = ns::JsonReader::read(line);
//     if (!payload) return failed("push: " + payload.reason());
//     use(payload.value);
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace ns {

/// How much a reader takes. The defaults are the request layer's: a reply of at most 8 MiB,
/// nested at most 256 deep.
struct JsonLimits {
    static constexpr std::size_t kDefaultBytes = 8 * 1024 * 1024;
    static constexpr int kDefaultDepth = 256;

    std::size_t maxBytes = kDefaultBytes;
    /// Levels of arrays and objects; a lone scalar is depth 0.
    int maxDepth = kDefaultDepth;
};

class JsonReader {
public:
    using Limits = JsonLimits;

    enum class Fault { None, TooLarge, TooDeep, Malformed };

    struct Result {
        /// The value read; discarded (`is_discarded()`) when there is a fault.
        nlohmann::json value = nlohmann::json(nlohmann::json::value_t::discarded);
        Fault fault = Fault::None;
        Limits limits;

        explicit operator bool() const { return fault == Fault::None; }
        /// Why the text was refused: "not JSON", "larger than 65536 bytes", "nested deeper than 32 levels".
        std::string reason() const;
    };

    static Result read(std::string_view text, Limits limits = {});
    /// The value of `text`, or a discarded value when it is refused (for callers that only test
    /// the shape of what they get).
    static nlohmann::json parse(std::string_view text, Limits limits = {});
};

} // namespace ns
