/*
 * Serves albums, single assets and saves from a folder tree, behind a permission status. The four
 * asynchronous calls take the same course: while the status is undecided they leave a copy of
 * themselves in a waiting list and return. Otherwise they refuse, or do their file work on the
 * calling thread, and hand over the outcome through gcd::async. setAuthorizationStatus() starts
 * the waiting copies again, and these pass the same check anew. The status is atomic, but the
 * waiting list is not, so these calls belong on the main queue.
 */
#include "media/PhotoLibrary.h"

#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"
#include "foundation/Uuid.h"
#include "ui/SystemQuestion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <utility>

namespace media {
namespace {

// Starts as Authorized, so uses wait for an answer only after the status has been set to
// NotDetermined.
std::atomic<AuthorizationStatus> gAuthorization = AuthorizationStatus::Authorized;

/// The uses of the library that wait for the person's answer, and the question (main queue only).
struct Asking {
    std::vector<std::function<void()>> waiting;
    ui::AlertViewPtr question;
};

Asking& asking()
{
    static Asking state;
    return state;
}

struct AlbumDescription {
    std::string name;
    unsigned type = AssetsGroupType::Album;
};

// Starts from defaults and lets "album.json" replace the name and the type separately. A folder
// "Trip" whose file holds only the type "event" stays named "Trip" and becomes an Event album;
// without a readable file it is a plain album.
AlbumDescription describe(const std::filesystem::path& folder)
{
    AlbumDescription description{folder.filename().string(), AssetsGroupType::Album};
    if (folder.filename() == PhotoLibrary::kSavedPhotosFolder)
        description = {PhotoLibrary::kSavedPhotosName, AssetsGroupType::SavedPhotos};
    const auto text = ns::Files::read(folder / "album.json");
    if (!text)
        return description;
    const auto read = ns::JsonReader::read(*text);
    const auto& json = read.value;
    if (!json.is_object()) {
        KVR_LOGW("album description in {} is not a JSON object", folder.string());
        return description;
    }
    if (const auto name = json.find("name"); name != json.end() && name->is_string())
        description.name = name->get<std::string>();
    if (const auto type = json.find("type"); type != json.end() && type->is_string())
        description.type = AssetsGroup::typeOfText(type->get<std::string>());
    return description;
}

} // namespace

std::filesystem::path PhotoLibrary::rootFolder() { return ns::DataRoot::home() / "PhotoLibrary"; }

AuthorizationStatus PhotoLibrary::authorizationStatus() { return gAuthorization; }

void PhotoLibrary::setAuthorizationStatus(AuthorizationStatus status)
{
    // Stored before the waiting uses are released, because each checks the status again and would
    // go back to waiting if it still read NotDetermined.
    gAuthorization = status;
    ui::keepSystemStatus(ui::PrivacyService::Photos, status);
    // Nobody has answered yet, so the question and the waiting uses stay.
    if (status == AuthorizationStatus::NotDetermined)
        return;
    auto& state = asking();
    ui::withdrawSystemQuestion(state.question);
    state.question.reset();
    // The list is emptied as it is taken, so a later status change cannot start the same use
    // twice.
    for (auto& use : std::exchange(state.waiting, {}))
        gcd::async(std::move(use));
}

// True means that the use was kept for later and the caller must return at once; false means that
// the caller goes on itself. When askedAhead() causes the false, the caller's own status check
// decides, and a status still NotDetermined counts as a refusal there.
bool PhotoLibrary::waitsForAnswer(std::function<void()> use)
{
    if (authorizationStatus() != AuthorizationStatus::NotDetermined || ui::askedAhead(ui::PrivacyService::Photos))
        return false;
    auto& state = asking();
    state.waiting.push_back(std::move(use));
    // One question serves all waiting uses. Another is asked only when there is none or the last
    // one is no longer visible.
    if (!state.question || !state.question->isVisible()) {
        state.question = ui::askSystemQuestion(ui::PrivacyService::Photos, [](bool allowed) {
            setAuthorizationStatus(allowed ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied);
        });
    }
    return true;
}

void PhotoLibrary::fillNewLibrary(const std::vector<ui::ImagePtr>& photos)
{
    std::error_code error;
    // Only a library whose root folder does not exist is filled. An existing one is left alone
    // even when empty, as is one whose state cannot be read.
    if (std::filesystem::exists(rootFolder(), error) || error)
        return;
    const auto folder = rootFolder() / kSavedPhotosFolder;
    if (!ns::Files::makePrivateFolder(folder)) {
        KVR_LOGW("the photo library's folder {} cannot be made", folder.string());
        return;
    }
    int number = 0;
    for (const auto& photo : photos) {
        const std::string bytes = photo ? photo->jpegData(0.9) : std::string();
        // The number rises for a photo that fails too, so names follow positions: if the second of
        // three fails, IMG_1.jpg and IMG_3.jpg remain.
        const auto file = folder / ("IMG_" + std::to_string(++number) + ".jpg");
        if (bytes.empty() || !ns::Files::writeAtomically(file, bytes))
            KVR_LOGW("the photo {} cannot be written", file.string());
    }
}

std::vector<AssetsGroupPtr> PhotoLibrary::groups(unsigned types) const
{
    std::vector<AssetsGroupPtr> found;
    bool savedPhotosSeen = false;
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(rootFolder(), error)) {
        if (entry.is_directory(error))
            folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        const auto description = describe(folder);
        savedPhotosSeen = savedPhotosSeen || description.type == AssetsGroupType::SavedPhotos;
        if (types & description.type)
            found.push_back(std::make_shared<AssetsGroup>(folder, description.name, description.type));
    }
    // The album is offered even before its folder exists, and is then empty. A request that
    // includes SavedPhotos therefore gets at least one group, which the two save calls rely on.
    if (!savedPhotosSeen && (types & AssetsGroupType::SavedPhotos))
        found.push_back(std::make_shared<AssetsGroup>(rootFolder() / kSavedPhotosFolder, kSavedPhotosName, AssetsGroupType::SavedPhotos));
    // Puts saved photos first; the stable form keeps the path order within both parts.
    std::stable_partition(found.begin(), found.end(), [](const AssetsGroupPtr& group) { return group->type() == AssetsGroupType::SavedPhotos; });
    return found;
}

void PhotoLibrary::enumerateGroups(unsigned types, GroupBlock block, FailureBlock failure) const
{
    // The captures are copies because the arguments are still needed below when there is no wait.
    // Copying the library too frees the waiting call from the lifetime of the caller's object.
    if (waitsForAnswer([library = *this, types, block, failure] { library.enumerateGroups(types, block, failure); }))
        return;
    if (authorizationStatus() != AuthorizationStatus::Authorized) {
        gcd::async([failure = std::move(failure)] {
            if (failure)
                failure("User denied access");
        });
        return;
    }
    // The groups are gathered now, on the calling thread; only the calls to the block are put off.
    gcd::async([groups = groups(types), block = std::move(block)] {
        if (!block)
            return;
        bool stop = false;
        for (const auto& group : groups) {
            block(group, stop);
            if (stop)
                return;
        }
        // A null group tells the block that the list is complete. It is not sent when the block
        // stopped early.
        block(nullptr, stop);
    });
}

// An address that leads to no asset is not a failure: the result is called with null. The failure
// block hears only of refused access.
void PhotoLibrary::assetForURL(const std::string& assetUrl, AssetResult result, FailureBlock failure) const
{
    if (waitsForAnswer([library = *this, assetUrl, result, failure] { library.assetForURL(assetUrl, result, failure); }))
        return;
    if (authorizationStatus() != AuthorizationStatus::Authorized) {
        gcd::async([failure = std::move(failure)] {
            if (failure)
                failure("User denied access");
        });
        return;
    }
    AssetPtr found;
    constexpr std::string_view kScheme = "assets-library://";
    if (assetUrl.starts_with(kScheme)) {
        // The address names a file; only one inside the library's folder is an asset.
        std::error_code fileError;
        std::error_code rootError;
        std::error_code kindError;
        // Resolves ".." and symbolic links before the comparison. With the root
        // /data/PhotoLibrary, the path /data/PhotoLibrary/../a.jpg becomes /data/a.jpg and is
        // turned away.
        const auto file = std::filesystem::weakly_canonical(std::filesystem::path(assetUrl.substr(kScheme.size())), fileError);
        const auto root = std::filesystem::weakly_canonical(rootFolder(), rootError);
        // Compares whole path components, and the file is inside when the root runs out first.
        // Comparing text would wrongly take /data/PhotoLibrary2/a.jpg as inside
        // /data/PhotoLibrary.
        const bool inside = !fileError && !rootError &&
            std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
        const auto type = Asset::typeOfFile(file);
        if (inside && type != AssetType::Unknown && std::filesystem::is_regular_file(file, kindError))
            found = std::make_shared<Asset>(file, type);
    }
    gcd::async([result = std::move(result), found] {
        if (result)
            result(found);
    });
}

void PhotoLibrary::writeImageToSavedPhotosAlbum(const ui::ImagePtr& image, SaveCompletion completion) const
{
    if (waitsForAnswer([library = *this, image, completion] { library.writeImageToSavedPhotosAlbum(image, completion); }))
        return;
    std::string error;
    std::string url;
    if (authorizationStatus() != AuthorizationStatus::Authorized) {
        error = "User denied access";
    } else if (!image) {
        error = "No image to save";
    } else {
        const std::string bytes = image->jpegData(0.9);
        const auto folder = groups(AssetsGroupType::SavedPhotos).front()->folder();
        const auto file = folder / ("IMG_" + ns::Uuid::make() + ".jpg");
        // The checks run in this order so that a picture that cannot be encoded leaves nothing on
        // disk, and the folder is there before the file is written.
        if (bytes.empty() || !ns::Files::makePrivateFolder(folder) || !ns::Files::writeAtomically(file, bytes))
            error = "The picture could not be written";
        else
            url = Asset(file, AssetType::Photo).url();
    }
    // The completion is called for success and failure alike; an empty error means that the
    // picture was saved.
    gcd::async([completion = std::move(completion), url, error] {
        if (completion)
            completion(url, error);
    });
}

void PhotoLibrary::writeVideoAtPathToSavedPhotosAlbum(const std::filesystem::path& video, VideoSaveCompletion completion) const
{
    if (waitsForAnswer([library = *this, video, completion] { library.writeVideoAtPathToSavedPhotosAlbum(video, completion); }))
        return;
    int errorCode = 0;
    std::string url;
    if (authorizationStatus() != AuthorizationStatus::Authorized) {
        errorCode = kAccessDeniedError;
    } else {
        // The whole video is held in memory while it is copied, and the source file stays where it
        // is.
        const auto bytes = ns::Files::read(video);
        const auto folder = groups(AssetsGroupType::SavedPhotos).front()->folder();
        // A fresh id keeps saves from overwriting each other, and the extension is kept: clip.mov
        // is saved as "VID_", the id and ".mov".
        const auto file = folder / ("VID_" + ns::Uuid::make() + video.extension().string());
        if (!bytes || !ns::Files::makePrivateFolder(folder) || !ns::Files::writeAtomically(file, *bytes))
            errorCode = kWriteFailedError;
        else
            url = Asset(file, AssetType::Video).url();
    }
    gcd::async([completion = std::move(completion), url, errorCode] {
        if (completion)
            completion(url, errorCode);
    });
}

} // namespace media
