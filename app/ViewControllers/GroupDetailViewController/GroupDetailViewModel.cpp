/*
 * Turns one loaded group record into the strings and row heights its page shows. The constructor
 * runs readTexts, then measureHeights; the order matters because the name, position line,
 * description and tag are measured from the strings readTexts stored. Heights are sums of measured
 * text and fixed paddings, and a later description change corrects the one height that contains it
 * instead of measuring everything again.
 */
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

// The card's inner width: the screen less the card's insets (22) and its own margins (20).
constexpr double kGroupCardInset = 22 + 20;
constexpr double kGroupCaptionFontSize = 12;

double groupScreenWidth() { return ui::Screen::main().bounds().width(); }

/// The size of `text` on one line (an unbounded width never wraps).
ui::Size groupOneLineSize(const std::string& text, const ui::Font& font) { return KvrNestUtility::sizeForString(text, 0, font); }

double groupTextHeightAtScreenWidth(const std::string& key, const ui::Font& font)
{
    return KvrNestUtility::sizeForString(localizedString(key), groupScreenWidth(), font).height;
}

// A missing address gives the bare suffix, so the URL lists still get one entry per photo or
// member.
std::string groupThumbnail(const std::optional<std::string>& address)
{
    return address.value_or("") + GroupDetailViewModel::kThumbnailSuffix;
}

unsigned long groupRelationshipOf(const std::optional<std::string>& relation)
{
    // A missing relation equals neither literal, so it ends as Member, like other unlisted values.
    if (relation == "0")
        return GroupDetailViewModel::Outsider;
    if (relation == "1")
        return GroupDetailViewModel::Owner;
    return GroupDetailViewModel::Member;
}

} // namespace

// A null record is replaced by an empty one, so groupDetail_ is dereferenced below without a
// check.
GroupDetailViewModel::GroupDetailViewModel(std::shared_ptr<GroupDetail> groupDetail)
    : groupDetail_(groupDetail ? std::move(groupDetail) : std::make_shared<GroupDetail>())
{
    readTexts();
    measureHeights();
}

unsigned long GroupDetailViewModel::membersInRow()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch3_5:
    case ui::DeviceSizeClass::Inch4: return 6;
    case ui::DeviceSizeClass::Inch4_7: return 7;
    default: return 8;
    }
}

double GroupDetailViewModel::membersGridTop()
{
    // One line, in whole points as a label sizes itself.
    const double caption = std::ceil(ui::TextMeasurer::shared().lineHeight(ui::Font::systemFont(kMembersCaptionFontSize)));
    // With a line height of 17.9 the caption counts as 18, and the grid starts at 8 + 18 + 8 = 34.
    return kMembersCaptionTop + caption + kMembersCaptionTop;
}

std::shared_ptr<UserInGroup> GroupDetailViewModel::firstOwner(const GroupDetail& groupDetail)
{
    const auto found = std::find_if(groupDetail.members.begin(), groupDetail.members.end(),
                                    [](const auto& member) { return member && member->role == "1"; });
    return found == groupDetail.members.end() ? nullptr : *found;
}

std::string GroupDetailViewModel::kilometresText(const std::optional<std::string>& metres)
{
    const double value = ns::TextValue::doubleValue(metres.value_or(""));
    // "1234" gives 1.234 and so "1.2km"; an infinity or NaN is printed as zero.
    return fmt::format("{:.1f}km", std::isfinite(value) ? value / 1000 : 0.0);
}

// Appends to the photo and avatar lists without clearing them, so it must run only once per
// object.
void GroupDetailViewModel::readTexts()
{
    const auto& group = *groupDetail_;
    groupAvatarImageURL_ = groupThumbnail(group.image);
    groupNameText_ = group.name.value_or("");
    for (const auto& photo : group.photo_list)
        photoURLsArray_.push_back(groupThumbnail(photo->pic_url));
    groupPositionText_ = group.poi_name.value_or("");
    groupDistanceText_ = kilometresText(group.distance);
    // Needs the position and distance set above. Without a place name the line stays empty, and
    // the distance is left out of it too.
    if (!groupPositionText_.empty())
        groupPositionInfoText_ = groupPositionText_ + fmt::format(" | {}", groupDistanceText_);
    groupDescriptionText_ = group.group_desc.value_or("");
    groupMemberCountInfoText_ = fmt::format("({})", group.member_count.value_or(""));
    groupRelationship_ = groupRelationshipOf(group.user_group_relation);
    for (const auto& member : group.members) {
        membersAvatarURLs_.push_back(groupThumbnail(member->avatar));
        // With several owners the last one names the creator row.
        if (member->role == "1") {
            createUserAvatarURL_ = groupThumbnail(member->avatar);
            createUserNameText_ = member->nickname.value_or("");
        }
    }
    groupTagText_ = fmt::format(" {} ", group.tag.value_or(""));
}

// Shared by the first measurement and later updates, so the height taken off the row was measured
// the same way as the one put on.
double GroupDetailViewModel::descriptionHeight(const std::string& text)
{
    return KvrNestUtility::sizeForString(text, groupScreenWidth() - kGroupCardInset, ui::Font::systemFont(kGroupCaptionFontSize)).height;
}

void GroupDetailViewModel::measureHeights()
{
    const double width = groupScreenWidth();
    const auto bodyFont = KvrNestUtility::getFontForDeviceSize();
    const auto captionFont = ui::Font::systemFont(kGroupCaptionFontSize);

    groupDescriptionTextHeight_ = descriptionHeight(groupDescriptionText_);
    const double nameHeight = groupOneLineSize(groupNameText_, bodyFont).height;
    const double addressHeight = groupOneLineSize(groupPositionInfoText_, captionFont).height;
    const double cardText = nameHeight + groupDescriptionTextHeight_ + addressHeight + 18 + 11;
    // With photos the row grows by a quarter of the card's inner width, 83.25 points on a
    // 375-point screen, and its fixed part is 112 instead of 104.
    groupDetailMainInfoCellHeight_ = groupDetail_->photo_list.empty() ? cardText + 104 : (width - kGroupCardInset) * 0.25 + cardText + 112;

    tagSize_ = {groupOneLineSize(groupTagText_, captionFont).width + 6, 18};

    const auto perRow = static_cast<double>(membersInRow());
    const double shown = std::min(static_cast<double>(groupDetail_->members.size()), 3 * perRow);
    // Each line is 40 points plus one gap, the leftover width shared among perRow - 1 gaps. At 375
    // points and 7 per line that is 50 / 6 + 40, about 48.3; 10 members take 2 lines, and 30 are
    // capped at 3. membersInRow returns at least 6, so the divisor is not zero.
    groupDetailAllUserCellHeight_ = ((width - 14 - 31 - 40 * perRow) / (perRow - 1) + 40) * std::ceil(shown / perRow) + membersGridTop();

    const double shareTo = groupTextHeightAtScreenWidth("Share To", bodyFont);
    const double caption = groupTextHeightAtScreenWidth("Weibo", captionFont);
    groupCreaterCellHeight_ = shareTo + 24 + 40;
    shareCellTitleHeight_ = shareTo + 14 + 14;
    shareCellHeight_ = shareCellTitleHeight_ + 60 + 6 + caption + 14;
    moreActionCellHeight_ = caption + 80 + 14;
}

void GroupDetailViewModel::updateGroupDescriptionText(const std::string& text)
{
    // The old height has to come off before it is overwritten: a 300-point row whose description
    // grows from 15 to 30 points ends at 315.
    groupDetailMainInfoCellHeight_ -= groupDescriptionTextHeight_;
    groupDescriptionText_ = text;
    groupDescriptionTextHeight_ = descriptionHeight(text);
    groupDetailMainInfoCellHeight_ += groupDescriptionTextHeight_;
}

} // namespace kvr
