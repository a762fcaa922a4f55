/*
 * Makes pictures from names, encoded bytes, files, surfaces or drawing code, and hands out their
 * pixels as Cairo surfaces. Named pictures go through a process-wide registry, guarded by one
 * mutex, that keeps an image per name and scale until the catalogue's revision moves on. An image
 * holds ready pixels, a deferred drawing shared with its copies, a list of frames, or none of
 * these, and surface() tries them in that order before it draws the labelled box. Sizes are in
 * points, and the scale turns them into pixels.
 */
#include "ui/Image.h"

#include "ui/ImageCatalog.h"
#include "ui/ImageCodec.h"
#include "ui/PangoText.h"
#include "ui/Screen.h"

#include "foundation/Files.h"
#include "foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace ui {
namespace {

// The revision is the one read before the picture was made; an entry whose revision no longer
// matches the catalogue's is made anew.
struct NamedImage {
    std::shared_ptr<Image> image;
    unsigned catalogRevision = 0;
};

// The mutex guards both maps. Both are keyed by canonical names, so "x.png" and "x@2x" share the
// entries of "x".
struct NamedImages {
    std::mutex mutex;
    std::map<std::string, Size, std::less<>> sizes;
    // By name and scale.
    std::map<std::pair<std::string, double>, NamedImage> images;
};

NamedImages& namedImages()
{
    // A function-local static is built on first use, under the language's own lock, so callers
    // need no set-up step.
    static NamedImages registry;
    return registry;
}

std::string_view stripSuffix(std::string_view text, std::string_view suffix)
{
    if (text.ends_with(suffix))
        text.remove_suffix(suffix.size());
    return text;
}

int pixels(double points, double scale) { return std::max(1, static_cast<int>(std::ceil(points * scale))); }

// A light box with a frame, a cross and the image's name: how a picture the app names but does
// not ship is drawn.
void drawPlaceholder(cairo_t* cairo, Size size, const std::string& name)
{
    cairo_set_source_rgb(cairo, 0.91, 0.93, 0.95);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.62, 0.66, 0.72);
    cairo_set_line_width(cairo, 1);
    // The half-point inset puts the middle of the one-point line on pixel centres at scale 1, so
    // the frame stays sharp and inside the picture.
    cairo_rectangle(cairo, 0.5, 0.5, size.width - 1, size.height - 1);
    cairo_move_to(cairo, 0, 0);
    cairo_line_to(cairo, size.width, size.height);
    cairo_move_to(cairo, size.width, 0);
    cairo_line_to(cairo, 0, size.height);
    cairo_stroke(cairo);
    TextLayoutRequest request;
    request.text = AttributedString(name);
    // A quarter of the height, held between 6 and 11 points: a box 24 high gets 6, one 100 high
    // gets 11.
    request.font = Font::systemFont(std::clamp(size.height / 4, 6.0, 11.0));
    request.maxWidth = size.width;
    request.numberOfLines = 2;
    request.lineBreakMode = LineBreakMode::TruncateMiddle;
    const auto layout = pango::layout(cairo, request, TextAlignment::Center);
    const Size textSize = pango::logicalSize(layout.get());
    cairo_set_source_rgb(cairo, 0.25, 0.28, 0.33);
    cairo_move_to(cairo, 0, (size.height - textSize.height) / 2);
    pango_cairo_show_layout(cairo, layout.get());
}

double usableCap(double cap) { return std::isfinite(cap) && cap > 0 ? cap : 0; }

// Scales a pair of caps down so that together they take no more than `length`.
void fitCaps(double& first, double& second, double length)
{
    // Caps of 30 and 10 on a length of 20 sum to 40, so the factor is 0.5 and they become 15 and
    // 5. A sum of 0 returns early, which also keeps the division from zero.
    const double both = first + second;
    if (both <= length || both <= 0)
        return;
    const double factor = std::max(0.0, length) / both;
    first *= factor;
    second *= factor;
}

} // namespace

std::string Image::canonicalName(std::string_view name)
{
    for (const auto extension : {".png", ".PNG", ".jpg", ".jpeg"})
        name = stripSuffix(name, extension);
    for (const auto mark : {"@2x", "@3x"})
        name = stripSuffix(name, mark);
    return std::string(name);
}

void Image::setNamedSize(std::string_view name, Size size)
{
    auto& registry = namedImages();
    std::lock_guard lock(registry.mutex);
    const auto key = canonicalName(name);
    registry.sizes[key] = size;
    // Drops the name's kept images at every scale, so the next named() call sees the new size.
    // Images already handed out keep the old one.
    std::erase_if(registry.images, [&key](const auto& named) { return named.first.first == key; });
}

std::shared_ptr<Image> Image::named(std::string_view name) { return named(name, Screen::main().scale()); }

std::shared_ptr<Image> Image::named(std::string_view name, double scale)
{
    const auto key = canonicalName(name);
    if (key.empty() || !(scale > 0))
        return nullptr;
    auto& catalog = ImageCatalog::shared();
    // Read before the picture is made: if the catalogue changes meanwhile, the entry carries the
    // older revision and the next call makes it again.
    const auto revision = catalog.revision();
    auto& registry = namedImages();
    // Held while the catalogue is asked, so the catalogue must not call back into named() or
    // setNamedSize() on this thread: the mutex is not recursive.
    std::lock_guard lock(registry.mutex);
    auto& kept = registry.images[{key, scale}];
    if (kept.image && kept.catalogRevision == revision)
        return kept.image;
    auto image = catalog.image(key, scale);
    if (!image) {
        image = std::make_shared<Image>();
        const auto size = registry.sizes.find(key);
        // A size set through setNamedSize() wins over the catalogue's, which wins over the
        // default.
        image->size_ = size != registry.sizes.end() ? size->second : catalog.sizeOf(key).value_or(defaultNamedSize());
        image->scale_ = scale;
    }
    image->name_ = key;
    kept = {image, revision};
    return image;
}

std::shared_ptr<Image> Image::fromData(std::string_view bytes, double scale)
{
    if (codec::isGif(bytes)) {
        auto gif = codec::decodeGif(bytes);
        if (!gif) {
            KVR_LOGW("GIF data of {} bytes does not decode", bytes.size());
            return nullptr;
        }
        // A GIF of one frame becomes a plain image with pixels of its own, not an animation.
        if (gif->frames.size() == 1)
            return fromSurface(std::move(gif->frames.front()), scale);
        std::vector<std::shared_ptr<Image>> frames;
        for (auto& frame : gif->frames)
            frames.push_back(fromSurface(std::move(frame), scale));
        return animated(std::move(frames), gif->duration);
    }
    auto surface = codec::decode(bytes);
    if (!surface) {
        KVR_LOGW("image data of {} bytes does not decode as PNG or JPEG", bytes.size());
        return nullptr;
    }
    return fromSurface(std::move(surface), scale);
}

std::shared_ptr<Image> Image::fromStoredData(std::string bytes, double scale)
{
    if (codec::isGif(bytes))
        return fromData(bytes, scale);
    const auto pixels = codec::announcedSize(bytes);
    if (!pixels) {
        KVR_LOGW("stored image data of {} bytes is no PNG or JPEG picture", bytes.size());
        return nullptr;
    }
    const double usedScale = scale > 0 ? scale : 1;
    // The closure owns the bytes until the first use. A header of 200 x 100 pixels at scale 2
    // gives a size of 100 x 50 points.
    return drawnOnFirstUse({pixels->width / usedScale, pixels->height / usedScale}, usedScale, [bytes = std::move(bytes)] {
        auto surface = codec::decode(bytes);
        if (!surface)
            KVR_LOGW("stored image data of {} bytes does not decode; it shows as a placeholder", bytes.size());
        return surface;
    });
}

std::shared_ptr<Image> Image::fromSurface(Surface surface, double scale)
{
    if (!surface)
        return nullptr;
    auto image = std::make_shared<Image>();
    image->scale_ = scale > 0 ? scale : 1;
    image->size_ = {cairo_image_surface_get_width(surface.get()) / image->scale_,
                    cairo_image_surface_get_height(surface.get()) / image->scale_};
    image->surface_ = std::move(surface);
    return image;
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path, double scale)
{
    const auto bytes = ns::Files::read(path);
    if (!bytes) {
        KVR_LOGW("no image file at {}", path.string());
        return nullptr;
    }
    return fromData(*bytes, scale);
}

std::shared_ptr<Image> Image::draw(Size size, double scale, const Drawing& drawing)
{
    // Cairo's images are at most 32767 pixels a side; larger asks make no picture.
    constexpr double kMostPixels = 32767;
    // Written as !(scale > 0) so that NaN is refused too. The limit applies to pixels: 20000
    // points pass at scale 1 but not at scale 2.
    if (size.isEmpty() || !std::isfinite(size.width) || !std::isfinite(size.height) || !(scale > 0) ||
        size.width * scale > kMostPixels || size.height * scale > kMostPixels)
        return nullptr;
    auto surface = codec::adopt(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(size.width, scale), pixels(size.height, scale)));
    if (!surface)
        return nullptr;
    cairo_t* cairo = cairo_create(surface.get());
    cairo_scale(cairo, scale, scale);
    if (drawing)
        drawing(cairo);
    cairo_destroy(cairo);
    // Finishes pending drawing, which Cairo requires before the surface's pixels are read
    // directly.
    cairo_surface_flush(surface.get());
    auto image = std::make_shared<Image>();
    image->size_ = size;
    image->scale_ = scale;
    image->surface_ = std::move(surface);
    return image;
}

std::shared_ptr<Image> Image::drawnOnFirstUse(Size size, double scale, std::function<Surface()> drawing)
{
    auto image = std::make_shared<Image>();
    image->size_ = size;
    image->scale_ = scale;
    image->deferred_ = std::make_shared<Deferred>();
    image->deferred_->drawing = std::move(drawing);
    return image;
}

Image::Surface Image::Deferred::get()
{
    // Threads that ask together wait for one drawing and then share its result. If the drawing
    // throws, the flag stays unset and the next caller tries again.
    std::call_once(once, [this] {
        if (drawing)
            surface = drawing();
        // Releases what the closure holds, such as the encoded bytes of a stored picture.
        drawing = nullptr;
    });
    return surface;
}

std::shared_ptr<Image> Image::filled(Color color, Size size)
{
    return draw(size, 1, [color](cairo_t* cairo) {
        cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
        cairo_paint(cairo);
    });
}

std::shared_ptr<Image> Image::animated(std::vector<std::shared_ptr<Image>> frames, double duration)
{
    // Must come before the emptiness test and front(), since frames that failed to be made arrive
    // as null.
    std::erase(frames, nullptr);
    if (frames.empty())
        return nullptr;
    auto image = std::make_shared<Image>();
    image->size_ = frames.front()->size();
    image->scale_ = frames.front()->scale();
    image->duration_ = std::max(0.0, duration);
    image->frames_ = std::move(frames);
    return image;
}

std::shared_ptr<Image> Image::withRenderingMode(RenderingMode mode) const
{
    // The copy shares surfaces, deferred drawing and frames, so no pixels are duplicated and the
    // image kept in the registry is left as it was.
    auto copy = std::make_shared<Image>(*this);
    copy->renderingMode_ = mode;
    return copy;
}

std::shared_ptr<Image> Image::resizable(EdgeInsets caps) const
{
    EdgeInsets usable{usableCap(caps.top), usableCap(caps.left), usableCap(caps.bottom), usableCap(caps.right)};
    fitCaps(usable.left, usable.right, size_.width);
    fitCaps(usable.top, usable.bottom, size_.height);
    if (usable != caps)
        KVR_LOGD("caps {},{},{},{} do not fit an image of {}x{}: drawn with {},{},{},{}", caps.top, caps.left, caps.bottom,
                 caps.right, size_.width, size_.height, usable.top, usable.left, usable.bottom, usable.right);
    auto copy = std::make_shared<Image>(*this);
    copy->capInsets_ = usable;
    return copy;
}

Image::Surface Image::ownSurface() const
{
    if (surface_)
        return surface_;
    return deferred_ ? deferred_->get() : nullptr;
}

// Frames are tested first, so an animation is answered without drawing anything.
bool Image::isPlaceholder() const { return frames_.empty() && !ownSurface(); }

Image::Surface Image::surface() const
{
    if (auto own = ownSurface())
        return own;
    if (!frames_.empty())
        return frames_.front()->surface();
    // Kept after the first drawing; copies made later share it. An empty size yields no box, and
    // the result is then null.
    if (!placeholderSurface_) {
        const auto drawn = draw(size_, scale_, [this](cairo_t* cairo) { drawPlaceholder(cairo, size_, name_.value_or("")); });
        if (drawn)
            placeholderSurface_ = drawn->surface_;
    }
    return placeholderSurface_;
}

std::string Image::pngData() const { return codec::encodePng(surface().get()); }

std::string Image::jpegData(double quality) const
{
    // Rounds instead of truncating, because 0.29 * 100 falls just below 29 in floating point and
    // would otherwise become 28.
    return codec::encodeJpeg(surface().get(), static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
}

} // namespace ui
