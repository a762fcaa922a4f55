/*
 * Builds the avatar, text and time views once, refills them for each row and positions them by
 * hand in layoutSubviews. Filling asks for a new layout because the label sizes depend on their
 * texts. The time is measured first and keeps its full width; the notice text gets what remains.
 */
#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderTableViewCell.h"

#include "KvrNestUtility.h"
#include "Models/Caches/NoticeChannelArchive.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kOneYuanAvatarSide = 52;
constexpr double kOneYuanMargin = 9;

ui::ImagePtr oneYuanPlaceholder() { return ui::Image::filled(ui::Color::white(0.973)); }

} // namespace

OneYuanCompeteOrderTableViewCell::OneYuanCompeteOrderTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>(oneYuanPlaceholder())),
      detailLabel_(std::make_shared<ui::Label>()),
      timeLabel_(std::make_shared<ui::Label>())
{
    avatarImageView_->setCornerRadius(5);
    // Aspect fill can draw beyond the frame, so clipping is needed to cut the picture to the
    // rounded square.
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    detailLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    detailLabel_->setTextColor(ui::Color::blackColor());
    detailLabel_->setNumberOfLines(1);
    timeLabel_->setFont(ui::Font::systemFont(12));
    timeLabel_->setTextColor(zv::toColor("c6c6c6"));
    timeLabel_->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(avatarImageView_);
    contentView()->addSubview(detailLabel_);
    contentView()->addSubview(timeLabel_);
}

void OneYuanCompeteOrderTableViewCell::configWithMessageOneYuanCompeteViewModel(const MessageOneYuanCompeteViewModel& row)
{
    ui::WebImageOptions progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    ui::WebImage::shared().setImage(*avatarImageView_, row.avatar.value_or(""), oneYuanPlaceholder(), nullptr, progressive);
    // A missing text is written as an empty one, otherwise a reused cell would keep the previous
    // row's text.
    detailLabel_->setText(row.msg.value_or(""));
    // row.create_time is bypassed because it dates from the day the row was made and may be stale
    // in an archived row.
    timeLabel_->setText(shownNoticeTime(row));
    setNeedsLayout();
}

void OneYuanCompeteOrderTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double middle = bounds.height() / 2;
    // In a content view 70 high the middle is 35 and the avatar's top 35 - 26 = 9, equal to its
    // left margin.
    avatarImageView_->setFrame({{kOneYuanMargin, middle - kOneYuanAvatarSide / 2}, {kOneYuanAvatarSide, kOneYuanAvatarSide}});
    const auto timeSize = timeLabel_->sizeThatFits({0, 0});
    timeLabel_->setFrame({{bounds.width() - kOneYuanMargin - timeSize.width, middle - timeSize.height / 2}, timeSize});
    // A long text ends before the time instead of running under it.
    const double textLeft = kOneYuanMargin + kOneYuanAvatarSide + 10;
    const auto textSize = detailLabel_->sizeThatFits({0, 0});
    // With a width of 320 and a time 40 wide, the time starts at 271 and the text at 71, leaving
    // 271 - 10 - 71 = 190: a 250-wide text is cut to 190, a 120-wide one keeps its width. The
    // inner max stops a narrow cell from giving a negative width.
    const double textWidth = std::min(textSize.width, std::max(0.0, timeLabel_->frame().x() - 10 - textLeft));
    detailLabel_->setFrame({{textLeft, middle - textSize.height / 2}, {textWidth, textSize.height}});
}

} // namespace kvr
