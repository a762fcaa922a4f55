#pragma once
// A one-line text input with a placeholder, side views and a clear button. Typing goes through
// the delegate; a change sends the editing-changed control event and posts TextDidChangeNotification
// with the field as object. Becoming and resigning first responder shows and hides the keyboard, or
// the field's input view in its place. The caret is the selected range (UTF-16 units): typing puts
// it after the inserted text, setting the text puts it at the end.
#include "ui/Control.h"
#include "ui/TextInput.h"
#include "ui/TextStyle.h"

#include <memory>
#include <string>

namespace ui {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string& /*replacement*/) { return true; }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextField : public Control, public TextInput {
public:
    static constexpr const char* TextDidChangeNotification = "TextFieldTextDidChangeNotification";

    explicit TextField(Rect frame = {});

    /// Sets the text in code: no delegate, no events.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    std::optional<Color> placeholderColor;
    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }
    Color textColor = Color::blackColor();
    TextAlignment textAlignment = TextAlignment::Left;
    TextBorderStyle borderStyle = TextBorderStyle::None;
    TextFieldViewMode clearButtonMode = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView;
    TextFieldViewMode leftViewMode = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView;
    TextFieldViewMode rightViewMode = TextFieldViewMode::Never;
    bool isEditing() const { return isFirstResponder(); }
    /// The selection; an empty range is the caret.
    TextRange selectedRange() const { return selectedRange_; }
    TextRange insertionRange() const override { return selectedRange_; }
    /// Moves the selection, kept within the text.
    void setSelectedRange(TextRange range);

    std::weak_ptr<TextFieldDelegate> delegate;

    /// A delegate that sets the text while it is asked and then allows the change gets the
    /// replacement at the new selection (the end of its text), as on the phone.
    bool replaceText(TextRange range, const std::string& replacement) override;
    /// The return key: asks the delegate, then sends editing-did-end-on-exit.
    bool pressReturn() override;
    /// The clear button.
    bool clear();

    /// A tap begins editing (the delegate may refuse).
    bool tap() override;
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    void draw(cairo_t* cairo, Rect rect) const override;
    std::string visibleText() const override;

private:
    static bool shows(TextFieldViewMode mode, bool editing);
    void textDidChange();

    TextRange selectedRange_;
    std::string placeholder_;
    Font font_ = Font::systemFont(17);
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace ui
