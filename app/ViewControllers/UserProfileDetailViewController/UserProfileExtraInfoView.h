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
