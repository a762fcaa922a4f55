/*
 * Lays out one reservation row from a view model whose texts are already formatted. The
 * constructor creates the views and sets their fixed styling once, and
 * configWithPlaceholderViewModel then fills them and constrains them through placeViews each time
 * the cell is used.
 */
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderRecordTableViewCell.h"

#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderViewModel.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

PlaceholderRecordTableViewCell::PlaceholderRecordTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      nameLabel_(std::make_shared<ui::Label>()),
      timeLabel_(std::make_shared<ui::Label>()),
      zoneLabel_(std::make_shared<ui::Label>()),
      seatNumberLabel_(std::make_shared<ui::Label>())
{
    avatarImageView_->setCornerRadius(5);
    // Clipping is what makes the corner radius cut the picture itself.
    avatarImageView_->setClipsToBounds(true);
    nameLabel_->setFont(ui::Font::systemFont(14));
    nameLabel_->setNumberOfLines(1);
    timeLabel_->setFont(ui::Font::systemFont(24));
    seatNumberLabel_->setFont(ui::Font::systemFont(16));
    seatNumberLabel_->setTextAlignment(ui::TextAlignment::Right);
    zoneLabel_->setFont(ui::Font::systemFont(14));
    zoneLabel_->setTextAlignment(ui::TextAlignment::Right);
    // The views join contentView here, before placeViews relates them to it and to each other;
    // constraints need a common ancestor.
    contentView()->addSubview(avatarImageView_);
    for (const auto& label : {nameLabel_, timeLabel_, zoneLabel_, seatNumberLabel_})
        contentView()->addSubview(label);
}

// Sets every view's content, so nothing from the record a reused cell showed before remains. The
// default avatar is passed along as the placeholder picture.
void PlaceholderRecordTableViewCell::configWithPlaceholderViewModel(const PlaceholderViewModel& record)
{
    progressiveblur::setImageWithURL(*avatarImageView_, record.avatarImageURL, ui::Image::named("touxiang_moren.png"));
    nameLabel_->setText(record.nameText);
    timeLabel_->setText(record.timeText);
    zoneLabel_->setText(record.zoneText);
    seatNumberLabel_->setText(record.seatNumberText);
    placeViews();
}

// Remaking replaces the earlier constraints, so repeated configuration of a reused cell does not
// pile them up.
void PlaceholderRecordTableViewCell::placeViews()
{
    avatarImageView_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(8);
        make.top().equalToSuperview().offset(8);
        make.size().equalTo(75);
    });
    nameLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(8);
        // The name starts at 8 + 75 + 8 = 91 points; changing these numbers means changing the
        // fixed row height in PlaceholderViewModel as well.
        make.top().equalTo(avatarImageView_, ui::LayoutAttribute::Bottom).offset(8);
        // This is a limit, not an equality, so a short name keeps its natural width.
        make.right().lessThanOrEqualTo(nullptr, ui::LayoutAttribute::Right).offset(-8);
    });
    timeLabel_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-20);
        make.top().equalToSuperview().offset(20);
    });
    seatNumberLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-8);
        make.top().equalTo(timeLabel_, ui::LayoutAttribute::Bottom).offset(8);
    });
    zoneLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        // The area hangs on the number's left edge, so a longer seat number pushes it further
        // left.
        make.right().equalTo(seatNumberLabel_, ui::LayoutAttribute::Left).offset(-8);
        make.centerY().equalTo(seatNumberLabel_, ui::LayoutAttribute::CenterY);
    });
}

} // namespace kvr
