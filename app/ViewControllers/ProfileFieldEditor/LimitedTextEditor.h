#pragma once
// A profile field typed into a text box of 140 pt with a counter "(n/L)" in its lower right corner
// and a hint under it: the signature and the school. The count is wordsCount (an ASCII character
// one half, anything else one per code point, rounded up). An insertion is refused once the count
// has reached L (a deletion never is); after each change a text over L, as a paste leaves it, is
// cut from its end. Nothing is checked before sending: an empty text clears the field. A touch
// beside the box ends editing.
#include "ViewControllers/ProfileFieldEditor/ProfileFieldEditor.h"

#include "ui/Label.h"
#include "ui/TextView.h"

#include <memory>
#include <string>

namespace kvr {

class LimitedTextEditor : public ProfileFieldEditor, public ui::TextViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void touchesBegan(const ui::Touches& touches) override;

    /// The Save button.
    void rightBarBntClick() { saveLoad(); }

    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) override;
    void textViewDidChange(ui::TextView& textView) override;

    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::Label>& label() const { return label_; }
    const std::shared_ptr<ui::Label>& wordsCountLabel() const { return wordsCountLabel_; }

protected:
    struct Look {
        std::string keyName;
        std::string titleKey;
        SaveStyle saveStyle;
        std::size_t limit;
        std::string hintKey;
        /// The signature's text sits inside the box's insets; the school's content is moved right.
        bool insetsText;
    };
    explicit LimitedTextEditor(Look look);

    /// The stored value the box starts with and leaving compares with.
    virtual std::string storedValue() const = 0;

    std::optional<std::string> valueToSend() const override { return textView_->text(); }
    bool hasUnsavedChange() const override { return textView_->text() != storedValue(); }

private:
    void showCount();

    Look look_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::Label> wordsCountLabel_;
};

} // namespace kvr
