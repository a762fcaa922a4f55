#pragma once
// What one row of the official activities shows of a banner: the picture for this phone's screen
// size and its height, the page it opens with its title and share picture. The banner list keeps
// these whole in its archive, heights included, so a later visit shows them as they were made.
#include "Models/Banner.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>

namespace kvr {

struct BannerViewModel {
    std::shared_ptr<Banner> banner;
    std::string imageURLString;
    std::string imageURL;
    double imageHeight = 0;
    /// `imageHeight` + 6.
    double cellHeight = 0;
    std::string webViewURL;
    std::string titleText;
    std::string share_img;

    BannerViewModel() = default;
    /// `initWithBanner:`: the picture field by the main screen's size class: 3.5-inch "iphone_4" and
    /// 4-inch "iphone_5" at 146, 4.7-inch "iphone_6" at 179, 5.5-inch "iphone_6plus" at 202, any
    /// other size "iphone_6" at 146.
    explicit BannerViewModel(std::shared_ptr<Banner> banner);
};
KVR_DESCRIBE_STRUCT(BannerViewModel, (),
                    (banner, imageURLString, imageURL, imageHeight, cellHeight, webViewURL, titleText, share_img))

} // namespace kvr
