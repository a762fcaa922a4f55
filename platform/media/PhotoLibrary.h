#pragma once
// The device's photo library, kept in the folder "PhotoLibrary" of the data root: each subfolder
// is an album (see AssetsGroup). The saved-photos album (folder "Camera Roll", shown as "相机胶卷"
// unless its description names it) always exists, even before its folder does; saving a picture
// writes a JPEG into it. Access may be refused (the device's
// privacy setting): enumerations then fail. Results reach the caller on the main queue.
#include "media/AssetsGroup.h"

#include <functional>
#include <memory>
#include <string>

namespace media {

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

class PhotoLibrary {
public:
    /// `group` is null for the call that ends an enumeration.
    using GroupBlock = std::function<void(const AssetsGroupPtr& group, bool& stop)>;
    using FailureBlock = std::function<void(const std::string& error)>;
    using SaveCompletion = std::function<void(const std::string& assetUrl, const std::string& error)>;

    PhotoLibrary() = default;

    static std::filesystem::path rootFolder();
    static constexpr const char* kSavedPhotosFolder = "Camera Roll";
    static constexpr const char* kSavedPhotosName = "相机胶卷";
    /// A new device's camera roll: when the library's folder does not exist yet, writes `photos`
    /// as JPEGs into the saved-photos album (a library used before stays as it is).
    static void fillNewLibrary(const std::vector<ui::ImagePtr>& photos);

    /// The device's privacy setting for the library (Authorized unless changed). While it is not
    /// determined on a device not asked ahead, the first use of the library puts the phone's
    /// question, and every use waits for the answer; setting the status (the person's answer, or a
    /// script's ahead of it) takes the question back and lets the waiting uses go on. Main queue.
    static AuthorizationStatus authorizationStatus();
    static void setAuthorizationStatus(AuthorizationStatus status);

    /// On the main queue: one call per album of the given types (saved photos first), then one
    /// call with null; or, when access is refused, one call of `failure`.
    void enumerateGroups(unsigned types, GroupBlock block, FailureBlock failure) const;
    using AssetResult = std::function<void(const AssetPtr& asset)>;
    /// On the main queue: the asset at the address `assetUrl` (Asset::url), or null when no
    /// picture or video of the library is there; or, when access is refused, `failure`. An address
    /// outside the library's folder finds nothing.
    void assetForURL(const std::string& assetUrl, AssetResult result, FailureBlock failure) const;
    /// Writes the picture as JPEG into the saved-photos album; the completion (main queue) gets
    /// the new asset's address or an error.
    void writeImageToSavedPhotosAlbum(const ui::ImagePtr& image, SaveCompletion completion) const;

    /// Why a video could not be saved.
    static constexpr int kWriteFailedError = -3301;
    static constexpr int kAccessDeniedError = -3311;
    using VideoSaveCompletion = std::function<void(const std::string& assetUrl, int errorCode)>;
    /// Copies the video file into the saved-photos album; the completion (main queue) gets the new
    /// asset's address and 0, or no address and one of the error codes above.
    void writeVideoAtPathToSavedPhotosAlbum(const std::filesystem::path& video, VideoSaveCompletion completion) const;

private:
    std::vector<AssetsGroupPtr> groups(unsigned types) const;
    /// True when `use` must wait for the person's answer (it runs again once the status is set).
    static bool waitsForAnswer(std::function<void()> use);
};

} // namespace media
