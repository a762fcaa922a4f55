#pragma once
// One tag of an HTML page as the web view's form and script readers see it: its lower-case name,
// whether it closes an element, and its attributes (lower-case names, values with their character
// references decoded; an attribute written without a value holds ""). Reading never fails: a page
// whose rest is an unterminated tag has no more tags.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct HtmlTag {
    std::string name;
    bool closing = false;
    std::map<std::string, std::string> attributes;
    /// Where the tag's "<" stands in the page, and where the text after its ">" begins.
    std::size_t begin = 0;
    std::size_t end = 0;

    /// The value of `attribute`, "" when the tag has none.
    std::string attribute(const std::string& key) const;
    bool has(const std::string& key) const { return attributes.contains(key); }

    /// The first tag of `html` at or after `from` (comments and declarations are skipped).
    static std::optional<HtmlTag> next(std::string_view html, std::size_t from);
    /// The first tag named `name` at or after `from`, opening or closing as `closing` asks.
    static std::optional<HtmlTag> find(std::string_view html, std::size_t from, std::string_view name, bool closing);
    /// Where the tag whose name ends at `from` ends: its first ">" outside quoted attribute values;
    /// npos when the page ends first.
    static std::size_t closingBracket(std::string_view html, std::size_t from);
    /// `text` with its ASCII letters in lower case, as tag and attribute names and the values the
    /// readers compare ("GET", "Radio") are read.
    static std::string asciiLower(std::string_view text);
};

} // namespace ui
