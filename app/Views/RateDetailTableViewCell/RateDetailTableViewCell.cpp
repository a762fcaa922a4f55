/*
 * Shows one received rating in three labels. The constructor sets what does not depend on the
 * data, and configureWithBuyerRate sets the texts and constraints, overwriting all three texts so
 * that a reused cell keeps nothing from its former row.
 */
#include "Views/RateDetailTableViewCell/RateDetailTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

RateDetailTableViewCell::RateDetailTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      nickNameLabel(std::make_shared<ui::Label>()),
      contentLabel(std::make_shared<ui::Label>()),
      timeLabel(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    for (const auto& label : {nickNameLabel, contentLabel, timeLabel})
        label->setFont(KvrNestUtility::getFontForDeviceSize());
    nickNameLabel->setTextAlignment(ui::TextAlignment::Left);
    nickNameLabel->setTextColor(ui::Color::blackColor());
    contentLabel->setTextAlignment(ui::TextAlignment::Left);
    contentLabel->setTextColor(ui::Color::blackColor());
    // Zero means no line limit, so a long rating wraps within the width that the left and right
    // constraints give it.
    contentLabel->setNumberOfLines(0);
    timeLabel->setTextAlignment(ui::TextAlignment::Right);
    timeLabel->setTextColor(ui::Color::lightGrayColor());
    // The labels must share a parent before configuring, since their constraints refer to the
    // parent and to one another.
    for (const auto& label : {timeLabel, nickNameLabel, contentLabel})
        contentView()->addSubview(label);
}

void RateDetailTableViewCell::configureWithBuyerRate(const BuyerRate& rate)
{
    // Just the exact text "1" hides the rater; a missing flag counts as not hidden, and a missing
    // name gives an empty label.
    nickNameLabel->setText(rate.is_hidden.value_or("") == "1" ? "匿名" : rate.nickname.value_or(""));
    contentLabel->setText(rate.content.value_or(""));
    timeLabel->setText(rate.create_time.value_or(""));
    // Remade, not added, because the same cell is configured again for other ratings.
    timeLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-10);
        make.top().equalToSuperview().offset(10);
    });
    nickNameLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.top().equalToSuperview().offset(10);
        make.right().equalTo(timeLabel, ui::LayoutAttribute::Right);
    });
    contentLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.right().equalToSuperview().offset(-10);
        // Hangs on the name's bottom edge, so the rating text moves down with a taller name.
        make.top().equalTo(nickNameLabel, ui::LayoutAttribute::Bottom).offset(10);
    });
}

} // namespace kvr
