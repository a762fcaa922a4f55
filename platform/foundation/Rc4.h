#pragma once
// The RC4 stream cipher (the published algorithm), for the few texts that still travel under it.
// It is not a protection of anything: never use it for new data.
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class Rc4 {
public:
    /// The key stream of `key` combined with `data`, byte for byte; applying it twice gives the data
    /// back. Nothing for an empty key, or when the cipher is not available (one log line).
    static std::optional<std::string> apply(std::string_view data, std::string_view key);
};

} // namespace ns
