#pragma once
// One album of the photo library: a folder whose "album.json" names it ({"name": ..., "type":
// "savedPhotos" | "library" | "album" | "event" | "faces" | "photoStream"}) and whose picture and
// video files are its assets, oldest first by file name. A filter limits what counting and
// enumerating see.
#include "media/Asset.h"

#include <functional>
#include <string>
#include <vector>

namespace media {

/// Album types, combinable as a mask.
struct AssetsGroupType {
    static constexpr unsigned Library = 1 << 0;
    static constexpr unsigned Album = 1 << 1;
    static constexpr unsigned Event = 1 << 2;
    static constexpr unsigned Faces = 1 << 3;
    static constexpr unsigned SavedPhotos = 1 << 4;
    static constexpr unsigned PhotoStream = 1 << 5;
    static constexpr unsigned All = 0xFFFFFFFF;
};

enum class AssetsFilter { AllAssets, AllPhotos, AllVideos };

class AssetsGroup {
public:
    /// `stop` set to true ends an enumeration early.
    using AssetBlock = std::function<void(const AssetPtr& asset, size_t index, bool& stop)>;

    AssetsGroup(std::filesystem::path folder, std::string name, unsigned type);

    const std::string& name() const { return name_; }
    /// One of AssetsGroupType.
    unsigned type() const { return type_; }
    const std::filesystem::path& folder() const { return folder_; }

    void setAssetsFilter(AssetsFilter filter) { filter_ = filter; }
    AssetsFilter assetsFilter() const { return filter_; }
    /// Assets that pass the filter.
    size_t numberOfAssets() const;
    /// The square thumbnail of the newest asset that passes the filter; nothing for an empty album.
    ui::ImagePtr posterImage() const;
    /// Calls `block` for each asset that passes the filter, synchronously; newest first with `reverse`.
    void enumerateAssets(bool reverse, const AssetBlock& block) const;

    /// Type text of "album.json" for a type, and back (unknown texts are albums).
    static std::string typeText(unsigned type);
    static unsigned typeOfText(const std::string& text);

private:
    std::vector<AssetPtr> filteredAssets() const;

    std::filesystem::path folder_;
    std::string name_;
    unsigned type_;
    AssetsFilter filter_ = AssetsFilter::AllAssets;
    mutable std::vector<AssetPtr> assets_;
    mutable bool read_ = false;
};

using AssetsGroupPtr = std::shared_ptr<AssetsGroup>;

} // namespace media
