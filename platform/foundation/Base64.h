#pragma once
// Base64 with the standard alphabet ("+", "/"), "=" padding and no line breaks.
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class Base64 {
public:
    static std::string encode(std::string_view bytes);
    /// The decoded bytes, or nothing when `text` is not well-formed padded Base64.
    static std::optional<std::string> decode(std::string_view text);
};

} // namespace ns
