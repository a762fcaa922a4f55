#pragma once
// What text fields and text views share: the keyboard settings, the composing (marked) text of an
// input method, and editing that goes through the owner's delegate, so a delegate that refuses a
// change (a length limit) keeps the text as it was.
#include "ui/EditableText.h"
#include "ui/Utf16.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress, DecimalPad };
enum class ReturnKeyType { Default, Go, Next, Done, Send, Search, Join, Route, Continue };

class TextInput {
public:
    virtual ~TextInput() = default;

    const std::string& text() const { return edited_.text(); }
    /// Moves on with every change of the text, by typing or in code.
    unsigned long textRevision() const { return edited_.revision(); }
    /// Replaces `range` (UTF-16 units) as typing does: asks the delegate, then changes the text and
    /// reports the change. False when refused or when the range does not fit the text.
    virtual bool replaceText(TextRange range, const std::string& replacement) = 0;
    /// The return key: what the input does with it depends on its kind.
    virtual bool pressReturn() = 0;

    /// Where typing goes: the input's selection (the end of the text unless the input keeps a caret).
    virtual TextRange insertionRange() const { return {edited_.length(), 0}; }

    /// Typing: replaces the selection, or inserts at the caret.
    bool insertText(const std::string& typed) { return replaceText(insertionRange(), typed); }
    /// The delete key: removes the selection, or the character before the caret.
    bool deleteBackward()
    {
        const auto at = insertionRange();
        if (at.length > 0)
            return replaceText(at, "");
        const auto last = utf16::lastCharacter(utf16::prefix(text(), at.location));
        return last.length > 0 && replaceText(last, "");
    }

    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    bool secureTextEntry = false;
    bool enablesReturnKeyAutomatically = false;
    /// A custom keyboard and a bar above the keyboard.
    std::shared_ptr<View> inputView;
    std::shared_ptr<View> inputAccessoryView;

    /// The text an input method is composing, if any.
    const std::optional<std::string>& markedText() const { return markedText_; }
    void setMarkedText(std::optional<std::string> text) { markedText_ = std::move(text); }

protected:
    EditableText edited_;

private:
    std::optional<std::string> markedText_;
};

} // namespace ui
