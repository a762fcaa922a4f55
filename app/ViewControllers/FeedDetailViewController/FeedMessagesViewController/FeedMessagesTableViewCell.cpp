/*
 * Builds a message row's views once and lays them out by hand each time a model is set. The
 * constructor fixes what is the same for every row; configWithFeedMessageViewModel fills in the
 * content first and then places the views from top to bottom, since each frame starts where the
 * previous one ends. The reply's text and the love icon share one place, and the model decides
 * which of them shows.
 */
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kFeedMessageInset = 8;
constexpr double kFeedMessageAvatarSide = 50;
constexpr double kFeedMessageThumbnailSide = 64;
constexpr const char* kFeedMessagePlaceholder = "touxiang_moren.png";

} // namespace

FeedMessagesTableViewCell::FeedMessagesTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      contentImageView_(std::make_shared<ui::ImageView>()),
      userNameLabel_(ui::Label::make(KvrNestUtility::getFontForDeviceSize(), ui::Color::blackColor())),
      contentLabel_(ui::Label::make(ui::Font::systemFont(13), ui::Color::blackColor())),
      contentTimeLabel_(ui::Label::make(ui::Font::systemFont(13), ui::Color::darkGrayColor())),
      loveImageView_(std::make_shared<ui::ImageView>(ui::Image::named(kFeedMessageLoveIcon)))
{
    userAvatarImageView_->setCornerRadius(5);
    userAvatarImageView_->setClipsToBounds(true);
    contentImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    contentImageView_->setClipsToBounds(true);
    // Zero means no line limit, so a long reply wraps within labelWidth instead of being cut to
    // one line.
    contentLabel_->setNumberOfLines(0);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{userAvatarImageView_, contentImageView_, userNameLabel_,
                                                                            contentLabel_, contentTimeLabel_, loveImageView_})
        contentView()->addSubview(view);
}

// Cells are reused, so every text, picture and hidden flag is set on each call; one left out would
// keep the previous row's value.
void FeedMessagesTableViewCell::configWithFeedMessageViewModel(const FeedMessageViewModel& model)
{
    const double width = ui::Screen::main().bounds().width();
    const auto placeholder = ui::Image::named(kFeedMessagePlaceholder);
    progressiveblur::setImageWithURL(*userAvatarImageView_, model.userAvatarImageURL, placeholder);
    progressiveblur::setImageWithURL(*contentImageView_, model.contentImageURL, placeholder);
    userNameLabel_->setText(model.userNameText);
    contentLabel_->setText(model.contentText);
    contentLabel_->setPreferredMaxLayoutWidth(model.labelWidth);
    contentTimeLabel_->setText(model.readTimeText());
    // Both flags are set for either kind of row, so a cell that last showed a love brings its text
    // back for a reply.
    contentLabel_->setHidden(model.isLove);
    loveImageView_->setHidden(!model.isLove);

    userAvatarImageView_->setFrame({kFeedMessageInset, kFeedMessageInset, kFeedMessageAvatarSide, kFeedMessageAvatarSide});
    // Anchored to the screen's right edge: on a 375-point screen x is 375 - 8 - 64 = 303.
    contentImageView_->setFrame(
        {width - kFeedMessageInset - kFeedMessageThumbnailSide, kFeedMessageInset, kFeedMessageThumbnailSide, kFeedMessageThumbnailSide});
    // The avatar ends at 8 + 50 = 58, so the text column starts at 66.
    const double left = userAvatarImageView_->frame().maxX() + kFeedMessageInset;
    const double textWidth = model.labelWidth;
    // Measured after the text is set, as the height depends on it; the content and the time below
    // hang from this label's bottom edge.
    const double nameHeight = userNameLabel_->sizeThatFits({textWidth, 0}).height;
    userNameLabel_->setFrame({left, kFeedMessageInset, textWidth, nameHeight});
    const double textTop = userNameLabel_->frame().maxY() + kFeedMessageInset;
    const double textHeight = contentLabel_->sizeThatFits({textWidth, 0}).height;
    contentLabel_->setFrame({left, textTop, textWidth, textHeight});
    // Without an icon image the size is zero, and the time then follows directly after the gap.
    const auto loveSize = loveImageView_->image() ? loveImageView_->image()->size() : ui::Size{};
    loveImageView_->setFrame({left, textTop, loveSize.width, loveSize.height});
    const double timeHeight = contentTimeLabel_->sizeThatFits({textWidth, 0}).height;
    // The time follows what the row shows: the text, or for a love the icon in its place.
    const double shownBottom = model.isLove ? loveImageView_->frame().maxY() : contentLabel_->frame().maxY();
    contentTimeLabel_->setFrame({left, shownBottom + kFeedMessageInset, textWidth, timeHeight});
}

} // namespace kvr
