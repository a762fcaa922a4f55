#pragma once
// The text an input holds while it is edited: the text, its length in UTF-16 units and a revision
// that moves on with every change. Typing at the end (the common case) appends in place, so a long
// text typed a key at a time costs each key only the key itself; an edit elsewhere rebuilds the text.
#include "ui/Utf16.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

class EditableText {
public:
    const std::string& text() const { return text_; }
    size_t length() const { return length_; }
    /// Moves on with every change, so a caller can tell whether the text changed without a copy.
    unsigned long revision() const { return revision_; }

    void set(std::string text);
    /// Whether `range` lies within the text without splitting a character.
    bool fits(TextRange range) const;
    /// Replaces the units in `range`; false (and unchanged) when the range lies outside the text or
    /// would split a character. Ill-formed UTF-8 in the replacement is stored as U+FFFD.
    bool replace(TextRange range, std::string_view replacement);

private:
    std::string text_;
    size_t length_ = 0;
    unsigned long revision_ = 0;
};

} // namespace ui
