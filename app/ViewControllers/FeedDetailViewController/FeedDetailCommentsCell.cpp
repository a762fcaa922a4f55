/*
 * Lays out and fills one comment row by hand, with frames computed from the main screen's width.
 * The constructor builds the views once, and each configuration replaces the texts, colour and
 * avatar before measuring the labels, since the frames depend on their new contents. The text's
 * width and the avatar's side come from the view model, which used the same figures for the row's
 * height. Taps on the avatar go to a block that the cell's owner sets.
 */
#include "ViewControllers/FeedDetailViewController/FeedDetailCommentsCell.h"

#include "Navigation/KvrNavigationController.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kCommentRowAvatarLeft = 57;
constexpr double kCommentRowAvatarTop = 6.5;
constexpr double kCommentRowTextGap = 14;
constexpr double kCommentRowNameCentre = 9.5;
constexpr double kCommentRowNameRightGap = 9;
constexpr double kCommentRowTextTop = 11;
constexpr double kCommentRowRightInset = 8;
constexpr double kCommentRowIconX = 18;
constexpr double kCommentRowIconY = 14;
constexpr double kCommentRowIconWidth = 21;
constexpr double kCommentRowIconHeight = 19.95;

} // namespace

FeedDetailCommentsCell::FeedDetailCommentsCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      commentImageView_(std::make_shared<ui::ImageView>(ui::Rect{kCommentRowIconX, kCommentRowIconY, kCommentRowIconWidth, kCommentRowIconHeight})),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      userNameLabel_(ui::Label::make(ui::Font::systemFont(13), ui::Color::darkGrayColor())),
      commentContentLabel_(ui::Label::make(ui::Font::systemFont(13), ui::Color::blackColor())),
      commentTimeLabel_(ui::Label::make(ui::Font::systemFont(11), ui::Color::white(0.608)))
{
    userAvatarImageView_->setCornerRadius(5);
    userAvatarImageView_->setClipsToBounds(true);
    userAvatarImageView_->setUserInteractionEnabled(true);
    userAvatarImageView_->setAccessibilityLabel("commenter");
    // The lambda holds a plain `this`: a shared pointer here would let the cell and its recognizer
    // keep each other alive. The block is looked up at the tap, so it can be set or replaced after
    // construction.
    userAvatarImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        if (userAvatarImageViewTapActionBlock)
            userAvatarImageViewTapActionBlock();
    }));
    // Zero lifts the line limit, so a long comment wraps instead of being cut.
    commentContentLabel_->setNumberOfLines(0);
    commentTimeLabel_->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{commentImageView_, userAvatarImageView_, userNameLabel_,
                                                                            commentContentLabel_, commentTimeLabel_})
        contentView()->addSubview(view);
}

void FeedDetailCommentsCell::configWithCommentInFeedDetailViewModel(const CommentInFeedDetailViewModel& model)
{
    progressiveblur::setImageWithURL(*userAvatarImageView_, model.userAvatarURL, ui::Image::named("touxiang_moren.png"));
    userNameLabel_->setText(model.userNameText);
    commentContentLabel_->setText(model.shownText());
    // Both colours are set explicitly, because a reused row may still carry the theme colour of an
    // earlier reward.
    commentContentLabel_->setTextColor(model.isReward() ? themeColor() : ui::Color::blackColor());
    const double textWidth = CommentInFeedDetailViewModel::contentWidth();
    commentContentLabel_->setPreferredMaxLayoutWidth(textWidth);
    commentTimeLabel_->setText(model.readTimeText());

    const double width = ui::Screen::main().bounds().width();
    const double side = model.avataImageViewHeight;
    userAvatarImageView_->setFrame({kCommentRowAvatarLeft, kCommentRowAvatarTop, side, side});
    // Reads the avatar's frame, so it has to follow the setFrame above: 57 + 37 + 14 = 108.
    const double textLeft = userAvatarImageView_->frame().maxX() + kCommentRowTextGap;
    const double nameCentre = kCommentRowAvatarTop + kCommentRowNameCentre;
    const auto timeSize = commentTimeLabel_->sizeThatFits({0, 0});
    // The time is placed before the name because its left edge limits the name's width.
    commentTimeLabel_->setFrame({width - kCommentRowRightInset - timeSize.width, nameCentre - timeSize.height / 2, timeSize.width, timeSize.height});
    const auto nameSize = userNameLabel_->sizeThatFits({0, 0});
    // The name gives way to the time. On a screen 320 wide with a time 50 wide, the time starts at
    // 320 - 8 - 50 = 262, and the name gets at most 262 - 9 - 108 = 145. The outer max keeps the
    // width from going negative when there is no room.
    const double nameWidth = std::max(0.0, std::min(nameSize.width, commentTimeLabel_->frame().x() - kCommentRowNameRightGap - textLeft));
    userNameLabel_->setFrame({textLeft, nameCentre - nameSize.height / 2, nameWidth, nameSize.height});
    const double textHeight = commentContentLabel_->sizeThatFits({textWidth, 0}).height;
    // The top is 6.5 + 9.5 + 11 = 27, the figure the view model adds to the text's height.
    commentContentLabel_->setFrame({textLeft, nameCentre + kCommentRowTextTop, textWidth, textHeight});
}

} // namespace kvr
