/*
 * Lays out a caption and a fixed pool of avatar slots in the constructor, sized from the main
 * screen and the view model's row metrics, and later only refills that pool. A configuration
 * rewrites and remeasures the caption, then goes through the slots, loading a picture into those
 * that have a URL and hiding the rest. A tap travels from a slot's recognizer, which carries the
 * slot's index, through the private tap action to the block set by the owner. Slot frames are not
 * computed again after construction.
 */
#include "ViewControllers/GroupDetailViewController/GroupAllMembersAvatarCell.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kMembersAvatarSide = 40;
constexpr double kMembersLeft = 14;

} // namespace

GroupAllMembersAvatarCell::GroupAllMembersAvatarCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default),
      memberCountLabel_(std::make_shared<ui::Label>()),
      numberOfItemsInRow_(GroupDetailViewModel::membersInRow())
{
    memberCountLabel_->setFont(ui::Font::systemFont(GroupDetailViewModel::kMembersCaptionFontSize));
    memberCountLabel_->setTextColor(ui::Color::white(0.608));
    memberCountLabel_->setFrame({kMembersLeft, GroupDetailViewModel::kMembersCaptionTop, 200, memberCountLabel_->sizeThatFits({0, 0}).height});
    contentView()->addSubview(memberCountLabel_);

    // Converted to double so that the gap below keeps its fraction. The division by perRow - 1
    // needs at least two avatars in a row. For example, a 320-point screen with 5 in a row gives
    // (320 - 12 - 31 - 200) / 4 = 19.25.
    const auto perRow = static_cast<double>(numberOfItemsInRow_);
    // The grid's gap leaves 12 where the row's height counts 14 (see the view model).
    const double gap = (ui::Screen::main().bounds().width() - 12 - 31 - kMembersAvatarSide * perRow) / (perRow - 1);
    const double gridTop = GroupDetailViewModel::membersGridTop();
    for (unsigned long index = 0; index < 3 * numberOfItemsInRow_; ++index) {
        auto slot = std::make_shared<ui::ImageView>();
        slot->setFrame({kMembersLeft + static_cast<double>(index % numberOfItemsInRow_) * (kMembersAvatarSide + gap),
                        gridTop + static_cast<double>(index / numberOfItemsInRow_) * (kMembersAvatarSide + gap),
                        kMembersAvatarSide, kMembersAvatarSide});
        slot->setCornerRadius(5);
        slot->setClipsToBounds(true);
        slot->setContentMode(ui::ContentMode::ScaleAspectFill);
        slot->setTag(static_cast<long>(index));
        slot->setHidden(true);
        slot->setUserInteractionEnabled(true);
        slot->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [this, index](ui::GestureRecognizer&) { avatarImageViewTapAction(static_cast<long>(index)); }));
        contentView()->addSubview(slot);
        // The move comes last because it empties the local pointer, which addSubview still needs.
        avatarImageViewArray_.push_back(std::move(slot));
    }
}

void GroupAllMembersAvatarCell::configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel)
{
    // The caption counts the member view models while the slots follow the avatar URLs, so the
    // number shown can exceed the avatars on screen.
    memberCountLabel_->setText(fmt::format("成员（{}人）", viewModel.groupMembersViewModelArray().size()));
    const auto size = memberCountLabel_->sizeThatFits({0, 0});
    memberCountLabel_->setFrame({kMembersLeft, GroupDetailViewModel::kMembersCaptionTop, size.width, size.height});
    const auto& urls = viewModel.membersAvatarURLs();
    // Runs over the slots and not the URLs, so a cell that showed more members before hides its
    // leftovers, and URLs beyond the last slot are ignored. With 15 slots and 7 URLs, slots 0 to 6
    // load and 7 to 14 are hidden.
    for (size_t index = 0; index < avatarImageViewArray_.size(); ++index) {
        const auto& slot = avatarImageViewArray_[index];
        slot->setHidden(index >= urls.size());
        // "touxiang_moren" and "touxiang_moren.png" name one picture.
        if (index < urls.size())
            ui::WebImage::shared().setImage(*slot, urls[index], ui::Image::named("touxiang_moren"), nullptr,
                                            {.progressive = true, .fadeIn = true});
    }
}

void GroupAllMembersAvatarCell::avatarImageViewTapAction(long index)
{
    if (avatarImageViewBlock)
        avatarImageViewBlock(index);
}

} // namespace kvr
