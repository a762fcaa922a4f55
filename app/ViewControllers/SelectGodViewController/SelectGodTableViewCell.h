#pragma once
// A row of the response list: on a white card, the god's avatar, name, star sign and age in the
// gender's colour, distance, the order's total with this god, the level pill, the god's order count
// in the category, a star and the score. A free category hides the total and the order count; an
// online order or a god who hides it hides the distance. A tap on the avatar runs
// `avatarImgTapBlock`; the rest of the row is the list's own selection.
#include "Models/ResponseGodViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class SelectGodTableViewCell final : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SelectGodCellID";
    static constexpr const char* kAvatarPlaceholder = "touxiang_moren.png";
    static constexpr double kAvatarSide = 68;

    SelectGodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::function<void()> avatarImgTapBlock;
    void goToUserDetailTap();

    /// Rewrites every text, picture and visibility; `hasButton` is not used.
    void configureWithResponseGodViewModel(const ResponseGodViewModel& model, bool isFreeCat, bool hasButton);

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatar_; }
    const ui::LabelPtr& nickNameLabel() const { return name_; }
    const ui::LabelPtr& ageLabel() const { return age_; }
    const ui::LabelPtr& distanceLabel() const { return distance_; }
    const ui::LabelPtr& totalPriceLabel() const { return totalPrice_; }
    const ui::LabelPtr& orderCountLabel() const { return orderCount_; }
    const ui::LabelPtr& levelLabel() const { return level_; }
    const ui::LabelPtr& scoreLabel() const { return score_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> card_;
    std::shared_ptr<ui::ImageView> avatar_;
    ui::LabelPtr name_;
    ui::LabelPtr age_;
    ui::LabelPtr distance_;
    ui::LabelPtr totalPrice_;
    ui::LabelPtr orderCount_;
    ui::LabelPtr level_;
    std::shared_ptr<ui::ImageView> star_;
    ui::LabelPtr score_;
};

} // namespace kvr
