#pragma once
// The cells of a category's god list that show one god as a row or the podium's third place, and
// the strip of recommended gods. Each configure sets every view, so a reused cell keeps nothing of
// its previous god (the third tile removes its old "..." marks).
#include "Models/CategoryGodViewModel.h"
#include "Views/GodRowViews/GodRowViews.h"
#include "Views/KvrGradientView/KvrGradientView.h"

#include "ui/CollectionViewCell.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kvr {

/// The full-width row (W × 86): the god's row with, when asked, the rank over the avatar.
class CategoryGodListCommonCollectionViewCell : public ui::CollectionViewCell {
public:
    explicit CategoryGodListCommonCollectionViewCell(std::string reuseIdentifier = {});

    /// `configWithCategoryGodViewModel:index:isBillboard:`
    void configWithCategoryGodViewModel(const CategoryGodViewModel& model, long index, bool isBillboard);
    void layoutSubviews() override;

    const GodRowViews& views() const { return views_; }
    const ui::LabelPtr& cornerLabel() const { return cornerLabel_; }

    /// The rank's text: the position, empty from 1000 on.
    static std::string rankText(long index);

private:
    GodRowViews views_;
    std::shared_ptr<ui::View> bottomLine_;
    ui::LabelPtr cornerLabel_;
};

/// How many of a god's icons the third-place tile fits beside an order count `orderCountWidth` wide
/// on a screen `screenWidth` wide.
size_t categoryGodThirdTileIconSlots(double screenWidth, double orderCountWidth);

/// The podium's third place ((W/2 − 3) × (W/2 + 3)): the full-size avatar, a shade, the name, the age
/// badge, the rating, the order count, up to three icons with a "..." mark for more, and the rank.
class CategoryGodListThirdCollectionViewCell : public ui::CollectionViewCell {
public:
    static constexpr long kMoreMarkTag = 888;

    explicit CategoryGodListThirdCollectionViewCell(std::string reuseIdentifier = {});

    void configWithCategoryGodViewModel(const CategoryGodViewModel& model, long index, bool isBillboard);
    /// An empty tile, for a podium of two.
    void configToBlankItem();
    void layoutSubviews() override;

    const std::array<std::shared_ptr<ui::ImageView>, 5>& catIconImageViewList() const { return icons_; }
    /// The "..." marks on the tile now.
    std::vector<std::shared_ptr<ui::View>> moreMarks() const;
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }

private:
    void addMoreMark(ui::Rect slot);
    void removeMoreMarks();

    std::shared_ptr<ui::ImageView> avatarImageView_;
    std::shared_ptr<KvrGradientView> layerView_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr starLabel_;
    std::shared_ptr<ui::ImageView> starImageView_;
    ui::LabelPtr orderCountLabel_;
    ui::LabelPtr cornerLabel_;
    std::array<std::shared_ptr<ui::ImageView>, 5> icons_;
    size_t shownIcons_ = 0;
    bool marked_ = false;
};

/// The "推荐" strip (W × 130) of recommended gods: avatars and names, a tap opens the god.
class CommandGodCollectionViewCell : public ui::CollectionViewCell {
public:
    explicit CommandGodCollectionViewCell(std::string reuseIdentifier = {});

    /// `configureWithCategoryCommandList:`: the row's `command_list`.
    void configureWithCategoryCommandList(const std::vector<std::shared_ptr<CommandGod>>& commandList);
    /// The avatar button of `tag`.
    void recommendClick(long tag);

    std::function<void(const CommandGod&)> commandGodCellSelected;
    const std::vector<std::shared_ptr<CommandGod>>& commandGodArray() const { return commandGodArray_; }
    double space() const { return space_; }

private:
    std::vector<std::shared_ptr<CommandGod>> commandGodArray_;
    double space_ = 0;
};

} // namespace kvr
