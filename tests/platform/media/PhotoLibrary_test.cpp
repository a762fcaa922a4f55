/*
 * Runs the photo library against real album folders written by a fixture: listing groups,
 * filtering and reading assets, saving pictures and finding assets by address. Library calls
 * answer through callbacks on the main queue, so a test starts a call, runs the queue until idle
 * and then looks at what the callbacks stored. Groups and assets are handed out as shared pointers
 * and are used after the library object that produced them is gone. Denied access is reported
 * through the failure callback instead of the result callback.
 */
#include "media/PhotoLibrary.h"

#include "support/MediaFixtures.h"
#include "support/PlatformTest.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "ui/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using kvr::test::MediaFixture;
using media::AssetsGroupPtr;
using media::AssetsGroupType;

class PhotoLibraryTest : public kvr::test::PlatformTest {
protected:
    // What one enumeration delivered. `ended` tells a finished listing from one that was refused,
    // as both can leave `groups` empty.
    struct Pass {
        std::vector<AssetsGroupPtr> groups;
        bool ended = false;
        std::string failure;
    };

    // Lists the groups of the given types and waits for the outcome. A null group marks the end of
    // the list. The callbacks write into the local `pass`, so the queue must be run dry before it
    // is returned; the library itself is a temporary that is gone by then.
    Pass enumerate(unsigned types)
    {
        Pass pass;
        media::PhotoLibrary().enumerateGroups(
            types,
            [&pass](const AssetsGroupPtr& group, bool&) {
                if (group)
                    pass.groups.push_back(group);
                else
                    pass.ended = true;
            },
            [&pass](const std::string& error) { pass.failure = error; });
        EXPECT_TRUE(pass.groups.empty() && !pass.ended) << "results arrive later, on the main queue";
        runUntilIdle();
        return pass;
    }

    // Needed as an object for writeVideo; albums and photos are written through static calls. The
    // name does not hide the namespace in `media::PhotoLibrary`, because a name before :: is
    // looked up among namespaces and types, not variables.
    MediaFixture media;
};

TEST_F(PhotoLibraryTest, SavedPhotosComeFirstAndTheOthersFollowByType)
{
    MediaFixture::writePhoto(MediaFixture::makeAlbum("Alpha", "旅行", "album"), "a.jpg", {40, 30});
    MediaFixture::makeAlbum("Beta", "Events", "event");
    // Made last and last by folder name, yet expected first, so the order below can come neither
    // from creation nor from the alphabet.
    MediaFixture::writePhoto(MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos"), "b.png", {10, 10});

    const auto all = enumerate(AssetsGroupType::All);
    ASSERT_EQ(all.groups.size(), 3u);
    EXPECT_TRUE(all.ended);
    EXPECT_EQ(all.groups[0]->name(), "相机胶卷");
    EXPECT_EQ(all.groups[0]->type(), AssetsGroupType::SavedPhotos);
    EXPECT_EQ(all.groups[1]->name(), "旅行");

    // Clearing one bit of the mask leaves the album and the event, in that order.
    const auto others = enumerate(AssetsGroupType::All & ~AssetsGroupType::SavedPhotos);
    ASSERT_EQ(others.groups.size(), 2u);
    EXPECT_EQ(others.groups[1]->type(), AssetsGroupType::Event);
}

TEST_F(PhotoLibraryTest, AnEmptyLibraryStillHasItsCameraRollAndRefusedAccessFails)
{
    // No album was made in this test, so the single group has to come from the library itself,
    // with no assets and no poster.
    const auto empty = enumerate(AssetsGroupType::SavedPhotos);
    ASSERT_EQ(empty.groups.size(), 1u);
    EXPECT_EQ(empty.groups[0]->name(), "相机胶卷");
    EXPECT_EQ(empty.groups[0]->numberOfAssets(), 0u);
    EXPECT_EQ(empty.groups[0]->posterImage(), nullptr);

    media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Denied);
    // A refusal gives neither groups nor the closing null group, just the error text. Code that
    // waits for the end marker alone would wait for ever.
    const auto denied = enumerate(AssetsGroupType::All);
    EXPECT_TRUE(denied.groups.empty());
    EXPECT_FALSE(denied.ended);
    EXPECT_FALSE(denied.failure.empty());
}

TEST_F(PhotoLibraryTest, ANewDevicesCameraRollHoldsItsPhotosAndALibraryUsedBeforeStaysAsItWas)
{
    const std::vector<ui::ImagePtr> photos = {ui::Image::filled(ui::Color{1, 0, 0, 1}, {60, 40}), ui::Image::filled(ui::Color{0, 1, 0, 1}, {30, 30})};
    media::PhotoLibrary::fillNewLibrary(photos);
    const auto filled = enumerate(AssetsGroupType::SavedPhotos);
    ASSERT_EQ(filled.groups.size(), 1u);
    EXPECT_EQ(filled.groups[0]->name(), "相机胶卷");
    EXPECT_EQ(filled.groups[0]->numberOfAssets(), 2u);

    // A second fill must leave 2 photos, not 4.
    media::PhotoLibrary::fillNewLibrary(photos);
    EXPECT_EQ(enumerate(AssetsGroupType::SavedPhotos).groups[0]->numberOfAssets(), 2u) << "filled once";

    // The library now holds an album but no photos. That already counts as used, so the fill adds
    // nothing and the camera roll is reported empty.
    std::filesystem::remove_all(media::PhotoLibrary::rootFolder());
    MediaFixture::makeAlbum("Alpha", "旅行", "album");
    media::PhotoLibrary::fillNewLibrary(photos);
    EXPECT_EQ(enumerate(AssetsGroupType::SavedPhotos).groups[0]->numberOfAssets(), 0u);
}

TEST_F(PhotoLibraryTest, FilterCountAndReverseEnumeration)
{
    const auto album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
    MediaFixture::writePhoto(album, "IMG_1.jpg", {300, 200});
    // 6000 / 600 makes a 10-second video, the duration checked at the end.
    media.writeVideo(album, "IMG_2.mp4", {6000, 600});
    MediaFixture::writePhoto(album, "IMG_3.jpg", {100, 400});
    // A file that is neither photo nor video must not be counted: four files are written here and
    // three assets expected.
    ns::Files::writeAtomically(album / "notes.txt", "not a picture");
    const auto group = enumerate(AssetsGroupType::SavedPhotos).groups.at(0);

    EXPECT_EQ(group->numberOfAssets(), 3u);
    // The filter changes this group in place, so both the count and later enumerations follow it
    // until another is set.
    group->setAssetsFilter(media::AssetsFilter::AllPhotos);
    EXPECT_EQ(group->numberOfAssets(), 2u);
    std::vector<std::string> names;
    // The first argument asks for reverse order: IMG_3 comes before IMG_1, and the filter leaves
    // out the video between them.
    group->enumerateAssets(true, [&names](const media::AssetPtr& asset, size_t, bool&) {
        names.push_back(asset->defaultRepresentation().filename());
    });
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_3.jpg", "IMG_1.jpg"}));

    group->setAssetsFilter(media::AssetsFilter::AllVideos);
    media::AssetPtr video;
    // Setting `stop` ends the enumeration after this asset, so `video` holds the first match.
    group->enumerateAssets(false, [&video](const media::AssetPtr& asset, size_t, bool& stop) {
        video = asset;
        stop = true;
    });
    ASSERT_TRUE(video);
    EXPECT_EQ(video->type(), media::AssetType::Video);
    EXPECT_DOUBLE_EQ(video->duration(), 10);
}

TEST_F(PhotoLibraryTest, AssetsReadTheirFileWhenAskedAndAVanishedFileGivesNothing)
{
    const auto album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
    // The last argument is the wanted file size in bytes, which the representation must report
    // whatever the picture's dimensions are.
    const auto file = MediaFixture::writePhoto(album, "wide.jpg", {3000, 1000}, 6000000);
    const auto group = enumerate(AssetsGroupType::SavedPhotos).groups.at(0);
    media::AssetPtr asset;
    group->enumerateAssets(false, [&asset](const media::AssetPtr& found, size_t, bool&) { asset = found; });
    ASSERT_TRUE(asset);

    const auto& representation = asset->defaultRepresentation();
    EXPECT_EQ(representation.size(), 6000000u);
    EXPECT_EQ(representation.fullResolutionImage()->pixelSize(), (ui::Size{3000, 1000}));
    // The box is 750 x 1334 pixels. Width is the tighter side: 750 / 3000 is 0.25, and 0.25 of
    // 1000 gives a height of 250.
    EXPECT_EQ(representation.fullScreenImage()->pixelSize(), (ui::Size{750, 250})) << "fits 375 x 667 points at 2x";
    EXPECT_EQ(asset->thumbnail()->pixelSize(), (ui::Size{150, 150}));
    // The plain thumbnail is a 150-pixel square whatever the shape; this one keeps the
    // proportions, 3000 x 1000 scaled by 0.05.
    EXPECT_EQ(asset->aspectRatioThumbnail()->pixelSize(), (ui::Size{150, 50}));
    char head[2] = {};
    EXPECT_EQ(representation.getBytes(head, 0, 2), 2u);
    EXPECT_EQ(static_cast<unsigned char>(head[0]), 0xFF) << "a JPEG starts with FF D8";

    asset->setAttachedFlag("selectOrinalImage", true);
    // The result is an optional, so a flag that was not set reads as no value, which differs from
    // false.
    EXPECT_EQ(asset->attachedFlag("selectOrinalImage"), true);
    EXPECT_EQ(asset->attachedFlag("other"), std::nullopt);

    // The same asset already gave its size and pictures above. That they now come back as 0 and
    // null shows that they are read from the file anew and not kept from the first call.
    std::filesystem::remove(file);
    EXPECT_EQ(representation.size(), 0u);
    EXPECT_EQ(asset->thumbnail(), nullptr);
    EXPECT_EQ(representation.fullScreenImage(), nullptr);
    EXPECT_EQ(representation.getBytes(head, 0, 2), std::nullopt);
}

TEST_F(PhotoLibraryTest, SavingAPictureAddsItToTheCameraRoll)
{
    std::string url;
    std::string error;
    media::PhotoLibrary().writeImageToSavedPhotosAlbum(ui::Image::filled(ui::Color::redColor(), {8, 8}),
                                                       [&](const std::string& saved, const std::string& failure) {
                                                           url = saved;
                                                           error = failure;
                                                       });
    runUntilIdle();
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(url.starts_with("assets-library://"));
    // The camera roll has its one photo although this test made no album beforehand.
    EXPECT_EQ(enumerate(AssetsGroupType::SavedPhotos).groups.at(0)->numberOfAssets(), 1u);

    // `error` is still empty from the successful save, so a text in it afterwards can only come
    // from this call. A null picture is reported through the callback like other failures.
    media::PhotoLibrary().writeImageToSavedPhotosAlbum(nullptr, [&](const std::string&, const std::string& failure) { error = failure; });
    runUntilIdle();
    EXPECT_FALSE(error.empty());
}

TEST_F(PhotoLibraryTest, AnAssetIsFoundByItsAddressOnlyInsideTheLibrary)
{
    const auto album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
    const auto photo = MediaFixture::writePhoto(album, "a.jpg", {8, 8});
    const auto outside = ns::DataRoot::home() / "secret.jpg";
    ASSERT_TRUE(ns::Files::writeAtomically(outside, "not a picture of the library"));
    const auto address = [](const std::filesystem::path& file) { return "assets-library://" + file.string(); };
    struct Case {
        std::string url;
        bool found;
    };
    // The second address begins with the album's own path, so comparing prefixes without resolving
    // the dots would accept it. album.json does lie inside the library but is no picture, and the
    // last row has the right file under the wrong scheme.
    const Case cases[] = {
        {address(photo), true},
        {address(album / ".." / ".." / "secret.jpg"), false},
        {address(outside), false},
        {address(album / "missing.jpg"), false},
        {address(album / "album.json"), false},
        {"file://" + photo.string(), false},
    };
    for (const auto& each : cases) {
        // The optional separates two outcomes: still empty means that the callback has not run,
        // while a null pointer inside it means that nothing was found. Not finding an asset is no
        // failure, so no failure callback is passed.
        std::optional<media::AssetPtr> result;
        media::PhotoLibrary().assetForURL(each.url, [&](const media::AssetPtr& asset) { result = asset; }, nullptr);
        EXPECT_FALSE(result) << "the asset arrives later, on the main queue";
        runUntilIdle();
        ASSERT_TRUE(result) << each.url;
        EXPECT_EQ(*result != nullptr, each.found) << each.url;
    }
    std::string failure;
    media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Denied);
    // The photo exists and was found above; with access denied the same address leads to the
    // failure callback.
    media::PhotoLibrary().assetForURL(address(photo), nullptr, [&](const std::string& error) { failure = error; });
    runUntilIdle();
    EXPECT_FALSE(failure.empty());
}

TEST_F(PhotoLibraryTest, OnlyAFileWithTheGifSignatureHasAGifRepresentation)
{
    const auto album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one, after 7 of the 10 bytes.
    const std::string gifBytes("GIF89a\x01\x00\x01\x00", 10);
    ASSERT_TRUE(ns::Files::writeAtomically(album / "dance.gif", gifBytes));
    const auto jpegNamedGif = album / "still.gif";
    // A JPEG under a .gif name: the file's first bytes must decide, not its extension.
    std::filesystem::copy_file(MediaFixture::writePhoto(album, "still.jpg", {8, 8}), jpegNamedGif);
    // Two bytes, shorter than the signature but equal to its start, so a check limited to the
    // bytes available would be fooled.
    ASSERT_TRUE(ns::Files::writeAtomically(album / "tiny.gif", "GI"));

    const auto gif = media::Asset(album / "dance.gif", media::AssetType::Photo).representationForUTI(media::kUTTypeGIF);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->data(), gifBytes);
    EXPECT_FALSE(media::Asset(album / "dance.gif", media::AssetType::Photo).representationForUTI("public.jpeg"));
    EXPECT_FALSE(media::Asset(jpegNamedGif, media::AssetType::Photo).representationForUTI(media::kUTTypeGIF));
    EXPECT_FALSE(media::Asset(album / "tiny.gif", media::AssetType::Photo).representationForUTI(media::kUTTypeGIF));
    EXPECT_FALSE(media::Asset(album / "gone.gif", media::AssetType::Photo).representationForUTI(media::kUTTypeGIF));
}

} // namespace
