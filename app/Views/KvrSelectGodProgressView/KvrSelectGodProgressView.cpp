/*
 * Keeps a text bubble in step with a progress bar by recomputing the bubble's text, size and place
 * on each layout pass. setProgress only asks for layout; layoutSubviews then runs updatePopUpView,
 * which does the work. The size is cached in popUpViewSize_: a change of font or data source
 * refreshes it through calculatePopUpViewSize, unless the source declines one common size, in
 * which case each update measures anew.
 */
#include "Views/KvrSelectGodProgressView/KvrSelectGodProgressView.h"

#include "ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace kvr {

KvrSelectGodProgressViewPopUpView::KvrSelectGodProgressViewPopUpView() : textLayer_(std::make_shared<ui::Label>())
{
    setUserInteractionEnabled(false);
    textLayer_->setTextAlignment(ui::TextAlignment::Center);
    textLayer_->setText(" ");
    addSubview(textLayer_);
}

ui::Size KvrSelectGodProgressViewPopUpView::popUpSizeForString(const std::string& text) const
{
    const auto measured = ui::TextMeasurer::shared().measure(text, textLayer_->font());
    // A text measured at 41 x 21 gives 47.15 x 23.1, so a bubble of 48 x 24.
    return {std::ceil(static_cast<float>(measured.width) * 1.15F), std::ceil(static_cast<float>(measured.height) * 1.1F)};
}

void KvrSelectGodProgressViewPopUpView::setFrame(ui::Rect frame, double arrowOffset, const std::string& text)
{
    arrowCenterOffset_ = arrowOffset;
    // Hung from the bar's top edge: the anchor sits on the bubble's top, so the y given moves nothing.
    ui::View::setFrame({{frame.minX(), 0}, frame.size});
    setText(text);
    setNeedsLayout();
}

void KvrSelectGodProgressViewPopUpView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double textHeight = textLayer_->sizeThatFits({0, 0}).height;
    // With a bubble 28 high and a text 20 high, y is (28 - 20) / 2 - 1 = 3. The label spans the
    // full width and leaves the horizontal centring to its text alignment.
    textLayer_->setFrame({{0, std::round((bounds().height() - textHeight) / 2 - 1)}, {bounds().width(), std::round(textHeight)}});
}

KvrSelectGodProgressView::KvrSelectGodProgressView(ui::Rect frame)
    : ui::ProgressView(frame), kvrSelectGodProgressViewPopUpView_(std::make_shared<KvrSelectGodProgressViewPopUpView>())
{
    auto& bubble = *kvrSelectGodProgressViewPopUpView_;
    bubble.setColor(ui::Color::rgb(0, 146, 209));
    bubble.setCornerRadius(4);
    bubble.setAlpha(1);
    addSubview(kvrSelectGodProgressViewPopUpView_);
    setPopUpViewTextColor(ui::Color::whiteColor());
    // Goes through the setter because that also works out the first bubble sizes; no data source
    // is set yet, so both become the default size.
    setPopUpViewTextFont(ui::Font::boldSystemFont(20));
    // The bubble can be taller than the bar and would be cut off at its bounds if the bar clipped.
    setClipsToBounds(false);
}

void KvrSelectGodProgressView::setProgress(double progress, bool animated)
{
    ui::ProgressView::setProgress(progress, animated);
    setNeedsLayout();
}

void KvrSelectGodProgressView::setPopUpViewTextColor(const ui::Color& color)
{
    popUpViewTextColor_ = color;
    kvrSelectGodProgressViewPopUpView_->setTextColor(color);
}

void KvrSelectGodProgressView::setPopUpViewTextFont(const ui::Font& font)
{
    popUpViewTextFont_ = font;
    kvrSelectGodProgressViewPopUpView_->setFont(font);
    // The cached sizes were measured in the previous font.
    calculatePopUpViewSize();
}

void KvrSelectGodProgressView::setDataSource(std::weak_ptr<KvrProgressPopUpViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    calculatePopUpViewSize();
}

std::optional<std::string> KvrSelectGodProgressView::textFromDataSource(float progress)
{
    const auto source = dataSource_.lock();
    // The source is held weakly: one that has gone away counts as one that gives no text.
    return source ? source->progressView(*this, progress) : std::nullopt;
}

void KvrSelectGodProgressView::calculatePopUpViewSize()
{
    const auto& bubble = *kvrSelectGodProgressViewPopUpView_;
    // The fallback size fits the formatter's text for 1, which is full progress.
    defaultPopUpViewSize_ = bubble.popUpSizeForString(numberFormatter_.stringFromNumber(1));
    const auto source = dataSource_.lock();
    if (!source) {
        popUpViewSize_ = defaultPopUpViewSize_;
        return;
    }
    // The source wants a size per text, so popUpViewSize_ keeps its old value here and
    // updatePopUpView replaces it at the next layout.
    if (!source->progressViewShouldPreCalculatePopUpViewSize(*this))
        return;
    ui::Size largest;
    // Counting in whole steps hits both 0 and 1 exactly, giving 101 calls to the source. Width and
    // height are maximised separately, so they may come from different texts.
    for (int step = 0; step <= 100; ++step) {
        if (const auto text = source->progressView(*this, static_cast<float>(step) / 100.0F)) {
            const auto size = bubble.popUpSizeForString(*text);
            largest = {std::max(largest.width, size.width), std::max(largest.height, size.height)};
        }
    }
    // If no step gave a text with a real width and height, the default size stands in.
    popUpViewSize_ = largest.width > 0 && largest.height > 0 ? largest : defaultPopUpViewSize_;
}

void KvrSelectGodProgressView::updatePopUpView()
{
    const auto p = static_cast<float>(progress());
    const auto given = textFromDataSource(p);
    auto text = given.value_or(numberFormatter_.stringFromNumber(p));
    // An empty string from the source is still a value, so value_or lets it through and it is
    // caught here.
    if (text.empty())
        text = kEmptyText;
    const auto source = dataSource_.lock();
    // Must come before w and h are read below, since the position depends on the size of this very
    // text.
    if (source && !source->progressViewShouldPreCalculatePopUpViewSize(*this))
        popUpViewSize_ = given ? kvrSelectGodProgressViewPopUpView_->popUpSizeForString(*given) : defaultPopUpViewSize_;
    const double width = bounds().width();
    const auto [w, h] = popUpViewSize_;
    const double x = width * p - w / 2;
    // The shift is how far the bubble, centred on the end of the fill, sticks out of the bar. With
    // a bar 200 wide and a bubble 60 wide, progress 0 gives x = -30, shift -30 and a final x of 0;
    // progress 0.5 gives x = 70 and no shift; progress 1 gives x = 170, shift 30 and a final x of
    // 140.
    const double shift = x < 0 ? x : std::max(x + w - width, 0.0);
    // The shift doubles as the arrow offset: the bubble's centre plus the shift is the end of the
    // fill.
    kvrSelectGodProgressViewPopUpView_->setFrame({{x - shift, frame().minY() - h}, {w, h}}, shift, text);
}

void KvrSelectGodProgressView::layoutSubviews()
{
    ui::ProgressView::layoutSubviews();
    updatePopUpView();
}

} // namespace kvr
