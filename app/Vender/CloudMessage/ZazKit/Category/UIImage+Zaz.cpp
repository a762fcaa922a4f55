/*
 * Finds the chat kit's pictures, mostly by passing the work to the shared image and session
 * helpers. Stickers take the longest path: names are checked, then the catalog is looked up, and
 * only then is a file read.
 */
#include "UIImage+Zaz.h"

#include "Vender/CloudMessage/KvrMessage/Category/UIImage+ZIZE.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZESessionUtil.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputEmoticonManager.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include <algorithm>

namespace kvr::zazimage {

ui::ImagePtr zaz_imageInKit(std::string_view name)
{
    return ui::Image::named(ZazKit::sharedKit().bundleName() + "/" + std::string(name));
}

ui::ImagePtr zaz_fetchImage(std::string_view nameOrPath) { return zizeimage::fetchImage(nameOrPath); }

ui::ImagePtr zaz_fetchChartlet(std::string_view imageName, std::string_view catalogId)
{
    // Both names become parts of a path below, so they are checked before any lookup; a refused
    // name gives null.
    if (!zizeimage::isPlainComponent(imageName) || !zizeimage::isPlainComponent(catalogId))
        return nullptr;
    if (catalogId == "default")
        return zizeimage::cataloguedImage(imageName);
    const auto catalogs = ZazInputEmoticonManager::sharedManager().loadChartletEmoticonCatalog();
    // An exact match with a loaded catalog is required, so a well-formed but unknown id never
    // reaches the file system here.
    const bool known = std::any_of(catalogs.begin(), catalogs.end(),
                                   [&](const auto& catalog) { return catalog->catalogID == catalogId; });
    if (!known)
        return nullptr;
    const auto folder = ZazKit::mainBundlePath() / "Chartlet" / catalogId / "content";
    const auto file = zizeimage::chartletFile(folder, imageName);
    return file ? zizeimage::chartletImage(*file) : nullptr;
}

ui::Size zaz_sizeWithImageOriginSize(ui::Size originSize, ui::Size minSize, ui::Size maxSize)
{
    return ZIZESessionUtil::getImageSizeWithImageOriginSize(originSize, minSize, maxSize);
}

} // namespace kvr::zazimage
