/*
 * Answers a request for a picture from the memory map, then from a file in the data root or the
 * disk cache, and last through the fetcher. Image views enter through start and buttons through
 * load, which wraps it, so the order of lookups is decided in one place. Loads of one address
 * share a fetch: the first asks the fetcher and later ones join its queue in waiting_, which
 * received serves with progress and finish empties. The maps have no lock; fetch replies are moved
 * to the main queue before they touch them, so callers belong on that queue too.
 */
#include "ui/WebImage.h"

#include "ui/Button.h"
#include "ui/ImageCodec.h"
#include "ui/ImageView.h"
#include "ui/Painter.h"

#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "foundation/LoggableUrl.h"

#include <openssl/evp.h>

#include <fmt/format.h>

namespace ui {
namespace {

// Returns the owning pointer by reference so that resetShared can put another loader in its place.
// The first use creates the loader.
std::unique_ptr<WebImage>& sharedLoader()
{
    static auto loader = std::make_unique<WebImage>();
    return loader;
}

std::string lowerScheme(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos)
        return {};
    std::string scheme = url.substr(0, colon);
    for (auto& ch : scheme)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return scheme;
}

// The cache file of an address: the hex SHA-256 of the address, so no address can name a path.
std::filesystem::path cacheFile(const std::string& url)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // SHA-256 yields 32 bytes, so the loop below builds a name of 64 hex digits, two for each
    // byte. The same address gives the same name, which is how a later run finds the file again.
    EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr);
    std::string name;
    for (unsigned int i = 0; i < length; ++i)
        name += fmt::format("{:02x}", digest[i]);
    return WebImage::diskFolder() / name;
}

std::optional<std::filesystem::path> localPath(const std::string& url)
{
    constexpr std::string_view prefix = "file://";
    if (url.size() <= prefix.size())
        return std::nullopt;
    return std::filesystem::path(url.substr(prefix.size()));
}

// What a partial picture shows while the rest arrives: the picture drawn small and scaled back up,
// so its details melt into a soft blur.
ImagePtr blurredPreview(const Image& partial)
{
    constexpr double kPreviewShrink = 8;
    const Size size = partial.size();
    // A picture of 400 by 200 is drawn at 50 by 25. The lower bound of 1 keeps a picture narrower
    // or lower than 8 from asking for a canvas smaller than one unit.
    const auto small = Image::draw({std::max(1.0, size.width / kPreviewShrink), std::max(1.0, size.height / kPreviewShrink)}, 1,
                                   [&](cairo_t* cairo) {
                                       paint::image(cairo, partial, {0, 0, size.width / kPreviewShrink, size.height / kPreviewShrink},
                                                    ContentMode::ScaleToFill);
                                   });
    if (!small)
        return nullptr;
    // Drawn back at the partial picture's own size and scale, so the preview takes the same room
    // in the view as the picture it was made from.
    return Image::draw(size, partial.scale(), [&](cairo_t* cairo) { paint::image(cairo, *small, {{0, 0}, size}, ContentMode::ScaleToFill); });
}

} // namespace

WebImage& WebImage::shared() { return *sharedLoader(); }

// The assignment destroys the previous loader, so a reference obtained from shared() before this
// call must not be used after it.
void WebImage::resetShared() { sharedLoader() = std::make_unique<WebImage>(); }

std::filesystem::path WebImage::diskFolder() { return ns::DataRoot::privateFolder() / "ImageCache"; }

ImagePtr WebImage::cachedImage(const std::string& url)
{
    const auto found = memory_.find(url);
    return found == memory_.end() ? nullptr : found->second;
}

ImagePtr WebImage::storedImage(const std::string& url)
{
    // A file that is missing or does not decode falls through to the memory map. A picture found
    // on disk is returned without being put into memory, so the next call reads the file again.
    if (const auto stored = ns::Files::read(cacheFile(url)))
        if (auto image = Image::fromData(*stored))
            return image;
    return cachedImage(url);
}

void WebImage::fail(const std::string& url, const std::string& error, const Delivery& delivery)
{
    // Only reports: the address is not entered in failed_ here. That happens in finish, so a
    // missing file or a missing fetcher does not block a later attempt.
    KVR_LOGW("image {} not loaded: {}", ns::loggableUrl(url), error);
    deliverFailure(error, delivery);
}

void WebImage::decline(const std::string& url, const std::string& error, const Delivery& delivery)
{
    if (url.empty())
        KVR_LOGD("no image address: the placeholder stays");
    else
        KVR_LOGD("image \"{}\" not loaded: {}", ns::loggableUrl(url), error);
    deliverFailure(error, delivery);
}

void WebImage::deliverFailure(const std::string& error, const Delivery& delivery)
{
    // Queued instead of called directly, so the caller's own call has returned before it hears of
    // the failure. The block holds its own copies because the references end with this call.
    if (delivery)
        gcd::async([delivery, error] { delivery(nullptr, error, false); });
}

void WebImage::load(const std::string& url, Completion completion, Options options, Progress progress)
{
    Delivery delivery;
    // Drops the partial flag, so with progressive set the completion gets partial pictures and the
    // whole one in the same form. Without a completion the delivery stays empty, which the later
    // steps test for.
    if (completion)
        delivery = [completion = std::move(completion)](ImagePtr image, const std::string& error, bool) { completion(std::move(image), error); };
    start(url, std::move(delivery), options, std::move(progress));
}

void WebImage::start(const std::string& url, Delivery completion, Options options, Progress progress)
{
    // The one case that completes before start returns. setImage counts on it to swap pictures
    // without showing an empty view in between.
    if (auto image = cachedImage(url)) {
        if (completion)
            completion(image, {}, false);
        return;
    }
    const std::string scheme = lowerScheme(url);
    if (scheme == "file") {
        const auto path = localPath(url);
        // Checked before any read, so an address that points outside the data root is refused
        // without touching the file.
        if (!path || !ns::DataRoot::contains(*path))
            return fail(url, "file outside the data root", completion);
        const auto bytes = ns::Files::read(*path);
        auto image = bytes ? Image::fromData(*bytes) : nullptr;
        if (!image)
            return fail(url, bytes ? "does not decode" : "no such file", completion);
        memory_[url] = image;
        if (completion)
            gcd::async([completion, image] { completion(image, {}, false); });
        return;
    }
    if (scheme != "http" && scheme != "https")
        return decline(url, "only http and https addresses are loaded", completion);
    // Stands after the memory lookup and before the disk lookup. An address enters failed_ when a
    // fetch fails and leaves it when one succeeds.
    if (!options.retryFailed && failed_.contains(url))
        return fail(url, "failed before", completion);
    // A stored file that gives no image does not end the load: control goes on to the fetcher, and
    // a successful fetch writes the file anew.
    if (auto stored = ns::Files::read(cacheFile(url))) {
        if (auto image = Image::fromStoredData(std::move(*stored))) {
            memory_[url] = image;
            if (completion)
                gcd::async([completion, image] { completion(image, {}, false); });
            return;
        }
    }
    if (!fetcher_)
        return fail(url, "no image fetcher", completion);
    // The waiter is queued before the fetcher is asked, so it is in place whenever the reply
    // comes. With two loads of one address, the second makes the queue 2 long and returns, and the
    // single reply serves both.
    auto& queue = waiting_[url];
    queue.push_back({std::move(completion), std::move(progress), options.progressive});
    if (queue.size() > 1)
        return;  // already on its way
    fetcher_->fetchReporting(
        url,
        [url](std::optional<std::string> bytes, std::string error) {
            // The reply looks up the shared loader when it runs instead of capturing this one, so
            // a loader replaced by resetShared in the meantime is not reached through a dead
            // pointer.
            gcd::async([url, bytes = std::move(bytes), error = std::move(error)] { WebImage::shared().finish(url, bytes, error); });
        },
        [url](const std::string& bytesSoFar, int64_t expected) {
            gcd::async([url, bytesSoFar, expected] { WebImage::shared().received(url, bytesSoFar, expected); });
        });
}

void WebImage::received(const std::string& url, const std::string& bytesSoFar, int64_t expected)
{
    // Progress queued before the load finished may run after it; with no one waiting it is
    // dropped.
    const auto found = waiting_.find(url);
    if (found == waiting_.end())
        return;
    const auto waiting = found->second;  // a callback may start another load
    ImagePtr partial;
    bool decoded = false;
    for (const auto& waiter : waiting) {
        if (waiter.progress)
            waiter.progress(static_cast<int64_t>(bytesSoFar.size()), expected);
        if (!waiter.progressive || !waiter.delivery)
            continue;
        // Decoded at most once for each report and only if a progressive waiter wants it, however
        // many are waiting. A prefix that does not decode yet is skipped, and the next report
        // tries again with more bytes.
        if (!decoded) {
            partial = codec::decode(bytesSoFar) ? Image::fromData(bytesSoFar) : nullptr;
            decoded = true;
        }
        if (partial)
            waiter.delivery(partial, {}, true);
    }
}

void WebImage::finish(const std::string& url, const std::optional<std::string>& bytes, const std::string& error)
{
    // The queue is taken out and erased before any callback runs. A callback that loads the same
    // address again then starts a new fetch instead of joining a queue nobody will serve, and
    // isLoading no longer counts this load.
    auto waiting = std::move(waiting_[url]);
    waiting_.erase(url);
    ImagePtr image = bytes ? Image::fromData(*bytes) : nullptr;
    std::string reason = error;
    if (!image) {
        // The fetcher's own error is kept when it gave one; an empty error means the bytes came
        // but made no picture.
        if (reason.empty())
            reason = "does not decode";
        failed_.insert(url);
        KVR_LOGW("image {} not loaded: {}", ns::loggableUrl(url), reason);
    } else {
        failed_.erase(url);
        memory_[url] = image;
        // Reached only for bytes that decoded, and they are stored as received. If the folder
        // cannot be made, the picture is still in memory and still delivered.
        if (ns::Files::makePrivateFolder(diskFolder()))
            ns::Files::writeAtomically(cacheFile(url), *bytes);
    }
    for (const auto& waiter : waiting) {
        if (waiter.delivery)
            waiter.delivery(image, image ? std::string() : reason, false);
    }
}

void WebImage::clearDisk() { ns::Files::removeContents(diskFolder()); }

uint64_t WebImage::diskSize() const
{
    uint64_t total = 0;
    std::error_code error;
    // With the error code given, a folder that does not exist yet yields no entries, so the size
    // is 0 instead of an exception. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(diskFolder(), error)) {
        if (entry.is_regular_file(error))
            total += entry.file_size(error);
    }
    return total;
}

void WebImage::setImage(ImageView& view, const std::string& url, ImagePtr placeholder, Completion completion, Options options)
{
    // Without a placeholder, the old picture is cleared only if the new one is not in memory;
    // otherwise it stays until start replaces it a moment later.
    if (placeholder || !cachedImage(url))
        view.setImage(placeholder);
    // Must follow setImage above, because setting a picture drops the address the view wants.
    view.setImageURL(url);
    const double fade = options.fadeIn ? Options::kFadeSeconds : 0;
    std::weak_ptr<View> weak = view.weak_from_this();
    start(url,
          [weak, url, fade, completion = std::move(completion)](ImagePtr image, const std::string& error, bool partial) {
              auto target = std::static_pointer_cast<ImageView>(weak.lock());
              // The view may be gone or may want another address by now, and then the picture is
              // not shown. The completion below runs regardless of this test.
              if (target && target->imageURL() == url && image) {
                  if (partial) {
                      if (auto preview = blurredPreview(*image))
                          target->showLoadedImage(std::move(preview), 0);
                  } else
                      target->showLoadedImage(image, fade);
              }
              if (completion && !partial)
                  completion(image, error);
          },
          options, nullptr);
}

namespace {

/// Loads `url` into one picture of a button's state, through the button's `set` and the address it
/// wants there (`wanted`, `want`): a load the button no longer wants when it arrives changes nothing.
void loadButtonPicture(WebImage& images, Button& button, const std::string& url, unsigned state, ImagePtr placeholder,
                       WebImage::Options options, void (Button::*set)(ImagePtr, unsigned),
                       const std::string& (Button::*wanted)(unsigned) const, void (Button::*want)(std::string, unsigned))
{
    // The placeholder goes in before the address is recorded, since setting a picture drops the
    // wanted address. Without a placeholder the button keeps its current picture until the load
    // arrives.
    if (placeholder)
        (button.*set)(std::move(placeholder), state);
    (button.*want)(url, state);
    std::weak_ptr<View> weak = button.weak_from_this();
    images.load(
        url,
        [weak, url, state, set, wanted, want](ImagePtr image, const std::string&) {
            auto target = std::static_pointer_cast<Button>(weak.lock());
            if (!target || !image || ((*target).*wanted)(state) != url)
                return;
            ((*target).*set)(std::move(image), state);
            // A partial picture keeps the load wanted until the whole one arrives.
            ((*target).*want)(url, state);
        },
        options);
}

} // namespace

void WebImage::setButtonImage(Button& button, const std::string& url, unsigned state, ImagePtr placeholder, Options options)
{
    // The three member pointers must belong to the same picture of the button: its setter, the
    // address it wants and the setter of that address. The background variant below passes the
    // matching set.
    loadButtonPicture(*this, button, url, state, std::move(placeholder), options, &Button::setImage, &Button::imageURL, &Button::setImageURL);
}

void WebImage::setButtonBackgroundImage(Button& button, const std::string& url, unsigned state, ImagePtr placeholder, Options options)
{
    loadButtonPicture(*this, button, url, state, std::move(placeholder), options, &Button::setBackgroundImage, &Button::backgroundImageURL,
                      &Button::setBackgroundImageURL);
}

} // namespace ui
