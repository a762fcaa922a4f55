/*
 * Builds picture URLs by appending text and strips the feed scaling off again.
 */
#include "Models/Upload/PictureUrl.h"

#include "KvrSettings.h"

#include <fmt/format.h>

namespace kvr::pictureurl {
namespace {

std::string feedThumbnailSuffix(double screenWidth)
{
    // A width of 375 gives "?imageMogr2/thumbnail/750.0x". fullPictureUrl() rebuilds this text to
    // find it, so both directions must share the format.
    return fmt::format("?imageMogr2/thumbnail/{:.1f}x", 2 * screenWidth);
}

} // namespace

std::string imageUrl(const std::string& key) { return KvrSettings::current()->imageHost + key; }

std::string filledUrl(const std::string& url, double width, double height)
{
    return fmt::format("{}?imageView2/1/w/{:.0f}/h/{:.0f}", url, width, height);
}

std::string feedThumbnailUrl(const std::string& url, double screenWidth) { return url + feedThumbnailSuffix(screenWidth); }

std::string fullPictureUrl(const std::string& feedUrl, double screenWidth)
{
    const auto suffix = feedThumbnailSuffix(screenWidth);
    // A suffix made for another width does not match, and the URL comes back whole.
    if (feedUrl.ends_with(suffix))
        return feedUrl.substr(0, feedUrl.size() - suffix.size());
    return feedUrl;
}

} // namespace kvr::pictureurl
