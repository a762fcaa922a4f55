#pragma once
// One item of the photo library: a picture or video file in an album folder. An asset reads its
// file when asked (thumbnails, full images, bytes), so an asset whose file vanished gives no
// images and a size of 0. Callers may attach small flags to an asset object; they live as long as
// the object.
#include "ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace media {

enum class AssetType { Photo, Video, Unknown };

enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

/// The stored form of an asset: its file, read on demand.
class AssetRepresentation {
public:
    explicit AssetRepresentation(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }
    std::string filename() const { return file_.filename().string(); }
    /// The file's size in bytes; 0 when it is gone.
    uint64_t size() const;
    /// The picture fitted inside the main screen's pixels (never enlarged), at scale 1.
    ui::ImagePtr fullScreenImage() const;
    /// The picture at its stored size.
    ui::ImagePtr fullResolutionImage() const;
    double scale() const { return 1; }
    ImageOrientation orientation() const { return ImageOrientation::Up; }
    /// Copies up to `length` bytes from `offset` into `buffer`; the count copied, or nothing when
    /// the file cannot be read there.
    std::optional<size_t> getBytes(char* buffer, uint64_t offset, size_t length) const;
    /// The file's own bytes; nothing when it cannot be read.
    std::optional<std::string> data() const;

private:
    std::filesystem::path file_;
};

/// The type identifier of a GIF picture.
inline constexpr const char* kUTTypeGIF = "com.compuserve.gif";

class Asset {
public:
    Asset(std::filesystem::path file, AssetType type) : representation_(std::move(file)), type_(type) {}

    AssetType type() const { return type_; }
    /// The asset's address ("assets-library://" + path), unique in the library.
    std::string url() const;
    /// Seconds of a video; 0 for a picture or an unreadable video.
    double duration() const;
    /// A square thumbnail of 150 pixels, centred; a grey square for a video; nothing when the file is gone.
    ui::ImagePtr thumbnail() const;
    /// The picture scaled to 150 pixels on its longer side; nothing when the file is gone.
    ui::ImagePtr aspectRatioThumbnail() const;
    const AssetRepresentation& defaultRepresentation() const { return representation_; }
    /// The stored form of the given type: the file itself when its bytes are of that type (only
    /// kUTTypeGIF is known); nothing otherwise.
    std::optional<AssetRepresentation> representationForUTI(const std::string& uti) const;

    /// A flag attached to this asset object under `key` (nothing until set).
    std::optional<bool> attachedFlag(const std::string& key) const;
    void setAttachedFlag(const std::string& key, std::optional<bool> value);

    /// The type a file's extension gives (jpg, jpeg, png, gif: photo; mp4, mov, m4v: video).
    static AssetType typeOfFile(const std::filesystem::path& file);

private:
    AssetRepresentation representation_;
    AssetType type_;
    std::map<std::string, std::optional<bool>> flags_;
};

using AssetPtr = std::shared_ptr<Asset>;

/// Scales `image` so that it fits inside `pixels` (width and height), never enlarging; scale 1.
ui::ImagePtr fitImage(const ui::ImagePtr& image, double maxWidth, double maxHeight);

} // namespace media
