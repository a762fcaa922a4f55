#pragma once
// A photo cell that keeps a photo view and a shade view without showing either: nothing adds them
// to the cell. Configuring sets the photo view's picture from the app's images.
#include "ui/CollectionViewCell.h"
#include "ui/ImageView.h"

#include <memory>
#include <string>

namespace kvr {

class GodPhotoCollectionViewCell : public ui::CollectionViewCell {
public:
    using ui::CollectionViewCell::CollectionViewCell;

    /// `configureWithPhoto:`: the app image named `photo`.
    void configureWithPhoto(const std::string& photo) { photoImageView->setImage(ui::Image::named(photo)); }

    const std::shared_ptr<ui::ImageView> photoImageView = std::make_shared<ui::ImageView>();
    const std::shared_ptr<ui::View> shadeView = std::make_shared<ui::View>();
};

} // namespace kvr
