#pragma once
// The system's image picker, presented modally over a screen: the photo library or the camera, with
// or without editing (a square crop). A person picks a picture or cancels; the delegate hears it and
// dismisses the picker. The stand-in offers a few sample pictures as buttons ("Photo 1", ...); tests
// and the shell may also hand it a picture with pick(). The device's camera can be switched off.
#include "ui/Image.h"
#include "ui/ViewController.h"

#include <memory>

namespace ui {

class ImagePickerController;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

struct ImagePickerInfo {
    ImagePtr originalImage;
    /// The square crop, with editing on; nothing otherwise.
    ImagePtr editedImage;
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(ImagePickerController&, const ImagePickerInfo&) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController&) {}
};

class ImagePickerController : public ViewController {
public:
    static constexpr int kSamplePictures = 3;

    static bool isSourceTypeAvailable(ImagePickerSourceType sourceType);
    /// Whether the device has a camera (it has one until switched off).
    static void setCameraAvailable(bool available);

    ImagePickerSourceType sourceType = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate;

    void viewDidLoad() override;

    /// The person picks `image`.
    void pick(const ImagePtr& image);
    /// The person cancels.
    void cancel();
};

} // namespace ui
