#pragma once
// The system image picker: the camera, or the photo library's camera roll. The camera of this
// headless device takes a generated picture when its shutter ("拍照") is pressed; tests and the
// shell may instead hand it a picture (takePicture) or cancel it. Whether the device has a camera
// is a switch (on by default), and so is the person's camera permission (not asked by default: the
// camera asks when it opens, with the phone's question, unless the device was asked ahead; until
// the answer the camera counts as allowed, as the app reads it). The library source is a screen on which tests and the shell choose
// a picture (takePicture) or a video file (pickMovie). With editing on, the edited picture is the
// original's centred square.
//
// The delegate hears the result and each page the picker shows; without one (or when it does not answer cancel) the picker
// dismisses itself on cancel.
#include "ui/Image.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class ImagePickerController;

constexpr const char* kMediaTypeImage = "public.image";
constexpr const char* kMediaTypeMovie = "public.movie";

struct ImagePickerMediaInfo {
    std::string mediaType;
    ImagePtr originalImage;
    ImagePtr editedImage;
    std::optional<std::filesystem::path> mediaURL;
    /// The photo library's address of a picture chosen from the library.
    std::optional<std::string> referenceURL;
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerDidFinishPickingMedia(ImagePickerController&, const ImagePickerMediaInfo&) {}
    /// Answers whether the delegate handled the cancel (false: the picker dismisses itself).
    virtual bool imagePickerControllerDidCancel(ImagePickerController&) { return false; }
    /// The picker begins to show one of its pages, and has shown it.
    virtual void imagePickerWillShowPage(ImagePickerController&, bool /*animated*/) {}
    virtual void imagePickerDidShowPage(ImagePickerController&, bool /*animated*/) {}
};

class ImagePickerController : public ViewController {
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
    enum class CameraAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

    static bool isSourceTypeAvailable(SourceType source);
    /// The media types a source offers; none for a camera the device lacks.
    static std::vector<std::string> availableMediaTypesForSourceType(SourceType source);
    static void setCameraAvailable(bool available);
    /// The person's answer about the camera (the device's privacy setting).
    static CameraAuthorizationStatus cameraAuthorizationStatus();
    static void setCameraAuthorizationStatus(CameraAuthorizationStatus status);
    /// The photos of this device's camera roll, as the library page offers them (the device's
    /// photo library starts with the same ones).
    static std::vector<ImagePtr> cameraRollPhotos();

    /// The quality picked videos are handed over in.
    enum class VideoQuality { High, Medium, Low };

    SourceType sourceType = SourceType::PhotoLibrary;
    VideoQuality videoQuality = VideoQuality::Medium;
    bool allowsEditing = false;
    std::vector<std::string> mediaTypes{kMediaTypeImage};
    std::weak_ptr<ImagePickerControllerDelegate> delegate;

    /// The camera's shot (or the chosen picture): reports it to the delegate.
    void takePicture(ImagePtr picture);
    /// Reports a picture chosen from the library at its library address.
    void pickLibraryPicture(ImagePtr picture, std::string referenceURL);
    /// Reports a chosen video file.
    void pickMovie(const std::filesystem::path& file);
    void cancel();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void buildCamera();
    void buildLibrary();
    void report(ImagePickerMediaInfo info);
};

} // namespace ui
