#pragma once
// The views of an 86-point god row, shared by the home tab's TOP list and the rows of a category's
// god list: the 68-point avatar, the name and the distance-and-time text on the first line, the age
// in the gender's colour and the rating with its star on the second, up to five category icons and
// the order count on the third. Filling sets every view, so a reused row keeps nothing of its
// previous god.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct GodRowContent {
    std::string avatarURL;
    std::string nicknameText;
    std::string distanceAndTimeText;
    std::string ageAndConstellationText;
    std::string gender;
    std::string commentRateText;
    std::string orderCountText;
    std::vector<std::string> godIconsArray;
};

class GodRowViews {
public:
    static constexpr size_t kIconCount = 5;

    /// Builds the views into `contentView`.
    explicit GodRowViews(ui::View& contentView);

    void fill(const GodRowContent& content);
    /// Places the views in a row of `width`.
    void layout(double width);

    /// Blue for "1" (male), pink for anything else.
    static ui::Color genderColor(const std::string& gender);

    std::shared_ptr<ui::ImageView> avatarImageView;
    ui::LabelPtr nameLabel;
    ui::LabelPtr locationTimeLabel;
    ui::LabelPtr ageLabel;
    ui::LabelPtr starScoreLabel;
    std::shared_ptr<ui::ImageView> starImageView;
    ui::LabelPtr orderCountLabel;
    std::array<std::shared_ptr<ui::ImageView>, kIconCount> catIconsImageViewArray;
};

} // namespace kvr
