#pragma once
// Where uploaded pictures are shown from: the image host prefix followed by the object key, and
// the store's image-view suffixes that ask it for smaller versions.
#include <string>

namespace kvr::pictureurl {

/// Fits within 160 × 160 pixels: avatars, album, lists.
inline constexpr char kThumbnailSuffix[] = "?imageView2/0/w/160/h/160";
/// Fits within 120 × 120 pixels: smaller avatars (shares, comments).
inline constexpr char kSmallAvatarSuffix[] = "?imageView2/0/w/120/h/120";
/// Fits within 320 × 320 pixels: profile details.
inline constexpr char kMediumSuffix[] = "?imageView2/0/w/320/h/320";
/// Fits within 640 × 640 pixels: large profile pictures.
inline constexpr char kLargeSuffix[] = "?imageView2/0/w/640/h/640";

/// The public URL of the object `key`: the image host prefix of the settings followed by the key.
std::string imageUrl(const std::string& key);
/// `url` filled and cropped to `width` × `height` pixels.
std::string filledUrl(const std::string& url, double width, double height);
/// A feed picture scaled to twice the screen width `screenWidth` (points).
std::string feedThumbnailUrl(const std::string& url, double screenWidth);
/// The full picture of a feedThumbnailUrl() made for `screenWidth`; other URLs stay as they are.
std::string fullPictureUrl(const std::string& feedUrl, double screenWidth);

} // namespace kvr::pictureurl
