#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Blur.h"

#include "ui/Animations.h"
#include "ui/WebImage.h"

#include <memory>
#include <utility>

namespace kvr::progressiveblur {
namespace {

constexpr double kFadeInSeconds = 0.3;

} // namespace

void setImageWithURL(ui::ImageView& view, const std::string& url, ui::ImagePtr placeholder)
{
    view.setImage(std::move(placeholder));
    view.setImageURL(url);
    // The loader reports progress just before each partial picture, and none before the whole one.
    auto partialNext = std::make_shared<bool>(false);
    ui::WebImage::Options options;
    options.progressive = true;
    ui::WebImage::shared().load(
        url,
        [weak = std::weak_ptr<ui::View>(view.shared_from_this()), url, partialNext](ui::ImagePtr image, const std::string&) {
            auto shown = std::static_pointer_cast<ui::ImageView>(weak.lock());
            const bool partial = std::exchange(*partialNext, false);
            if (!shown || !image || shown->imageURL() != url)
                return;
            if (partial) {
                if (auto blurred = imageblur::accelerateBlurWithImage(*image))
                    shown->setImage(blurred);
                return;
            }
            ui::Animations::transition(kFadeInSeconds, 0, [&] { shown->setImage(image); });
        },
        options, [partialNext](int64_t, int64_t) { *partialNext = true; });
}

} // namespace kvr::progressiveblur
