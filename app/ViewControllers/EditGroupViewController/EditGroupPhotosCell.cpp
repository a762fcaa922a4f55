/*
 * Fills the photo row in one pass: configuring it places the tiles by the view model's gap and
 * side, puts the avatar in the first and spreads the album over the rest. The same pass stores the
 * photo count that the add-tile test reads, so a tile is judged against the latest configuration.
 * Taps on the tiles go through one handler to a block supplied by the owner.
 */
#include "ViewControllers/EditGroupViewController/EditGroupPhotosCell.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kEditGroupTilesTop = 8;
constexpr double kEditGroupHintLeft = 15;
constexpr double kEditGroupHintGap = 5;

void editGroupLoadTile(ui::Button& tile, const std::string& url)
{
    ui::WebImage::shared().setButtonImage(tile, url, ui::ControlState::Normal, colorimage::imageWithColor(ui::Color::white(0.973)),
                                          {.progressive = true, .fadeIn = true});
}

} // namespace

EditGroupPhotosCell::EditGroupPhotosCell() : ui::TableViewCell(ui::TableViewCellStyle::Default), staticLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    for (size_t index = 0; index < kTiles; ++index) {
        auto tile = std::make_shared<ui::Button>();
        tile->setTag(kAvatarTileTag + static_cast<long>(index));
        tile->setCornerRadius(5);
        tile->setClipsToBounds(true);
        tile->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
        tile->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Fill);
        tile->setContentVerticalAlignment(ui::ContentVerticalAlignment::Fill);
        // Holds the cell by plain pointer: the cell owns its tiles, and an owning pointer back
        // would form a cycle.
        tile->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) { buttonAction(static_cast<ui::Button&>(control)); });
        contentView()->addSubview(tile);
        tiles_[index] = std::move(tile);
    }
    staticLabel_->setFont(ui::Font::systemFont(12));
    staticLabel_->setTextColor(ui::Color::white(0.608));
    staticLabel_->setText(localizedString("click change pictures,a total of four"));
    contentView()->addSubview(staticLabel_);
}

// With two photos the add tile has tag 30001 + 2 = 30003. With three there is no room and the
// first test fails. The avatar's 30000 lies below the smallest tag that can match.
bool EditGroupPhotosCell::isAddTile(const ui::Button& tile) const
{
    return shownPhotos_ < kTiles - 1 && tile.tag() == kFirstPhotoTileTag + static_cast<long>(shownPhotos_);
}

void EditGroupPhotosCell::configWithEditGroupViewModel(const EditGroupViewModel& viewModel)
{
    layOutTiles(viewModel.photosGapValue(), viewModel.photosWidthValue());
    if (viewModel.avatarImage())
        tiles_[0]->setImage(viewModel.avatarImage());
    else
        editGroupLoadTile(*tiles_[0], viewModel.avatarImageURL());
    showPhotos(viewModel.photosURLs());
}

void EditGroupPhotosCell::layOutTiles(double gap, double side)
{
    // A gap of 8 and a side of 80 put the tiles at 8, 96, 184 and 272, and the hint at 8 + 80 + 5
    // = 93.
    double left = gap;
    for (const auto& tile : tiles_) {
        tile->setFrame({left, kEditGroupTilesTop, side, side});
        left += side + gap;
    }
    const auto hint = staticLabel_->sizeThatFits({0, 0});
    staticLabel_->setFrame({kEditGroupHintLeft, tiles_[0]->frame().maxY() + kEditGroupHintGap, hint.width, hint.height});
}

void EditGroupPhotosCell::showPhotos(const std::vector<std::string>& photosURLs)
{
    shownPhotos_ = std::min(photosURLs.size(), kTiles - 1);
    // `photo` runs one behind the tile index. An empty album puts the add tile in tile 1 and hides
    // tiles 2 and 3; photos beyond the third are not shown.
    for (size_t photo = 0; photo + 1 < kTiles; ++photo) {
        auto& tile = *tiles_[photo + 1];
        tile.setHidden(photo > shownPhotos_);
        if (photo < shownPhotos_)
            editGroupLoadTile(tile, photosURLs[photo]);
        else if (photo == shownPhotos_)
            tile.setImage(ui::Image::named("UploadImageButton"));
    }
}

void EditGroupPhotosCell::buttonAction(ui::Button& tile)
{
    if (buttonActionBlock)
        buttonActionBlock(tile);
}

} // namespace kvr
