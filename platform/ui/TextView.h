#pragma once
// A multi-line text input that scrolls; it shows a placeholder while empty. Typing goes through the
// delegate, which hears of every change. Becoming and resigning first responder shows and hides
// the keyboard.
#include "ui/ScrollView.h"
#include "ui/TextInput.h"
#include "ui/TextMeasurer.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool shouldChangeTextInRange(TextView&, TextRange, const std::string& /*replacement*/) { return true; }
    virtual void textViewDidChange(TextView&) {}
};

class TextView : public ScrollView, public TextInput {
public:
    static constexpr const char* TextDidChangeNotification = "TextViewTextDidChangeNotification";

    explicit TextView(Rect frame = {});

    /// Sets the text in code: no delegate, no notice.
    void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor = Color::blackColor();
    TextAlignment textAlignment = TextAlignment::Left;
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    Color placeholderColor = Color::white(0.7);
    EdgeInsets textContainerInset{8, 5, 8, 5};
    bool editable = true;
    bool selectable = true;
    bool isEditing() const { return isFirstResponder(); }

    std::weak_ptr<TextViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate);

    /// The selection (UTF-16 units); an empty range is the caret. Setting the text in code puts the
    /// caret at its end; an edit puts it after the replacement.
    TextRange selectedRange() const { return selectedRange_; }
    TextRange insertionRange() const override { return selectedRange_; }
    /// Moves the selection, kept within the text.
    void setSelectedRange(TextRange range);

    bool replaceText(TextRange range, const std::string& replacement) override;
    /// The return key types a line break.
    bool pressReturn() override { return insertText("\n"); }

    bool canBecomeFirstResponder() const override { return editable; }
    /// While editing, the keyboard takes the input view now set: a show with its height, no hide.
    void reloadInputViews();
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    /// The text's size, measured when first asked after a change (at layout at the latest), so a
    /// text typed a key at a time is measured once.
    Size contentSize() const override;
    Size sizeThatFits(Size size) const override;
    void draw(cairo_t* cairo, Rect rect) const override;
    std::string visibleText() const override { return text().empty() ? placeholder_ : text(); }

private:
    TextLayoutRequest request(const std::string& shown) const;
    /// The text's size at `width`, insets included.
    Size measuredSize(double width) const;
    /// The text changed: its size is measured again when next asked.
    void textChanged();

    struct Fitted {
        double width = 0;
        EdgeInsets inset;
        Size size;
    };
    mutable std::optional<Fitted> fitted_;
    TextRange selectedRange_;
    std::string placeholder_;
    Font font_ = Font::systemFont(12);
    std::weak_ptr<TextViewDelegate> delegate_;
};

using TextViewPtr = std::shared_ptr<TextView>;

} // namespace ui
