#pragma once
// A picture. The app ships no picture files: a named image is drawn from its entry in the asset
// catalogue (ui/ImageCatalog.h), or is a placeholder of a known size drawn as a labelled box when
// the catalogue has no picture for it; either way it keeps its name ("x" and "x.png" are the same
// image). A catalogue picture is drawn when its pixels are first asked for (to show, encode or
// test it), not when it is named, so a screen that is built but never drawn costs no drawing.
// Images also come from PNG or JPEG bytes, from a file, or from drawing code. Images never change
// once made; the operations that alter one return a new image.
#include "ui/Color.h"
#include "ui/Geometry.h"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Image {
public:
    enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };
    using Surface = std::shared_ptr<cairo_surface_t>;
    using Drawing = std::function<void(cairo_t*)>;

    /// The named picture at the main screen's scale, or at `scale`; nothing for an empty name.
    /// Repeated calls give the same image until the catalogue changes.
    static std::shared_ptr<Image> named(std::string_view name);
    static std::shared_ptr<Image> named(std::string_view name, double scale);
    /// The size in points that the placeholder of `name` takes (default: defaultNamedSize()).
    static void setNamedSize(std::string_view name, Size size);
    static Size defaultNamedSize() { return {24, 24}; }
    /// The name an image is filed under: without a ".png"/".jpg" extension or "@2x"/"@3x" mark.
    static std::string canonicalName(std::string_view name);

    /// Decodes PNG or JPEG bytes; nothing (and one log line) when they do not decode.
    static std::shared_ptr<Image> fromData(std::string_view bytes, double scale = 1);
    static std::shared_ptr<Image> fromFile(const std::filesystem::path& path, double scale = 1);
    /// Bytes that decoded before (a cache's file): a PNG or JPEG takes its size from its header
    /// now and is decoded on first use (pixels that then do not decode show as the placeholder,
    /// with one log line); a GIF is decoded now. Nothing when the header gives no usable picture.
    static std::shared_ptr<Image> fromStoredData(std::string bytes, double scale = 1);
    /// An image over decoded pixels; nothing for no surface.
    static std::shared_ptr<Image> fromSurface(Surface surface, double scale = 1);
    /// A bitmap of `size` points at `scale`, drawn by `drawing` in point coordinates. Nothing for
    /// an empty size.
    static std::shared_ptr<Image> draw(Size size, double scale, const Drawing& drawing);
    /// A bitmap filled with one colour (1 x 1 by default).
    static std::shared_ptr<Image> filled(Color color, Size size = {1, 1});
    /// An image of `size` points at `scale` whose pixels `drawing` makes on first use, once, on
    /// whichever thread asks; when it makes none, the image is a placeholder from then on.
    static std::shared_ptr<Image> drawnOnFirstUse(Size size, double scale, std::function<Surface()> drawing);
    /// An animated image: frames shown in turn over `duration` seconds. Its size is the first frame's.
    static std::shared_ptr<Image> animated(std::vector<std::shared_ptr<Image>> frames, double duration);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    Size pixelSize() const { return {size_.width * scale_, size_.height * scale_}; }
    const std::optional<std::string>& name() const { return name_; }
    /// Whether the pixels are the labelled box (an image drawn on first use is drawn to tell).
    bool isPlaceholder() const;
    RenderingMode renderingMode() const { return renderingMode_; }
    const EdgeInsets& capInsets() const { return capInsets_; }
    const std::vector<std::shared_ptr<Image>>& frames() const { return frames_; }
    double duration() const { return duration_; }

    std::shared_ptr<Image> withRenderingMode(RenderingMode mode) const;
    /// The same picture drawn in nine slices at any size: the corners within the caps keep their
    /// size, the edges stretch along one axis and the middle along both. Negative or non-finite
    /// caps count as 0; caps that together exceed the picture are shrunk in proportion to fit it.
    std::shared_ptr<Image> resizable(EdgeInsets caps) const;
    bool isResizable() const { return capInsets_ != EdgeInsets{}; }

    /// The pixels: decoded, drawn, or the placeholder's labelled box.
    Surface surface() const;
    /// PNG bytes of the pixels; empty when encoding fails.
    std::string pngData() const;
    /// JPEG bytes of the pixels at `quality` 0 to 1; empty when encoding fails.
    std::string jpegData(double quality) const;

    Image() = default;

private:
    /// Pixels drawn on first use, shared by the copies of the image.
    struct Deferred {
        std::function<Surface()> drawing;
        std::once_flag once;
        Surface surface;
        Surface get();
    };
    /// The pixels the image has of its own, drawn or decoded, if any.
    Surface ownSurface() const;

    Size size_;
    double scale_ = 1;
    std::optional<std::string> name_;
    RenderingMode renderingMode_ = RenderingMode::Automatic;
    EdgeInsets capInsets_;
    Surface surface_;
    std::shared_ptr<Deferred> deferred_;
    mutable Surface placeholderSurface_;
    std::vector<std::shared_ptr<Image>> frames_;
    double duration_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace ui
