/*
 * Measures a text view's content against a fixed limit, turning down insertions before the edit
 * and trimming any excess after it, and rewrites the counter label at both points.
 */
#include "ViewControllers/CreateFeedViewController/FeedTextLimit.h"

#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"

namespace kvr {

FeedTextLimit::FeedTextLimit() : counter_(std::make_shared<ui::Label>())
{
    counter_->setFont(ui::Font::systemFont(12));
    counter_->setTextColor(ui::Color::darkGrayColor());
    counter_->setTextAlignment(ui::TextAlignment::Right);
    showCount("");
}

bool FeedTextLimit::allowsEdit(const ui::TextView& textView, const std::string& replacement) const
{
    showCount(textView.text());
    // The replacement's own length is ignored: at a count of 49 a long paste passes here, and fit
    // then cuts the result.
    return replacement.empty() || wordscount::wordsCount(textView.text()) < kWordsLimit;
}

void FeedTextLimit::fit(ui::TextView& textView) const
{
    if (wordscount::wordsCount(textView.text()) > kWordsLimit)
        textView.setText(wordscount::cutToWordsCount(textView.text(), kWordsLimit));
    showCount(textView.text());
}

void FeedTextLimit::showCount(const std::string& text) const
{
    counter_->setText("(" + std::to_string(wordscount::wordsCount(text)) + "/" + std::to_string(kWordsLimit) + ")");
}

} // namespace kvr
