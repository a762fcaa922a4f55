#pragma once
// What a plain reader shows of an HTML page: the text of its body, tags left out, the content of
// scripts, styles and the head dropped, character references decoded, runs of white space made one
// space. Block elements (paragraphs, divisions, list items, headings, rows, ...) start new lines,
// <br> breaks a line, paragraphs and headings stand apart by an empty line, list items begin with
// a bullet, headings are bold and larger than the body. A form's content is left to its controls
// (see PageForm). Nothing in the page is ever run.
//
// Any text is safe to read: a page is read up to kMaxPageBytes, the text kept up to kMaxTextBytes
// (then ended with "…"), bytes that are not UTF-8 become U+FFFD, an unterminated tag or comment ends
// the text where it begins, and an unknown or malformed reference stays as written.
#include "ui/Font.h"
#include "ui/TextStyle.h"

#include <cstddef>
#include <string_view>

namespace ui {

class HtmlText {
public:
    static constexpr std::size_t kMaxPageBytes = 512 * 1024;
    static constexpr std::size_t kMaxTextBytes = 32 * 1024;

    /// The readable text of `html`; body text runs carry no font (the reader's), headings a bold
    /// font scaled from `body`.
    static AttributedString read(std::string_view html, const Font& body);
    /// `text` with its character references replaced by what they stand for ("&amp;" -> "&"); an
    /// unknown or malformed one stays as written.
    static std::string decodeReferences(std::string_view text);
};

} // namespace ui
