#pragma once
// The chat kit's text helpers: the same operations as the chat integration's (NSString+ZIZE.h).
#include "Vender/CloudMessage/KvrMessage/Category/NSString+ZIZE.h"

namespace kvr::zazstring {

inline std::string zaz_stringByDeletingPictureResolution(std::string_view name) { return zize::stringByDeletingPictureResolution(name); }
inline ui::Size zaz_stringSizeWithFont(std::string_view text, const ui::Font& font) { return zize::stringSizeWithFont(text, font); }
inline std::string zaz_MD5String(std::string_view text) { return zize::MD5String(text); }
inline std::size_t zaz_getBytesLength(std::string_view text) { return zize::getBytesLength(text); }

} // namespace kvr::zazstring
