/*
 * Measures text, picks sizes by screen class and builds small pieces of interface: badges, star
 * ratings, cell separators and grid fits. The separators share one helper that finds a line by its
 * tag in the cell's content view, which makes the calls repeatable on reused cells. The star row
 * instead clears its container and builds it anew. The remaining helpers are plain calculations on
 * their arguments or on the main screen.
 */
#include "KvrNestUtility.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/TableViewCell.h"
#include "ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

constexpr int kStarCount = 5;
constexpr ui::Size kStarSize{20, 18};
constexpr double kLineHeight = 0.5;
// Lines are found again by these tags, so no other subview of a cell's content view may carry
// them: it would be moved and recoloured as if it were the line.
constexpr long kBottomLineTag = 9001;
constexpr long kHeadLineTag = 9002;

std::shared_ptr<ui::Label> badgeLabel(double cornerRadius)
{
    auto label = ui::Label::make(ui::Font::systemFont(11), ui::Color::whiteColor(), ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::redColor());
    label->setCornerRadius(cornerRadius);
    // The background is cut to the rounded corners only when the label clips to its bounds.
    label->setClipsToBounds(true);
    return label;
}

/// Places the content view's line with `tag` at `frame`, adding it on first use so that a reused
/// cell moves its line instead of growing another.
void placeLine(ui::TableViewCell& cell, long tag, ui::Rect frame, ui::Color color)
{
    auto& content = *cell.contentView();
    std::shared_ptr<ui::View> line;
    for (const auto& subview : content.subviews())
        if (subview->tag() == tag)
            line = subview;
    if (!line) {
        line = std::make_shared<ui::View>();
        line->setTag(tag);
        content.addSubview(line);
    }
    line->setFrame(frame);
    line->setBackgroundColor(color);
}

const ui::Color kLineColor = ui::Color::white(0.898);

double screenWidth()
{
    return ui::Screen::main().bounds().width();
}

} // namespace

ui::Size KvrNestUtility::sizeForString(const std::string& text, double maxWidth, const ui::Font& font)
{
    return ui::TextMeasurer::shared().measure(text, font, maxWidth);
}

ui::Size KvrNestUtility::sizeForString(const std::string& text, double maxWidth, double fontSize)
{
    return sizeForString(text, maxWidth, ui::Font::systemFont(fontSize));
}

double KvrNestUtility::widthForString(const std::string& text, const ui::Font& font)
{
    return ui::TextMeasurer::shared().measure(text, font, 0, 1).width;
}

int KvrNestUtility::getFontOfSizeNumber()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: return 16;
    case ui::DeviceSizeClass::Inch5_5: return 17;
    // Screens of every other class, smaller or larger, share this size.
    default: return 15;
    }
}

ui::Font KvrNestUtility::getFontForDeviceSize()
{
    return ui::Font::systemFont(getFontOfSizeNumber());
}

// The Size is used as a pair of numbers, not as a rectangle: width is the side of a slot and
// height the gap. Four slots with five gaps add up to a full row: 4 * 80 + 5 * 11 = 375, 4 * 86 +
// 5 * 14 = 414 and 4 * 70 + 5 * 8 = 320.
ui::Size KvrNestUtility::uploadSlotSideAndGap()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: return {80, 11};
    case ui::DeviceSizeClass::Inch5_5: return {86, 14};
    default: return {70, 8};
    }
}

// The caller still has to give the label a frame; a radius of 4 makes a full circle at 8 by 8, and
// the 9 of the count label does so at 18 by 18.
std::shared_ptr<ui::Label> KvrNestUtility::getRedPointRedPoint()
{
    return badgeLabel(4);
}

std::shared_ptr<ui::Label> KvrNestUtility::getUIRedCountLabel()
{
    return badgeLabel(9);
}

std::vector<std::string> KvrNestUtility::rateStarArrayWithCustomerRateScore(double score)
{
    // NaN needs its own test because it compares false with everything. Both cases return no
    // entries, so the rating view ends up without stars.
    if (std::isnan(score) || score < 0)
        return {};
    // Capped before the conversion, since converting a double that does not fit an int is
    // undefined. A score of 3.7 gives 3, and 9 gives 5.
    const auto full = static_cast<int>(std::min<double>(std::floor(score), kStarCount));
    std::vector<std::string> names(kStarCount);
    std::fill_n(names.begin(), full, "star_f");
    return names;
}

void KvrNestUtility::addRateViewWithCustomerRateScore(double score, ui::View& view)
{
    // Removes every subview, not just earlier stars, so the view must be kept for the rating
    // alone. The loop ends because each removal shortens the list it tests.
    while (!view.subviews().empty())
        view.subviews().back()->removeFromSuperview();
    double x = 0;
    for (const auto& name : rateStarArrayWithCustomerRateScore(score)) {
        auto star = std::make_shared<ui::ImageView>(ui::Image::named(name));
        star->setFrame({x, 0, kStarSize.width, kStarSize.height});
        view.addSubview(star);
        x += kStarSize.width;
    }
}

// With forHead the line lies at the top and ignores both height and marginLeft. Otherwise, on a
// screen 320 wide, a height of 44 and a margin of 15 give a line at x 15, y 43.5, 305 wide. Both
// forms use the bottom tag, so a second call moves the first line.
void KvrNestUtility::addCellSepLine(ui::TableViewCell& cell, double height, double marginLeft, bool forHead)
{
    const auto frame = forHead ? ui::Rect{0, 0, screenWidth(), kLineHeight}
                               : ui::Rect{marginLeft, height - kLineHeight, screenWidth() - marginLeft, kLineHeight};
    placeLine(cell, kBottomLineTag, frame, kLineColor);
}

void KvrNestUtility::addCellHeadSepLine(ui::TableViewCell& cell, double /*height*/, double marginLeft)
{
    // Its own tag lets this line stand in a cell together with a bottom one.
    placeLine(cell, kHeadLineTag, {marginLeft, 0, screenWidth() - marginLeft, kLineHeight}, kLineColor);
}

void KvrNestUtility::addCellSepView(ui::TableViewCell& cell, double height, double marginLeft, double viewHeight)
{
    // Shares the tag of addCellSepLine, so a cell has either the thin line or this band, whichever
    // was set last.
    placeLine(cell, kBottomLineTag, {marginLeft, height - viewHeight, screenWidth() - marginLeft, viewHeight},
              ui::Color::rgb(235, 235, 235));
}

KvrNestUtility::GridFit KvrNestUtility::suitableCountFitRect(double totalWidth, double itemWidth, double spacing)
{
    const double step = itemWidth + spacing;
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(step > 0))
        return {};
    const auto count = static_cast<int>(std::floor((totalWidth + 2 * spacing) / step));
    if (count <= 0)
        return {};
    // Stretches or shrinks the items so that they and the gaps between them fill the width
    // exactly. For a width of 320, items of 70 and a spacing of 8, the count is floor(336 / 78) =
    // 4 and the item width (320 - 24) / 4 = 74. The count test above also keeps this from dividing
    // by zero.
    return {count, (totalWidth - spacing * (count - 1)) / count};
}

} // namespace kvr
