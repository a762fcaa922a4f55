#pragma once
// The comment bar under a feed: a growing text view and a face button that switches the text view
// between the system keyboard and the emoji keyboard. Its host places it above the keyboard, sets
// the placeholder and sends: the return key (a single typed line break) and the emoji keyboard's
// send button run sendBlock with the trimmed text, which may be empty; no line break is ever typed
// by the return key, while pasted text keeps its line breaks. The bar's height follows its text
// (the text view's fitting height + 16, at most five lines: a longer text scrolls in the text view,
// its caret's line in sight), its bottom edge staying where it is.
#include "Views/KvrCommentInputBar/EjkEmojiKeyboardView.h"

#include "ui/Button.h"
#include "ui/TextView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class KvrCommentInputBar : public ui::View,
                           public ui::TextViewDelegate,
                           public EjkEmojiKeyboardViewDataSource,
                           public EjkEmojiKeyboardViewDelegate {
public:
    static constexpr double kDefaultHeight = 46;

    /// `initWithFrame:`: the hosts give the screen's width and a height of 46.
    static std::shared_ptr<KvrCommentInputBar> initWithFrame(ui::Rect frame);
    explicit KvrCommentInputBar(ui::Rect frame);

    const std::shared_ptr<ui::TextView>& inputCommentTextView();
    const ui::ButtonPtr& faceButton();
    /// Made on the first use of the face button, kept for the bar's life.
    const std::shared_ptr<EjkEmojiKeyboardView>& ejkEmojiKeyboardView();
    std::function<void(const std::string& text)> sendBlock;

    /// The height from the current text again (after a host cleared a sent comment).
    void resetInputBar();
    /// The face button: the emoji keyboard in place of the system one, or back; opens the keyboard.
    void faceButtonAction();

    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) override;
    void textViewDidChange(ui::TextView& textView) override;
    void textViewDidEndEditing(ui::TextView& textView) override;

    ui::ImagePtr emojiKeyboardViewImageForSelectedCategory(EjkEmojiKeyboardView& keyboard, long category) override;
    ui::ImagePtr emojiKeyboardViewImageForNonSelectedCategory(EjkEmojiKeyboardView& keyboard, long category) override;
    ui::ImagePtr backSpaceButtonImageForEmojiKeyboardView(EjkEmojiKeyboardView& keyboard) override;
    /// "Recent" while recent emoji are stored, else "People".
    long defaultCategoryForEmojiKeyboardView(EjkEmojiKeyboardView& keyboard) override;
    /// Typed at the cursor.
    void emojiKeyBoardViewDidUseEmoji(EjkEmojiKeyboardView& keyboard, const std::string& emoji) override;
    /// Deletes backwards as the keyboard's delete key does.
    void emojiKeyBoardViewDidPressBackSpace(EjkEmojiKeyboardView& keyboard) override;

protected:
    void layoutSubviews() override;

private:
    void initUI();
    void runSendBlock();

    std::shared_ptr<ui::View> topLine_;
    std::shared_ptr<ui::TextView> inputCommentTextView_;
    ui::ButtonPtr faceButton_;
    std::shared_ptr<EjkEmojiKeyboardView> ejkEmojiKeyboardView_;
};

} // namespace kvr
