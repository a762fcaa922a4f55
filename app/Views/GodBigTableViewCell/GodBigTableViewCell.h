#pragma once
// Three gods in one block: the first as a tall picture across the width, the second and third as
// two squares side by side below it. Each picture carries, over its darkened lower edge, the god's
// name, an age badge in the gender's colour, the rating with a star, the order count, category
// icons (up to five on the first, three and "..." on the squares) and its rank number. Positions
// without a god are hidden; gods after the third are ignored. A tap on a picture reports its index.
// Sizes come from the main screen when the cell is made: squares of ⌊(W − 27) / 2⌋ and a first
// picture H − 44 − 64 − 49 − 14 − 9 − square high, for a row H − 157 high.
#include "Models/GodViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class GodBigTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GodBigTableViewCellId";
    static constexpr size_t kPositionCount = 3;
    static constexpr size_t kIconsPerPosition = 5;
    /// The row height the layout assumes on a screen `screenHeight` high.
    static double rowHeight(double screenHeight) { return screenHeight - 157; }

    /// The views of one god's picture.
    struct GodPosition {
        std::shared_ptr<ui::ImageView> avatarImageView;
        std::shared_ptr<ui::View> godLayerView;
        ui::LabelPtr nameLabel;
        ui::LabelPtr ageLabel;
        ui::LabelPtr starLabel;
        std::shared_ptr<ui::ImageView> starImageView;
        ui::LabelPtr orderCountLabel;
        std::array<std::shared_ptr<ui::ImageView>, kIconsPerPosition> godIconImageViewList;
        ui::LabelPtr cornerLabel;
    };

    explicit GodBigTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = kReuseIdentifier);

    /// Called with 0, 1 or 2 when that god's picture is tapped.
    std::function<void(long index)> godBigCellSelected;
    long rowTwoAvatarWidth() const { return rowTwoAvatarWidth_; }
    double firstAvatarHeight() const { return firstAvatarHeight_; }
    const std::array<GodPosition, kPositionCount>& positions() const { return positions_; }
    /// The picture address asked for a god's avatar on a screen `screenWidth` wide.
    static std::string avatarAddress(const std::string& avatar, double screenWidth);

    void configureWithGodViewModelArray(const std::vector<std::shared_ptr<GodViewModel>>& godViewModels);
    /// Fills position `indexOfGod` from `model`; this cell has no distance label or gender icon.
    void configureViewWithGodViewModel(const GodViewModel& model, size_t indexOfGod);
    /// Every view of the three positions visible again.
    void setOriginSate();
    void removeFirstGodView() { removeGodView(0); }
    void removeSecondGodView() { removeGodView(1); }
    void removeThirdGodView() { removeGodView(2); }
    void tapAvatarImageView() { tapGod(0); }
    void tapSecondAvatarImageView() { tapGod(1); }
    void tapThirdAvatarImageView() { tapGod(2); }

private:
    void makePosition(size_t index);
    void removeGodView(size_t index);
    void tapGod(long index);
    /// Places the texts of position `index` by their current sizes; the pictures and icons are fixed.
    void placeTexts(size_t index);
    ui::Rect pictureFrame(size_t index) const;
    ui::Rect iconFrame(size_t position, size_t icon) const;

    long rowTwoAvatarWidth_ = 0;
    double firstAvatarHeight_ = 0;
    double screenWidth_ = 0;
    std::array<GodPosition, kPositionCount> positions_;
};

} // namespace kvr
