#pragma once
// A square of the second picker's grid, drawn by the cell itself: the item's thumbnail, and for a
// video a dark gradient along the bottom with the video mark and the duration ("1:05").
#include "media/Asset.h"

#include "ui/CollectionViewCell.h"

#include <optional>
#include <string>

namespace kvr {

class KvrAssetsCollectionViewCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kVideoIcon = "assets_video_icon.png";
    static constexpr double kVideoBandHeight = 20;
    /// The type text of a video item.
    static constexpr const char* kVideoType = "ALAssetTypeVideo";

    explicit KvrAssetsCollectionViewCell(std::string reuseIdentifier);

    /// Shows `asset`: its square thumbnail, its type and, for an item with a duration, the duration.
    void configWithALAsset(const media::Asset& asset);

    ui::ImagePtr image;
    std::string type;
    std::optional<std::string> title;

    void draw(cairo_t* cairo, ui::Rect rect) const override;
    void prepareForReuse() override;
};

} // namespace kvr
