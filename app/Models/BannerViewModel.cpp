/*
 * Flattens a banner into values ready to show. The constructor takes the picture field and height
 * that fit the main screen from a local helper, then copies that field and the texts, turning
 * absent ones into empty strings.
 */
#include "Models/BannerViewModel.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

struct BannerPicture {
    std::optional<std::string> Banner::*field;
    double height;
};

BannerPicture bannerPictureForScreen()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch3_5:
        return {&Banner::iphone_4, 146};
    case ui::DeviceSizeClass::Inch4:
        return {&Banner::iphone_5, 146};
    case ui::DeviceSizeClass::Inch4_7:
        return {&Banner::iphone_6, 179};
    case ui::DeviceSizeClass::Inch5_5:
        return {&Banner::iphone_6plus, 202};
    case ui::DeviceSizeClass::None:
        break;
    }
    return {&Banner::iphone_6, 146};
}

} // namespace

BannerViewModel::BannerViewModel(std::shared_ptr<Banner> made) : banner(std::move(made))
{
    if (!banner)
        banner = std::make_shared<Banner>();
    const auto picture = bannerPictureForScreen();
    imageURLString = ((*banner).*picture.field).value_or("");
    imageURL = imageURLString;
    imageHeight = picture.height;
    cellHeight = imageHeight + 6;
    webViewURL = banner->link.value_or("");
    titleText = banner->title.value_or("");
    share_img = banner->share_img.value_or("");
}

} // namespace kvr
