/*
 * Builds the coupon row's extra label at the right. The constructor just adds it; font, colour and
 * place come from the configure call, which may be repeated on a reused cell because it remakes
 * the constraints instead of adding to them.
 */
#include "Views/PreferentialTableViewCell/PreferentialTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

PreferentialTableViewCell::PreferentialTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), chargeLabel(std::make_shared<ui::Label>())
{
    contentView()->addSubview(chargeLabel);
}

void PreferentialTableViewCell::configWithRechargeCouponCount(size_t count)
{
    chargeLabel->setTextAlignment(ui::TextAlignment::Right);
    chargeLabel->setTextColor(ui::Color::rgb(0, 184, 242));
    chargeLabel->setFont(KvrNestUtility::getFontForDeviceSize());
    chargeLabel->remakeConstraints([count](ui::ConstraintMaker& make) {
        // A negative offset moves the label inward from the right edge, a positive one outward.
        make.right().equalToSuperview().offset(count != 0 ? -5 : 10);
        make.top().equalToSuperview().offset(19);
        make.height().equalTo(18);
    });
}

} // namespace kvr
