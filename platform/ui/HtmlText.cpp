#include "ui/HtmlText.h"

#include "ui/HtmlTag.h"

#include "foundation/PrintableText.h"
#include "foundation/Utf16.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {
namespace {

// Elements whose content a reader never shows (a form's is shown by its controls, see PageForm).
constexpr std::array<std::string_view, 5> kDroppedElements{"script", "style", "title", "template", "form"};
// Elements set apart from the text around them by an empty line.
constexpr std::array<std::string_view, 3> kParagraphElements{"p", "blockquote", "pre"};
// Elements that begin and end on lines of their own.
constexpr std::array<std::string_view, 22> kLineElements{
    "div",    "li",   "ul",   "ol",      "dl",         "dt",      "dd",  "tr",     "table", "thead", "tbody",
    "header", "footer", "nav", "section", "article", "aside", "main", "figure", "figcaption", "address", "hr"};

constexpr std::string_view kBullet = "\u2022";
constexpr std::string_view kReplacement = "\uFFFD";
constexpr std::string_view kEllipsis = "\u2026";
// "&" and ";" around the longest reference read ("#x10FFFF", "hellip").
constexpr std::size_t kMaxReferenceLength = 10;
// Line breaks in a row beyond this many show no more empty lines.
constexpr int kMaxBreaks = 3;

struct NamedReference {
    std::string_view name;
    std::string_view text;
};

constexpr std::array<NamedReference, 24> kNamedReferences{{
    {"amp", "&"},         {"lt", "<"},          {"gt", ">"},          {"quot", "\""},       {"apos", "'"},
    {"nbsp", "\u00A0"},   {"copy", "\u00A9"},   {"reg", "\u00AE"},    {"trade", "\u2122"},  {"hellip", "\u2026"},
    {"mdash", "\u2014"},  {"ndash", "\u2013"},  {"middot", "\u00B7"}, {"bull", "\u2022"},   {"laquo", "\u00AB"},
    {"raquo", "\u00BB"},  {"ldquo", "\u201C"},  {"rdquo", "\u201D"},  {"lsquo", "\u2018"},  {"rsquo", "\u2019"},
    {"yen", "\u00A5"},    {"times", "\u00D7"},  {"divide", "\u00F7"}, {"deg", "\u00B0"},
}};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Blanks, line ends and the other control characters, none of which a reader shows.
bool isSpace(char ch) { return static_cast<unsigned char>(ch) <= ' '; }
bool isLetter(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }
bool isContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

std::string lowered(std::string_view text)
{
    std::string lower(text);
    for (auto& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

// The character a numeric reference ("#233", "#xE9") stands for; U+FFFD for a code point no text
// may hold (NUL, controls, surrogates, beyond U+10FFFF).
std::optional<std::string> numericReference(std::string_view digits)
{
    int base = 10;
    if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    const bool blank = code == '\t' || code == '\n' || code == '\r' || code == '\f';
    const bool control = (code < 0x20 && !blank) || (code >= 0x7F && code < 0xA0);
    if (code == 0 || control || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return std::string(kReplacement);
    return ns::utf16::toUtf8(icu::UnicodeString(static_cast<UChar32>(code)));
}

std::optional<std::string> reference(std::string_view name)
{
    if (name.starts_with('#'))
        return numericReference(name.substr(1));
    for (const auto& named : kNamedReferences) {
        if (named.name == name)
            return std::string(named.text);
    }
    return std::nullopt;
}

// `text` with its character references replaced by what they stand for.
std::string decoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto semicolon = text[at] == '&' ? text.find(';', at + 1) : std::string_view::npos;
        if (semicolon != std::string_view::npos && semicolon - at <= kMaxReferenceLength) {
            if (const auto character = reference(text.substr(at + 1, semicolon - at - 1))) {
                out += *character;
                at = semicolon + 1;
                continue;
            }
        }
        out += text[at++];
    }
    return out;
}

// Collects the shown text into runs, one per look, keeping line breaks and spaces pending until
// more text follows, so the text never begins or ends with them.
class TextWriter {
public:
    explicit TextWriter(const Font& body) : body_(body) {}

    bool full() const { return truncated_; }

    void text(std::string_view chars)
    {
        for (const char ch : chars) {
            if (isSpace(ch)) {
                pendingSpace_ = written_ > 0;
                continue;
            }
            if (!put(ch))
                return;
        }
    }
    void lineBreak() { pendingBreaks_ = std::min(kMaxBreaks, pendingBreaks_ + 1); }
    void endLine() { pendingBreaks_ = std::max(pendingBreaks_, 1); }
    void endParagraph() { pendingBreaks_ = std::max(pendingBreaks_, 2); }
    void bullet()
    {
        endLine();
        text(kBullet);
        pendingSpace_ = true;
    }
    void setHeading(int level) { heading_ = level; }

    AttributedString finish()
    {
        AttributedString out;
        out.runs = std::move(runs_);
        if (truncated_)
            out.append(TextRun(std::string(kEllipsis)));
        return out;
    }

private:
    // Adds one byte of visible text after what is pending; false once the text is full, which
    // happens only at the start of a character.
    bool put(char ch)
    {
        if (written_ >= HtmlText::kMaxTextBytes && !isContinuationByte(ch)) {
            truncated_ = true;
            return false;
        }
        if (written_ > 0 && pendingBreaks_ > 0)
            append(std::string(static_cast<std::size_t>(pendingBreaks_), '\n'));
        else if (pendingSpace_ && !isContinuationByte(ch))
            append(" ");
        pendingBreaks_ = 0;
        pendingSpace_ = false;
        append(std::string(1, ch));
        return true;
    }

    void append(const std::string& piece)
    {
        if (runs_.empty() || runHeading_ != heading_) {
            runs_.emplace_back(std::string(), fontFor(heading_));
            runHeading_ = heading_;
        }
        runs_.back().text += piece;
        written_ += piece.size();
    }

    std::optional<Font> fontFor(int heading) const
    {
        if (heading == 0)
            return std::nullopt;
        constexpr std::array<double, 3> kScales{1.5, 1.3, 1.15};
        const double scale = heading <= 3 ? kScales[static_cast<std::size_t>(heading - 1)] : 1.0;
        return Font{body_.family, body_.pointSize * scale, Font::Weight::Bold};
    }

    Font body_;
    std::vector<TextRun> runs_;
    int heading_ = 0;
    int runHeading_ = 0;
    std::size_t written_ = 0;
    int pendingBreaks_ = 0;
    bool pendingSpace_ = false;
    bool truncated_ = false;
};

// Reads the markup that begins at `open` (a '<') into `out`; where reading goes on, or npos when
// the rest of the page is an unterminated tag, comment or dropped element.
std::size_t readMarkup(const std::string& page, const std::string& lower, std::size_t open, TextWriter& out)
{
    constexpr auto npos = std::string::npos;
    const auto after = [](std::size_t found, std::size_t length) { return found == std::string::npos ? found : found + length; };
    if (lower.compare(open, 4, "<!--") == 0)
        return after(lower.find("-->", open + 4), 3);
    if (open + 1 < page.size() && (page[open + 1] == '!' || page[open + 1] == '?'))
        return after(page.find('>', open), 1);
    const bool closing = open + 1 < page.size() && page[open + 1] == '/';
    const std::size_t nameStart = open + 1 + (closing ? 1 : 0);
    if (nameStart >= page.size() || !isLetter(page[nameStart])) {
        out.text("<");  // a "<" that begins no tag is text
        return open + 1;
    }
    std::size_t nameEnd = nameStart;
    while (nameEnd < page.size() && std::isalnum(static_cast<unsigned char>(page[nameEnd])))
        ++nameEnd;
    const std::string_view name = std::string_view(lower).substr(nameStart, nameEnd - nameStart);
    const std::size_t end = HtmlTag::closingBracket(page, nameEnd);
    if (end == npos)
        return npos;
    const bool selfClosing = page[end - 1] == '/';
    if (isOneOf(name, kDroppedElements)) {
        if (closing || selfClosing)
            return end + 1;
        const auto close = lower.find("</" + std::string(name), end + 1);
        return close == npos ? npos : after(page.find('>', close), 1);
    }
    if (name == "br") {
        out.lineBreak();
    } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
        out.endParagraph();
        out.setHeading(closing ? 0 : name[1] - '0');
    } else if (isOneOf(name, kParagraphElements)) {
        out.endParagraph();
    } else if (name == "li" && !closing) {
        out.bullet();
    } else if (isOneOf(name, kLineElements)) {
        out.endLine();
    }
    return end + 1;
}

} // namespace

std::string HtmlText::decodeReferences(std::string_view text) { return decoded(text); }

AttributedString HtmlText::read(std::string_view html, const Font& body)
{
    std::string page(html.substr(0, kMaxPageBytes));
    if (!ns::isUtf8(page))
        page = ns::utf16::toUtf8(ns::utf16::fromUtf8(page));
    const std::string lower = lowered(page);
    TextWriter out(body);
    for (std::size_t at = 0; at < page.size() && !out.full();) {
        const auto open = page.find('<', at);
        out.text(decoded(std::string_view(page).substr(at, open == std::string::npos ? std::string::npos : open - at)));
        if (open == std::string::npos)
            break;
        at = readMarkup(page, lower, open, out);
    }
    return out.finish();
}

} // namespace ui
