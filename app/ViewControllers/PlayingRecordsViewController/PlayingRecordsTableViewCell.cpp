/*
 * Builds the row's subviews once in the constructor, then fills and lays them out whenever a
 * record is configured. The constructor sets fonts, colours and rounding and adds the six views to
 * the content view, which has to happen before placeViews ties them to their superview.
 * Configuration copies ready-made strings from the view model, so no formatting or fallback logic
 * lives here. The layout is a chain: the buyer's avatar hangs on the god's, the names hang on
 * their avatars, and the hours hang on the time.
 */
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsViewModel.h"

#include "ui/ConstraintMaker.h"

namespace kvr {
namespace {

constexpr double kPlayingRecordsAvatarSide = 75;
constexpr double kPlayingRecordsAvatarRadius = 5;
constexpr const char* kPlayingRecordsAvatarPlaceholder = "touxiang_moren.png";

} // namespace

PlayingRecordsTableViewCell::PlayingRecordsTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      godAvatarImageView_(std::make_shared<ui::ImageView>()),
      buyerAvatarImageView_(std::make_shared<ui::ImageView>()),
      godNameLabel_(std::make_shared<ui::Label>()),
      buyerNameLabel_(std::make_shared<ui::Label>()),
      timeLabel_(std::make_shared<ui::Label>()),
      hourLabel_(std::make_shared<ui::Label>())
{
    for (const auto& avatar : {godAvatarImageView_, buyerAvatarImageView_}) {
        avatar->setCornerRadius(kPlayingRecordsAvatarRadius);
        // The corner radius only shows on the picture when the view clips its content to its
        // bounds.
        avatar->setClipsToBounds(true);
        contentView()->addSubview(avatar);
    }
    for (const auto& name : {godNameLabel_, buyerNameLabel_}) {
        name->setFont(KvrNestUtility::getFontForDeviceSize());
        name->setTextColor(ui::Color::white(0.29));
        name->setTextAlignment(ui::TextAlignment::Center);
        name->setNumberOfLines(1);
        contentView()->addSubview(name);
    }
    // Only the time gets a font here; the hours label keeps the font a label starts with.
    timeLabel_->setFont(ui::Font::systemFont(20));
    for (const auto& label : {timeLabel_, hourLabel_}) {
        label->setTextColor(ui::Color::white(0.608));
        contentView()->addSubview(label);
    }
}

void PlayingRecordsTableViewCell::configWithPlayingRecordsViewModel(const PlayingRecordsViewModel& record)
{
    const auto placeholder = ui::Image::named(kPlayingRecordsAvatarPlaceholder);
    // The placeholder goes along with the URL, so a row has a picture to show while its own is not
    // there.
    progressiveblur::setImageWithURL(*godAvatarImageView_, record.godAvatarImageURL, placeholder);
    progressiveblur::setImageWithURL(*buyerAvatarImageView_, record.buyerAvatarImageURL, placeholder);
    godNameLabel_->setText(record.godNameText);
    buyerNameLabel_->setText(record.buyerNameText);
    timeLabel_->setText(record.playOrderStartTimeText);
    hourLabel_->setText(record.playOrderDurationText);
    // A reused cell comes through here again, which is why placeViews remakes its constraints
    // instead of adding to them.
    placeViews();
}

// Down the left side the heights add up to 10 + 75 + 3 + 18 = 106, which fits the 113 of
// kRowHeight with 7 to spare. Changing the avatar side, the gaps or the name height means checking
// that sum again.
void PlayingRecordsTableViewCell::placeViews()
{
    godAvatarImageView_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(13);
        make.top().equalToSuperview().offset(10);
        make.size().equalTo(kPlayingRecordsAvatarSide);
    });
    buyerAvatarImageView_->remakeConstraints([this](ui::ConstraintMaker& make) {
        // The buyer's avatar starts at 13 + 75 + 10 = 98 and ends at 173 from the left edge.
        make.left().equalTo(godAvatarImageView_, ui::LayoutAttribute::Right).offset(10);
        make.top().equalTo(godAvatarImageView_, ui::LayoutAttribute::Top);
        make.size().equalTo(kPlayingRecordsAvatarSide);
    });
    for (const auto& column : {std::pair{godNameLabel_, godAvatarImageView_}, std::pair{buyerNameLabel_, buyerAvatarImageView_}}) {
        const auto& avatar = column.second;
        column.first->remakeConstraints([&avatar](ui::ConstraintMaker& make) {
            make.top().equalTo(avatar, ui::LayoutAttribute::Bottom).offset(3);
            make.centerX().equalTo(avatar, ui::LayoutAttribute::CenterX);
            // The name is held to the avatar's width, so a long one cannot run into the
            // neighbouring column.
            make.width().equalTo(kPlayingRecordsAvatarSide);
            make.height().equalTo(18);
        });
    }
    timeLabel_->remakeConstraints([](ui::ConstraintMaker& make) {
        // A negative offset moves the right edge inwards. No width is set, so it follows from the
        // text.
        make.right().equalToSuperview().offset(-20);
        make.top().equalToSuperview().offset(20);
        make.height().equalTo(22);
    });
    hourLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        // Centred on the time, so the hours shift sideways when the time text changes width.
        make.centerX().equalTo(timeLabel_, ui::LayoutAttribute::CenterX);
        make.top().equalTo(timeLabel_, ui::LayoutAttribute::Bottom).offset(10);
        make.height().equalTo(20);
    });
}

} // namespace kvr
