#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/PercentEncoding.h"
#include "foundation/Utf16.h"

namespace kvr::zv {
std::string urlEncode(std::string_view text) {
    return ns::percentEncode(text);
}

std::string URLDecodedString(std::string_view text) {
    return ns::utf16::toUtf8(ns::utf16::fromUtf8(ns::percentDecodeLenient(text)));
}

bool isNullOrEmpty(std::string_view text) {
    return trim(text).empty();
}

std::int64_t indexOf(std::string_view text, std::string_view other) {
    const wrapper::Index position = wrapper::indexOfString(text, other);
    return position == wrapper::kNotFound ? -1 : position;
}

} // namespace kvr::zv
