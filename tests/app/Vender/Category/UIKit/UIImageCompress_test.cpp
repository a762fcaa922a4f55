/*
 * Checks picture compression in two ways: lowering the JPEG quality until the data fits a byte
 * limit, and scaling down until the longer side is at most 800 points. The expected data comes
 * from the picture's own encoder at a known quality and is compared byte for byte, so the tests
 * need no fixed file sizes.
 */
#include "Vender/Category/UIKit/UIImage/UIImage+Compress.h"

#include <gtest/gtest.h>

#include <random>

namespace kvr::test {
namespace {

/// A small picture of coloured noise, whose JPEG shrinks steadily with the quality.
ui::ImagePtr noise(ui::Size size)
{
    return ui::Image::draw(size, 1, [size](cairo_t* cairo) {
        // The fixed seed gives the same noise on each drawing, so sizes and bytes can be repeated.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> level(0, 1);
        for (int y = 0; y < static_cast<int>(size.height); ++y)
            for (int x = 0; x < static_cast<int>(size.width); ++x) {
                cairo_set_source_rgb(cairo, level(random), level(random), level(random));
                cairo_rectangle(cairo, x, y, 1, 1);
                cairo_fill(cairo);
            }
    });
}

TEST(CompressImage, LowersTheQualityInTenthsUntilTheDataFits)
{
    const auto image = noise({48, 48});
    const auto atQuality = [&](int tenths) { return image->jpegData(tenths / 10.0); };
    // The limits below tell the qualities apart only if a lower quality gives less data.
    ASSERT_GT(atQuality(10).size(), atQuality(5).size());
    struct Case {
        size_t limit;
        int expectedTenths;
    };
    // A limit one byte below the data of one quality forces the next tenth down. One tenth is the
    // floor: with a limit of 1 byte the data at 0.1 is returned although it is too long.
    const Case cases[] = {
        {atQuality(10).size(), 10},
        {atQuality(10).size() - 1, 9},
        {atQuality(9).size() - 1, 8},
        {atQuality(5).size(), 5},
        {atQuality(2).size() - 1, 1},
        {1, 1},
    };
    for (const auto& [limit, expectedTenths] : cases)
        EXPECT_EQ(imagecompress::kvrCompressImage(*image, limit), atQuality(expectedTenths)) << limit;
}

TEST(CompressImage, ScalesLargePicturesToFit800Points)
{
    struct Case {
        ui::Size size;
        ui::Size expected;
    };
    // The longer side sets the factor: 1000 x 3000 takes 800 / 3000 and gets a width of about
    // 266.67, which is not rounded.
    for (const auto& [size, expected] : {Case{{800, 600}, {800, 600}}, Case{{1600, 1200}, {800, 600}},
                                         Case{{1000, 3000}, {800.0 / 3, 800}}}) {
        const auto image = ui::Image::filled(ui::Color::redColor(), size);
        const auto result = imagecompress::compressedImage(image);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->size().width, expected.width, 1e-9);
        EXPECT_NEAR(result->size().height, expected.height, 1e-9);
        // A picture that already fits comes back as the same object, not as a copy.
        EXPECT_EQ(result == image, size.width == expected.width);
    }
    EXPECT_EQ(imagecompress::compressedImage(nullptr), nullptr);
}

TEST(CompressImage, QualityFromTheFullJpegLength)
{
    // The JPEG of a 10 x 10 picture is short enough for full quality, and a second argument of 7
    // changes nothing here.
    const auto small = ui::Image::filled(ui::Color::whiteColor(), {10, 10});
    EXPECT_EQ(imagecompress::compressionQuality(*small), 1.0);
    EXPECT_EQ(imagecompress::compressedData(*small), small->jpegData(1.0));
    EXPECT_EQ(imagecompress::compressedData(*small, 7), small->jpegData(1.0));
}

} // namespace
} // namespace kvr::test
