/*
 * Builds the row once in the constructor, the picture at the left and the name beside it; each
 * configuration then only swaps the picture and the text. Taps pass through
 * avatarImageViewTapAction to a block set from outside.
 */
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailAvatarTableViewCell.h"

#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"

namespace kvr {
namespace {

constexpr double kEventOrderAvatarSide = 52;
constexpr double kEventOrderAvatarLeft = 14;
constexpr double kEventOrderNameGap = 9;
constexpr double kEventOrderNameRightInset = 8;

} // namespace

KvrEventOrderDetailAvatarTableViewCell::KvrEventOrderDetailAvatarTableViewCell()
    : avatarImageView_(std::make_shared<ui::ImageView>()), kvrEventNameLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // The handler looks up avatarImageViewTapBlock_ at the moment of the tap, so the block can be
    // set or replaced after construction.
    kvrEventAvatarPicture(*avatarImageView_, [this](ui::ImageView& tapped) { avatarImageViewTapAction(tapped); });
    kvrEventNameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    kvrEventNameLabel_->setTextColor(ui::Color::redColor());
    contentView()->addSubview(avatarImageView_);
    contentView()->addSubview(kvrEventNameLabel_);
    avatarImageView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{kEventOrderAvatarSide, kEventOrderAvatarSide});
        make.left().equalToSuperview().offset(kEventOrderAvatarLeft);
        make.centerY().equalToSuperview();
    });
    kvrEventNameLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        // The picture spans 14 to 66 pt (14 + 52), so the name starts at 75 pt.
        make.left().equalTo(avatarImageView_, ui::LayoutAttribute::Right).offset(kEventOrderNameGap);
        // Offsets grow to the right, so an inset from the right edge has to be negative.
        make.right().equalToSuperview().offset(-kEventOrderNameRightInset);
        make.centerY().equalTo(avatarImageView_);
    });
}

void KvrEventOrderDetailAvatarTableViewCell::configWithKvrEventOrderDetailViewModel(const KvrEventOrderDetailViewModel& model)
{
    progressiveblur::setImageWithURL(*avatarImageView_, model.kvrEventAvatarImageURL(), ui::Image::named("touxiang_moren.png"));
    kvrEventNameLabel_->setText(model.kvrEventNameText());
}

void KvrEventOrderDetailAvatarTableViewCell::avatarImageViewTapAction(ui::ImageView& tapped)
{
    // Calling an empty std::function throws, so a tap before a block is set must stop here.
    if (avatarImageViewTapBlock_)
        avatarImageViewTapBlock_(tapped);
}

} // namespace kvr
