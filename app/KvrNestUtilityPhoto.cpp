/*
 * Opens the photo browser and turns photo library assets into image data or images. An asset can
 * be read as a JPEG of its full-screen image, as its original bytes, or as a compressed image
 * built from those bytes. Each reader reports failure through its return value: an empty string,
 * no value or a null image.
 */
#include "KvrNestUtility.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Compress.h"
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"

#include "foundation/Log.h"
#include "media/Asset.h"
#include "ui/ImageView.h"

namespace kvr {

void KvrNestUtility::showPhotoBrowserWithPhotoURLArray(const std::vector<std::any>& photoURLArray, size_t currentIndex,
                                                       ui::ViewController& fromViewController,
                                                       const std::shared_ptr<ui::ImageView>& fromImageView)
{
    auto browser = PvwPhotoBrowser::initWithPhotoURLs(photoURLArray, fromImageView);
    browser->displayActionButton = false;
    browser->displayArrowButton = false;
    browser->displayCounterLabel = false;
    browser->displayToolbar = false;
    browser->displayDoneButton = false;
    browser->usePopAnimation = true;
    // The source view is optional; without one there is no image to scale from.
    browser->scaleImage = fromImageView ? fromImageView->image() : nullptr;
    browser->disableVerticalSwipe = true;
    browser->setInitialPageIndex(currentIndex);
    browser->forceHideStatusBar = false;
    fromViewController.presentViewController(browser, true, [] {});
}

std::string KvrNestUtility::getUploadAlbumOrPostCreateImageData(const media::Asset& asset)
{
    const auto image = asset.defaultRepresentation().fullScreenImage();
    // Encodes the image anew at the highest JPEG quality, so these are not the asset's stored
    // bytes.
    return image ? image->jpegData(1.0) : std::string();
}

std::optional<std::string> KvrNestUtility::getOriginalImageDataByAsset(const media::Asset& asset)
{
    const auto& representation = asset.defaultRepresentation();
    std::string bytes(representation.size(), '\0');
    const auto read = representation.getBytes(bytes.data(), 0, bytes.size());
    // A failed read and a short one both count as errors, so a caller never gets a partly filled
    // buffer. The empty test is needed because reading 0 of 0 bytes would otherwise pass as
    // complete.
    if (!read || *read != bytes.size() || bytes.empty()) {
        KVR_LOGE("eror bytes");
        return std::nullopt;
    }
    return bytes;
}

ui::ImagePtr KvrNestUtility::getCompressedOriginalImageByAsset(const media::Asset& asset)
{
    const auto bytes = getOriginalImageDataByAsset(asset);
    const auto original = bytes ? ui::Image::fromData(*bytes) : nullptr;
    // The compressor returns encoded data, which is decoded again to give an image. Null comes
    // back when the bytes could not be read or did not decode.
    return original ? ui::Image::fromData(imagecompress::kvrCompressImage(*original)) : nullptr;
}

} // namespace kvr
