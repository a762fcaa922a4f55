/*
 * Adds a text box with a length limit, a live counter and a hint to the profile field editor,
 * whose saving it reuses by supplying the value and the unsaved-change test. The limit works in
 * two steps: the delegate is asked before a change and may refuse it, then is told after the
 * change and cuts what is still too long. Both steps refresh the counter, and that in turn asks
 * for a new layout.
 */
#include "ViewControllers/ProfileFieldEditor/LimitedTextEditor.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kLimitedBoxTop = 10;
constexpr double kLimitedBoxHeight = 140;
constexpr double kLimitedHintGap = 5;
constexpr double kLimitedHintHeight = 30;
constexpr double kLimitedCounterRight = 9;
constexpr double kLimitedCounterCentreAboveBottom = 19;

std::shared_ptr<ui::Label> limitedEditorSmallLabel() { return ui::Label::make(ui::Font::systemFont(12), ui::Color::white(0.608)); }

} // namespace

// The base is built first and copies its strings out of `look`; only then is `look` moved into the
// member.
LimitedTextEditor::LimitedTextEditor(Look look)
    : ProfileFieldEditor(look.keyName, "", look.titleKey, look.saveStyle),
      look_(std::move(look)),
      contentView_(std::make_shared<ui::View>()),
      textView_(std::make_shared<ui::TextView>()),
      label_(limitedEditorSmallLabel()),
      wordsCountLabel_(limitedEditorSmallLabel())
{
}

void LimitedTextEditor::viewDidLoad()
{
    ProfileFieldEditor::viewDidLoad();
    textView_->setBackgroundColor(ui::Color::whiteColor());
    textView_->setFont(KvrNestUtility::getFontForDeviceSize());
    textView_->setText(storedValue());
    if (look_.insetsText)
        textView_->textContainerInset = {12, 14, 12, 12};
    else
        textView_->setContentInset({0, 5, 0, 0});
    textView_->setDelegate(std::static_pointer_cast<LimitedTextEditor>(shared_from_this()));
    textView_->setAccessibilityLabel("entry");
    label_->setText(localizedString(look_.hintKey));
    contentView_->addSubview(textView_);
    view()->addSubview(contentView_);
    view()->addSubview(label_);
    view()->addSubview(wordsCountLabel_);
    // Comes last because it counts the text that was put into the box above.
    showCount();
}

void LimitedTextEditor::viewWillLayoutSubviews()
{
    ProfileFieldEditor::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    const double boxTop = topLayoutGuideLength() + kLimitedBoxTop;
    contentView_->setFrame({0, boxTop, width, kLimitedBoxHeight});
    textView_->setFrame(contentView_->bounds());
    label_->setFrame({10, boxTop + kLimitedBoxHeight + kLimitedHintGap, width - 10, kLimitedHintHeight});
    // The counter is placed by its own size. With a box top of 74 and a counter height of 14, its
    // y is 74 + 140 - 19 - 7 = 188, so its centre is at 195, 19 above the box's bottom at 214.
    const auto counterSize = wordsCountLabel_->sizeThatFits({0, 0});
    wordsCountLabel_->setFrame({width - kLimitedCounterRight - counterSize.width,
                                boxTop + kLimitedBoxHeight - kLimitedCounterCentreAboveBottom - counterSize.height / 2,
                                counterSize.width, counterSize.height});
}

void LimitedTextEditor::touchesBegan(const ui::Touches& touches)
{
    view()->endEditing(true);
    ProfileFieldEditor::touchesBegan(touches);
}

void LimitedTextEditor::showCount()
{
    wordsCountLabel_->setText(fmt::format("({}/{})", wordscount::wordsCount(textView_->text()), look_.limit));
    // The counter's width changes with its digits, so its frame must be worked out again to keep
    // the right edge in place.
    view()->setNeedsLayout();
}

// The count is taken before the change, and the length of the replacement is not looked at. With a
// limit of 10, a text counting 9 lets a paste of 5 through, and textViewDidChange then cuts the 14
// back to 10. At 10, replacing a selection with other text is refused as well.
bool LimitedTextEditor::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange, const std::string& replacement)
{
    showCount();
    return replacement.empty() || wordscount::wordsCount(textView.text()) < look_.limit;
}

void LimitedTextEditor::textViewDidChange(ui::TextView& textView)
{
    // The text is only set again when it is over the limit, so normal typing is left alone. The
    // counter is refreshed after the cut and shows the final length.
    if (wordscount::wordsCount(textView.text()) > look_.limit)
        textView.setText(wordscount::cutToWordsCount(textView.text(), look_.limit));
    showCount();
}

} // namespace kvr
