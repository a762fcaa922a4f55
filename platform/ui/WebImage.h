#pragma once
// Loads pictures from web addresses into image views and buttons, with a memory cache and a disk
// cache (under the data root) that can be emptied. Only http and https addresses are fetched, and
// file addresses only inside the data root; anything else fails with one log line. Bytes that do
// not decode fail too. Completions run on the main queue (at once for a picture in memory); an
// image view shows the picture only if it still wants that address when it arrives.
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
    /// partial picture (the completion then runs several times, the last time with the whole).
    bool progressive = false;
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
    /// Shows `placeholder` now and the picture once it has loaded.
    void setImage(ImageView& view, const std::string& url, ImagePtr placeholder = nullptr, Completion completion = nullptr,
                  Options options = {});
    void setButtonImage(Button& button, const std::string& url, unsigned state, ImagePtr placeholder = nullptr, Options options = {});
    void setButtonBackgroundImage(Button& button, const std::string& url, unsigned state, ImagePtr placeholder = nullptr, Options options = {});

    ImagePtr cachedImage(const std::string& url);
    void clearMemory() { memory_.clear(); }
    void clearDisk();
    /// Bytes the disk cache holds.
    uint64_t diskSize() const;
    static std::filesystem::path diskFolder();

private:
    struct Waiter {
        Completion completion;
        Progress progress;
        bool progressive = false;
    };
    void finish(const std::string& url, const std::optional<std::string>& bytes, const std::string& error);
    void received(const std::string& url, const std::string& bytesSoFar, int64_t expected);
    void fail(const std::string& url, const std::string& error, const Completion& completion);

    std::shared_ptr<ImageFetcher> fetcher_;
    std::map<std::string, ImagePtr> memory_;
    std::set<std::string> failed_;
    std::map<std::string, std::vector<Waiter>> waiting_;
};

} // namespace ui
