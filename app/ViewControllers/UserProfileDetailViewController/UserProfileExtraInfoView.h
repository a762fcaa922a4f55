#pragma once
// The white card of a profile's details tab: titled rows for city, job (with its icon), school,
// hobbies and signature, each only when it has a value, then the user's groups with picture and
// name. Of four or more groups the first three show above an underlined "查看全部" link until the
// link is used. The card fills whatever height its row has; it never measures itself.
#include "Models/UserProfileViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <array>
#include <functional>
#include <memory>

namespace kvr {

class UserProfileExtraInfoView : public ui::View {
public:
    /// Group i's picture carries kGroupPictureTag + i, its name kGroupNameTag + i; nothing else
    /// in the card has a tag above 9999.
    static constexpr long kGroupPictureTag = 10000;
    static constexpr long kGroupNameTag = 20000;

    explicit UserProfileExtraInfoView(ui::Rect frame = {});

    /// One titled row: its caption, value and dot.
    struct DetailRow {
        ui::LabelPtr staticLabel;
        ui::LabelPtr label;
        std::shared_ptr<ui::View> pointView;
        double titleCentre = 0;
    };
    enum RowIndex { City, Job, School, Hobby, Sign, GroupRow };
    const DetailRow& row(RowIndex index) const { return rows_[index]; }
    const ui::LabelPtr& cityStaticLabel() const { return rows_[City].staticLabel; }
    const ui::LabelPtr& cityLabel() const { return rows_[City].label; }
    const std::shared_ptr<ui::View>& cityPointView() const { return rows_[City].pointView; }
    const ui::LabelPtr& jobStaticLabel() const { return rows_[Job].staticLabel; }
    const ui::LabelPtr& jobLabel() const { return rows_[Job].label; }
    const std::shared_ptr<ui::View>& jobPointView() const { return rows_[Job].pointView; }
    const ui::LabelPtr& schoolStaticLabel() const { return rows_[School].staticLabel; }
    const ui::LabelPtr& schoolLabel() const { return rows_[School].label; }
    const std::shared_ptr<ui::View>& schoolPointView() const { return rows_[School].pointView; }
    const ui::LabelPtr& hobbyStaticLabel() const { return rows_[Hobby].staticLabel; }
    const ui::LabelPtr& hobbyLabel() const { return rows_[Hobby].label; }
    const std::shared_ptr<ui::View>& hobbyPointView() const { return rows_[Hobby].pointView; }
    const ui::LabelPtr& signStaticLabel() const { return rows_[Sign].staticLabel; }
    const ui::LabelPtr& signLabel() const { return rows_[Sign].label; }
    const std::shared_ptr<ui::View>& signPointView() const { return rows_[Sign].pointView; }
    const ui::LabelPtr& groupStaticLabel() const { return rows_[GroupRow].staticLabel; }
    const std::shared_ptr<ui::View>& groupPointView() const { return rows_[GroupRow].pointView; }
    const ui::ImageViewPtr& jobImageView() const { return jobImageView_; }
    const ui::LabelPtr& groupCountLabel() const { return rows_[GroupRow].label; }
    const ui::LabelPtr& showAllGroupsLabel() const { return showAllGroupsLabel_; }
    bool hiddenShowAllGroupsLabel() const { return hiddenShowAllGroupsLabel_; }

    std::function<void()> showAllGroupsBlock;
    std::function<void(const std::shared_ptr<ui::View>& tapped)> groupDetailTapBlock;

    void configWithUserProfileViewModel(const UserProfileViewModel& model, bool isShowAllGroup);
    /// Hides the link, then runs showAllGroupsBlock.
    void showAllGroupsLabelTapAction();
    void groupTapAction(const std::shared_ptr<ui::View>& tapped);

    void layoutSubviews() override;

private:
    void addGroup(std::size_t index, const GroupInUserDetailViewModel& group);

    std::array<DetailRow, 6> rows_;
    ui::ImageViewPtr jobImageView_;
    ui::LabelPtr showAllGroupsLabel_;
    bool hiddenShowAllGroupsLabel_ = false;
    std::size_t groupCount_ = 0;
};

} // namespace kvr
