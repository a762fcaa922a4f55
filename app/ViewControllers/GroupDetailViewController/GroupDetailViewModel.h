#pragma once
// What the group page shows of one loaded group: the viewer's relation to it, the display texts,
// the thumbnail addresses, the owner, and the heights of the page's rows and of the group more
// sheet's rows, all measured once at the main screen's width. Afterwards only the description
// (changed by the owner's settings) and the share-thumbnail state change.
#include "Models/GroupDetail.h"

#include "ui/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class GroupDetailViewModel {
public:
    /// The viewer's relation: outside the group, its owner, or a member.
    enum Relationship : unsigned long { Outsider = 0, Owner = 1, Member = 2 };

    /// The thumbnail suffix of the avatars and album photos.
    static constexpr char kThumbnailSuffix[] = "?imageView2/0/w/160/h/160";

    explicit GroupDetailViewModel(std::shared_ptr<GroupDetail> groupDetail);

    /// Replaces the description and changes the main information row's height by the difference
    /// of the two measured heights; the record keeps its loaded description.
    void updateGroupDescriptionText(const std::string& text);
    void changeImageState(bool shareImageIsNil) { shareImageIsNil_ = shareImageIsNil; }

    double groupDescriptionTextHeight() const { return groupDescriptionTextHeight_; }
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const std::string& groupAvatarImageURL() const { return groupAvatarImageURL_; }
    const std::string& groupNameText() const { return groupNameText_; }
    const std::vector<std::string>& photoURLsArray() const { return photoURLsArray_; }
    const std::string& groupPositionText() const { return groupPositionText_; }
    const std::string& groupDistanceText() const { return groupDistanceText_; }
    const std::string& groupPositionInfoText() const { return groupPositionInfoText_; }
    const std::string& groupDescriptionText() const { return groupDescriptionText_; }
    const std::vector<std::shared_ptr<UserInGroup>>& groupMembersViewModelArray() const { return groupDetail_->members; }
    const std::string& groupMemberCountInfoText() const { return groupMemberCountInfoText_; }
    unsigned long groupRelationship() const { return groupRelationship_; }
    const std::string& createUserAvatarURL() const { return createUserAvatarURL_; }
    const std::string& createUserNameText() const { return createUserNameText_; }
    bool shareImageIsNil() const { return shareImageIsNil_; }
    const std::vector<std::string>& membersAvatarURLs() const { return membersAvatarURLs_; }
    const std::string& groupTagText() const { return groupTagText_; }
    double groupDetailAllUserCellHeight() const { return groupDetailAllUserCellHeight_; }
    double groupDetailMainInfoCellHeight() const { return groupDetailMainInfoCellHeight_; }
    double groupCreaterCellHeight() const { return groupCreaterCellHeight_; }
    double shareCellHeight() const { return shareCellHeight_; }
    double shareCellTitleHeight() const { return shareCellTitleHeight_; }
    double moreActionCellHeight() const { return moreActionCellHeight_; }
    double cancelCellHeight() const { return 50; }
    double tableViewHeight() const { return shareCellHeight_ + moreActionCellHeight_ + cancelCellHeight(); }
    ui::Size tagSize() const { return tagSize_; }

    /// Avatars on one line of the members row by the main screen's size class: 6 on the 3.5- and
    /// 4-inch phones, 7 on the 4.7-inch, 8 on the 5.5-inch and any other screen.
    static unsigned long membersInRow();
    /// The members row's caption: its point size and its top in the row.
    static constexpr double kMembersCaptionFontSize = 15;
    static constexpr double kMembersCaptionTop = 8;
    /// The top of the members row's grid: the caption's one line and the caption's top margin
    /// again under it, as the creator row leaves under its own caption.
    static double membersGridTop();
    /// The first member whose role is "1"; none when no member is the owner.
    static std::shared_ptr<UserInGroup> firstOwner(const GroupDetail& groupDetail);
    /// A group's `distance` in metres as kilometres with one decimal ("1.2km"); "0.0km" when it
    /// does not read as a number.
    static std::string kilometresText(const std::optional<std::string>& metres);

private:
    void readTexts();
    void measureHeights();
    static double descriptionHeight(const std::string& text);

    std::shared_ptr<GroupDetail> groupDetail_;
    double groupDescriptionTextHeight_ = 0;
    std::string groupAvatarImageURL_;
    std::string groupNameText_;
    std::vector<std::string> photoURLsArray_;
    std::string groupPositionText_;
    std::string groupDistanceText_;
    std::string groupPositionInfoText_;
    std::string groupDescriptionText_;
    std::string groupMemberCountInfoText_;
    unsigned long groupRelationship_ = Member;
    std::string createUserAvatarURL_;
    std::string createUserNameText_;
    bool shareImageIsNil_ = false;
    std::vector<std::string> membersAvatarURLs_;
    std::string groupTagText_;
    double groupDetailAllUserCellHeight_ = 0;
    double groupDetailMainInfoCellHeight_ = 0;
    double groupCreaterCellHeight_ = 0;
    double shareCellHeight_ = 0;
    double shareCellTitleHeight_ = 0;
    double moreActionCellHeight_ = 0;
    ui::Size tagSize_;
};

} // namespace kvr
