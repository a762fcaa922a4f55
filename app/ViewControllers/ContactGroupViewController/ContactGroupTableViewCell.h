#pragma once
// The 70-point row of the user's own groups: the round 44-point group picture 9 points from the
// left, the group's name 9 points right of it, both centred.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class ContactGroupTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 70;

    ContactGroupTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::ImageView>& groupAvatarImageView() const { return groupAvatarImageView_; }
    const ui::LabelPtr& groupNameLabel() const { return groupNameLabel_; }

    /// The group picture at `imageUrl` (the placeholder while it loads or without one) and the name.
    void configWithAvatar(const std::optional<std::string>& imageUrl, const std::string& name);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> groupAvatarImageView_;
    ui::LabelPtr groupNameLabel_;
};

} // namespace kvr
