/*
 * Shows a time and a text in a table row whose card is sized by measuring the text. The
 * constructor builds the views and their fixed constraints; both config methods then pass their
 * model's ready-made strings to show, which fills the labels and has layoutCard rebuild the card's
 * constraints. Nothing here sets the row's own height.
 */
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

#include <cmath>

namespace kvr {
namespace {

// These sizes and the 14-point font have to agree with the height computed in
// KvrMessageViewModel.cpp: 40 for the time, 24 for two insets of text padding and 48 for four
// insets of width. If one side changes alone, card and row no longer fit.
constexpr double kPlainRowTimeHeight = 40;
constexpr double kPlainRowInset = 12;

} // namespace

KvrCommonTableViewCell::KvrCommonTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(std::make_shared<ui::Label>()),
      containerView(std::make_shared<ui::View>()),
      commonContentLabel(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    timeLabel->setFont(ui::Font::systemFont(12));
    timeLabel->setTextColor(ui::Color::white(0.5));
    timeLabel->setTextAlignment(ui::TextAlignment::Center);
    containerView->setBackgroundColor(ui::Color::whiteColor());
    containerView->setBorderWidth(0.5);
    containerView->setBorderColor(ui::Color::white(0.898));
    containerView->setCornerRadius(5);
    containerView->setClipsToBounds(true);
    commonContentLabel->setFont(ui::Font::systemFont(14));
    commonContentLabel->setTextColor(ui::Color::white(0.5));
    commonContentLabel->setTextAlignment(ui::TextAlignment::Left);
    // Zero means no limit on the number of lines.
    commonContentLabel->setNumberOfLines(0);

    contentView()->addSubview(timeLabel);
    contentView()->addSubview(containerView);
    containerView->addSubview(commonContentLabel);
    timeLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(kPlainRowTimeHeight);
    });
    // Called after the views are in the tree, since the card's constraints refer to its superview
    // and to timeLabel.
    layoutCard();
    commonContentLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.edges().equalToSuperview().insets(ui::EdgeInsets{kPlainRowInset, kPlainRowInset, kPlainRowInset, kPlainRowInset});
    });
}

void KvrCommonTableViewCell::configWithViewModel(const std::shared_ptr<KvrMessageViewModel>& model)
{
    if (model)
        show(model->showTimeText, model->showContentText);
}

void KvrCommonTableViewCell::configWithPublicNoticeViewModel(const std::shared_ptr<KvrPublicNoticeViewModel>& model)
{
    if (model)
        show(model->showTimeText, model->showContentText);
}

void KvrCommonTableViewCell::show(const std::string& time, const std::string& content)
{
    // The texts go in before layoutCard, which measures what the content label holds at that
    // moment; the other order would size the card for the previous text.
    timeLabel->setText(time);
    commonContentLabel->setText(content);
    layoutCard();
}

void KvrCommonTableViewCell::layoutCard()
{
    // The card has no bottom of its own: it is as high as its text with the insets.
    const double textWidth = ui::Screen::main().bounds().width() - 4 * kPlainRowInset;
    // Four insets are taken off the width, two outside the card and two inside. On a 375 wide
    // screen the text gets 327; a measured height of 33.4 is rounded up to 34, so the last line is
    // not clipped, and the card becomes 58 high.
    const double textHeight =
        std::ceil(KvrNestUtility::sizeForString(commonContentLabel->text(), textWidth, commonContentLabel->font()).height);
    // Remade rather than added to, so a reused row does not keep the height constraint of its
    // former text.
    containerView->remakeConstraints([this, textHeight](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kPlainRowInset);
        make.right().equalToSuperview().offset(-kPlainRowInset);
        make.top().equalTo(timeLabel, ui::LayoutAttribute::Bottom);
        make.height().equalTo(textHeight + 2 * kPlainRowInset);
    });
}

} // namespace kvr
