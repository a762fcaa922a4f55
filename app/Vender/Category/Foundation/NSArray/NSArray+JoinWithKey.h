#pragma once
// Joining the texts of a list's elements.
#include "Vender/Category/Foundation/NSArray/ElementText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::joinwithkey {

/// The texts of the elements (or what `key` gives for each, a text or an optional text; a missing
/// text reads as one blank) joined with the separator; an empty list gives an empty text.
template <typename Element, typename Key = std::identity>
std::string joinWith(const std::vector<Element>& list, std::string_view separator, Key key = {}) {
    std::string joined;
    for (auto element = list.begin(); element != list.end(); ++element) {
        if (element != list.begin()) {
            joined.append(separator);
        }
        joined.append(detail::textOr(std::invoke(key, *element), " "));
    }
    return joined;
}

} // namespace kvr::joinwithkey
