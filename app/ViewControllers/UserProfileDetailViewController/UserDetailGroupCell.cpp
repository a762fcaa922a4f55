/*
 * Each configuration removes the previous group lines and builds new ones, while the two captions
 * are created once and kept. The lines are not held in members: tags alone connect them, first
 * when old ones are removed, then when layout looks them up, and last when the owner of the tap
 * block identifies a group. Changing the tag scheme therefore affects all three.
 */
#include "ViewControllers/UserProfileDetailViewController/UserDetailGroupCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kUserDetailGroupCaptionLeft = 14;
constexpr double kUserDetailGroupCaptionTop = 17;
constexpr double kUserDetailGroupCountGap = 8;
constexpr double kUserDetailGroupLineLeft = 75;
constexpr double kUserDetailGroupLineGap = 8;
constexpr double kUserDetailGroupAvatarSide = 44;

} // namespace

UserDetailGroupCell::UserDetailGroupCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      staticLabel_(std::make_shared<ui::Label>()),
      groupCountLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    // Pushes the table's own separator line out of the row to the right.
    separatorInset = {0, ui::Screen::main().bounds().width(), 0, 0};
    contentView()->addSubview(staticLabel_);
    contentView()->addSubview(groupCountLabel_);
}

void UserDetailGroupCell::configWithUserDetailViewModel(const UserDetailViewModel& model)
{
    for (const auto& label : {staticLabel_, groupCountLabel_}) {
        label->setFont(ui::Font::systemFont(15));
        label->setTextColor(ui::Color::lightGrayColor());
    }
    staticLabel_->setText(localizedString("Group"));
    groupCountLabel_->setText(std::to_string(model.groupInUserDetailArray.size()));

    // The loop runs over a copy because removing a view changes the list of subviews. One
    // comparison catches avatars and names alike, as name tags are higher still, and the captions,
    // which get no tag here, stay.
    for (const auto& old : std::vector<std::shared_ptr<ui::View>>(contentView()->subviews()))
        if (old->tag() >= kFirstAvatarTag)
            old->removeFromSuperview();
    // Each entry is dereferenced without a check, so the array must not hold null pointers.
    for (std::size_t index = 0; index < model.groupInUserDetailArray.size(); ++index)
        addGroupLine(index, *model.groupInUserDetailArray[index]);
    setNeedsLayout();
}

// The index goes into both tags: group 3 gets 10003 for its avatar and 20003 for its name. With
// 10000 groups or more the avatar tags would run into the name tags. Frames are left to
// layoutSubviews.
void UserDetailGroupCell::addGroupLine(std::size_t index, const GroupInUserDetailViewModel& group)
{
    auto avatar = std::make_shared<ui::ImageView>();
    avatar->setTag(kFirstAvatarTag + static_cast<long>(index));
    // Half the side of 44 turns the clipped square into a circle.
    avatar->setCornerRadius(kUserDetailGroupAvatarSide / 2);
    avatar->setClipsToBounds(true);
    ui::WebImage::shared().setImage(*avatar, group.groupAvatarURL, ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.progressive = true, .fadeIn = true});
    listenForTaps(avatar);

    auto name = std::make_shared<ui::Label>();
    name->setTag(kFirstNameTag + static_cast<long>(index));
    name->setFont(ui::Font::systemFont(14));
    name->setText(group.groupNameText);
    listenForTaps(name);
}

void UserDetailGroupCell::listenForTaps(const std::shared_ptr<ui::View>& view)
{
    view->setUserInteractionEnabled(true);
    // The view owns its recogniser, so a strong pointer in the callback would form a cycle and
    // keep removed lines alive after every configuration.
    std::weak_ptr<ui::View> weakView = view;
    view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this, weakView](ui::GestureRecognizer&) {
        if (const auto tapped = weakView.lock())
            groupTapAction(tapped);
    }));
    contentView()->addSubview(view);
}

void UserDetailGroupCell::groupTapAction(const std::shared_ptr<ui::View>& tapped)
{
    if (groupTapActionBlock)
        groupTapActionBlock(tapped);
}

void UserDetailGroupCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // The width is measured with a font given here, which has to stay the same size 15 that
    // configuring sets on the caption.
    const double captionWidth = KvrNestUtility::widthForString(staticLabel_->text(), ui::Font::systemFont(15));
    const double captionHeight = staticLabel_->sizeThatFits({captionWidth, 0}).height;
    staticLabel_->setFrame({kUserDetailGroupCaptionLeft, kUserDetailGroupCaptionTop, captionWidth, captionHeight});
    const auto count = groupCountLabel_->sizeThatFits({0, 0});
    groupCountLabel_->setFrame({kUserDetailGroupCaptionLeft, staticLabel_->frame().maxY() + kUserDetailGroupCountGap,
                                count.width, count.height});

    const double width = contentView()->bounds().width();
    const double nameLeft = kUserDetailGroupLineLeft + kUserDetailGroupAvatarSide + kUserDetailGroupLineGap;
    // The first missing avatar tag ends the loop, so the tags must run from kFirstAvatarTag
    // without gaps; any line after a gap would get no frame.
    for (long index = 0;; ++index) {
        const auto avatar = contentView()->viewWithTag(kFirstAvatarTag + index);
        if (!avatar)
            break;
        // Lines repeat every 44 + 8 = 52 points below a first gap of 8, so index 2 starts at 8 + 2
        // * 52 = 112.
        const double top = kUserDetailGroupLineGap + static_cast<double>(index) * (kUserDetailGroupAvatarSide + kUserDetailGroupLineGap);
        avatar->setFrame({kUserDetailGroupLineLeft, top, kUserDetailGroupAvatarSide, kUserDetailGroupAvatarSide});
        if (const auto name = contentView()->viewWithTag(kFirstNameTag + index)) {
            const double height = name->sizeThatFits({0, 0}).height;
            // The name is centred on its avatar and cut to the space left: in a row 375 wide it
            // starts at 75 + 44 + 8 = 127 and gets 375 - 127 - 8 = 240. The lower limit of 0
            // covers narrow rows.
            name->setFrame({nameLeft, top + kUserDetailGroupAvatarSide / 2 - height / 2,
                            std::max(0.0, width - nameLeft - kUserDetailGroupLineGap), height});
        }
    }
}

} // namespace kvr
