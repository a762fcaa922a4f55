#pragma once
// The lists the picker's screens share: the selection (assets in the order chosen) and a grid's
// elements (assets, and in the single-photo flow the camera tile's placeholder text first). The
// screens hold the same list object, so a change made by one is seen by the others.
#include "media/AssetsGroup.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kvr {

using SLAssetSelection = std::vector<media::AssetPtr>;
using SLAssetSelectionPtr = std::shared_ptr<SLAssetSelection>;

/// An asset, or the placeholder text of the camera tile.
using SLGridElement = std::variant<media::AssetPtr, std::string>;
using SLGridElements = std::vector<SLGridElement>;
using SLGridElementsPtr = std::shared_ptr<SLGridElements>;

/// The camera tile's placeholder, also the name of its image.
constexpr const char* kCameraTilePlaceholder = "newDongtai";
/// The largest picture that may be picked: 5 MiB.
constexpr uint64_t kMaximumPhotoBytes = 5242880;
constexpr const char* kPhotoTooLargeMessage = "图片过大，请减小尺寸至5M以内再上传";
constexpr const char* kNothingSelectedMessage = "您还没有选择图片";
constexpr const char* kFinishPickingAssetsForPreviewNotification = "finishPickingAssetsForPreview";
constexpr const char* kSelectedPhotoReachLimitNotification = "selectedPhotoReachLimt";
constexpr const char* kFeedCreatedNotification = "kKVR_NOTIFY_DONGTAI_CREATED";

inline media::AssetPtr assetOf(const SLGridElement& element)
{
    const auto* asset = std::get_if<media::AssetPtr>(&element);
    return asset ? *asset : nullptr;
}

inline bool isInSelection(const SLAssetSelection& selection, const media::AssetPtr& asset)
{
    for (const auto& chosen : selection) {
        if (chosen == asset)
            return true;
    }
    return false;
}

/// The edge of one grid thumbnail on a screen `width` wide: the grid fitting of width - 4 with
/// items of width x 76 / 320 and gaps of 2 (77.5, 91.25 and 101 on 320, 375 and 414).
double thumbnailSize(double width);
/// The same for the main screen.
double thumbnailSize();

} // namespace kvr
