#pragma once
// The original-size choice a preview attaches to a library asset; it travels with the asset to
// whoever reads the picked assets.
#include "media/Asset.h"

#include <optional>

namespace kvr::assetsl {

inline constexpr const char* kSelectOrinalImageKey = "selectOrinalImage";

inline std::optional<bool> selectOrinalImage(const media::Asset& asset) { return asset.attachedFlag(kSelectOrinalImageKey); }
inline void setSelectOrinalImage(media::Asset& asset, std::optional<bool> value) { asset.setAttachedFlag(kSelectOrinalImageKey, value); }

} // namespace kvr::assetsl
