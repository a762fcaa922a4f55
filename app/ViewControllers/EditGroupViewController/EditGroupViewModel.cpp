/*
 * Turns a group record into the texts, picture addresses and row heights that the editor's table
 * reads. The constructor copies the texts out of the record, then measures them through the row
 * height helpers, so later changes to the record do not reach them by themselves. An edited name
 * or description comes in through its setter, which replaces the text and its row height together.
 */
#include "ViewControllers/EditGroupViewController/EditGroupViewModel.h"

#include "KvrNestUtility.h"
#include "Models/Upload/PictureUrl.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

// A value sits 15 points below the row's top and ends 16 points above its bottom.
constexpr double kEditGroupRowPadding = 31;

double editGroupScreenWidth() { return ui::Screen::main().bounds().width(); }

/// The height of a row whose value `text` wraps at the screen width less `inset`, in `font`.
double editGroupRowHeight(const std::string& text, const ui::Font& font, double inset)
{
    // The text is wrapped at what the inset leaves of the screen, and the fixed padding is added:
    // a value 40 points high makes a row of 71.
    return KvrNestUtility::sizeForString(text, editGroupScreenWidth() - inset, font).height + kEditGroupRowPadding;
}

double editGroupRowHeight(const std::string& text, double inset) { return editGroupRowHeight(text, KvrNestUtility::getFontForDeviceSize(), inset); }

} // namespace

// A null group is replaced by a blank record, so the rest can dereference groupDetail_ freely. The
// body must read the member, because the parameter may have been moved from.
EditGroupViewModel::EditGroupViewModel(std::shared_ptr<GroupDetail> groupDetail)
    : groupDetail_(groupDetail ? std::move(groupDetail) : std::make_shared<GroupDetail>())
{
    const auto& group = *groupDetail_;
    avatarImageURL_ = group.image.value_or("") + pictureurl::kThumbnailSuffix;
    for (const auto& photo : group.photo_list)
        photosURLs_.push_back(photo->pic_url.value_or("") + kPhotoSuffix);
    groupNameText_ = group.name.value_or("");
    // A space on each side is part of the text: the tag "abc" becomes " abc ", and a missing tag
    // becomes two spaces.
    groupTagText_ = " " + group.tag.value_or("") + " ";
    groupPositionInfoText_ = group.poi_name.value_or("") + " | " + GroupDetailViewModel::kilometresText(group.distance);
    groupDescriptionText_ = group.group_desc.value_or("");

    const auto [side, gap] = KvrNestUtility::uploadSlotSideAndGap();
    photosWidthValue_ = side;
    photosGapValue_ = gap;

    const double width = editGroupScreenWidth();
    const auto baseInfo = localizedString("Group Base Info");
    // One caption line at size 16, four lines at the tag's size and 86 fixed points: with line
    // heights of 20 and 17 that is 20 + 68 + 86 = 174.
    infoCellHeight_ = KvrNestUtility::sizeForString(baseInfo, width, 16).height +
                      4 * KvrNestUtility::sizeForString(baseInfo, width, EditGroupViewModel::kTagFontSize).height + 86;
    groupNameCellHeight_ = editGroupRowHeight(groupNameText_, 115);
    // The tag stays on one line, so its row is as high as the caption's.
    groupTagCellHeight_ = editGroupRowHeight("标签", ui::Font::systemFont(EditGroupViewModel::kTagFontSize), 124);
    groupPositionCellHeight_ = editGroupRowHeight(groupPositionInfoText_, 115);
    groupDescriptionCellHeight_ = editGroupRowHeight(groupDescriptionText_, 132.5);
}

void EditGroupViewModel::setNewGroupDescriptionText(const std::string& text)
{
    // Text and height change together; a table that has already asked for the old height has to be
    // reloaded to pick up the new one.
    groupDescriptionText_ = text;
    groupDescriptionCellHeight_ = editGroupRowHeight(text, 137.5);
}

void EditGroupViewModel::setNewGroupNameText(const std::string& text)
{
    groupNameText_ = text;
    groupNameCellHeight_ = editGroupRowHeight(text, ui::Font::systemFont(EditGroupViewModel::kTagFontSize), 124);
}

} // namespace kvr
