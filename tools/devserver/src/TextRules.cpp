/*
 * Checks a text against a TextRule and returns a refusal, or nothing when the text passes.
 * refusalOfText tests for a missing text, then for unsupported characters, then for length, so the
 * first failing test decides the message. The character scan and countedLength both walk the text
 * with codePointAt, which takes at least one byte even where the UTF-8 is cut short, so the walks
 * end.
 */
#include "devserver/TextRules.h"

#include "devserver/WorldMethods.h"

#include <algorithm>

namespace devserver {
namespace {

// The code point starting at `at` in the UTF-8 `text`, and how many bytes it takes (one for a byte
// that starts none).
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t size = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
    if (size == 1 || at + size > text.size())
        return {lead, 1};
    // The mask keeps the lead byte's share of the value: E4 B8 AD has size 3, so 0xE4 & 0x0F gives
    // 4, and two shifts of six bits lead to 0x4E2D.
    char32_t point = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {point, size};
}

bool isControl(char32_t point, bool multiline)
{
    // A carriage return is still a control character in multiline text.
    if (multiline && (point == '\n' || point == '\t'))
        return false;
    return point < 0x20 || (point >= 0x7F && point < 0xA0) || point == 0x2028 || point == 0x2029;
}

} // namespace

std::size_t countedLength(std::string_view text, TextCount count)
{
    std::size_t counted = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [point, size] = codePointAt(text, at);
        at += size;
        // UTF-16 needs a surrogate pair above 0xFFFF, so such a character counts as two units.
        const std::size_t units = point > 0xFFFF ? 2 : 1;
        switch (count) {
        case TextCount::Characters:
            counted += 1;
            break;
        case TextCount::Utf16Units:
            counted += units;
            break;
        case TextCount::HalfAscii:
            counted += point < 0x80 ? 1 : 2;
            break;
        case TextCount::Hans:
            counted += point < 0x80 ? 1 : 2 * units;
            break;
        }
    }
    // The halves are rounded up: "abc" counts 3 halves and yields 2.
    return count == TextCount::HalfAscii ? (counted + 1) / 2 : counted;
}

bool isBlankText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char byte) { return byte == ' ' || byte == '\n' || byte == '\t' || byte == '\r'; });
}

std::optional<nlohmann::json> refusalOfText(std::string_view text, const TextRule& rule)
{
    const std::string name = rule.name;
    if (rule.required && isBlankText(text))
        return refused("8020", "请输入" + name);
    for (std::size_t at = 0; at < text.size();) {
        const auto [point, size] = codePointAt(text, at);
        if (isControl(point, rule.multiline))
            return refused("8020", name + "含有不支持的字符");
        at += size;
    }
    if (countedLength(text, rule.count) > rule.longest) {
        const bool hans = rule.count == TextCount::Hans;
        // The Hans count gives a common Chinese character 2, so a `longest` of 20 is shown to the
        // user as 10 characters.
        return refused("8020", name + "不能超过" + std::to_string(hans ? rule.longest / 2 : rule.longest) + (hans ? "个汉字" : "字"));
    }
    return std::nullopt;
}

} // namespace devserver
