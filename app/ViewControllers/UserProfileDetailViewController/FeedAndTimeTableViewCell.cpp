/*
 * Configuring copies a feed's texts, pictures and flags into the subviews, remembers the picture
 * height and asks for a layout. The layout pass then stacks everything from the top down, each
 * part starting where the previous one ended, so the text height decides where the separator and
 * the buttons land. Taps travel the other way, from a button through a shared action to whichever
 * block the owner has set on the row.
 */
#include "ViewControllers/UserProfileDetailViewController/FeedAndTimeTableViewCell.h"

#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <algorithm>
#include <array>

namespace kvr {
namespace {

constexpr double kFeedRowBandHeight = 20;
constexpr double kFeedRowTextInset = 14;
constexpr double kFeedRowSeparatorHeight = 0.5;
constexpr double kFeedRowBarHeight = 50;
constexpr double kFeedRowBarRightInset = 10;

ui::LabelPtr feedRowCountLabel()
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(12));
    label->setTextColor(ui::Color::grayColor());
    return label;
}

// The block is passed as a pointer to member and read from the cell at the moment of the tap, so
// the owner may set, replace or clear it after construction. The action keeps a plain reference to
// the cell, which must therefore stay at its address and outlive any tap on the button.
ui::ButtonPtr feedRowButton(const char* image, FeedAndTimeTableViewCell::ButtonBlock FeedAndTimeTableViewCell::*block,
                            FeedAndTimeTableViewCell& cell)
{
    auto button = std::make_shared<ui::Button>();
    button->setImage(ui::Image::named(image));
    button->setTitleColor(ui::Color::lightGrayColor());
    button->addAction(ui::ControlEvent::TouchUpInside, [&cell, block](ui::Control& control) {
        // Calling an empty std::function throws, so a tap without a block is dropped here.
        if (cell.*block)
            (cell.*block)(static_cast<ui::Button&>(control));
    });
    return button;
}

} // namespace

FeedAndTimeTableViewCell::FeedAndTimeTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      topView_(std::make_shared<ui::View>()),
      feedImageView_(std::make_shared<ui::ImageView>()),
      feedContentLabel_(std::make_shared<ui::Label>()),
      commentButton_(feedRowButton("list_dt_comment", &FeedAndTimeTableViewCell::commentButtonActionBlock, *this)),
      rewardButton_(feedRowButton("list_dt_dashang", &FeedAndTimeTableViewCell::rewardButtonActionBlock, *this)),
      loveButton_(feedRowButton("list_dongtailist_heart_blue", &FeedAndTimeTableViewCell::loveButtonActionBlock, *this)),
      loveCountLabel_(feedRowCountLabel()),
      rewardCountLabel_(feedRowCountLabel()),
      commentCountLabel_(feedRowCountLabel()),
      separatorView_(std::make_shared<ui::View>()),
      distanceLabel_(std::make_shared<ui::Label>())
{
    const double screenWidth = ui::Screen::main().bounds().width();
    topView_->setBackgroundColor(ui::Color::white(0.973));
    feedImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // An aspect-fill picture can be larger than its frame; without clipping it would spill over
    // the band above and the text below.
    feedImageView_->setClipsToBounds(true);
    feedContentLabel_->setNumberOfLines(0);
    feedContentLabel_->setFont(ui::Font::systemFont(14));
    feedContentLabel_->setPreferredMaxLayoutWidth(screenWidth - 2 * kFeedRowTextInset);
    separatorView_->setBackgroundColor(ui::Color::white(0.973));
    distanceLabel_->setTextAlignment(ui::TextAlignment::Right);
    distanceLabel_->setFont(ui::Font::systemFont(12));
    distanceLabel_->setTextColor(ui::Color::white(0.608));
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{topView_, feedImageView_, feedContentLabel_, commentButton_,
                                                                             rewardButton_, loveButton_, loveCountLabel_,
                                                                             commentCountLabel_, rewardCountLabel_})
        contentView()->addSubview(view);
    topView_->addSubview(distanceLabel_);
    contentView()->addSubview(separatorView_);
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // A left inset of a full screen width leaves no room for the table's own line, since the row
    // draws separatorView_ itself.
    separatorInset = {0, screenWidth, 0, 0};
    setClipsToBounds(true);
}

void FeedAndTimeTableViewCell::configWithViewModel(const FeedsListViewModel& model, bool isRewardHidden, bool isRewardEnable)
{
    // Only stored here, because the frame is set in layoutSubviews, which is why the call has to
    // end with setNeedsLayout.
    feedImageHeight_ = model.feedImageHeight;
    feedContentLabel_->setText(model.feedContentText);
    ui::WebImage::shared().setImage(*feedImageView_, model.feedImageURL,
                                    colorimage::generateImageWithColor(hexcolor::colorWithHexString("#E5E5E5").value_or(ui::Color::white(0.9))),
                                    nullptr, {.progressive = true, .fadeIn = true});
    loveButton_->setImage(ui::Image::named(model.loved ? "list_dongtailist_heart_red" : "list_dongtailist_heart_blue"));
    loveCountLabel_->setText(model.feedLoveCountText);
    commentCountLabel_->setText(model.feedCommentsCountText);
    rewardCountLabel_->setText(model.feedRewardCountText);
    // Hiding and enabling are separate flags: the count disappears together with its button, but a
    // disabled button keeps its count visible.
    rewardButton_->setHidden(isRewardHidden);
    rewardCountLabel_->setHidden(isRewardHidden);
    rewardButton_->setEnabled(isRewardEnable);
    distanceLabel_->setText(model.extraInfoText);
    setNeedsLayout();
}

// With a width of 375, a picture 200 high and text 34 high, the picture ends at 220, the text runs
// from 234 to 268, the separator sits at 282 and the buttons fill 282.5 to 332.5. The row clips to
// its bounds, so a table row height below that sum cuts the buttons off.
void FeedAndTimeTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    topView_->setFrame({0, 0, width, kFeedRowBandHeight});
    distanceLabel_->setFrame({0, 0, std::max(0.0, width - kFeedRowTextInset), kFeedRowBandHeight});
    feedImageView_->setFrame({0, kFeedRowBandHeight, width, feedImageHeight_});
    double separatorTop = feedImageView_->frame().maxY();
    if (!feedContentLabel_->text().empty()) {
        const double textWidth = std::max(0.0, width - 2 * kFeedRowTextInset);
        const double textHeight = feedContentLabel_->sizeThatFits({textWidth, 0}).height;
        feedContentLabel_->setFrame({kFeedRowTextInset, separatorTop + kFeedRowTextInset, textWidth, textHeight});
        separatorTop = feedContentLabel_->frame().maxY() + kFeedRowTextInset;
    } else {
        // Without text both 14-point insets go as well, and the separator touches the picture's
        // lower edge.
        feedContentLabel_->setFrame({kFeedRowTextInset, separatorTop, 0, 0});
    }
    separatorView_->setFrame({0, separatorTop, width, kFeedRowSeparatorHeight});
    const double barTop = separatorTop + kFeedRowSeparatorHeight;
    // The right inset is taken off once, before dividing, so it remains free after the third slot:
    // (375 - 10) / 3 is about 121.7. The lower limit of 0 covers a width under 10.
    const double slot = std::max(0.0, (width - kFeedRowBarRightInset) / 3);
    // This order is the order on screen from left to right. A hidden reward button keeps its slot,
    // so the other two never shift.
    const std::array<std::pair<ui::ButtonPtr, ui::LabelPtr>, 3> slots{{{commentButton_, commentCountLabel_},
                                                                       {loveButton_, loveCountLabel_},
                                                                       {rewardButton_, rewardCountLabel_}}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& [button, count] = slots[i];
        const double left = slot * static_cast<double>(i);
        button->setFrame({left, barTop, slot, kFeedRowBarHeight});
        // The count starts where the button's picture ends.
        const double imageWidth = button->currentImage() ? button->currentImage()->size().width : 0;
        const auto countSize = count->sizeThatFits({0, 0});
        // The sum relies on the picture being centred in its slot. With a slot of 120 and a
        // picture 20 wide, the picture spans 50 to 70 and the count starts at (120 + 20) / 2 = 70.
        // The count is centred vertically in the 50-point bar.
        count->setFrame({left + (slot + imageWidth) / 2, barTop + (kFeedRowBarHeight - countSize.height) / 2, countSize.width,
                         countSize.height});
    }
}

} // namespace kvr
