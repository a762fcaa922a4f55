/*
 * Converts colours to and from hexadecimal text. The hex string leaves opacity out, so the stream
 * operator appends it after "@" when below 1.
 */
#include "ui/Color.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace ui {
namespace {

// Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5 + 0.5 = 128.
int component(double value) { return static_cast<int>(std::clamp(value, 0.0, 1.0) * 255 + 0.5); }

} // namespace

std::optional<Color> Color::fromHexString(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    uint32_t value = 0;
    for (const char ch : text) {
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return std::nullopt;
        // At most eight digits get here, four bits each, so the 32-bit value cannot overflow.
        value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(ch))
                                                       ? ch - '0'
                                                       : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10);
    }
    if (text.size() == 6)
        return hex(value);
    // The top byte is the opacity: "80FF0000" is red at 128 / 255.
    return hex(value & 0xFFFFFF, ((value >> 24) & 0xFF) / 255.0);
}

std::string Color::hexString() const
{
    return fmt::format("#{:02X}{:02X}{:02X}", component(red), component(green), component(blue));
}

std::ostream& operator<<(std::ostream& out, const Color& color)
{
    out << color.hexString();
    if (color.alpha < 1)
        out << "@" << color.alpha;
    return out;
}

} // namespace ui
