#pragma once
// The group editor's photo row: four square tiles, the group's avatar and then its album, with the
// hint "click change pictures,a total of four" below them. Tile 0 always shows the avatar (the
// picture just taken for it, once there is one); tiles 1 to 3 show the first three photos, then one
// add tile ("UploadImageButton") while there is room, and hide the rest. A tap on a tile hands the
// tile to the block; its tag (30000 to 30003) tells which it is.
#include "ViewControllers/EditGroupViewController/EditGroupViewModel.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>
#include <memory>

namespace kvr {

class EditGroupPhotosCell final : public ui::TableViewCell {
public:
    static constexpr long kAvatarTileTag = 30000;
    static constexpr long kFirstPhotoTileTag = 30001;
    static constexpr size_t kTiles = 4;

    EditGroupPhotosCell();

    std::function<void(ui::Button& tile)> buttonActionBlock;

    /// Tile `index`: `button_0` (the avatar) to `button_3`.
    const std::shared_ptr<ui::Button>& button(size_t index) const { return tiles_.at(index); }
    const ui::LabelPtr& staticLabel() const { return staticLabel_; }
    /// Whether `tile` shows the add picture rather than a photo.
    bool isAddTile(const ui::Button& tile) const;

    void configWithEditGroupViewModel(const EditGroupViewModel& viewModel);
    void buttonAction(ui::Button& tile);

private:
    void layOutTiles(double gap, double side);
    void showPhotos(const std::vector<std::string>& photosURLs);

    std::array<std::shared_ptr<ui::Button>, kTiles> tiles_;
    ui::LabelPtr staticLabel_;
    /// How many photos the tiles show (at most three).
    size_t shownPhotos_ = 0;
};

} // namespace kvr
