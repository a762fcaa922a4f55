/*
 * Holds one photo of the browser and fetches its picture on demand from memory, a file or a web
 * address. The factories set exactly one kind of source, and loadUnderlyingImageAndNotify picks
 * the matching way to load. Each way ends in imageLoadingComplete, with or without a picture, as
 * long as the photo still exists when the result arrives. Loads hold the photo weakly, so dropping
 * it does not have to wait for them. unloadUnderlyingImage frees a picture that can be loaded
 * again.
 */
#include "Vender/PvwPhotoBrowser/PvwPhoto.h"

#include "dispatch/GlobalQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/PercentEncoding.h"
#include "ui/WebImage.h"

#include <cctype>
#include <string_view>

namespace kvr {
namespace {

constexpr std::string_view kFileScheme = "file://";

// Takes an unsigned char because std::isalnum is undefined for negative values, which bytes of
// non-ASCII text can have as plain char.
bool isURLCharacter(unsigned char ch)
{
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return std::isalnum(ch) || allowed.find(static_cast<char>(ch)) != std::string_view::npos;
}

// One photo per element of type Element; other elements are skipped.
template <class Element, class Make>
std::vector<PvwPhotoPtr> photosOf(const std::vector<std::any>& elements, Make make)
{
    std::vector<PvwPhotoPtr> photos;
    for (const auto& element : elements) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing. It needs the
        // exact type, so a string literal stored as const char* is skipped as well.
        if (const auto* value = std::any_cast<Element>(&element))
            photos.push_back(make(*value));
    }
    return photos;
}

} // namespace

std::shared_ptr<PvwPhoto> PvwPhoto::photoWithImage(ui::ImagePtr image)
{
    std::shared_ptr<PvwPhoto> photo(new PvwPhoto());
    photo->underlyingImage_ = std::move(image);
    // Marks the picture as the only source: there is no path or address to load it from again, so
    // unloading must keep it.
    photo->givenImage_ = true;
    return photo;
}

std::shared_ptr<PvwPhoto> PvwPhoto::photoWithFilePath(std::string path)
{
    std::shared_ptr<PvwPhoto> photo(new PvwPhoto());
    photo->photoPath_ = std::move(path);
    return photo;
}

std::shared_ptr<PvwPhoto> PvwPhoto::photoWithURL(std::optional<URL> url)
{
    std::shared_ptr<PvwPhoto> photo(new PvwPhoto());
    photo->photoURL_ = std::move(url);
    return photo;
}

std::vector<PvwPhotoPtr> PvwPhoto::photosWithImages(const std::vector<std::any>& images) { return photosOf<ui::ImagePtr>(images, photoWithImage); }

std::vector<PvwPhotoPtr> PvwPhoto::photosWithFilePaths(const std::vector<std::any>& paths)
{
    return photosOf<std::string>(paths, photoWithFilePath);
}

std::vector<PvwPhotoPtr> PvwPhoto::photosWithURLs(const std::vector<std::any>& addresses)
{
    std::vector<PvwPhotoPtr> photos;
    for (const auto& element : addresses) {
        if (const auto* url = std::any_cast<URL>(&element)) {
            const std::string& text = url->absoluteString;
            if (text.starts_with("http"))
                photos.push_back(photoWithURL(*url));
            else if (text.starts_with(kFileScheme))
                photos.push_back(photoWithFilePath(ns::percentDecodeLenient(text.substr(kFileScheme.size()))));
            else
                photos.push_back(photoWithFilePath(text));
        } else if (const auto* text = std::any_cast<std::string>(&element)) {
            // Text that is no valid address still yields a photo, only without a source, so it
            // keeps its place in the list. Loading it ends at once without a picture.
            photos.push_back(photoWithURL(isURLText(*text) ? std::optional<URL>(URL{*text}) : std::nullopt));
        }
    }
    return photos;
}

bool PvwPhoto::isURLText(const std::string& text)
{
    if (text.empty())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (!isURLCharacter(ch))
            return false;
        // A percent sign needs two hex digits after it. In "a%4" the sign is at 1 and 1 + 2
        // reaches the length 3, so the text is refused before any read past its end.
        if (ch == '%' && (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                          !std::isxdigit(static_cast<unsigned char>(text[i + 2]))))
            return false;
    }
    return true;
}

ui::ImagePtr PvwPhoto::decodedImageWithImage(const ui::ImagePtr& image)
{
    // A missing picture, one with animation frames and a placeholder are handed back as they are;
    // drawing would reduce an animation to a single still.
    if (!image || !image->frames().empty() || image->isPlaceholder())
        return image;
    const auto source = image->surface();
    const ui::Size pixels = image->pixelSize();
    // The size is given in points: 200 by 100 pixels at scale 2 make 100 by 50. Scaling by 1/2
    // inside the drawing then maps the source's pixels onto that area.
    auto drawn = ui::Image::draw({pixels.width / image->scale(), pixels.height / image->scale()}, image->scale(), [&](cairo_t* cairo) {
        cairo_scale(cairo, 1 / image->scale(), 1 / image->scale());
        cairo_set_source_surface(cairo, source.get(), 0, 0);
        cairo_paint(cairo);
    });
    return drawn ? drawn : image;
}

void PvwPhoto::imageLoadingComplete()
{
    // The photo travels as a PvwPhotoPtr, the type an observer must name in its any_cast.
    // shared_from_this needs an owning shared_ptr, which the factories provide.
    ns::NotificationCenter::defaultCenter().post(kPvwPhotoLoadingDidEndNotification, std::any(PvwPhotoPtr(shared_from_this())));
}

void PvwPhoto::loadUnderlyingImageAndNotify()
{
    // A picture already held is announced before this call returns, whereas file and web loads may
    // announce later, so observers must be registered first.
    if (underlyingImage_)
        return imageLoadingComplete();
    if (photoPath_)
        return loadImageFromFileAsync();
    if (photoURL_)
        return loadImageFromURL();
    underlyingImage_ = nullptr;
    imageLoadingComplete();
}

void PvwPhoto::loadImageFromFileAsync()
{
    std::weak_ptr<PvwPhotoProtocol> weak = weak_from_this();
    // Reading and decoding happen on a background queue with a copy of the path, so the photo
    // itself is not touched there.
    gcd::globalAsync([weak, path = *photoPath_] {
        ui::ImagePtr image;
        // A path outside the data root leaves the image null but still goes on to the completion
        // step, so whoever waits for the notification gets it.
        if (ns::DataRoot::contains(path))
            image = decodedImageWithImage(ui::Image::fromFile(path));
        else
            KVR_LOGW("a browser photo outside the data root is not read");
        gcd::async([weak, image] {
            if (auto photo = std::static_pointer_cast<PvwPhoto>(weak.lock())) {
                photo->underlyingImage_ = image;
                photo->imageLoadingComplete();
            }
        });
    });
}

void PvwPhoto::loadImageFromURL()
{
    std::weak_ptr<PvwPhotoProtocol> weak = weak_from_this();
    ui::WebImage::Options options;
    options.progressive = true;
    ui::WebImage::shared().load(
        photoURL_->absoluteString,
        [weak](ui::ImagePtr image, const std::string&) {
            if (auto photo = std::static_pointer_cast<PvwPhoto>(weak.lock())) {
                // The error text is ignored: whatever image arrives is stored, null included, and
                // the end of loading is announced.
                photo->underlyingImage_ = std::move(image);
                photo->imageLoadingComplete();
            }
        },
        options,
        [weak](int64_t received, int64_t expected) {
            auto photo = std::static_pointer_cast<PvwPhoto>(weak.lock());
            // Reports a fraction, not a byte count: 50 of 200 bytes give 0.25.
            if (photo && photo->progressUpdateBlock_)
                photo->progressUpdateBlock_(static_cast<double>(received) / static_cast<double>(expected));
        });
}

void PvwPhoto::unloadUnderlyingImage()
{
    // The path or address stays, so the next loadUnderlyingImageAndNotify fetches the picture
    // again.
    if (!givenImage_)
        underlyingImage_ = nullptr;
}

} // namespace kvr
