#pragma once
// The text of a list element's value: a text, or an optional text that may be missing.
#include <string_view>

namespace kvr::detail {

template <typename Text>
std::string_view textOr(const Text& text, std::string_view missing) {
    if constexpr (requires { text.has_value(); }) {
        return text ? std::string_view(*text) : missing;
    } else {
        return std::string_view(text);
    }
}

} // namespace kvr::detail
