/*
 * Builds a tab's centred label once, in the constructor; text and font come from outside.
 */
#include "Vender/ZpPagerTabStrip/ZpButtonBarViewCell.h"

namespace kvr {

ZpButtonBarViewCell::ZpButtonBarViewCell(std::string reuseIdentifier)
    : CollectionViewCell(std::move(reuseIdentifier)), label_(std::make_shared<ui::Label>())
{
    // Added first, as the constraint below refers to the superview.
    contentView()->addSubview(label_);
    label_->setTextColor(ui::Color::lightGrayColor());
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->makeConstraints([](ui::ConstraintMaker& make) { make.center().equalToSuperview(); });
}

} // namespace kvr
