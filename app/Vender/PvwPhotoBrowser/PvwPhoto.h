#pragma once
// One photo of the photo browser: an image given in memory, a picture file or a web address. It
// loads its image when asked (files off the main queue, addresses through the web-image loader
// with progress and partial pictures), and every load ends on the main queue with the notice
// kPvwPhotoLoadingDidEndNotification whose object is the photo (a std::shared_ptr<PvwPhotoProtocol>);
// receivers tell success by underlyingImage(). Images read from files or addresses can be let go
// to save memory; a given image is kept.
//
// Files are read only from inside the data root: photo lists come from server data, so a path
// elsewhere ends its load with the notice and no image.
#include "ui/Image.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

constexpr const char* kPvwPhotoLoadingDidEndNotification = "PvwPhoto_LOADING_DID_END_NOTIFICATION";

/// What the browser and its pages need of a photo.
class PvwPhotoProtocol : public std::enable_shared_from_this<PvwPhotoProtocol> {
public:
    using ProgressUpdateBlock = std::function<void(double progress)>;

    virtual ~PvwPhotoProtocol() = default;
    virtual ui::ImagePtr underlyingImage() const = 0;
    virtual void loadUnderlyingImageAndNotify() = 0;
    virtual void unloadUnderlyingImage() = 0;
    /// The caption; nothing when the photo has none (an empty text is a caption).
    virtual std::optional<std::string> caption() const { return std::nullopt; }
    virtual ui::ImagePtr placeholderImage() const { return nullptr; }
    /// The web address as text; empty for photos of other sources.
    virtual std::string photoURLText() const { return {}; }
    /// Called with the fraction loaded (0 to 1; a server without a length can make it larger).
    virtual void setProgressUpdateBlock(ProgressUpdateBlock block) = 0;
};

using PvwPhotoPtr = std::shared_ptr<PvwPhotoProtocol>;

class PvwPhoto final : public PvwPhotoProtocol {
public:
    /// A web address as an object (as opposed to a text that may not be one).
    struct URL {
        std::string absoluteString;
    };

    static std::shared_ptr<PvwPhoto> photoWithImage(ui::ImagePtr image);
    static std::shared_ptr<PvwPhoto> photoWithFilePath(std::string path);
    static std::shared_ptr<PvwPhoto> photoWithURL(std::optional<URL> url);
    /// One photo per element that is an image (a ui::ImagePtr); other elements are skipped.
    static std::vector<PvwPhotoPtr> photosWithImages(const std::vector<std::any>& images);
    /// One photo per element that is a text (a std::string); other elements are skipped.
    static std::vector<PvwPhotoPtr> photosWithFilePaths(const std::vector<std::any>& paths);
    /// In order: a URL whose text begins with "http" is a web photo; another URL a file photo (a
    /// "file://" URL gives its path); a text a web photo of that text, or a photo without source
    /// when the text is no URL; any other element is skipped.
    static std::vector<PvwPhotoPtr> photosWithURLs(const std::vector<std::any>& addresses);
    /// Whether `text` parses as a URL: not empty, only characters URLs allow, escapes complete.
    static bool isURLText(const std::string& text);
    /// The picture redrawn into a plain bitmap; animated and placeholder pictures unchanged.
    static ui::ImagePtr decodedImageWithImage(const ui::ImagePtr& image);

    ui::ImagePtr underlyingImage() const override { return underlyingImage_; }
    void setUnderlyingImage(ui::ImagePtr image) { underlyingImage_ = std::move(image); }
    void loadUnderlyingImageAndNotify() override;
    void unloadUnderlyingImage() override;
    std::optional<std::string> caption() const override { return caption_; }
    void setCaption(std::optional<std::string> caption) { caption_ = std::move(caption); }
    ui::ImagePtr placeholderImage() const override { return placeholderImage_; }
    void setPlaceholderImage(ui::ImagePtr image) { placeholderImage_ = std::move(image); }
    std::string photoURLText() const override { return photoURL_ ? photoURL_->absoluteString : std::string(); }
    const std::optional<URL>& photoURL() const { return photoURL_; }
    const std::optional<std::string>& photoPath() const { return photoPath_; }
    void setProgressUpdateBlock(ProgressUpdateBlock block) override { progressUpdateBlock_ = std::move(block); }

    /// Posts the loading-ended notice with this photo.
    void imageLoadingComplete();

private:
    PvwPhoto() = default;
    void loadImageFromFileAsync();
    void loadImageFromURL();

    std::optional<std::string> photoPath_;
    std::optional<URL> photoURL_;
    ui::ImagePtr underlyingImage_;
    bool givenImage_ = false;
    std::optional<std::string> caption_;
    ui::ImagePtr placeholderImage_;
    ProgressUpdateBlock progressUpdateBlock_;
};

} // namespace kvr
