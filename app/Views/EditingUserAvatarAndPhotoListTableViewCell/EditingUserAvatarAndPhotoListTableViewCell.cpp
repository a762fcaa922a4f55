/*
 * Shows the user's pictures as a sideways-scrolling row of square buttons with a hint label under
 * it. The constructor builds the fixed views once, and each configure discards the old buttons,
 * makes new ones from the model's thumbnail addresses and sizes the scroll content to fit them. A
 * tap leaves through uploadButtonActionBlock, with the index recovered from the button's tag.
 */
#include "Views/EditingUserAvatarAndPhotoListTableViewCell/EditingUserAvatarAndPhotoListTableViewCell.h"

#include "Resources/LocalizedString.h"

#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kPhotoStripHintGap = 5;
constexpr double kPhotoStripHintLeft = 15;
constexpr double kPhotoStripHintHeight = 20;

} // namespace

EditingUserAvatarAndPhotoListTableViewCell::EditingUserAvatarAndPhotoListTableViewCell(ui::TableViewCellStyle style,
                                                                                       const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      scrollView_(std::make_shared<ui::ScrollView>()),
      scrollContentView_(std::make_shared<ui::View>()),
      editLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    scrollView_->showsVerticalScrollIndicator = false;
    scrollView_->showsHorizontalScrollIndicator = false;
    editLabel_->setFont(ui::Font::systemFont(11));
    editLabel_->setTextColor(ui::Color::white(0.776));
    scrollView_->addSubview(scrollContentView_);
    contentView()->addSubview(scrollView_);
    contentView()->addSubview(editLabel_);
}

void EditingUserAvatarAndPhotoListTableViewCell::configWithEditUserDetailViewModel(const EditUserDetailViewModel& model, bool isEditState)
{
    // Clearing slots_ alone would not take the old buttons off the screen, because the content
    // view holds them as well.
    for (const auto& slot : slots_)
        slot->removeFromSuperview();
    slots_.clear();
    const double gap = model.photoGap;
    const double side = model.photoWidth;
    const double width = contentView()->bounds().width();
    scrollView_->setFrame({0, gap, width, side});
    editLabel_->setFrame({kPhotoStripHintLeft, gap + side + kPhotoStripHintGap, std::max(0.0, width - kPhotoStripHintLeft), kPhotoStripHintHeight});
    const auto& pictures = model.avatarAndPhotoURLList;
    // Two thumbnails give three slots; five or more give five, with no adding slot left. Outside
    // editing the extra slot is still made, only without an image.
    const size_t count = std::min(pictures.size() + 1, kMostSlots);
    double right = 0;
    for (size_t index = 0; index < count; ++index) {
        auto slot = std::make_shared<ui::Button>();
        slot->setCornerRadius(5);
        slot->setClipsToBounds(true);
        // right is the edge of the previous slot, so with a gap of 8 and a side of 70 the slots
        // start at 8, 86 and 164.
        slot->setFrame({right + gap, 0, side, side});
        right = slot->frame().maxX();
        slot->setTag(kSlotTagBase + static_cast<long>(index));
        if (index < pictures.size())
            ui::WebImage::shared().setButtonBackgroundImage(*slot, pictures[index], ui::ControlState::Normal, nullptr, {.progressive = true, .fadeIn = true});
        else if (isEditState)
            slot->setBackgroundImage(ui::Image::named("UploadImageButton"));
        // The button stores this action, so capturing the shared pointer itself would make the
        // button keep itself alive.
        std::weak_ptr<ui::Button> weakSlot = slot;
        slot->addAction(ui::ControlEvent::TouchUpInside, [this, weakSlot](ui::Control&) {
            const auto tapped = weakSlot.lock();
            // The block is looked up at the tap, so it may be set or replaced after configuring.
            if (tapped && uploadButtonActionBlock)
                uploadButtonActionBlock(tapped->tag() - kSlotTagBase, tapped);
        });
        scrollContentView_->addSubview(slot);
        slots_.push_back(slot);
    }
    // The extra gap leaves the same space after the last slot as before the first.
    scrollContentView_->setFrame({0, 0, right + gap, side});
    scrollView_->setContentSize({right + gap, side});
    editLabel_->setText(isEditState ? localizedString("click change pictures") : "");
    editLabel_->setHidden(!isEditState);
}

} // namespace kvr
