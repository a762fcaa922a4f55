#pragma once
// One god of a map marker (87 points): the avatar, the name with the distance-and-activity text on
// its right, the age line in the gender's colour with the score and its star, up to eight category
// icons (14 x 14, 2 apart) with the order count on the right.
#include "Models/GodViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class GodTableViewCell : public ui::TableViewCell {
public:
    static constexpr std::size_t kMostIcons = 8;

    GodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configureWithGodViewModel(const GodViewModel& model);
    /// Shows the first eight addresses in order, hiding the other icon views.
    void configGamesIcon(const std::vector<std::string>& urls);
    void layoutSubviews() override;

    /// Set by no screen: the corner label stays hidden.
    bool isSubCat = false;
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& locationTimeLabel() const { return locationTimeLabel_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& starScoreLabel() const { return starScoreLabel_; }
    const ui::LabelPtr& orderCountLabel() const { return orderCountLabel_; }
    const std::array<std::shared_ptr<ui::ImageView>, kMostIcons>& gameIconViews() const { return gameIconViews_; }

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr locationTimeLabel_;
    ui::LabelPtr ageLabel_;
    std::shared_ptr<ui::ImageView> starImageView_;
    ui::LabelPtr starScoreLabel_;
    ui::LabelPtr orderCountLabel_;
    std::shared_ptr<ui::View> gamesView_;
    std::array<std::shared_ptr<ui::ImageView>, kMostIcons> gameIconViews_;
    ui::LabelPtr cornerLabel_;
};

} // namespace kvr
