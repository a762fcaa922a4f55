/*
 * Builds one feed row and lays it out with computed frames. The constructor makes the views once;
 * `configWithViewModel` then fills them for each feed shown, in a fixed order: texts and the heart
 * picture, then frames, then remote pictures and the comment preview. Frames come after the texts
 * because they are measured from the labels and from the buttons' pictures. The layout runs from
 * the top down, each part starting at the bottom edge of the one before it. Taps leave through the
 * public block members, or through the actions given to `setActionButtonActions`.
 */
#include "ViewControllers/FeedsListViewController/FeedsListTableViewCell.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "foundation/Utf16.h"
#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kFeedCellInset = 14;
constexpr double kFeedCellAvatarSide = 40;
constexpr double kFeedCellAvatarTop = 9;
constexpr double kFeedCellHeadGap = 9;
// Counted from the avatar's top, so the name's centre lies at 9 + 10.5 = 19.5. The age's centre
// below is counted from the top of the cell.
constexpr double kFeedCellNameCentre = 10.5;
constexpr double kFeedCellAgeCentre = 40;
constexpr double kFeedCellIconSide = 14;
constexpr double kFeedCellIconGap = 4;
constexpr double kFeedCellPictureGap = 8;
constexpr double kFeedCellSeparatorHeight = 0.5;
constexpr double kFeedCellSayTop = 9;
constexpr double kFeedCellSayHeight = 31;
constexpr double kFeedCellButtonHeight = 50;
constexpr double kFeedCellButtonsRightInset = 10;
constexpr double kFeedCellIconShift = 10;
constexpr double kFeedCellBottomStrip = 6.5;
constexpr double kFeedCellPreviewTop = 8.5;
constexpr double kFeedCellPreviewNameX = 21;
constexpr double kFeedCellPreviewNameExtra = 7;
constexpr double kFeedCellPreviewInset = 42;
constexpr double kFeedCellPreviewNameHeight = 25;
constexpr const char* kFeedCellPlaceholderAvatar = "touxiang_moren.png";

double feedCellWidth() { return ui::Screen::main().bounds().width(); }

double sayButtonWidth()
{
    // Every size class other than these two, larger ones included, gets the narrower button.
    const auto sizeClass = ui::Screen::main().sizeClass();
    return sizeClass == ui::DeviceSizeClass::Inch4_7 || sizeClass == ui::DeviceSizeClass::Inch5_5 ? 191 : 150;
}

ui::LabelPtr feedCellLabel(double fontSize, ui::Color color)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    return label;
}

ui::ButtonPtr feedCellActionButton(const char* image)
{
    auto button = std::make_shared<ui::Button>();
    button->setImage(ui::Image::named(image));
    button->setTitleColor(ui::Color::lightGrayColor());
    return button;
}

/// Places `label` right of its button's picture, which moves 10 left for a count of 4 or more
/// characters.
void placeCount(ui::Button& button, ui::Label& count)
{
    // Counted in UTF-16 units: "999" leaves the picture in place and "1000" shifts it. The shift
    // is set in both cases, because a reused cell may still carry the one from its last feed.
    const bool longCount = ns::utf16::length(count.text()) >= 4;
    button.setImageEdgeInsets({0, longCount ? -kFeedCellIconShift : 0, 0, 0});
    const auto frame = button.frame();
    // Without a picture the width is 0 and the count starts at the button's centre.
    const double imageWidth = button.currentImage() ? button.currentImage()->size().width : 0;
    // The picture is taken to sit in the middle of the button. With a centre at 230 and a picture
    // 20 wide the count starts at 240, or at 230 when it is a long one.
    const double imageRight = frame.midX() + imageWidth / 2 - (longCount ? kFeedCellIconShift : 0);
    const auto size = count.sizeThatFits({0, 0});
    count.setFrame({imageRight, frame.midY() - size.height / 2, size.width, size.height});
}

} // namespace

FeedsListTableViewCell::FeedsListTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      userNameLabel_(feedCellLabel(14, ui::Color::blackColor())),
      userAgeLabel_(feedCellLabel(12, ui::Color::blackColor())),
      feedExtraLabel_(feedCellLabel(10, ui::Color::lightGrayColor())),
      feedImageView_(std::make_shared<ui::ImageView>()),
      feedContentLabel_(feedCellLabel(14, ui::Color::blackColor())),
      commentButton_(feedCellActionButton("list_dt_comment")),
      loveButton_(feedCellActionButton("list_dongtailist_heart_blue")),
      rewardButton_(feedCellActionButton("list_dt_dashang")),
      commentCountLabel_(feedCellLabel(12, ui::Color::grayColor())),
      loveCountLabel_(feedCellLabel(12, ui::Color::grayColor())),
      rewardCountLabel_(feedCellLabel(12, ui::Color::grayColor())),
      separatorView_(std::make_shared<ui::View>()),
      bottomView_(std::make_shared<ui::View>()),
      followButton_(std::make_shared<ui::Button>())
{
    const double width = feedCellWidth();
    // Asked of the base class, because the `reuseIdentifier` parameter has been moved from by now.
    // The answer is fixed for the cell's life, so a cell can't change between the two kinds of
    // row.
    const bool fullRow = this->reuseIdentifier() != kUserFeedsCellId;
    userAvatarImageView_->setCornerRadius(5);
    userAvatarImageView_->setClipsToBounds(true);
    userAvatarImageView_->setUserInteractionEnabled(true);
    // The handlers here hold a bare `this`: `shared_from_this` doesn't work in a constructor yet,
    // and a strong pointer kept by the cell's own subview would form a cycle.
    userAvatarImageView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { userAvatarImageViewTapAction(); }));
    feedExtraLabel_->setTextAlignment(ui::TextAlignment::Right);
    feedImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    feedImageView_->setClipsToBounds(true);
    feedContentLabel_->setNumberOfLines(0);
    // Lets the label wrap at the same width that the layout gives it later, the screen less 14 on
    // either side.
    feedContentLabel_->setPreferredMaxLayoutWidth(width - 2 * kFeedCellInset);
    separatorView_->setBackgroundColor(ui::Color::white(0.898));
    bottomView_->setBackgroundColor(ui::Color::white(0.973));
    followButton_->setImage(ui::Image::named("dongtai_newfriend_guanzhu"));
    followButton_->setHidden(true);
    followButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { followButtonAction(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             userAvatarImageView_, userNameLabel_, userAgeLabel_, feedExtraLabel_, feedImageView_, feedContentLabel_,
             commentButton_, loveButton_, rewardButton_, commentCountLabel_, loveCountLabel_, rewardCountLabel_,
             separatorView_, bottomView_, followButton_})
        contentView()->addSubview(view);
    // Icon views are always made in full number; `configWithViewModel` clears those that a feed
    // has no icon for.
    for (auto& icon : gameIconImageViewArray_) {
        icon = std::make_shared<ui::ImageView>();
        icon->setCornerRadius(2);
        icon->setClipsToBounds(true);
        contentView()->addSubview(icon);
    }
    // In the other kind of row these three pointers stay null. `layoutActionRow`,
    // `setupConstrainAndUIWithShouldHideTop` and `fillCommentData` test for that, and new code
    // using them must do the same.
    if (fullRow) {
        sayButton_ = std::make_shared<ui::Button>();
        sayButton_->setImage(ui::Image::named("feedListCommentInput"));
        sayButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { saySomethingAction(); });
        sayButton_->setAccessibilityLabel("feedListCommentInput");
        separatorView2_ = std::make_shared<ui::View>();
        separatorView2_->setBackgroundColor(ui::Color::white(0.898));
        latestCommentView_ = std::make_shared<ui::View>();
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{sayButton_, separatorView2_, latestCommentView_})
            contentView()->addSubview(view);
    }
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // A left inset as wide as the screen pushes the table's own separator out of sight, until an
    // owner sets another inset.
    separatorInset = {0, width, 0, 0};
    setClipsToBounds(true);
}

void FeedsListTableViewCell::configWithViewModel(const FeedsListViewModel& model)
{
    configWithViewModel(model, false, true, false);
}

void FeedsListTableViewCell::setActionButtonActions(const ButtonAction& comment, const ButtonAction& reward, const ButtonAction& love)
{
    // The parameters come as comment, reward, love, while the row shows comment, love, reward;
    // callers must keep to the parameter order. Old actions are removed first, or a reused cell
    // would run one more action per tap after each configuration. The functions are copied into
    // the buttons and called unchecked, so none of them may be empty.
    for (const auto& [button, action] : {std::pair{commentButton_.get(), &comment}, {rewardButton_.get(), &reward}, {loveButton_.get(), &love}}) {
        button->removeActions(ui::ControlEvent::TouchUpInside);
        button->addAction(ui::ControlEvent::TouchUpInside, [action = *action](ui::Control& tapped) { action(static_cast<ui::Button&>(tapped)); });
    }
}

void FeedsListTableViewCell::configWithViewModel(const FeedsListViewModel& model, bool isRewardHidden, bool isRewardEnable,
                                                 bool isHiddenBottomView)
{
    // Every text and the heart picture must be set before the layout call below, which sizes the
    // labels to their text and places the counts beside the pictures. Since cells are reused, each
    // property that depends on the feed is written on every call, not just when it differs from
    // the default.
    userNameLabel_->setText(model.feedUserNameText);
    userAgeLabel_->setText(model.feedAgeText);
    userAgeLabel_->setTextColor(model.genderColor);
    feedExtraLabel_->setText(model.extraInfoText);
    feedContentLabel_->setText(model.feedContentText);
    commentCountLabel_->setText(model.feedCommentsCountText);
    loveCountLabel_->setText(model.feedLoveCountText);
    rewardCountLabel_->setText(model.feedRewardCountText);
    loveButton_->setImage(ui::Image::named(model.loved ? "list_dongtailist_heart_red" : "list_dongtailist_heart_blue"));
    rewardButton_->setHidden(isRewardHidden);
    rewardCountLabel_->setHidden(isRewardHidden);
    rewardButton_->setEnabled(isRewardEnable);
    separatorView_->setBackgroundColor(ui::Color::white(0.973));
    setupConstrainAndUIWithShouldHideTop(isHiddenBottomView, model);

    // A model without a feed counts as someone else's, so the follow button may still show for it.
    const bool ownFeed = model.feed && model.feed->user_token == MySelfSingleton::sharedInstance().user_token();
    // The button needs a visible head line, an author not yet followed and a feed that isn't the
    // user's own.
    followButton_->setHidden(isHiddenBottomView || model.isFollowTa == "1" || ownFeed);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{userAvatarImageView_, userNameLabel_, userAgeLabel_,
                                                                            feedExtraLabel_, bottomView_})
        view->setHidden(isHiddenBottomView);
    // Icon addresses beyond the fifth are ignored. Views without an address lose their picture, or
    // a reused cell would go on showing the last feed's icons.
    for (std::size_t i = 0; i < gameIconImageViewArray_.size(); ++i) {
        auto& icon = *gameIconImageViewArray_[i];
        icon.setHidden(isHiddenBottomView);
        if (i < model.gameIconURLs.size())
            progressiveblur::setImageWithURL(icon, model.gameIconURLs[i], ui::Image::named(kFeedCellPlaceholderAvatar));
        else
            icon.setImage(nullptr);
    }
    // Compact mode hides the avatar, so no picture is loaded for it.
    if (!isHiddenBottomView)
        progressiveblur::setImageWithURL(*userAvatarImageView_, model.feedUserAvatarURL, ui::Image::named(kFeedCellPlaceholderAvatar));
    // The grey stands in until the feed's picture arrives; the fallback shade is used if the hex
    // text doesn't parse.
    const auto placeholder = hexcolor::colorWithHexString("#E5E5E5").value_or(ui::Color::white(0.9));
    progressiveblur::setImageWithURL(*feedImageView_, model.feedImageURL, colorimage::generateImageWithColor(placeholder));
    fillCommentData(model);
}

void FeedsListTableViewCell::setupConstrainAndUIWithShouldHideTop(bool shouldHideTop, const FeedsListViewModel& model)
{
    const double width = feedCellWidth();
    layoutHeadLine();
    // With the head line shown the picture starts at 9 + 40 + 8 = 57. In compact mode the head
    // line's views still get frames, but they are hidden and take no room.
    const double pictureTop = shouldHideTop ? 0 : kFeedCellAvatarTop + kFeedCellAvatarSide + kFeedCellPictureGap;
    feedImageView_->setFrame({0, pictureTop, width, model.feedImageHeight});
    double separatorTop = feedImageView_->frame().maxY();
    // A feed without text has its separator right under the picture. Otherwise the text gets 14
    // above and below: a picture ending at 257 and a text 40 high give a label from 271 to 311 and
    // a separator at 325.
    if (model.feedContentText.empty()) {
        feedContentLabel_->setFrame({kFeedCellInset, separatorTop, 0, 0});
    } else {
        feedContentLabel_->setFrame({kFeedCellInset, separatorTop + kFeedCellInset, width - 2 * kFeedCellInset, model.feedContentTextHeight});
        separatorTop = feedContentLabel_->frame().maxY() + kFeedCellInset;
    }
    separatorView_->setFrame({0, separatorTop, width, kFeedCellSeparatorHeight});
    layoutActionRow(separatorTop + kFeedCellSeparatorHeight);
    if (separatorView2_) {
        // The line starts 14 in from the left and runs to the right edge. The preview under it
        // takes its height from the model, which has to agree with the lines that
        // `fillCommentData` adds.
        separatorView2_->setFrame({kFeedCellInset, rewardButton_->frame().maxY(), width - kFeedCellInset, kFeedCellSeparatorHeight});
        latestCommentView_->setFrame({0, separatorView2_->frame().maxY(), width, model.latestThreeCommentsHeight});
    }
    // Must match the height that the list reports for the row, or the strip won't end at the row's
    // bottom edge.
    const double rowHeight = model.feedCellHeight + 57;
    bottomView_->setFrame({0, rowHeight - kFeedCellBottomStrip, width, kFeedCellBottomStrip});
}

void FeedsListTableViewCell::layoutHeadLine()
{
    const double width = feedCellWidth();
    // The avatar is placed first, since both texts start at its right edge plus 9, which is 63.
    userAvatarImageView_->setFrame({kFeedCellInset, kFeedCellAvatarTop, kFeedCellAvatarSide, kFeedCellAvatarSide});
    const double textLeft = userAvatarImageView_->frame().maxX() + kFeedCellHeadGap;
    const auto nameSize = userNameLabel_->sizeThatFits({0, 0});
    userNameLabel_->setFrame({textLeft, kFeedCellAvatarTop + kFeedCellNameCentre - nameSize.height / 2, nameSize.width, nameSize.height});
    const auto ageSize = userAgeLabel_->sizeThatFits({0, 0});
    userAgeLabel_->setFrame({textLeft, kFeedCellAgeCentre - ageSize.height / 2, ageSize.width, ageSize.height});
    // Icons follow the age text, so they move with its width. Each takes 14 plus a gap of 4: after
    // an age label ending at 90 they start at 94, 112, 130 and so on.
    double iconLeft = userAgeLabel_->frame().maxX() + kFeedCellIconGap;
    for (const auto& icon : gameIconImageViewArray_) {
        icon->setFrame({iconLeft, kFeedCellAgeCentre - kFeedCellIconSide / 2, kFeedCellIconSide, kFeedCellIconSide});
        iconLeft += kFeedCellIconSide + kFeedCellIconGap;
    }
    const auto extraSize = feedExtraLabel_->sizeThatFits({0, 0});
    feedExtraLabel_->setFrame({width - kFeedCellInset - extraSize.width, userNameLabel_->frame().midY() - extraSize.height / 2,
                               extraSize.width, extraSize.height});
    // Hangs 5 below the extra label and is right-aligned with it; at a width of 375 it runs from
    // 313 to 361.
    followButton_->setFrame({width - kFeedCellInset - 48, feedExtraLabel_->frame().maxY() + 5, 48, 20});
}

void FeedsListTableViewCell::layoutActionRow(double separatorBottom)
{
    const double width = feedCellWidth();
    double buttonsLeft = 0;
    if (sayButton_) {
        sayButton_->setFrame({kFeedCellInset, separatorBottom + kFeedCellSayTop, sayButtonWidth(), kFeedCellSayHeight});
        buttonsLeft = sayButton_->frame().maxX();
    }
    // What the say button leaves is shared out in three equal parts. At a width of 375 with a 191
    // wide say button that is (375 - 10 - 205) / 3, about 53.3 each. Without a say button the
    // parts start at the left edge. The lower bound keeps a narrow screen from giving negative
    // widths.
    const double slot = std::max(0.0, (width - kFeedCellButtonsRightInset - buttonsLeft) / 3);
    const std::pair<ui::Button*, ui::Label*> slots[] = {{commentButton_.get(), commentCountLabel_.get()},
                                                        {loveButton_.get(), loveCountLabel_.get()},
                                                        {rewardButton_.get(), rewardCountLabel_.get()}};
    double left = buttonsLeft;
    for (const auto& [button, count] : slots) {
        button->setFrame({left, separatorBottom, slot, kFeedCellButtonHeight});
        // Comes after the button's frame is set, because the count is placed from that frame.
        placeCount(*button, *count);
        left += slot;
    }
}

void FeedsListTableViewCell::fillCommentData(const FeedsListViewModel& model)
{
    if (!latestCommentView_)
        return;
    // Walks over a copy of the list, since removing a line changes the view's own list of
    // subviews. The old lines go first, as a reused cell still holds those of its last feed.
    for (const auto& line : std::vector<std::shared_ptr<ui::View>>(latestCommentView_->subviews()))
        line->removeFromSuperview();
    const double width = feedCellWidth();
    const auto font = ui::Font::systemFont(14);
    double y = kFeedCellPreviewTop;
    for (const auto& comment : model.latestThreeComments) {
        const CommentInFeedListViewModel line(comment);
        auto name = feedCellLabel(14, ui::Color::lightGrayColor());
        // The 7 extra points are the gap between the name and the comment's text.
        const double nameWidth = KvrNestUtility::widthForString(line.userNameText, font) + kFeedCellPreviewNameExtra;
        name->setText(line.userNameText);
        name->setFrame({kFeedCellPreviewNameX, y, nameWidth, kFeedCellPreviewNameHeight});
        auto text = feedCellLabel(14, line.isReward() ? themeColor() : ui::Color::blackColor());
        text->setNumberOfLines(2);
        text->setText(line.commentTextForlist);
        // The text starts where the name ends and stops 21 short of the right edge. At a width of
        // 375 and a name 60 wide it runs from 81 to 354. A very long name leaves a width of 0, not
        // a negative one.
        text->setFrame({name->frame().maxX(), y, std::max(0.0, width - kFeedCellPreviewInset - nameWidth), line.commentCellHeightForlist});
        latestCommentView_->addSubview(name);
        latestCommentView_->addSubview(text);
        // Lines stack by the comment's height alone, so a two-line comment pushes the next name
        // down with it.
        y += line.commentCellHeightForlist;
    }
}

void FeedsListTableViewCell::userAvatarImageViewTapAction()
{
    // An owner that sets no block gets no tap; the same holds for the two handlers below.
    if (userAvatarImageViewTapActionBlock)
        userAvatarImageViewTapActionBlock();
}

void FeedsListTableViewCell::followButtonAction()
{
    if (followActionBlock)
        followActionBlock();
}

void FeedsListTableViewCell::saySomethingAction()
{
    if (commentActionBlock)
        commentActionBlock();
}

} // namespace kvr
