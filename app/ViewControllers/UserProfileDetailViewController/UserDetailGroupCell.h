#pragma once
// The row of a user's detail list with the user's groups: at the left the grey "Group" caption with
// the number of groups under it, at the right one line per group, its round avatar (tag 10000 + i)
// and its name (tag 20000 + i). Every configuration replaces the lines; a tap on an avatar or a
// name hands the tapped view to the block, whose owner finds the group by the tag.
#include "Models/UserDetailViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class UserDetailGroupCell : public ui::TableViewCell {
public:
    static constexpr long kFirstAvatarTag = 10000;
    static constexpr long kFirstNameTag = 20000;

    UserDetailGroupCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithUserDetailViewModel(const UserDetailViewModel& model);

    const ui::LabelPtr& staticLabel() const { return staticLabel_; }
    const ui::LabelPtr& groupCountLabel() const { return groupCountLabel_; }

    std::function<void(const std::shared_ptr<ui::View>& tapped)> groupTapActionBlock;
    void setGroupTapActionBlock(std::function<void(const std::shared_ptr<ui::View>&)> block)
    {
        groupTapActionBlock = std::move(block);
    }
    void groupTapAction(const std::shared_ptr<ui::View>& tapped);

    void layoutSubviews() override;

private:
    void addGroupLine(std::size_t index, const GroupInUserDetailViewModel& group);
    void listenForTaps(const std::shared_ptr<ui::View>& view);

    ui::LabelPtr staticLabel_;
    ui::LabelPtr groupCountLabel_;
};

} // namespace kvr
