/*
 * Turns the group record into texts, picture addresses and row heights ready for the cells.
 * Heights of the wrapping rows are measured when their text is set and kept, so the table can ask
 * for them often without measuring again. The photo addresses and the record's photos form two
 * parallel lists that are changed together, and edits are written back to the shared record.
 */
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewModel.h"

#include "KvrNestUtility.h"

#include "ui/Image.h"
#include "ui/Screen.h"
#include "ui/TableViewCell.h"

namespace kvr {
namespace {

constexpr double kGroupSettingsTextFontSize = 15;

/// A wrapping text row: the text's height at its value's width, plus 20.
double groupSettingsTextRowHeight(const std::string& text, bool besideArrow)
{
    return KvrNestUtility::sizeForString(text, GroupSettingsUserViewModel::valueWidth(besideArrow), kGroupSettingsTextFontSize).height + 20;
}

} // namespace

double GroupSettingsUserViewModel::valueWidth(bool besideArrow)
{
    // A screen 375 points wide leaves 275 for the value; a row with an arrow gives up the arrow's
    // room as well.
    const double width = ui::Screen::main().bounds().width() - 100;
    if (!besideArrow)
        return width;
    const auto arrow = ui::Image::named(kRowArrowImage);
    // If the arrow image cannot be loaded, the room is worked out for a width of 0.
    return width - ui::TableViewCell::accessoryViewRoom(arrow ? arrow->size().width : 0);
}

// Members are initialised in the order the class declares them, so the record must be declared
// before the texts, and the texts before the heights measured from them.
GroupSettingsUserViewModel::GroupSettingsUserViewModel(std::shared_ptr<GroupDetail> groupDetail)
    : groupDetail_(groupDetail ? std::move(groupDetail) : std::make_shared<GroupDetail>()),
      groupAvatarURL_(groupDetail_->image.value_or("") + "?imageView2/0/w/320/h/320"),
      groupNameText_(groupDetail_->name.value_or("")),
      groupTagText_(groupDetail_->tag.value_or("")),
      groupAddressText_(groupDetail_->poi_name.value_or("")),
      groupDescriptionText_(groupDetail_->group_desc.value_or("")),
      groupAddressCellHeight_(groupSettingsTextRowHeight(groupAddressText_, false)),
      groupDescriptionCellHeight_(groupSettingsTextRowHeight(groupDescriptionText_, true))
{
    // Null photos are removed from the record itself, not merely skipped, so that an index means
    // the same photo in both lists.
    std::erase(groupDetail_->photo_list, nullptr);
    for (const auto& photo : groupDetail_->photo_list)
        groupPhotoList_.push_back(photo->pic_url.value_or(""));
}

double GroupSettingsUserViewModel::groupPhotoListCellHeight()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        return 117;
    case ui::DeviceSizeClass::Inch5_5:
        return 123;
    default:
        return 107;
    }
}

void GroupSettingsUserViewModel::addGroupPhotoList(std::string url, std::shared_ptr<GroupPhoto> photo)
{
    // A full album or a missing record leaves both lists untouched, which keeps them equally long.
    if (groupPhotoList_.size() >= kMaxGroupPhotos || !photo)
        return;
    groupPhotoList_.push_back(std::move(url));
    groupDetail_->photo_list.push_back(std::move(photo));
}

void GroupSettingsUserViewModel::deleteGroupPhotoListForIndex(size_t index)
{
    // An index past the end is ignored, and 0 on an empty album is already past it.
    if (index >= groupPhotoList_.size())
        return;
    groupPhotoList_.erase(groupPhotoList_.begin() + static_cast<std::ptrdiff_t>(index));
    groupDetail_->photo_list.erase(groupDetail_->photo_list.begin() + static_cast<std::ptrdiff_t>(index));
}

void GroupSettingsUserViewModel::updateGroupDescription(std::string text)
{
    // Measured with the arrow's room taken off, as in the constructor. The text is moved away
    // last, after the height and the record have used it.
    groupDescriptionCellHeight_ = groupSettingsTextRowHeight(text, true);
    groupDetail_->group_desc = text;
    groupDescriptionText_ = std::move(text);
}

} // namespace kvr
