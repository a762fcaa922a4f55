/*
 * Checks how a map place or a store becomes a KVRMapPOI, and how that becomes the row model with
 * display texts. The fixture puts the user at latitude and longitude zero and places lie due east
 * on the equator, so longitude alone decides the distance. The last test sends both models through
 * the archive coding and back.
 */
#include "Models/KVRMapPOI.h"
#include "Models/KVRMapPOIViewModel.h"

#include "AppDelegate.h"
#include "app/AppTest.h"
#include "foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

#include <limits>

namespace kvr::test {
namespace {

/// Longitude degrees along the equator that the map's projection measures as one metre.
constexpr double kDegreesPerEquatorMetre = 1 / 111319.49079327357;

class KVRMapPOITest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Distances are measured from this point, so it has to be set before a test builds a
        // place.
        AppDelegate::shared().setLocationCoordinate2D({0, 0});
    }

    // For example, 1234 metres gives a longitude of about 0.011085 degrees.
    static svc::map::Place placeAt(double metresEast)
    {
        return {"星海网咖", "中山路1号", {0, metresEast * kDegreesPerEquatorMetre}, "021-1", 0};
    }
};

TEST_F(KVRMapPOITest, DistancesAreWholeMetresCutTowardZeroAndShownInKilometres)
{
    // 999.6 is stored as 999, not 1000, yet 0.999 km shows as "1.0km" because the text is rounded
    // to one decimal.
    const struct {
        double metres;
        std::int64_t stored;
        const char* shown;
    } cases[] = {{999.6, 999, "1.0km"}, {49.5, 49, "0.0km"}, {1234, 1234, "1.2km"}, {0, 0, "0.0km"}};
    for (const auto& c : cases) {
        const KVRMapPOI place(placeAt(c.metres));
        EXPECT_EQ(place.distance, c.stored) << c.metres;
        const KVRMapPOIViewModel row(place);
        EXPECT_EQ(row.vurnShopDistanceText, c.shown) << c.metres;
        // A plain map place carries no store id or category, and no flag starts out set.
        EXPECT_FALSE(row.isRecommendedShop || row.isFavoritedShop || row.isSelected || row.id || row.cat_id);
    }
    svc::map::Place nowhere = placeAt(0);
    // Converting NaN to an integer is undefined in C++, so the distance has to fall back to 0
    // before any such conversion.
    nowhere.location.latitude = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(KVRMapPOI(nowhere).distance, 0) << "a distance that is not a number";
    EXPECT_EQ(KVRMapPOIViewModel(KVRMapPOI(nowhere)).lat, "0");
}

TEST_F(KVRMapPOITest, StoresAreRecommendedAndABadCoordinateTextIsZero)
{
    VURNShop store;
    store.name = "旗舰店";
    store.address = "南京路2号";
    store.id = "88";
    store.image = "/store/88.jpg";
    store.tel = "021-2";
    // Text without a number reads as latitude 0, which keeps the store on the equator, so the
    // distance below still depends on longitude only.
    store.lat = "abc";
    // std::to_string writes "0.011085", which is about 1233.98 metres and is cut to 1233.
    store.lng = std::to_string(1234 * kDegreesPerEquatorMetre);
    const KVRMapPOI place(store);
    EXPECT_TRUE(place.isRecommendedShop);
    EXPECT_FALSE(place.isSelected());
    EXPECT_EQ(place.location.latitude, 0);
    EXPECT_EQ(place.distance, 1233) << "the text keeps six decimals";
    const KVRMapPOIViewModel row(place);
    EXPECT_EQ(row.id, "88");
    EXPECT_EQ(row.image, "/store/88.jpg");
    EXPECT_EQ(row.tel, "021-2");
    EXPECT_EQ(row.lat, "0");
    EXPECT_TRUE(row.isRecommendedShop);
    EXPECT_FALSE(KVRMapPOI(placeAt(5)).isRecommendedShop);
    EXPECT_FALSE(KVRMapPOI(placeAt(5)).id);
}

TEST_F(KVRMapPOITest, ArchivesKeepTextsAndFlags)
{
    KVRMapPOI place(placeAt(31.5));
    place.changeSelectedState(true);
    KVRMapPOI placeBack;
    // The checks below read placeBack, so a failed decode must end the test here.
    ASSERT_TRUE(ns::ArchiveCoding<KVRMapPOI>::decode(*ns::ArchiveCoding<KVRMapPOI>::encode(place), placeBack));
    EXPECT_EQ(placeBack.name, place.name);
    EXPECT_EQ(placeBack.location.longitude, place.location.longitude);
    EXPECT_TRUE(placeBack.isSelected());

    KVRMapPOIViewModel row(place);
    row.cat_id = "7";
    row.isFavoritedShop = true;
    // isRecommendedShop stays false, so a decode that set all flags alike would be noticed.
    row.isSelected = true;
    const auto encoded = *ns::ArchiveCoding<KVRMapPOIViewModel>::encode(row);
    EXPECT_EQ(encoded["vurnShopNameText"], "星海网咖");
    KVRMapPOIViewModel rowBack;
    ASSERT_TRUE(ns::ArchiveCoding<KVRMapPOIViewModel>::decode(encoded, rowBack));
    EXPECT_EQ(rowBack.vurnShopDistanceText, "0.0km");
    EXPECT_EQ(rowBack.lng, row.lng);
    EXPECT_EQ(rowBack.cat_id, "7");
    EXPECT_TRUE(rowBack.isFavoritedShop && rowBack.isSelected && !rowBack.isRecommendedShop);
}

} // namespace
} // namespace kvr::test
