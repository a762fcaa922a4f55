/*
 * Builds the subviews of a conversation row with their fixed fonts and colours, and computes their
 * frames. Texts, images and visibility come from outside through the accessors, so whoever changes
 * the time text has to request a new layout: the name's width is whatever the time leaves over.
 * The bell starts hidden.
 */
#include "ViewControllers/MessageListViewController/ChatListCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "ui/Image.h"
#include "ui/TableView.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kChatListMargin = 9;
constexpr double kChatListAvatarSide = 52;
constexpr double kChatListLabelHeight = 20;
constexpr double kChatListDetailRightInset = 40;

} // namespace

ChatListCell::ChatListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      unreadLabel_(std::make_shared<ui::Label>()),
      nameLabel_(std::make_shared<ui::Label>()),
      detailLabel_(std::make_shared<ui::Label>()),
      timeLabel_(std::make_shared<ui::Label>()),
      ringBellImageView_(std::make_shared<ui::ImageView>(ui::Image::named("jingyin_xiaoxi")))
{
    contentView()->setBackgroundColor(ui::Color::whiteColor());

    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);

    unreadLabel_->setFont(ui::Font::systemFont(11));
    unreadLabel_->setTextColor(ui::Color::whiteColor());
    unreadLabel_->setBackgroundColor(ui::Color::redColor());
    unreadLabel_->setCornerRadius(10);
    unreadLabel_->setClipsToBounds(true);
    unreadLabel_->setTextAlignment(ui::TextAlignment::Center);

    nameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    nameLabel_->setTextColor(ui::Color::blackColor());
    nameLabel_->setNumberOfLines(1);

    detailLabel_->setFont(ui::Font::systemFont(14));
    detailLabel_->setTextColor(zv::toColor("9b9b9b"));
    detailLabel_->setNumberOfLines(1);

    timeLabel_->setFont(ui::Font::systemFont(12));
    timeLabel_->setTextColor(zv::toColor("c6c6c6"));
    timeLabel_->setNumberOfLines(1);
    timeLabel_->setTextAlignment(ui::TextAlignment::Right);

    ringBellImageView_->setContentMode(ui::ContentMode::Center);
    ringBellImageView_->setHidden(true);

    // The order is also the stacking order: the unread label comes after the avatar because it
    // overlaps it.
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImageView_, unreadLabel_, nameLabel_, detailLabel_, timeLabel_, ringBellImageView_})
        contentView()->addSubview(view);
}

// Static, so the list can ask for the height without having a cell; the value is the same for
// every row.
double ChatListCell::tableView(const ui::TableView&, ui::IndexPath) { return kRowHeight; }

void ChatListCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    avatarImageView_->setFrame({{kChatListMargin, kChatListMargin}, {kChatListAvatarSide, kChatListAvatarSide}});
    // Covers x 48 to 66 and y 4 to 22, over the top right corner of the avatar, which ends at x 61
    // and begins at y 9.
    unreadLabel_->setFrame({{48, 4}, {18, 18}});

    // The time is measured first because the name ends 9 points before it. At a width of 320 and a
    // time 50 wide, the time starts at 261, the name runs from 70 to 252 and is 182 wide.
    const double timeWidth = timeLabel_->sizeThatFits({0, 0}).width;
    const double timeRight = width - kChatListMargin;
    timeLabel_->setFrame({{timeRight - timeWidth, kChatListMargin}, {timeWidth, kChatListLabelHeight}});
    ringBellImageView_->setFrame({{timeRight - 5 - 25, kChatListMargin + kChatListLabelHeight + 5}, {25, 24}});

    const double nameLeft = kChatListMargin + kChatListAvatarSide + kChatListMargin;
    const double nameRight = timeLabel_->frame().x() - kChatListMargin;
    nameLabel_->setFrame({{nameLeft, 12}, {std::max(0.0, nameRight - nameLeft), kChatListLabelHeight}});
    const double detailTop = 12 + kChatListLabelHeight + 7;
    // At a width of 320 the preview is 320 - 40 - 70 = 210 wide and ends at 280, just short of the
    // bell, which starts at 281. The right inset and the bell's offsets have to change together.
    detailLabel_->setFrame({{nameLeft, detailTop}, {std::max(0.0, width - kChatListDetailRightInset - nameLeft), kChatListLabelHeight}});
}

} // namespace kvr
