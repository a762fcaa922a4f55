#include "ui/ImagePickerController.h"

#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationItem.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace ui {
namespace {

std::atomic<bool>& cameraAvailable()
{
    static std::atomic<bool> available{true};
    return available;
}

/// A sample photo: a square of one colour per sample.
ImagePtr samplePicture(int index)
{
    static const Color colours[] = {Color{0.93, 0.55, 0.36, 1}, Color{0.36, 0.62, 0.85, 1}, Color{0.45, 0.75, 0.45, 1}};
    return Image::filled(colours[index % 3], {600, 600});
}

/// The centred square of the picture.
ImagePtr squareCrop(const ImagePtr& image)
{
    const auto size = image->size();
    const double side = std::min(size.width, size.height);
    return Image::draw({side, side}, image->scale(), [image, size, side](cairo_t* cairo) {
        cairo_set_source_surface(cairo, image->surface().get(), -(size.width - side) / 2, -(size.height - side) / 2);
        cairo_paint(cairo);
    });
}

} // namespace

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType sourceType)
{
    return sourceType != ImagePickerSourceType::Camera || cameraAvailable().load();
}

void ImagePickerController::setCameraAvailable(bool available) { cameraAvailable() = available; }

void ImagePickerController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setTitle(sourceType == ImagePickerSourceType::Camera ? "Camera" : "Photos");
    view()->setBackgroundColor(Color::whiteColor());
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    navigationItem().setRightBarButtonItem(BarButtonItem::withTitle("Cancel", [weakSelf](BarButtonItem&) {
        if (auto self = weakSelf.lock())
            static_cast<ImagePickerController&>(*self).cancel();
    }));
    for (int index = 0; index < kSamplePictures; ++index) {
        auto button = std::make_shared<Button>(Rect{20 + 115.0 * index, 100, 105, 105});
        button->setBackgroundImage(samplePicture(index));
        button->setTitle("Photo " + std::to_string(index + 1));
        button->addAction(ControlEvent::TouchUpInside, [weakSelf, index](Control&) {
            if (auto self = weakSelf.lock())
                static_cast<ImagePickerController&>(*self).pick(samplePicture(index));
        });
        view()->addSubview(button);
    }
}

void ImagePickerController::pick(const ImagePtr& image)
{
    const auto keep = shared_from_this();
    ImagePickerInfo info{image, allowsEditing && image ? squareCrop(image) : nullptr};
    if (auto watcher = delegate.lock())
        watcher->didFinishPickingMediaWithInfo(*this, info);
}

void ImagePickerController::cancel()
{
    const auto keep = shared_from_this();
    if (auto watcher = delegate.lock())
        watcher->imagePickerControllerDidCancel(*this);
}

} // namespace ui
