/*
 * Shows an event item's picture with its name centred below, as one table row. The constructor
 * builds and constrains both views and passes taps on to a callback; configuring the row
 * afterwards only swaps the image and the text.
 */
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventAvatarTableViewCell.h"

#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"

namespace kvr {
namespace {

constexpr double kOrderEventAvatarSide = 78;
constexpr double kOrderEventAvatarTop = 9;
constexpr double kOrderEventNameGap = 8;

} // namespace

OrderKvrEventAvatarTableViewCell::OrderKvrEventAvatarTableViewCell()
    : avatarImageView_(std::make_shared<ui::ImageView>()), kvrEventNameLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // The callback is looked up at the time of the tap, so it may be set or replaced after the
    // cell is made, and a tap without one does nothing.
    kvrEventAvatarPicture(*avatarImageView_, [this](ui::ImageView& tapped) {
        if (avatarImageViewTapBlock)
            avatarImageViewTapBlock(tapped);
    });
    kvrEventNameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    kvrEventNameLabel_->setTextColor(ui::Color::redColor());
    contentView()->addSubview(avatarImageView_);
    contentView()->addSubview(kvrEventNameLabel_);
    // Both views are already in the content view here, as constraints to the superview and between
    // the two need. The name starts 9 + 78 + 8 = 95 points below the top.
    avatarImageView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{kOrderEventAvatarSide, kOrderEventAvatarSide});
        make.centerX().equalToSuperview();
        make.top().equalToSuperview().offset(kOrderEventAvatarTop);
    });
    kvrEventNameLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(avatarImageView_, ui::LayoutAttribute::Bottom).offset(kOrderEventNameGap);
        make.centerX().equalToSuperview();
    });
}

void OrderKvrEventAvatarTableViewCell::configWithOrderKvrEventViewModel(const OrderKvrEventViewModel& model)
{
    // A model without a picture address passes an empty one, along with the default picture as
    // placeholder.
    progressiveblur::setImageWithURL(*avatarImageView_, model.kvrEventAvatarImageURL().value_or(""),
                                     ui::Image::named("touxiang_moren.png"));
    kvrEventNameLabel_->setText(model.kvrEventNameString());
}

} // namespace kvr
