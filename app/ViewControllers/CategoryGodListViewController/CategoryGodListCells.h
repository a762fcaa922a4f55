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

/// The podium tiles: everything lies on the god's full-size photo (over a grey "EDEDED" placeholder):
/// a fixed shade over its lowest 70 points, and in white the name, the age badge in the gender's
/// colour, the star with the rating, the order count, the category icons and the place number.
class CategoryGodListTileCell : public ui::CollectionViewCell {
public:
    static constexpr size_t kIconSlots = 5;

    const std::array<std::shared_ptr<ui::ImageView>, kIconSlots>& catIconImageViewList() const { return icons_; }
    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<KvrGradientView>& layerView() const { return layerView_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& starLabel() const { return starLabel_; }
    const ui::LabelPtr& orderCountLabel() const { return orderCountLabel_; }
    const ui::LabelPtr& cornerLabel() const { return cornerLabel_; }

protected:
    /// The shade keeps `shadeFrame` whatever the tile's size.
    CategoryGodListTileCell(std::string reuseIdentifier, double cornerFontSize, ui::Rect shadeFrame);

    /// Photo, name, badge, order count, rating and place number; the icons are the tile's own.
    void fillTile(const CategoryGodViewModel& model, long index, bool isBillboard);
    /// Shows icon `slot` with the god's icon `url`.
    void showIcon(size_t slot, const std::string& url);
    /// Places the parts over the photo at `photo`.
    void placeParts(ui::Rect photo);
    static ui::Rect iconSlotFrame(ui::Rect photo, size_t slot);

    std::shared_ptr<ui::ImageView> avatarImageView_;
    std::shared_ptr<KvrGradientView> layerView_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr starLabel_;
    std::shared_ptr<ui::ImageView> starImageView_;
    ui::LabelPtr orderCountLabel_;
    ui::LabelPtr cornerLabel_;
    std::array<std::shared_ptr<ui::ImageView>, kIconSlots> icons_;
};

/// The podium's first place, (W − 12) square: up to five icons, the place number in 30-point type.
class CategoryGodListFirstCollectionViewCell : public CategoryGodListTileCell {
public:
    explicit CategoryGodListFirstCollectionViewCell(std::string reuseIdentifier = {});

    /// `configWithCategoryGodViewModel:index:isBillboard:`
    void configWithCategoryGodViewModel(const CategoryGodViewModel& model, long index, bool isBillboard);
    void layoutSubviews() override;
};

/// How many icon slots a half tile has beside an order count `orderCountWidth` wide on a screen
/// `screenWidth` wide: 4, 3, 2 or 0. The last slot holds the "..." mark when the icons do not fit
/// the others.
size_t categoryGodSecondTileIconSlots(double screenWidth, double orderCountWidth);
/// What a half tile shows of `iconCount` icons: at most one less than its slots, and a "..." mark
/// when they do not all fit (always, without slots).
struct CategoryGodTileIconFit {
    size_t shownIcons = 0;
    bool moreMark = false;

    static CategoryGodTileIconFit of(double screenWidth, double orderCountWidth, size_t iconCount);
    bool operator==(const CategoryGodTileIconFit&) const = default;
};

/// A podium half tile ((W/2 − 3) × (W/2 + 3)): the photo a (W/2 − 9) square 6 points below the top,
/// icons fitted beside the order count with a "..." mark (tag 888) for more, the place number in
/// 18-point type. Each configure removes the marks of the previous one.
class CategoryGodListHalfTileCell : public CategoryGodListTileCell {
public:
    static constexpr long kMoreMarkTag = 888;

    void configWithCategoryGodViewModel(const CategoryGodViewModel& model, long index, bool isBillboard);
    void layoutSubviews() override;

    /// The "..." marks on the tile now.
    std::vector<std::shared_ptr<ui::View>> moreMarks() const;

protected:
    CategoryGodListHalfTileCell(std::string reuseIdentifier, double photoLeft);

    void removeMoreMarks();
    ui::Rect photoFrame() const;

    double photoLeft_;
    size_t shownIcons_ = 0;
    bool marked_ = false;

private:
    void addMoreMark(ui::Rect frame, bool atSlot);
};

/// The podium's second place: the photo 6 points in from the tile's left.
class CategoryGodListSecondCollectionViewCell : public CategoryGodListHalfTileCell {
public:
    explicit CategoryGodListSecondCollectionViewCell(std::string reuseIdentifier = {});
};

/// The podium's third place: the photo on the tile's left edge; blank on a podium of two.
class CategoryGodListThirdCollectionViewCell : public CategoryGodListHalfTileCell {
public:
    explicit CategoryGodListThirdCollectionViewCell(std::string reuseIdentifier = {});

    /// An empty tile, for a podium of two.
    void configToBlankItem();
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
