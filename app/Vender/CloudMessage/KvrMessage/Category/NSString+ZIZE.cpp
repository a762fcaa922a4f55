/*
 * Works on UTF-8 text without changing the caller's copy; measuring and hashing are handed to
 * shared helpers.
 */
#include "NSString+ZIZE.h"

#include "foundation/Digest.h"
#include "foundation/PrintableText.h"
#include "foundation/Utf16.h"
#include "ui/TextMeasurer.h"

#include <unicode/ucnv.h>

#include <memory>

namespace kvr::zize {

ui::Size stringSizeWithFont(std::string_view text, const ui::Font& font)
{
    return ui::TextMeasurer::shared().measure(std::string(text), font);
}

std::string MD5String(std::string_view text) { return ns::Digest::md5Hex(text); }

std::size_t getBytesLength(std::string_view text)
{
    if (!ns::isUtf8(text))
        return text.size();
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open("GB18030", &status), ucnv_close);
    // Without a GB 18030 converter the count falls back to the plain byte length.
    if (U_FAILURE(status))
        return text.size();
    const auto units = ns::utf16::fromUtf8(text);
    // Asked without a buffer, the converter answers the length the text needs.
    const auto length = ucnv_fromUChars(converter.get(), nullptr, 0, units.getBuffer(), units.length(), &status);
    // With no buffer, ICU reports an overflow for text that needs room yet still returns the full
    // length, so that status counts as success here.
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status) ? static_cast<std::size_t>(length) : text.size();
}

std::string stringByDeletingPictureResolution(std::string_view name)
{
    const auto dot = name.rfind('.');
    const auto slash = name.rfind('/');
    // A dot that starts a name is no extension: in "dir/.png" the slash is at 3 and the dot at 4,
    // and 4 > 4 fails, so the whole name is the stem.
    const bool hasExtension = dot != std::string_view::npos && dot > 0 && (slash == std::string_view::npos || dot > slash + 1);
    const auto stem = hasExtension ? name.substr(0, dot) : name;
    const auto extension = hasExtension ? name.substr(dot) : std::string_view{};
    if (stem.ends_with("@2x") || stem.ends_with("@3x"))
        return std::string(stem.substr(0, stem.size() - 3)) + std::string(extension);
    return std::string(name);
}

} // namespace kvr::zize
