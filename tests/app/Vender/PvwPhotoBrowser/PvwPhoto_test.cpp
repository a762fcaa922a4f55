/*
 * Checks how photos are made from web addresses, file paths and ready pictures, how their loads
 * end, and how a page's progress ring reacts to reported values. The fixture puts a fetcher behind
 * the shared image loader whose requests stay open until a test feeds them bytes, and it records
 * the photo carried by each end-of-loading notice. The loading tests start loads, drain the run
 * loop and compare the recorded notices with the pictures the photos hold.
 */
#include "Vender/PvwPhotoBrowser/PvwPhoto.h"
#include "Vender/PvwPhotoBrowser/PvwZoomingScrollView.h"

#include "app/AppTest.h"
#include "support/PendingImageFetcher.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/NotificationCenter.h"
#include "ui/WebImage.h"

#include <cmath>
#include <limits>

namespace kvr::test {
namespace {

class PvwPhotoTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::WebImage::shared().setFetcher(fetcher);
        observer = ns::NotificationCenter::defaultCenter().addObserver(kPvwPhotoLoadingDidEndNotification, [this](const ns::Notification& notice) {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
            // notice carrying something else is stored as a null entry and still counts.
            const auto* photo = std::any_cast<PvwPhotoPtr>(&notice.object);
            notices.push_back(photo ? *photo : nullptr);
        });
    }

    std::shared_ptr<PendingFetcher> fetcher = std::make_shared<PendingFetcher>();
    std::vector<PvwPhotoPtr> notices;
    ns::ObserverToken observer;
};

TEST_F(PvwPhotoTest, AddressListsBecomePhotosByKind)
{
    const auto inside = ns::DataRoot::documents() / "p.png";
    ASSERT_TRUE(ns::Files::writeAtomically(inside, ui::Image::filled(ui::Color::redColor(), {6, 4})->pngData()));
    // Six entries give five photos. The integer drops out, so later entries move down one:
    // photos[3] is the string that is no address and photos[4] the http one.
    const std::vector<std::any> addresses{std::string("https://host/a.jpg"), PvwPhoto::URL{"file://" + inside.string()},
                                          PvwPhoto::URL{inside.string()}, 5, std::string("bad url ^"), PvwPhoto::URL{"http://h/b.png"}};
    const auto photos = PvwPhoto::photosWithURLs(addresses);
    ASSERT_EQ(photos.size(), 5u) << "the number is skipped";
    const auto kind = [](const PvwPhotoPtr& photo) {
        const auto& concrete = static_cast<const PvwPhoto&>(*photo);
        return concrete.photoURL() ? "url:" + concrete.photoURL()->absoluteString : concrete.photoPath() ? "file:" + *concrete.photoPath() : "none";
    };
    EXPECT_EQ(kind(photos[0]), "url:https://host/a.jpg");
    EXPECT_EQ(kind(photos[1]), "file:" + inside.string());
    EXPECT_EQ(kind(photos[2]), "file:" + inside.string());
    EXPECT_EQ(kind(photos[3]), "none");
    EXPECT_EQ(kind(photos[4]), "url:http://h/b.png");

    // The file load starts first but its notice comes second: a photo with neither address nor
    // path ends without waiting for anything.
    photos[1]->loadUnderlyingImageAndNotify();
    photos[3]->loadUnderlyingImageAndNotify();
    runUntilIdle();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], photos[3]) << "a photo without source ends at once";
    EXPECT_EQ(photos[3]->underlyingImage(), nullptr);
    EXPECT_EQ(notices[1], photos[1]);
    ASSERT_NE(photos[1]->underlyingImage(), nullptr);
    EXPECT_EQ(photos[1]->underlyingImage()->pixelSize(), (ui::Size{6, 4}));
}

TEST_F(PvwPhotoTest, PathsAndAddressesOutsideWhatMayBeReadEndWithoutAnImage)
{
    const auto photos = PvwPhoto::photosWithURLs(
        {std::string("/etc/passwd"), std::string("file:///etc/passwd"), std::string("ftp://x/y"), PvwPhoto::URL{"/etc/passwd"}});
    ASSERT_EQ(photos.size(), 4u);
    for (const auto& photo : photos)
        photo->loadUnderlyingImageAndNotify();
    runUntilIdle();
    EXPECT_EQ(notices.size(), 4u);
    for (const auto& photo : photos)
        EXPECT_EQ(photo->underlyingImage(), nullptr);
    // The ftp address has to be turned down before the fetcher is asked, yet every refused photo
    // still sends its notice.
    EXPECT_TRUE(fetcher->requests.empty());
}

TEST_F(PvwPhotoTest, WebPhotosReportProgressAndEveryPartialPictureAndEachLoadEndsWithItsNotice)
{
    const auto photo = PvwPhoto::photoWithURL(PvwPhoto::URL{"https://img/big.png"});
    std::vector<double> progress;
    photo->setProgressUpdateBlock([&progress](double value) { progress.push_back(value); });
    photo->loadUnderlyingImageAndNotify();
    photo->loadUnderlyingImageAndNotify();
    ASSERT_EQ(fetcher->requests.size(), 1u) << "the loader fetches an address once";
    const std::string bytes = ui::Image::filled(ui::Color::redColor(), {4, 4})->pngData();
    // Ten bytes make no picture yet, so this report gives progress only. The second report holds
    // the complete PNG and brings one partial notice for each of the two loads; the final delivery
    // adds one more each, which makes 2 and then 4.
    fetcher->requests[0].received(bytes.substr(0, 10), static_cast<int64_t>(bytes.size()));
    fetcher->requests[0].received(bytes, -1);
    runUntilIdle();
    ASSERT_EQ(progress.size(), 4u) << "two loads each hear both reports";
    EXPECT_DOUBLE_EQ(progress[0], 10.0 / static_cast<double>(bytes.size()));
    EXPECT_LT(progress[2], 0) << "an unknown length gives a fraction outside 0 to 1";
    EXPECT_EQ(notices.size(), 2u) << "the whole picture already decodes: one partial notice per load";
    fetcher->deliver("https://img/big.png");
    runUntilIdle();
    EXPECT_EQ(notices.size(), 4u);
    EXPECT_NE(photo->underlyingImage(), nullptr);

    photo->unloadUnderlyingImage();
    EXPECT_EQ(photo->underlyingImage(), nullptr);
    const auto given = PvwPhoto::photoWithImage(ui::Image::filled(ui::Color::redColor(), {2, 2}));
    given->loadUnderlyingImageAndNotify();
    EXPECT_EQ(notices.size(), 5u) << "a given picture ends its load at once";
    given->unloadUnderlyingImage();
    // Unloading drops a downloaded picture but keeps one that was handed in.
    EXPECT_NE(given->underlyingImage(), nullptr);
}

TEST_F(PvwPhotoTest, APhotoReleasedMidDownloadReceivesNothing)
{
    auto photo = PvwPhoto::photoWithURL(PvwPhoto::URL{"https://img/gone.png"});
    photo->setProgressUpdateBlock([](double) { ADD_FAILURE() << "no progress for a released photo"; });
    photo->loadUnderlyingImageAndNotify();
    // Drops the test's only reference while the request is still open, so the bytes and the
    // completion below must find no photo to report to.
    photo.reset();
    fetcher->requests[0].received("abc", 10);
    fetcher->deliver("https://img/gone.png");
    runUntilIdle();
    EXPECT_TRUE(notices.empty());
}

TEST_F(PvwPhotoTest, TheRingMovesOnlyForwardForItsOwnPhotoAndIgnoresBadValues)
{
    const auto page = PvwZoomingScrollView::initWithPhotoBrowser(nullptr);
    const auto mine = PvwPhoto::photoWithURL(PvwPhoto::URL{"https://img/1.png"});
    const auto other = PvwPhoto::photoWithURL(PvwPhoto::URL{"https://img/2.png"});
    page->setPhoto(mine);
    struct Case {
        double value;
        PvwPhotoPtr from;
        double ring;
    };
    // The rows share one page, so the ring carries over from row to row: 0.4 has to survive a
    // smaller value, another photo's value, a negative one and both non-finite ones. A finite
    // value above 1 is not ignored but cut to 1.
    const Case cases[] = {
        {0.4, mine, 0.4},
        {0.3, mine, 0.4},
        {0.9, other, 0.4},
        {-2, mine, 0.4},
        {std::numeric_limits<double>::quiet_NaN(), mine, 0.4},
        {std::numeric_limits<double>::infinity(), mine, 0.4},
        {1.7, mine, 1},
    };
    for (const auto& [value, from, ring] : cases) {
        page->setProgress(value, from);
        EXPECT_DOUBLE_EQ(page->progressView()->progress(), ring) << value;
    }
    EXPECT_EQ(page->progressView()->frame(), (ui::Rect{170, 316, 35, 35}));
}

} // namespace
} // namespace kvr::test
