#pragma once
// One tag of a SelectTagList: a rounded, bordered box with a centred label and a button over it
// that takes the touches. As first responder it offers copy (the text to the pasteboard) and
// delete (asks its delegate) in the edit menu. Its tag number is its index in the list.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextStyle.h"
#include "ui/View.h"

#include <memory>
#include <string>
#include <variant>

namespace kvr {

class SelectTagView;

class SelectTagViewDelegate {
public:
    virtual ~SelectTagViewDelegate() = default;
    virtual void tagViewWantsToBeDeleted(SelectTagView& tagView) = 0;
};

/// A tag's text: plain, or styled runs (the list's font is laid over them).
using TagText = std::variant<std::string, ui::AttributedString>;

class SelectTagView : public ui::View {
public:
    SelectTagView();

    const std::shared_ptr<ui::Label>& label() const { return label_; }
    const std::shared_ptr<ui::Button>& button() const { return button_; }
    SelectTagViewDelegate* delegate = nullptr;

    /// Sizes and fills the tag: content width `minimumWidth` in the equal-width layout or when the
    /// text is narrower, else the text's; frame (0, 0, 2 pw + content, 2 ph + text height).
    void updateWithString(const TagText& text, const ui::Font& font, double constrainedToWidth, ui::Size padding,
                          double minimumWidth, bool needAverage = false);

    void setLabelText(const std::string& text) { label_->setText(text); }
    void setTextColor(const ui::Color& color) { label_->setTextColor(color); }
    void setTextShadowColor(const ui::Color& color) { label_->setShadowColor(color); }
    void setTextShadowOffset(ui::Size offset) { label_->setShadowOffset(offset); }

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(ui::EditAction action) const override;
    void performEditAction(ui::EditAction action) override;

private:
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::Button> button_;
};

} // namespace kvr
