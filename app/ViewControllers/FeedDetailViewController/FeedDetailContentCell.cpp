/*
 * Builds, fills and lays out the row that presents the feed itself. The constructor creates the
 * views once and wires their taps to blocks that the cell's owner sets. Each configuration then
 * runs in a fixed order: fonts and texts, then layoutContent(), which measures them, then
 * fillGameIcons(), which lines its icons up with the age label's finished frame. The love button's
 * picture doubles as state: configuration sets it from the model and showsLovedImage() reads it
 * back.
 */
#include "ViewControllers/FeedDetailViewController/FeedDetailContentCell.h"

#include "MySelfSingleton.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kFeedDetailHeadInset = 9;
constexpr double kFeedDetailAvatarSide = 40;
constexpr double kFeedDetailNameCentre = 19.5;
constexpr double kFeedDetailAgeCentre = 40;
constexpr double kFeedDetailRightInset = 14;
constexpr double kFeedDetailPictureGap = 8;
constexpr double kFeedDetailIconSide = 14;
constexpr double kFeedDetailIconGap = 4;
constexpr double kFeedDetailFollowGap = 6;
constexpr double kFeedDetailTextTop = 14;
constexpr double kFeedDetailTextLeft = 10;
constexpr double kFeedDetailTextRight = 9;
constexpr double kFeedDetailLoveInset = 16;
constexpr std::size_t kFeedDetailLongNameWords = 7;
constexpr const char* kFeedDetailPlaceholder = "touxiang_moren.png";

// Read at each call and not stored, so a layout uses the screen's width at that moment.
double feedDetailWidth() { return ui::Screen::main().bounds().width(); }

// Moves `action` into the recognizer, which calls it without a check; the callers' lambdas test
// their own block for being set.
void feedDetailTappable(ui::View& view, std::function<void()> action)
{
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([action = std::move(action)](ui::GestureRecognizer&) { action(); }));
}

/// The name's font by screen class: small phones shrink a long name; larger classes than the
/// known ones keep the label's font.
std::optional<ui::Font> feedDetailNameFont(const std::string& name)
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch3_5:
    case ui::DeviceSizeClass::Inch4:
        // The threshold is inclusive: a count of 6 keeps size 15, a count of 7 drops to 13.
        return ui::Font::systemFont(wordscount::wordsCount(name) >= kFeedDetailLongNameWords ? 13 : 15);
    case ui::DeviceSizeClass::Inch4_7:
    case ui::DeviceSizeClass::Inch5_5:
    case ui::DeviceSizeClass::None:
        return ui::Font::systemFont(15);
    }
    return std::nullopt;
}

} // namespace

FeedDetailContentCell::FeedDetailContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      userNameLabel_(ui::Label::make(ui::Font::systemFont(15), ui::Color::blackColor())),
      userAgeLabel_(ui::Label::make(ui::Font::systemFont(12), ui::Color::blackColor())),
      feedExtraLabel_(ui::Label::make(ui::Font::systemFont(11), ui::Color::lightGrayColor())),
      feedImageView_(std::make_shared<ui::ImageView>()),
      feedContentLabel_(ui::Label::make(ui::Font::systemFont(14), ui::Color::blackColor())),
      feedLoveButton_(std::make_shared<ui::Button>()),
      followButton_(std::make_shared<ui::Button>())
{
    userAvatarImageView_->setCornerRadius(5);
    userAvatarImageView_->setClipsToBounds(true);
    userAvatarImageView_->setAccessibilityLabel("feed author");
    // Captures a plain `this`, since the cell owns the view that ends up holding the lambda; an
    // owning pointer would form a cycle.
    feedDetailTappable(*userAvatarImageView_, [this] {
        if (feedUserAvatarImageViewTapActionBlock)
            feedUserAvatarImageViewTapActionBlock();
    });
    feedExtraLabel_->setTextAlignment(ui::TextAlignment::Right);
    feedImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    feedImageView_->setClipsToBounds(true);
    feedImageView_->setAccessibilityLabel("feed picture");
    feedDetailTappable(*feedImageView_, [this] {
        if (feedImageViewTapActionBlock)
            feedImageViewTapActionBlock();
    });
    feedContentLabel_->setNumberOfLines(0);
    // The heart sits in the button's top-right quarter.
    feedLoveButton_->setImageEdgeInsets({0, kLoveButtonSide / 2, kLoveButtonSide / 2, 0});
    feedLoveButton_->setAccessibilityLabel("love feed");
    // The button is handed to the block so that the receiver can pass it to showsLovedImage() and
    // learn its present state.
    feedLoveButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
        if (feedLoveButtonActionBlock)
            feedLoveButtonActionBlock(*feedLoveButton_);
    });
    followButton_->setImage(ui::Image::named("dongtai_newfriend_guanzhu"));
    followButton_->setAccessibilityLabel("follow author");
    // Stays hidden until a configuration has compared the feed's author with the current user.
    followButton_->setHidden(true);
    followButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
        if (followActionBlock)
            followActionBlock();
    });
    // The order matters: later subviews lie above earlier ones, so the love button has to come
    // after the picture it overlaps.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{userAvatarImageView_, userNameLabel_, userAgeLabel_,
                                                                            feedExtraLabel_, feedImageView_, feedContentLabel_,
                                                                            feedLoveButton_, followButton_})
        contentView()->addSubview(view);
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
}

// Compares image names, not pointers, so two separately loaded copies of the picture still match.
// A button without an image counts as not loved.
bool FeedDetailContentCell::showsLovedImage(const ui::Button& loveButton)
{
    const auto image = loveButton.image(ui::ControlState::Normal);
    return image && image->name() == ui::Image::named(kLovedImage)->name();
}

void FeedDetailContentCell::configWithViewModel(const FeedsListViewModel& model)
{
    // A model without a feed is not treated as the user's own, so isFollowTa alone then decides
    // about the follow button.
    const bool ownFeed = model.feed && model.feed->user_token == MySelfSingleton::sharedInstance().user_token();
    followButton_->setHidden(model.isFollowTa == "1" || ownFeed);
    // The font has to be set before layoutContent() measures the name, or the label's frame would
    // fit the previous size.
    if (const auto font = feedDetailNameFont(model.feedUserNameText))
        userNameLabel_->setFont(*font);
    userAgeLabel_->setTextColor(model.genderColor);
    feedContentLabel_->setPreferredMaxLayoutWidth(feedDetailWidth() - 16);
    // Set on every run, as a reused cell may still show the picture of another feed.
    feedLoveButton_->setImage(ui::Image::named(model.isLoved() ? kLovedImage : kUnlovedImage), ui::ControlState::Normal);

    progressiveblur::setImageWithURL(*userAvatarImageView_, model.feedUserAvatarURL, ui::Image::named(kFeedDetailPlaceholder));
    userNameLabel_->setText(model.feedUserNameText);
    userAgeLabel_->setText(model.feedAgeText);
    feedExtraLabel_->setText(model.extraInfoText);
    feedContentLabel_->setText(model.feedContentText);
    progressiveblur::setImageWithURL(*feedImageView_, model.feedImageURL, colorimage::generateImageWithColor(ui::Color::white(0.973)));
    layoutContent(model);
    fillGameIcons(model);
}

void FeedDetailContentCell::fillGameIcons(const FeedsListViewModel& model)
{
    // Icons of an earlier configuration are removed first, or they would pile up on reuse. The
    // loop walks a copy of the subviews because removal changes the list itself. Anything tagged
    // 9527 or higher goes, so no permanent subview may take such a tag.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(contentView()->subviews()))
        if (view->tag() >= kGameIconTag)
            view->removeFromSuperview();
    // If the age label ends at 80, the icons start at 84, 102, 120 and so on, 14 + 4 apart. They
    // are not wrapped or limited by the row's width.
    double left = userAgeLabel_->frame().maxX() + kFeedDetailIconGap;
    const double centre = userAgeLabel_->frame().midY();
    for (std::size_t i = 0; i < model.gameIconURLs.size(); ++i) {
        auto icon = std::make_shared<ui::ImageView>(ui::Rect{left, centre - kFeedDetailIconSide / 2, kFeedDetailIconSide, kFeedDetailIconSide});
        icon->setClipsToBounds(true);
        icon->setTag(kGameIconTag + static_cast<long>(i));
        progressiveblur::setImageWithURL(*icon, model.gameIconURLs[i], ui::Image::named(kFeedDetailPlaceholder));
        contentView()->addSubview(icon);
        left += kFeedDetailIconSide + kFeedDetailIconGap;
    }
}

// Works from top to bottom, each frame building on those set before it. The avatar ends at 9 + 40
// = 49, texts beside it start at 49 + 9 = 58, and the picture starts at 49 + 8 = 57.
void FeedDetailContentCell::layoutContent(const FeedsListViewModel& model)
{
    const double width = feedDetailWidth();
    userAvatarImageView_->setFrame({kFeedDetailHeadInset, kFeedDetailHeadInset, kFeedDetailAvatarSide, kFeedDetailAvatarSide});
    const double textLeft = userAvatarImageView_->frame().maxX() + kFeedDetailHeadInset;
    const auto nameSize = userNameLabel_->sizeThatFits({0, 0});
    userNameLabel_->setFrame({textLeft, kFeedDetailHeadInset + kFeedDetailNameCentre - nameSize.height / 2, nameSize.width, nameSize.height});
    const auto ageSize = userAgeLabel_->sizeThatFits({0, 0});
    userAgeLabel_->setFrame({textLeft, kFeedDetailHeadInset + kFeedDetailAgeCentre - ageSize.height / 2, ageSize.width, ageSize.height});
    const auto extraSize = feedExtraLabel_->sizeThatFits({0, 0});
    // Right-aligned by its measured width and centred on the name's line, so the name's frame must
    // be set already.
    feedExtraLabel_->setFrame({width - kFeedDetailRightInset - extraSize.width, userNameLabel_->frame().midY() - extraSize.height / 2,
                               extraSize.width, extraSize.height});

    const double pictureTop = userAvatarImageView_->frame().maxY() + kFeedDetailPictureGap;
    // The height comes from the model and not from the loaded image, so the text below does not
    // depend on the download.
    feedImageView_->setFrame({0, pictureTop, width, model.feedImageHeight});
    const auto followImage = followButton_->currentImage();
    // The fixed size serves when the button has no image to measure.
    const ui::Size followSize = followImage ? followImage->size() : ui::Size{48, 20};
    // Sits 6 above the picture: a button of 48 by 20 on a screen 320 wide lands at x 320 - 14 - 48
    // = 258, y 57 - 6 - 20 = 31.
    followButton_->setFrame({width - kFeedDetailRightInset - followSize.width, pictureTop - kFeedDetailFollowGap - followSize.height,
                             followSize.width, followSize.height});
    const double textWidth = width - kFeedDetailTextLeft - kFeedDetailTextRight;
    // An empty text gets height 0 without asking the label.
    const double textHeight = model.feedContentText.empty() ? 0 : feedContentLabel_->sizeThatFits({textWidth, 0}).height;
    // With a picture 200 high the text starts at 57 + 200 + 14 = 271.
    feedContentLabel_->setFrame({kFeedDetailTextLeft, feedImageView_->frame().maxY() + kFeedDetailTextTop, textWidth, textHeight});
    // On a screen 320 wide the frame starts at x 320 - 16 - 64 = 240, y 57 + 9 = 66. It is larger
    // than the visible heart, which widens the touch area.
    feedLoveButton_->setFrame({width - kFeedDetailLoveInset - kLoveButtonSide, pictureTop + kFeedDetailHeadInset, kLoveButtonSide,
                               kLoveButtonSide});
}

} // namespace kvr
