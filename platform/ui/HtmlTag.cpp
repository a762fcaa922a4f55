/*
 * Scans HTML for tags one at a time without building a tree. next finds a "<" that begins a tag,
 * closingBracket finds its end, and readAttributes fills in what lies between; find repeats next
 * until a name matches. Each tag records its begin and end offsets in the HTML, so a caller can
 * carry on from the end or cut out the text between two tags.
 */
#include "ui/HtmlTag.h"

#include "ui/HtmlText.h"

#include <cctype>

namespace ui {
namespace {

// Covers the space and all control characters. The cast keeps UTF-8 bytes above 127 from counting
// as negative, and so as blank, where char is signed.
bool isBlank(char ch) { return static_cast<unsigned char>(ch) <= ' '; }
bool isNameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '-' || ch == '_' || ch == ':'; }

// Reads the attributes between `at` and the tag's end `end` (its ">") into `tag`.
void readAttributes(std::string_view html, std::size_t at, std::size_t end, HtmlTag& tag)
{
    while (at < end) {
        while (at < end && (isBlank(html[at]) || html[at] == '/'))
            ++at;
        const auto nameStart = at;
        while (at < end && isNameChar(html[at]))
            ++at;
        if (at == nameStart) {
            ++at;  // a stray character between attributes
            continue;
        }
        const auto name = HtmlTag::asciiLower(html.substr(nameStart, at - nameStart));
        while (at < end && isBlank(html[at]))
            ++at;
        std::string value;
        // An attribute without "=", such as disabled, is stored with an empty value.
        if (at < end && html[at] == '=') {
            ++at;
            while (at < end && isBlank(html[at]))
                ++at;
            const char quote = at < end && (html[at] == '"' || html[at] == '\'') ? html[at] : 0;
            // For a quoted value this steps over the quote first, so the value starts after it. An
            // unquoted value runs to the next blank or the tag's end, slashes included: in <a
            // href=x/> it is "x/".
            const auto valueStart = quote ? ++at : at;
            while (at < end && (quote ? html[at] != quote : !isBlank(html[at])))
                ++at;
            value = HtmlText::decodeReferences(html.substr(valueStart, at - valueStart));
            if (quote && at < end)
                ++at;
        }
        tag.attributes.emplace(name, std::move(value));
    }
}

} // namespace

std::string HtmlTag::asciiLower(std::string_view text)
{
    std::string lower(text);
    for (auto& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

std::string HtmlTag::attribute(const std::string& key) const
{
    // A missing attribute and one without a value both give an empty string. Names are stored in
    // lower case, so the key should be too.
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

std::size_t HtmlTag::closingBracket(std::string_view html, std::size_t from)
{
    // Holds the quote character while inside a quoted value, so the ">" in title="a > b" does not
    // end the tag, nor does an apostrophe end a double-quoted value. A quote left open gives npos.
    char quote = 0;
    for (auto at = from; at < html.size(); ++at) {
        if (!quote && html[at] == '>')
            return at;
        if (!quote && (html[at] == '"' || html[at] == '\''))
            quote = html[at];
        else if (html[at] == quote)
            quote = 0;
    }
    return std::string_view::npos;
}

std::optional<HtmlTag> HtmlTag::next(std::string_view html, std::size_t from)
{
    for (auto open = html.find('<', from); open != std::string_view::npos; open = html.find('<', open + 1)) {
        if (html.substr(open, 4) == "<!--") {
            const auto close = html.find("-->", open + 4);
            if (close == std::string_view::npos)
                return std::nullopt;
            // Stops on the comment's ">", and the loop then searches from the character after it.
            // In "<!--a--><b>" the "-->" is at 5, open becomes 7 and the search goes on at 8.
            open = close + 2;
            continue;
        }
        const bool closing = open + 1 < html.size() && html[open + 1] == '/';
        const auto nameStart = open + 1 + (closing ? 1 : 0);
        if (nameStart >= html.size() || !std::isalpha(static_cast<unsigned char>(html[nameStart])))
            continue;  // "<!DOCTYPE", "<?", or a "<" that begins no tag
        auto nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd])))
            ++nameEnd;
        const auto end = closingBracket(html, nameEnd);
        // A tag that never closes ends the whole search, not just this candidate.
        if (end == std::string_view::npos)
            return std::nullopt;
        HtmlTag tag;
        tag.name = HtmlTag::asciiLower(html.substr(nameStart, nameEnd - nameStart));
        tag.closing = closing;
        tag.begin = open;
        // One past the ">", so it can be passed straight back as the next starting point.
        tag.end = end + 1;
        readAttributes(html, nameEnd, end, tag);
        return tag;
    }
    return std::nullopt;
}

std::optional<HtmlTag> HtmlTag::find(std::string_view html, std::size_t from, std::string_view name, bool closing)
{
    // Nesting is not counted: looking for a closing div from inside an outer one returns the first
    // </div>, even if it belongs to an inner div. The name must be in lower case to match.
    for (auto tag = next(html, from); tag; tag = next(html, tag->end))
        if (tag->name == name && tag->closing == closing)
            return tag;
    return std::nullopt;
}

} // namespace ui
