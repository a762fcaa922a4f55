/*
 * Lays out a fixed row of photo buttons and maps taps back to slots. The buttons are created once
 * and tagged in slot order; configuring changes just their images and visibility, and a tap turns
 * the tag back into the slot index for the owner's block.
 */
#include "ViewControllers/GroupSettingsUserViewController/GroupPhotoListSettingTableViewCell.h"

#include "ui/Screen.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kGroupPhotoSlotTop = 8;
constexpr double kGroupPhotoCaptionLeft = 15;
constexpr double kGroupPhotoCaptionBottom = 8;

struct GroupPhotoSlotGeometry {
    double margin;
    double side;
};

// Four sides and five margins fill the screen width of each class: 4 * 80 + 5 * 11 = 375, 4 * 86 +
// 5 * 14 = 414, and 4 * 70 + 5 * 8 = 320 by default.
GroupPhotoSlotGeometry groupPhotoSlotGeometry()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        return {11, 80};
    case ui::DeviceSizeClass::Inch5_5:
        return {14, 86};
    default:
        return {8, 70};
    }
}

} // namespace

GroupPhotoListSettingTableViewCell::GroupPhotoListSettingTableViewCell() : GroupSettingCaptionCell("click change pictures,a total of four")
{
    for (size_t slot = 0; slot < groupPhotoList_.size(); ++slot) {
        auto button = std::make_shared<ui::Button>();
        button->setTag(kFirstPhotoButtonTag + static_cast<long>(slot));
        button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) {
            photoButtonAction(static_cast<const ui::Button&>(control));
        });
        contentView()->addSubview(button);
        groupPhotoList_[slot] = std::move(button);
    }
}

void GroupPhotoListSettingTableViewCell::configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model)
{
    const auto& photos = model.groupPhotoList();
    for (size_t slot = 0; slot < groupPhotoList_.size(); ++slot) {
        auto& button = *groupPhotoList_[slot];
        // With two photos, slots 0 and 1 show them, slot 2 equals the count and becomes the add
        // button, and slot 3 is hidden. With four photos no add button is left.
        button.setHidden(slot > photos.size());
        if (slot < photos.size())
            ui::WebImage::shared().setButtonBackgroundImage(button, photos[slot], ui::ControlState::Normal, ui::Image::named("touxiang_moren.png"));
        else
            button.setBackgroundImage(ui::Image::named("UploadImageButton"), ui::ControlState::Normal);
    }
}

void GroupPhotoListSettingTableViewCell::photoButtonAction(const ui::Button& button) const
{
    // Tag 9529 gives slot 2. The block is optional, and without one a tap does nothing.
    if (photoButtonActionBlock)
        photoButtonActionBlock(static_cast<size_t>(button.tag() - kFirstPhotoButtonTag));
}

void GroupPhotoListSettingTableViewCell::layoutSubviews()
{
    // Calls the table cell's layout directly, skipping the caption cell's, because the caption is
    // placed here under the photos.
    ui::TableViewCell::layoutSubviews();
    const auto [margin, side] = groupPhotoSlotGeometry();
    double left = margin;
    for (const auto& button : groupPhotoList_) {
        button->setFrame({left, kGroupPhotoSlotTop, side, side});
        left += side + margin;
    }
    auto& caption = *captionLabel();
    const auto size = caption.sizeThatFits({0, 0});
    caption.setFrame({{kGroupPhotoCaptionLeft, contentView()->bounds().height() - kGroupPhotoCaptionBottom - size.height}, size});
}

} // namespace kvr
