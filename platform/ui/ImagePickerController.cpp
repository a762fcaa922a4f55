/*
 * Puts up a simulated picker page, camera or photo library, and turns a tap into an
 * ImagePickerMediaInfo for the delegate. viewDidLoad reads sourceType once to choose the page, so
 * it has to be set before the view loads. The buttons lead to takePicture or cancel; takePicture
 * and the other pick methods end in report, which passes the result on or dismisses the picker.
 * Camera availability, permission and the pending question are shared by the whole process, not
 * held per picker.
 */
#include "ui/ImagePickerController.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/SystemQuestion.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace ui {
namespace {

std::atomic<bool> gCameraAvailable = true;
std::atomic<ImagePickerController::CameraAuthorizationStatus> gCameraAuthorization =
    ImagePickerController::CameraAuthorizationStatus::NotDetermined;

/// The camera's question while it shows (main queue only).
AlertViewPtr& cameraQuestion()
{
    static AlertViewPtr question;
    return question;
}

// Runs at every appearance of a camera page, so each guard prevents a repeat: the status is
// already decided, the device was asked ahead, or an earlier question is still on screen. A
// question that is no longer visible does not block a new one.
void askForTheCamera()
{
    using Status = ImagePickerController::CameraAuthorizationStatus;
    auto& question = cameraQuestion();
    if (gCameraAuthorization != Status::NotDetermined || askedAhead(PrivacyService::Camera) || (question && question->isVisible()))
        return;
    // The answer goes through the public setter, so a tap on the question and a direct call store
    // the status and clear the question in the same way.
    question = askSystemQuestion(PrivacyService::Camera, [](bool allowed) {
        ImagePickerController::setCameraAuthorizationStatus(allowed ? Status::Authorized : Status::Denied);
    });
}

// The picture the headless camera sees: a sky over a green field.
ImagePtr cameraScene()
{
    // The sky fills rows 0 to 600 and the field the remaining 360, which covers all 960 rows. The
    // picture is wider than high, so its centred square really differs from it.
    return Image::draw({1280, 960}, 1, [](cairo_t* cairo) {
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.35, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.8, 0.9, 1.0);
        cairo_set_source(cairo, sky);
        cairo_rectangle(cairo, 0, 0, 1280, 600);
        cairo_fill(cairo);
        // The cairo context holds its own reference to its source, so this gives up only the
        // reference taken at creation.
        cairo_pattern_destroy(sky);
        cairo_set_source_rgb(cairo, 0.3, 0.6, 0.3);
        cairo_rectangle(cairo, 0, 600, 1280, 360);
        cairo_fill(cairo);
    });
}

// The camera roll of this device: a few photos, each a square of one colour.
constexpr int kLibraryPhotos = 3;

ImagePtr libraryPhoto(int index)
{
    static const Color colours[] = {Color{0.93, 0.55, 0.36, 1}, Color{0.36, 0.62, 0.85, 1}, Color{0.45, 0.75, 0.45, 1}};
    // The remainder wraps larger indexes, so 3 gives the first colour again. The index must not be
    // negative.
    return Image::filled(colours[index % kLibraryPhotos], {600, 600});
}

} // namespace

// Uses the same libraryPhoto as the library page, so entry 0 here is the picture behind the button
// labelled 照片1.
std::vector<ImagePtr> ImagePickerController::cameraRollPhotos()
{
    std::vector<ImagePtr> photos;
    for (int index = 0; index < kLibraryPhotos; ++index)
        photos.push_back(libraryPhoto(index));
    return photos;
}

namespace {

// Cuts equal strips off the two ends of the longer side. For 1280 x 960 the side is 960 and the
// source is shifted by -160 across and 0 down, so columns 160 to 1120 remain. A null image, or one
// without a surface, comes back unchanged.
ImagePtr centredSquare(const ImagePtr& image)
{
    if (!image || !image->surface())
        return image;
    const Size pixels = image->pixelSize();
    const double side = std::min(pixels.width, pixels.height);
    const auto source = image->surface();
    return Image::draw({side, side}, 1, [&](cairo_t* cairo) {
        cairo_set_source_surface(cairo, source.get(), -(pixels.width - side) / 2, -(pixels.height - side) / 2);
        cairo_paint(cairo);
    });
}

std::shared_ptr<Button> textButton(const std::string& title, Rect frame, std::function<void()> action)
{
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title);
    button->setTitleColor(Color::whiteColor());
    button->addAction(ControlEvent::TouchUpInside, [action = std::move(action)](Control&) { action(); });
    return button;
}

} // namespace

// Only the camera can be missing; both photo sources are available whatever the switch says.
bool ImagePickerController::isSourceTypeAvailable(SourceType source) { return source != SourceType::Camera || gCameraAvailable; }

std::vector<std::string> ImagePickerController::availableMediaTypesForSourceType(SourceType source)
{
    if (!isSourceTypeAvailable(source))
        return {};
    return {kMediaTypeImage, kMediaTypeMovie};
}

void ImagePickerController::setCameraAvailable(bool available) { gCameraAvailable = available; }

ImagePickerController::CameraAuthorizationStatus ImagePickerController::cameraAuthorizationStatus() { return gCameraAuthorization; }

// Serves both the person's answer and a status set from code; in the second case it also takes
// down a question still on screen. The question is withdrawn before the pointer is reset, because
// withdrawing needs it.
void ImagePickerController::setCameraAuthorizationStatus(CameraAuthorizationStatus status)
{
    gCameraAuthorization = status;
    keepSystemStatus(PrivacyService::Camera, status);
    withdrawSystemQuestion(cameraQuestion());
    cameraQuestion().reset();
}

void ImagePickerController::viewDidLoad()
{
    view()->setBackgroundColor(Color::blackColor());
    // SavedPhotosAlbum has no page of its own and gets the library page too.
    if (sourceType == SourceType::Camera)
        buildCamera();
    else
        buildLibrary();
}

void ImagePickerController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (auto listener = delegate.lock())
        listener->imagePickerWillShowPage(*this, animated);
}

// The permission question is put before the delegate hears that the page is shown, so a listener
// that reads the status here may still find NotDetermined.
void ImagePickerController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (sourceType == SourceType::Camera)
        askForTheCamera();
    if (auto listener = delegate.lock())
        listener->imagePickerDidShowPage(*this, animated);
}

void ImagePickerController::buildCamera()
{
    const Rect screen = Screen::main().bounds();
    // The buttons belong to the picker's own view, so a strong pointer in their actions would form
    // a cycle and the picker would never be freed. Each tap locks the weak pointer and does
    // nothing if the picker is gone.
    std::weak_ptr<ViewController> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<ImagePickerController>(weak.lock()); };
    view()->addSubview(textButton("取消", {10, screen.height() - 60, 60, 44}, [self] {
        if (auto picker = self())
            picker->cancel();
    }));
    view()->addSubview(textButton("拍照", {(screen.width() - 70) / 2, screen.height() - 80, 70, 70}, [self] {
        if (auto picker = self())
            picker->takePicture(cameraScene());
    }));
}

void ImagePickerController::buildLibrary()
{
    const Rect screen = Screen::main().bounds();
    auto title = std::make_shared<Label>(Rect{0, 20, screen.width(), 44});
    title->setText("照片");
    title->setTextColor(Color::whiteColor());
    title->setTextAlignment(TextAlignment::Center);
    view()->addSubview(title);
    std::weak_ptr<ViewController> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<ImagePickerController>(weak.lock()); };
    view()->addSubview(textButton("取消", {screen.width() - 70, 20, 60, 44}, [self] {
        if (auto picker = self())
            picker->cancel();
    }));
    for (int index = 0; index < kLibraryPhotos; ++index) {
        // The left edges fall at 20, 135 and 250: each button is 105 wide with a gap of 10.
        auto photo = textButton("", {20 + 115.0 * index, 100, 105, 105}, [self, index] {
            if (auto picker = self())
                picker->takePicture(libraryPhoto(index));
        });
        // The buttons have an empty title, so this label, counted from 1, is what tells them
        // apart.
        photo->setAccessibilityLabel("照片" + std::to_string(index + 1));
        photo->setBackgroundImage(libraryPhoto(index));
        view()->addSubview(photo);
    }
}

// With allowsEditing the 1280 x 960 camera scene is reported along with a 960 x 960 editedImage;
// without it editedImage stays null. The picture is copied into info, not moved, because the crop
// still needs it.
void ImagePickerController::takePicture(ImagePtr picture)
{
    ImagePickerMediaInfo info;
    info.mediaType = kMediaTypeImage;
    info.originalImage = picture;
    if (allowsEditing)
        info.editedImage = centredSquare(picture);
    report(std::move(info));
}

// Fills referenceURL, which takePicture leaves empty.
void ImagePickerController::pickLibraryPicture(ImagePtr picture, std::string referenceURL)
{
    ImagePickerMediaInfo info;
    info.mediaType = kMediaTypeImage;
    info.originalImage = std::move(picture);
    info.referenceURL = std::move(referenceURL);
    report(std::move(info));
}

// Both images stay null for a movie, so a delegate has to look at mediaType before using them.
void ImagePickerController::pickMovie(const std::filesystem::path& file)
{
    ImagePickerMediaInfo info;
    info.mediaType = kMediaTypeMovie;
    info.mediaURL = file;
    report(std::move(info));
}

// With a live delegate the picker stays up, and dismissing it is left to the delegate.
void ImagePickerController::report(ImagePickerMediaInfo info)
{
    // The delegate may drop the last outside reference to the picker during the call; this one
    // keeps it alive until the method returns. The picker must already be owned by a shared_ptr,
    // or shared_from_this throws.
    auto keep = shared_from_this();
    if (auto listener = delegate.lock())
        listener->imagePickerDidFinishPickingMedia(*this, info);
    else
        dismissViewController(true);
}

void ImagePickerController::cancel()
{
    auto keep = shared_from_this();
    auto listener = delegate.lock();
    // Unlike in report, a live delegate is not enough here: it must return true to keep the picker
    // from dismissing itself, and the default implementation returns false.
    if (!listener || !listener->imagePickerControllerDidCancel(*this))
        dismissViewController(true);
}

} // namespace ui
