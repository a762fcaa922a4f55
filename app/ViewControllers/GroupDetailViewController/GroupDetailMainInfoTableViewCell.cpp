/*
 * Draws a group as a white card inset in a grey row, with avatar, name, tag, description, place
 * line and photos stacked from top to bottom. Configuring copies the view model's texts and
 * pictures into views made once in the constructor, and stores the two measurements that
 * layoutSubviews cannot get from the views, the address's left edge and the tag's height. Layout
 * then works down the card, each part taking its top from the one above. Taps go through small
 * private actions to the owner's blocks, the address and the distance sharing one.
 */
#include "ViewControllers/GroupDetailViewController/GroupDetailMainInfoTableViewCell.h"

#include "KvrNestUtility.h"
#include "Views/GroupTagChip/GroupTagChip.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kGroupCardMargin = 11;
constexpr double kGroupAvatarSide = 43;
constexpr double kGroupAvatarTop = 14;
constexpr double kGroupCardGap = 8;
constexpr double kGroupPinWidth = 9;
constexpr double kGroupPinHeight = 13;
constexpr double kGroupPhotoGap = 4;
// Also used to measure the place text in the configuration, so the labels and that measurement
// must keep the same size.
constexpr double kGroupCardFontSize = 12;

double groupCardScreenWidth() { return ui::Screen::main().bounds().width(); }

ui::LabelPtr groupCardLabel(const ui::Font& font, ui::Color color, ui::TextAlignment alignment)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

/// Loads `url` into `view` the app's usual way: the default avatar until it arrives, a blurred
/// preview while it loads, a fade-in once it is there.
void groupCardLoadImage(ui::ImageView& view, const std::string& url)
{
    ui::WebImage::shared().setImage(view, url, ui::Image::named("touxiang_moren.png"), nullptr, {.progressive = true, .fadeIn = true});
}

// Switches touches on for the view as well, so labels and picture views can both be passed in.
void groupCardOnTap(ui::View& view, std::function<void()> action)
{
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([action = std::move(action)](ui::GestureRecognizer&) { action(); }));
}

} // namespace

GroupDetailMainInfoTableViewCell::GroupDetailMainInfoTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default),
      groupAvatarImageView_(std::make_shared<ui::ImageView>()),
      groupNameLabel_(groupCardLabel(KvrNestUtility::getFontForDeviceSize(), ui::Color::blackColor(), ui::TextAlignment::Center)),
      groupTagLabel_(makeGroupTagChip(kGroupCardFontSize)),
      groupDescriptionLabel_(groupCardLabel(ui::Font::systemFont(kGroupCardFontSize), ui::Color::white(0.608), ui::TextAlignment::Center)),
      groupAddressImageView_(std::make_shared<ui::ImageView>(ui::Image::named("group_info_locale"))),
      groupAddressLabel_(groupCardLabel(ui::Font::systemFont(kGroupCardFontSize), ui::Color::white(0.29), ui::TextAlignment::Left)),
      groupDistanceLabel_(groupCardLabel(ui::Font::systemFont(kGroupCardFontSize), ui::Color::white(0.29), ui::TextAlignment::Left))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(ui::Color::white(0.973));
    const auto& card = contentView();
    card->setBackgroundColor(ui::Color::whiteColor());
    card->setCornerRadius(5);
    card->setClipsToBounds(true);

    // Half the side turns the square avatar into a circle.
    groupAvatarImageView_->setCornerRadius(kGroupAvatarSide / 2);
    groupAvatarImageView_->setClipsToBounds(true);
    groupCardOnTap(*groupAvatarImageView_, [this] { avatarImageViewTapAction(); });
    groupDescriptionLabel_->setNumberOfLines(0);
    groupAddressImageView_->setContentMode(ui::ContentMode::Center);
    groupCardOnTap(*groupAddressLabel_, [this] { groupAddressLabelTapAction(); });
    groupCardOnTap(*groupDistanceLabel_, [this] { jumpToMapViewAction(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{groupAvatarImageView_, groupNameLabel_, groupTagLabel_,
                                                                              groupDescriptionLabel_, groupAddressImageView_,
                                                                              groupAddressLabel_, groupDistanceLabel_})
        card->addSubview(view);
    // Slots start hidden and appear once a configuration has a photo for them. The index is
    // captured by value, so each slot goes on reporting its own position after the loop.
    for (size_t index = 0; index < kPhotoSlots; ++index) {
        auto slot = std::make_shared<ui::ImageView>();
        slot->setContentMode(ui::ContentMode::ScaleAspectFill);
        slot->setClipsToBounds(true);
        slot->setTag(static_cast<long>(index));
        slot->setHidden(true);
        groupCardOnTap(*slot, [this, index] { imageViewTapAction(static_cast<long>(index)); });
        card->addSubview(slot);
        groupPhotoImageViewList_[index] = std::move(slot);
    }
}

void GroupDetailMainInfoTableViewCell::configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel)
{
    groupCardLoadImage(*groupAvatarImageView_, viewModel.groupAvatarImageURL());
    groupNameLabel_->setText(viewModel.groupNameText());
    groupTagLabel_->setText(viewModel.groupTagText());
    groupDescriptionLabel_->setText(viewModel.groupDescriptionText());

    // The width comes from the combined place and distance text, not from the two labels that show
    // it. The pin's 9 points and its gap of 8 are added, so a text 150 wide on a 375-point screen
    // gives (375 - 167) / 2 = 104 for the address's left edge. The pin is placed 17 points before
    // that.
    const double infoWidth = KvrNestUtility::sizeForString(viewModel.groupPositionInfoText(), 0, ui::Font::systemFont(kGroupCardFontSize)).width;
    addressLeft_ = (groupCardScreenWidth() - (infoWidth + kGroupPinWidth + kGroupCardGap)) / 2;
    groupAddressLabel_->setText(viewModel.groupPositionText());
    groupDistanceLabel_->setText(fmt::format("|{} ＞", viewModel.groupDistanceText()));
    // The row's height counts no place line for a group without a place: nothing shows there then.
    const bool hasPlace = !viewModel.groupPositionInfoText().empty();
    // The address label is not hidden with the other two; layoutSubviews gives it an empty frame
    // when it has no text.
    groupAddressImageView_->setHidden(!hasPlace);
    groupDistanceLabel_->setHidden(!hasPlace);
    tagHeight_ = viewModel.tagSize().height;

    const auto& photos = viewModel.photoURLsArray();
    // Goes through the slots, not the photos, so slots left over from a group with more photos are
    // hidden and surplus photos are skipped.
    for (size_t index = 0; index < kPhotoSlots; ++index) {
        const bool shown = index < photos.size();
        groupPhotoImageViewList_[index]->setHidden(!shown);
        if (shown)
            groupCardLoadImage(*groupPhotoImageViewList_[index], photos[index]);
    }
    setNeedsLayout();
}

void GroupDetailMainInfoTableViewCell::layoutSubviews()
{
    // The base class lays out first, so the card frame set below is the one that stands.
    ui::TableViewCell::layoutSubviews();
    const auto box = bounds();
    // A 375-point row gives a card 353 wide. The clamps keep the size at zero while the row is
    // smaller than its two margins.
    contentView()->setFrame({kGroupCardMargin, kGroupCardMargin, std::max(0.0, box.width() - 2 * kGroupCardMargin),
                             std::max(0.0, box.height() - 2 * kGroupCardMargin)});
    const double width = groupCardScreenWidth();
    // Read after the card has its new frame and expressed in the card's own coordinates, like the
    // frames that follow.
    const double cardCentre = contentView()->bounds().width() / 2;
    // Taken from the screen, not the card: 375 - 42 = 333, which leaves 10 points on either side
    // in a card 353 wide.
    const double textWidth = width - 42;

    groupAvatarImageView_->setFrame({cardCentre - kGroupAvatarSide / 2, kGroupAvatarTop, kGroupAvatarSide, kGroupAvatarSide});
    const double nameHeight = groupNameLabel_->sizeThatFits({0, 0}).height;
    // From here the order matters, as each top is the previous view's lower edge plus 8. The
    // avatar ends at 14 + 43 = 57, so the name starts at 65; with a name 20 points high the tag
    // starts at 93.
    groupNameLabel_->setFrame({cardCentre - textWidth / 2, groupAvatarImageView_->frame().maxY() + kGroupCardGap, textWidth, nameHeight});
    const double tagWidth = groupTagLabel_->sizeThatFits({0, 0}).width;
    groupTagLabel_->setFrame({cardCentre - tagWidth / 2, groupNameLabel_->frame().maxY() + kGroupCardGap, tagWidth, tagHeight_});
    const double descriptionHeight =
        KvrNestUtility::sizeForString(groupDescriptionLabel_->text(), textWidth, groupDescriptionLabel_->font()).height;
    groupDescriptionLabel_->setFrame({cardCentre - textWidth / 2, groupTagLabel_->frame().maxY() + kGroupCardGap, textWidth, descriptionHeight});

    // An empty address counts as zero height instead of whatever the label would measure, so the
    // photos move up by the height of a line. The gaps above and below the place line remain.
    const auto placeSize = groupAddressLabel_->text().empty() ? ui::Size{} : groupAddressLabel_->sizeThatFits({0, 0});
    const double placeTop = groupDescriptionLabel_->frame().maxY() + kGroupCardGap;
    groupAddressLabel_->setFrame({addressLeft_, placeTop, placeSize.width, placeSize.height});
    const auto distanceSize = groupDistanceLabel_->sizeThatFits({0, 0});
    // The distance follows directly after the address and is centred on its height, as is the pin.
    // With an address 15 points high, the 13-point pin sits 1 point below the line's top.
    groupDistanceLabel_->setFrame({addressLeft_ + placeSize.width, placeTop + (placeSize.height - distanceSize.height) / 2,
                                   distanceSize.width, distanceSize.height});
    groupAddressImageView_->setFrame({addressLeft_ - kGroupCardGap - kGroupPinWidth, placeTop + (placeSize.height - kGroupPinHeight) / 2,
                                      kGroupPinWidth, kGroupPinHeight});

    // Four squares and five gaps of 4 fill the card when the row is as wide as the screen: on 375
    // points the side is 333 / 4 = 83.25, and 4 × 83.25 + 5 × 4 = 353.
    const double side = textWidth / 4;
    const double photoTop = placeTop + placeSize.height + kGroupCardGap;
    for (size_t index = 0; index < kPhotoSlots; ++index)
        groupPhotoImageViewList_[index]->setFrame({kGroupPhotoGap + static_cast<double>(index) * (side + kGroupPhotoGap), photoTop, side, side});
}

void GroupDetailMainInfoTableViewCell::avatarImageViewTapAction()
{
    if (avatarImageViewTapBlock)
        avatarImageViewTapBlock();
}

// The index is the slot's position, which is also the photo's position in the view model's list.
void GroupDetailMainInfoTableViewCell::imageViewTapAction(long index)
{
    if (imageViewTapBlock)
        imageViewTapBlock(index);
}

void GroupDetailMainInfoTableViewCell::groupAddressLabelTapAction()
{
    if (jumpToMapViewBlock)
        jumpToMapViewBlock();
}

// Forwards to the address action, so both halves of the place line open the same block and a
// change there affects both.
void GroupDetailMainInfoTableViewCell::jumpToMapViewAction() { groupAddressLabelTapAction(); }

} // namespace kvr
