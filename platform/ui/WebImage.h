#pragma once
// Loads pictures from web addresses into image views and buttons, with a memory cache and a disk
// cache (under the data root) that can be emptied. Only http and https addresses are fetched, and
// file addresses only inside the data root; anything else fails with one log line. Bytes that do
// not decode fail too; a picture from the disk cache, which decoded when it was stored, is decoded
// when it is first drawn. Completions run on the main queue (at once for a picture in memory). An
// image view, and a button's picture of one state, show the picture only if they still want that
// address when it arrives: setting the picture, or starting another load into it, drops the load
// still on its way.
#include "ui/Image.h"
#include "ui/ImageFetcher.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ui {

class Button;
class ImageView;

struct WebImageOptions {
    /// False: an address that failed before fails again at once, without fetching.
    bool retryFailed = true;
    /// True: while the bytes arrive, every prefix that decodes is handed to the completion as a
    /// partial picture (the completion then runs several times, the last time with the whole); an
    /// image view shows each partial picture blurred until the whole one arrives.
    bool progressive = false;
    /// True: an image view fades the loaded picture in over kFadeSeconds on the main queue's clock.
    bool fadeIn = false;
    static constexpr double kFadeSeconds = 0.3;
};

class WebImage {
public:
    using Completion = std::function<void(ImagePtr image, const std::string& error)>;
    /// Bytes received and bytes expected (-1 when the server announced no length), on the main queue.
    using Progress = std::function<void(int64_t received, int64_t expected)>;
    using Options = WebImageOptions;

    static WebImage& shared();
    /// A fresh loader without a fetcher and with empty memory (tests).
    static void resetShared();

    void setFetcher(std::shared_ptr<ImageFetcher> fetcher) { fetcher_ = std::move(fetcher); }

    void load(const std::string& url, Completion completion, Options options = {}, Progress progress = nullptr);
    /// Shows `placeholder` now and the picture once it has loaded, as `options` ask; `completion`
    /// runs once, with the whole picture or the error, even when the view no longer wants it.
    void setImage(ImageView& view, const std::string& url, ImagePtr placeholder = nullptr, Completion completion = nullptr,
                  Options options = {});
    void setButtonImage(Button& button, const std::string& url, unsigned state, ImagePtr placeholder = nullptr, Options options = {});
    void setButtonBackgroundImage(Button& button, const std::string& url, unsigned state, ImagePtr placeholder = nullptr, Options options = {});

    ImagePtr cachedImage(const std::string& url);
    /// The picture stored for `url`, looked up on disk first and then in memory, without fetching;
    /// nothing when neither holds one.
    ImagePtr storedImage(const std::string& url);
    /// Whether a load has started and not yet ended.
    bool isLoading() const { return !waiting_.empty(); }
    void clearMemory() { memory_.clear(); }
    void clearDisk();
    /// Bytes the disk cache holds.
    uint64_t diskSize() const;
    static std::filesystem::path diskFolder();

private:
    /// A completion that also hears whether the picture is a partial one.
    using Delivery = std::function<void(ImagePtr image, const std::string& error, bool partial)>;
    struct Waiter {
        Delivery delivery;
        Progress progress;
        bool progressive = false;
    };
    void start(const std::string& url, Delivery delivery, Options options, Progress progress);
    void finish(const std::string& url, const std::optional<std::string>& bytes, const std::string& error);
    void received(const std::string& url, const std::string& bytesSoFar, int64_t expected);
    /// A load that went wrong: a warning, then the failure to `delivery`.
    void fail(const std::string& url, const std::string& error, const Delivery& delivery);
    /// An address the loader does not load (none, or not http or https, such as a thumbnail suffix
    /// on a missing avatar): the placeholder stays, noted at debug level.
    void decline(const std::string& url, const std::string& error, const Delivery& delivery);
    static void deliverFailure(const std::string& error, const Delivery& delivery);

    std::shared_ptr<ImageFetcher> fetcher_;
    std::map<std::string, ImagePtr> memory_;
    std::set<std::string> failed_;
    std::map<std::string, std::vector<Waiter>> waiting_;
};

} // namespace ui
