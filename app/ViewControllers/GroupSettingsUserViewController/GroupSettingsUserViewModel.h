#pragma once
// What the owner's group settings show, made once from the group page's record: the texts, the
// 320-pixel avatar, the album photos' addresses and the row heights. The album's addresses and the
// record's `photo_list` change only together (at most four photos), so an index into one is an
// index into the other. A saved description is written into the record as well, so the group
// page shows it when it opens the settings again.
#include "Models/GroupDetail.h"
#include "Models/GroupPhoto.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class GroupSettingsUserViewModel {
public:
    static constexpr size_t kMaxGroupPhotos = 4;
    /// The arrow of the rows that open something.
    static constexpr char kRowArrowImage[] = "gray_right_arrow";

    explicit GroupSettingsUserViewModel(std::shared_ptr<GroupDetail> groupDetail);

    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const std::string& groupAvatarURL() const { return groupAvatarURL_; }
    const std::string& groupNameText() const { return groupNameText_; }
    const std::string& groupTagText() const { return groupTagText_; }
    const std::string& groupAddressText() const { return groupAddressText_; }
    const std::string& groupDescriptionText() const { return groupDescriptionText_; }
    const std::vector<std::string>& groupPhotoList() const { return groupPhotoList_; }

    static double groupAvatarCellHeight() { return 77; }
    /// 117 on 4.7-inch screens, 123 on 5.5-inch ones, 107 on the others.
    static double groupPhotoListCellHeight();
    double groupAddressCellHeight() const { return groupAddressCellHeight_; }
    double groupDescriptionCellHeight() const { return groupDescriptionCellHeight_; }
    /// The width of a fixed value: the screen less 100, and less the arrow's room on a row that
    /// shows the arrow, so that every value starts as far from the left, clear of its caption.
    static double valueWidth(bool besideArrow);

    void updateGroupAvatarURL(std::string url) { groupAvatarURL_ = std::move(url); }
    /// Appends the photo while fewer than four are kept; otherwise nothing.
    void addGroupPhotoList(std::string url, std::shared_ptr<GroupPhoto> photo);
    /// Removes the photo at `index`, when there is one.
    void deleteGroupPhotoListForIndex(size_t index);
    void updateGroupDescription(std::string text);

private:
    std::shared_ptr<GroupDetail> groupDetail_;
    std::string groupAvatarURL_;
    std::string groupNameText_;
    std::string groupTagText_;
    std::string groupAddressText_;
    std::string groupDescriptionText_;
    std::vector<std::string> groupPhotoList_;
    double groupAddressCellHeight_ = 0;
    double groupDescriptionCellHeight_ = 0;
};

} // namespace kvr
