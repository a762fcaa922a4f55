#pragma once
// What the group editor shows of one group: the avatar and album addresses, the name, tag, place
// and description texts, the photo tiles' size by screen, and the rows' heights, measured at the
// main screen's width when it is made. The editor changes the description, the album addresses and
// the avatar picture afterwards; the group record itself is the editor's to change.
#include "Models/GroupDetail.h"

#include "ui/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class EditGroupViewModel {
public:
    /// The album photos' suffix on this page (the avatar has the usual thumbnail suffix).
    static constexpr char kPhotoSuffix[] = "?imageView2/0/w/320/h/320";
    static constexpr double kAvatarCellHeight = 97;
    /// The tag's chip and the measures that stand for it.
    static constexpr double kTagFontSize = 14;

    explicit EditGroupViewModel(std::shared_ptr<GroupDetail> groupDetail);

    /// The description after an edit; its row is measured 5 points narrower than at creation.
    void setNewGroupDescriptionText(const std::string& text);
    void setNewGroupNameText(const std::string& text);
    void setNewGroupPhotos(std::vector<std::string> photosURLs) { photosURLs_ = std::move(photosURLs); }
    /// The picture the server took as the group's avatar on this page: tile 0 shows it from then on.
    void setNewGroupAvatarImage(ui::ImagePtr image) { avatarImage_ = std::move(image); }

    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const std::string& avatarImageURL() const { return avatarImageURL_; }
    const ui::ImagePtr& avatarImage() const { return avatarImage_; }
    const std::vector<std::string>& photosURLs() const { return photosURLs_; }
    const std::string& groupNameText() const { return groupNameText_; }
    const std::string& groupTagText() const { return groupTagText_; }
    const std::string& groupPositionInfoText() const { return groupPositionInfoText_; }
    const std::string& groupDescriptionText() const { return groupDescriptionText_; }
    double photosGapValue() const { return photosGapValue_; }
    double photosWidthValue() const { return photosWidthValue_; }
    /// The tile and the hint below it.
    double photosCellHeight() const { return photosWidthValue_ + 37; }
    double avatarCellHeight() const { return kAvatarCellHeight; }
    double infoCellHeight() const { return infoCellHeight_; }
    double groupNameCellHeight() const { return groupNameCellHeight_; }
    double groupTagCellHeight() const { return groupTagCellHeight_; }
    double groupPositionCellHeight() const { return groupPositionCellHeight_; }
    double groupDescriptionCellHeight() const { return groupDescriptionCellHeight_; }

private:
    std::shared_ptr<GroupDetail> groupDetail_;
    std::string avatarImageURL_;
    ui::ImagePtr avatarImage_;
    std::vector<std::string> photosURLs_;
    std::string groupNameText_;
    std::string groupTagText_;
    std::string groupPositionInfoText_;
    std::string groupDescriptionText_;
    double photosGapValue_ = 0;
    double photosWidthValue_ = 0;
    double infoCellHeight_ = 0;
    double groupNameCellHeight_ = 0;
    double groupTagCellHeight_ = 0;
    double groupPositionCellHeight_ = 0;
    double groupDescriptionCellHeight_ = 0;
};

} // namespace kvr
