/*
 * Checks picture cropping and the reading of photo bytes from an album on disk. The fixture makes
 * a saved-photos album, a test writes a picture file into it and fetches it back as an asset. The
 * bytes are then read through the utility, first with the file present and then after its removal.
 */
#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Resize.h"

#include "app/AppTest.h"
#include "support/MediaFixtures.h"

#include "foundation/Files.h"
#include "media/PhotoLibrary.h"

#include <filesystem>

namespace kvr::test {
namespace {

class KvrNestUtilityPhotoTest : public AppTest {
protected:
    // Keeps the last asset enumerated, which is the only one as long as a test writes a single
    // photo. An empty album gives null. The callback must have run before enumerateAssets returns,
    // because found is read right after it.
    media::AssetPtr onlyAsset()
    {
        media::AssetPtr found;
        media::AssetsGroup(album, "", media::AssetsGroupType::SavedPhotos).enumerateAssets(false, [&found](const media::AssetPtr& asset, size_t, bool&) {
            found = asset;
        });
        return found;
    }

    // Declared before album because members are initialised in this order, so the fixture is set
    // up when the album is made.
    MediaFixture media;
    std::filesystem::path album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
};

TEST_F(KvrNestUtilityPhotoTest, CroppedImageCutsBitmapPixelsAtScaleOne)
{
    const auto image = ui::Image::draw({100, 50}, 2, [](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 1, 0, 0);
        cairo_paint(cairo);
    });
    struct Case {
        ui::Rect rect;
        std::optional<ui::Size> pixels;
    };
    // Rectangles are in bitmap pixels: 100 x 50 points at scale 2 are 200 x 100 pixels. A
    // rectangle over the edge is clipped, so 100 x 100 at (150, 50) leaves 50 x 50. One that is
    // empty or fully outside gives no image.
    const Case cases[] = {
        {{0, 0, 200, 100}, ui::Size{200, 100}},
        {{50, 0, 100, 100}, ui::Size{100, 100}},
        {{150, 50, 100, 100}, ui::Size{50, 50}},
        {{300, 0, 10, 10}, std::nullopt},
        {{0, 0, 0, 10}, std::nullopt},
    };
    for (const auto& [rect, pixels] : cases) {
        const auto cropped = imageresize::croppedImage(image, rect);
        ASSERT_EQ(cropped != nullptr, pixels.has_value()) << rect.x();
        if (cropped) {
            EXPECT_EQ(cropped->pixelSize(), *pixels);
            EXPECT_EQ(cropped->scale(), 1);
        }
    }
    EXPECT_EQ(imageresize::croppedImage(nullptr, {0, 0, 1, 1}), nullptr);
}

TEST_F(KvrNestUtilityPhotoTest, AssetBytesAreReadWholeAndAFailedReadGivesNothing)
{
    const auto file = MediaFixture::writePhoto(album, "a.jpg", {1200, 1600}, 70000);
    const auto asset = onlyAsset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(KvrNestUtility::getOriginalImageDataByAsset(*asset), ns::Files::read(file));

    // The upload picture is scaled down with its proportions kept: 750 / 1200 = 0.625 is the
    // tighter factor, and 1600 x 0.625 = 1000.
    const auto upload = KvrNestUtility::getUploadAlbumOrPostCreateImageData(*asset);
    const auto decoded = ui::Image::fromData(upload);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelSize(), (ui::Size{750, 1000})) << "the full-screen picture fits 750 x 1334 pixels";

    // The asset outlives its file. The two readers report the failure differently, one with
    // nullopt and the other with empty data, so callers must test for each in its own way.
    std::filesystem::remove(file);
    EXPECT_EQ(KvrNestUtility::getOriginalImageDataByAsset(*asset), std::nullopt);
    EXPECT_EQ(KvrNestUtility::getUploadAlbumOrPostCreateImageData(*asset), "");
}

} // namespace
} // namespace kvr::test
