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
};

class WebImage {
public:
    using Completion = std::function<void(ImagePtr image, const std::string& error)>;
    using Options = WebImageOptions;

    static WebImage& shared();
    /// A fresh loader without a fetcher and with empty memory (tests).
    static void resetShared();

    void setFetcher(std::shared_ptr<ImageFetcher> fetcher) { fetcher_ = std::move(fetcher); }

    void load(const std::string& url, Completion completion, Options options = {});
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
    void finish(const std::string& url, const std::optional<std::string>& bytes, const std::string& error);
    void fail(const std::string& url, const std::string& error, const Completion& completion);

    std::shared_ptr<ImageFetcher> fetcher_;
    std::map<std::string, ImagePtr> memory_;
    std::set<std::string> failed_;
    std::map<std::string, std::vector<Completion>> waiting_;
};

} // namespace ui
