/*
 * Shows a picture on black under a square outline with two buttons, and cuts out its centre when
 * the right one is pressed. viewDidLoad() ties the buttons to cancel() and done(); done() takes
 * the area from cropRect() and hands the result to onDidCropToImage. The area follows from the
 * pixel size and the preset alone, not from the views.
 */
#include "ui/ImageCropViewController.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace ui {

Rect ImageCropViewController::cropRect() const
{
    if (!image_)
        return {};
    const Size pixels = image_->pixelSize();
    if (defaultAspectRatioPreset != 1)
        return {0, 0, pixels.width, pixels.height};
    // floor keeps the origin on whole pixels: 300 by 201 gives a side of 201 at x 49, y 0.
    const double side = std::min(pixels.width, pixels.height);
    return {std::floor((pixels.width - side) / 2), std::floor((pixels.height - side) / 2), side, side};
}

void ImageCropViewController::viewDidLoad()
{
    const Rect screen = Screen::main().bounds();
    view()->setBackgroundColor(Color::blackColor());
    auto picture = std::make_shared<ImageView>(image_);
    picture->setFrame({0, 64, screen.width(), screen.height() - 128});
    picture->setContentMode(ContentMode::ScaleAspectFit);
    view()->addSubview(picture);
    auto frame = std::make_shared<View>(Rect{0, (screen.height() - screen.width()) / 2, screen.width(), screen.width()});
    frame->setBorderColor(Color::whiteColor());
    frame->setBorderWidth(1);
    frame->setUserInteractionEnabled(false);
    view()->addSubview(frame);
    // The buttons live in this screen's own view, so a strong pointer in their actions would keep
    // the screen alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    const auto button = [&](const std::string& title, double x, void (ImageCropViewController::*action)()) {
        auto item = std::make_shared<Button>(Rect{x, screen.height() - 54, 60, 44});
        item->setTitle(title);
        item->setTitleColor(Color::whiteColor());
        item->addAction(ControlEvent::TouchUpInside, [weak, action](Control&) {
            if (auto self = std::static_pointer_cast<ImageCropViewController>(weak.lock()))
                (self.get()->*action)();
        });
        view()->addSubview(item);
    };
    button("取消", 10, &ImageCropViewController::cancel);
    button("完成", screen.width() - 70, &ImageCropViewController::done);
}

void ImageCropViewController::done()
{
    // The callback may drop the last owner of this screen; `keep` holds it until done() returns.
    auto keep = shared_from_this();
    const Rect rect = cropRect();
    ImagePtr cropped;
    // Without a surface the callback still runs, with a null picture.
    if (const auto source = image_ ? image_->surface() : nullptr) {
        cropped = Image::draw(rect.size, 1, [&](cairo_t* cairo) {
            cairo_set_source_surface(cairo, source.get(), -rect.x(), -rect.y());
            cairo_paint(cairo);
        });
    }
    if (onDidCropToImage)
        onDidCropToImage(cropped, rect, 0);
}

void ImageCropViewController::cancel() { dismissViewController(true); }

} // namespace ui
