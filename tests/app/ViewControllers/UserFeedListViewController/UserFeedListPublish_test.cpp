// The own feed list's menu and publishing: the feed messages, the photo picker, the developer-mode
// sheet with its movie and GIF pickers, the GIF feed's upload and post, the upload token, the bars
// that follow scrolling, and touches around the system picker's pages.
#include "ViewControllers/UserFeedListViewController/UserFeedListViewController.h"

#include "KvrNestCacheManager.h"
#include "Models/UploadModels.h"
#include "Models/Upload/UploadTokenStore.h"
#include "Resources/LocalizedString.h"
#include "Vender/KvrAssetsPicker/SLAssetList.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "app/ViewControllers/UserFeedListViewController/UserFeedListFixture.h"
#include "support/MediaFixtures.h"

#include "foundation/DateFormatter.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/NotificationCenter.h"
#include "media/Asset.h"
#include "ui/Application.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Drives the own feed list through its ways of publishing and checks what it presents, sends and
// shows. SetUp leaves standing replies behind, so a refresh that follows a post finds six feeds
// and a created feed is accepted. Tests of the system picker go through chooseInSheet, which
// switches developer mode on, opens the sheet and hands back the picker, to be fed with a movie, a
// picture or a cancel. Developer mode sits in a shared manager that outlives a test, so TearDown
// switches it off; the menu test needs it off to reach the photo picker without a sheet.
class UserFeedListPublishTest : public UserFeedListFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because it creates the store and the transport that the next lines
        // script.
        UserFeedListFixture::SetUp();
        // The width is a number and the height is text, so the upload's answer has to be read in
        // both forms.
        store->answerFields = {{"w", 320}, {"h", "240"}};
        // open() queues its first page for a single use. This standing reply serves the refreshes
        // after it, which would otherwise meet the fixture's failure for unscripted requests.
        transport->reply("GetUserDongTaiList", FakeTransport::envelope(userFeeds(0, 6)));
        transport->reply("CreateDongTai", FakeTransport::envelope(""));
    }
    void TearDown() override
    {
        KvrNestCacheManager::defaultManager().setDevelopModeEnable(false);
        UserFeedListFixture::TearDown();
    }

    /// The developer-mode sheet's choice `title`; the system picker it presents.
    ui::ImagePickerController* chooseInSheet(const std::string& title)
    {
        // The mode has to be on before the menu item is chosen, since that choice decides between
        // the sheet and the photo picker.
        KvrNestCacheManager::defaultManager().setDevelopModeEnable(true);
        screen->selectMenuItem(UserFeedListViewController::Publish);
        driver.settle();
        // A fatal assertion cannot be used in a function that returns a value, so a missing title
        // is only recorded here and the caller asserts the returned picker.
        EXPECT_TRUE(driver.tapText(title)) << title;
        // Gives the sheet time to close and the picker time to appear. If something else is
        // presented by then, the cast below yields null.
        advance(1);
        return dynamic_cast<ui::ImagePickerController*>(screen->presentedViewController());
    }

    MediaFixture media;
};

TEST_F(UserFeedListPublishTest, TheMenuTogglesAndOpensTheMessagesOrThePhotoPicker)
{
    open(userFeeds(0, 6));
    screen->showMenuPopOver();
    driver.settle();
    // The pointer is kept so that the same menu can still be examined after it has closed.
    const auto menu = screen->menuPopover();
    ASSERT_TRUE(menu && menu->containerButton()->window());
    EXPECT_EQ(menu->menuItems, (std::vector<std::string>{"发布", "消息"}));
    EXPECT_EQ(menu->menuImages, (std::vector<std::string>{"detail_fabu", "detail_xiaoxi"}));
    // The menu's right edge stays 5 points from the screen's edge: x is the width less 145 and the
    // menu is 140 wide, so on a screen of 320 points it runs from 175 to 315.
    EXPECT_EQ(menu->frame(), (ui::Rect{ui::Screen::main().bounds().width() - 145, 64, 140, 111}));
    EXPECT_TRUE(driver.findText("消息"));
    screen->showMenuPopOver();
    advance(1);
    EXPECT_FALSE(menu->containerButton()->window()) << "a second tap closes the open menu";

    screen->selectMenuItem(UserFeedListViewController::Messages);
    driver.settle();
    const auto messages = std::dynamic_pointer_cast<FeedMessagesViewController>(navigation->topViewController());
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->token(), kSignedInUserToken);
    EXPECT_EQ(messages->type(), FeedMessagesViewController::kAllMessagesType);
    EXPECT_EQ(messages->endTime(), ns::Date::now());
    navigation->popToRootViewController(false);
    driver.settle();

    screen->selectMenuItem(UserFeedListViewController::Publish);
    advance(1);
    auto* photos = dynamic_cast<SLAssetPickerController*>(screen->presentedViewController());
    ASSERT_TRUE(photos);
    EXPECT_TRUE(photos->isCreateFeed);
    EXPECT_EQ(photos->maximumNumberOfSelection, 1);
    // The picker's cancel callback is called by hand; it is the list that has to take the picker
    // down.
    screen->assetPickerControllerDidCancel(*photos);
    advance(1);
    EXPECT_FALSE(screen->presentedViewController());

    const auto asked = sent("GetUserDongTaiList");
    // Nothing was posted to the server here, so the notification alone must cause the request
    // counted below.
    ns::NotificationCenter::defaultCenter().post(kFeedCreatedNotification);
    driver.settle();
    EXPECT_EQ(sent("GetUserDongTaiList"), asked + 1) << "a feed created anywhere refreshes the list";
}

TEST_F(UserFeedListPublishTest, DeveloperModeOffersAPhotoAMicroVideoAndAGif)
{
    open(userFeeds(0, 6));
    // The mode is set directly rather than through chooseInSheet, because this part looks at the
    // sheet itself and then cancels it.
    KvrNestCacheManager::defaultManager().setDevelopModeEnable(true);
    screen->selectMenuItem(UserFeedListViewController::Publish);
    driver.settle();
    const auto sheet = driver.findFirst<KvrActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->otherButtonTitles(), (std::vector<std::string>{localizedString("Photo"), localizedString("Micro Video"), "gif"}));
    ASSERT_TRUE(driver.tapText(localizedString("Cancel")));
    advance(1);
    EXPECT_FALSE(screen->presentedViewController());

    struct Case {
        std::string choice;
        std::string mediaType;
    };
    for (const auto& [choice, mediaType] : {Case{localizedString("Micro Video"), ui::kMediaTypeMovie}, Case{"gif", ui::kMediaTypeImage}}) {
        auto* picker = chooseInSheet(choice);
        ASSERT_TRUE(picker) << choice;
        EXPECT_EQ(picker->sourceType, ui::ImagePickerController::SourceType::SavedPhotosAlbum);
        EXPECT_EQ(picker->mediaTypes, std::vector<std::string>{mediaType});
        // Each picker is closed before the next round, so that chooseInSheet cannot return the one
        // from the round before.
        picker->cancel();
        advance(1);
    }
}

TEST_F(UserFeedListPublishTest, OnlyAMovieOfThreeToSixHundredWholeSecondsGoesToTheEditor)
{
    open(userFeeds(0, 6));
    const auto album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
    struct Case {
        const char* name;
        media::MediaTime duration;
        bool accepted;
    };
    // Durations are cut down to whole seconds before they are compared: 29/10 is 2.9 s and counts
    // as 2, which is too short; 6009/10 is 600.9 s and counts as 600, which still passes; 601 is
    // over the limit.
    const Case cases[] = {
        {"short.mov", media::MediaTime::make(29, 10), false},   // 2 whole seconds
        {"long.mov", media::MediaTime::make(6009, 10), true},   // 600
        {"longer.mov", media::MediaTime::make(601, 1), false},
    };
    for (const auto& each : cases) {
        auto* picker = chooseInSheet(localizedString("Micro Video"));
        ASSERT_TRUE(picker);
        picker->pickMovie(media.writeVideo(album, each.name, each.duration));
        driver.settle();
        const auto refusal = std::vector<std::string>{localizedString("Only support video form 3 seconds to 10 minutes")};
        // The comparison is exact, so a message still showing from an earlier round would fail an
        // accepted movie as well.
        EXPECT_EQ(huds(), each.accepted ? std::vector<std::string>{} : refusal) << each.name;
        advance(1);
        const bool edited = std::dynamic_pointer_cast<KvrEditVideoViewController>(navigation->topViewController()) != nullptr;
        EXPECT_EQ(edited, each.accepted) << each.name;
        // An accepted movie closes the picker and opens the editor; a refused one leaves the
        // picker up for another choice.
        EXPECT_EQ(screen->presentedViewController() == nullptr, each.accepted) << each.name;
        if (const auto shown = screen->presentedViewController())
            shown->dismissViewController(false);
        navigation->popToRootViewController(false);
        advance(1);
    }
    auto* picker = chooseInSheet(localizedString("Micro Video"));
    picker->pickMovie(album / "unreadable.mov");
    advance(1);
    EXPECT_EQ(screen->presentedViewController(), picker) << "a movie that cannot be read lasts 0 seconds";
}

TEST_F(UserFeedListPublishTest, AGifPictureIsUploadedAndPostedAndAnyOtherPictureIsNot)
{
    open(userFeeds(0, 6));
    const auto album = MediaFixture::makeAlbum("Camera Roll", "相机胶卷", "savedPhotos");
    const auto gif = album / "dance.gif";
    // The length is given because the bytes contain zeros. Built from the bare literal, the string
    // would end at the first zero, after 7 of its 10 bytes.
    ASSERT_TRUE(ns::Files::writeAtomically(gif, std::string("GIF89a\x01\x00\x01\x00", 10)));
    const auto gifUrl = media::Asset(gif, media::AssetType::Photo).url();

    struct Case {
        const char* what;
        FakeObjectStore::Answer upload;
        nlohmann::json fields;
        std::vector<std::string> huds;
        size_t posts;
    };
    // Each failing case lacks one thing the post needs: a 200 status, the height, or the key. The
    // last column counts both the posts and the refreshes, because a refresh follows only a feed
    // that was really posted.
    const Case cases[] = {
        {"stored", {200, true}, {{"w", 320}, {"h", "240"}}, {}, 1},
        {"refused", {401, true}, {{"w", 320}, {"h", "240"}}, {"上传失败"}, 0},
        {"without a size", {200, true}, {{"w", 320}}, {"上传失败"}, 0},
        {"without a key", {200, false}, {{"w", 320}, {"h", "240"}}, {"上传失败"}, 0},
    };
    for (const auto& each : cases) {
        store->answers.push_back(each.upload);
        store->answerFields = each.fields;
        // The transport keeps the requests of earlier rounds, so each round compares against
        // counts taken before it starts.
        const auto posted = sent("CreateDongTai");
        const auto asked = sent("GetUserDongTaiList");
        auto* picker = chooseInSheet("gif");
        ASSERT_TRUE(picker);
        // The image handed over is a plain red square; only the address leads to the GIF file.
        picker->pickLibraryPicture(ui::Image::filled(ui::Color::redColor(), {4, 4}), gifUrl);
        driver.settle();
        EXPECT_EQ(huds(), each.huds) << each.what;
        // This check is fatal because the code after the loop reads the first post, which must
        // exist.
        ASSERT_EQ(sent("CreateDongTai") - posted, each.posts) << each.what;
        EXPECT_EQ(sent("GetUserDongTaiList") - asked, each.posts) << each.what << ": a posted GIF feed refreshes the list";
        EXPECT_FALSE(screen->presentedViewController());
        advance(1);
    }
    // Only the first case posts, so this body belongs to the first uploaded key. The size arrived
    // as 320 and "240", and both go out as text.
    const auto post = transport->receivedFor("CreateDongTai").front().body;
    EXPECT_TRUE(store->keys.front().starts_with("upload/") && store->keys.front().ends_with(".jpg")) << store->keys.front();
    EXPECT_EQ(post["photo_key"], store->keys.front());
    EXPECT_EQ(post["photo_w"], "320");
    EXPECT_EQ(post["photo_h"], "240");
    EXPECT_EQ(post["content"], "");
    EXPECT_EQ(post["lat"], "0");

    const auto jpeg = MediaFixture::writePhoto(album, "still.jpg", {8, 8});
    // Nothing is scripted for this upload; an unchanged number of keys shows that the store was
    // never reached.
    const auto uploads = store->keys.size();
    auto* picker = chooseInSheet("gif");
    picker->pickLibraryPicture(ui::Image::filled(ui::Color::redColor(), {4, 4}), media::Asset(jpeg, media::AssetType::Photo).url());
    driver.settle();
    EXPECT_EQ(store->keys.size(), uploads) << "a picture that is not a GIF is not uploaded";
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(UserFeedListPublishTest, AnUploadTokenExpiringTodayIsNotUsedAndARefusalIsToldOnlyAfterOneRanOut)
{
    const auto archive = UploadTokenStore::picture().archivePath();
    const auto today = ns::DateFormatter("yyyy-MM-dd").stringFromDate(ns::Date::now());
    QiNiuToken expiring;
    expiring.UploadToken = "old-token";
    expiring.ExpiresDate = today;
    struct Case {
        bool archived;
        std::vector<std::string> huds;
    };
    for (const auto& each : {Case{true, {"稍后再试"}}, Case{false, {}}}) {
        // Removes the token the first round archived, so that the second round really starts
        // without one.
        std::filesystem::remove(archive);
        if (each.archived)
            ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(expiring, archive));
        // Takes precedence over the fixture's good token for one request, so the list meets a
        // refusal.
        transport->replyOnce("GetQiNiuUploadToken", FakeTransport::envelope("", "8003", "稍后再试"));
        const auto asked = sent("GetQiNiuUploadToken");
        // The archive has to be in place by now, because opening the list is what asks for a
        // token. Both rounds ask, but only the one with an expired token shows the refusal.
        open(userFeeds(0, 6));
        EXPECT_EQ(sent("GetQiNiuUploadToken"), asked + 1);
        EXPECT_EQ(huds(), each.huds);
        advance(1);
    }
}

TEST_F(UserFeedListPublishTest, TheBarsFollowADragButNotWhileRefreshing)
{
    open(userFeeds(0, 6));
    auto& table = *screen->tableView();
    // Positive distances move down the list and hide the bars, negative ones bring them back; the
    // result is the navigation bar's state after the drag.
    const auto drag = [&](double distance) {
        EXPECT_TRUE(driver.scroll(table, {0, distance}));
        return navigation->isNavigationBarHidden();
    };
    EXPECT_TRUE(drag(150));
    EXPECT_TRUE(screen->statusBarHidden());
    EXPECT_TRUE(screen->prefersStatusBarHidden());
    EXPECT_EQ(screen->lastContentOffset(), 0) << "a drag from above the content counts from 0";
    EXPECT_FALSE(drag(-60));
    EXPECT_FALSE(screen->statusBarHidden());
    EXPECT_FALSE(drag(40)) << "up to 50 points keep the bars";
    EXPECT_TRUE(drag(60));
    EXPECT_FALSE(drag(-60));

    // The answer takes 5 seconds, so the refresh is still running during the next drag. That drag
    // of 200 points would otherwise hide the bars.
    transport->replyOnce("GetUserDongTaiList", FakeTransport::envelope(userFeeds(0, 6)).after(5));
    table.refreshHeader()->beginRefreshing();
    EXPECT_FALSE(drag(200)) << "no bars move while a refresh runs";
    advance(6);

    // Shows that dragging works again once the refresh has ended, and hides the bars so that the
    // push has something to restore.
    EXPECT_TRUE(drag(60));
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(screen->statusBarHidden()) << "leaving shows both bars";
}

TEST_F(UserFeedListPublishTest, TouchesComeBackAfterEveryPageOfTheSystemPicker)
{
    open(userFeeds(0, 6));
    auto& application = ui::Application::shared();
    auto* picker = chooseInSheet("gif");
    ASSERT_TRUE(picker);
    EXPECT_FALSE(application.isIgnoringInteractionEvents()) << "the shown page gave touches back";

    // A page transition that was cancelled never reports its page as shown.
    screen->imagePickerWillShowPage(*picker, true);
    EXPECT_TRUE(application.isIgnoringInteractionEvents());
    // Two pages have now begun and neither is reported as shown. Touches are still off after 0.5 s
    // and back after 1.1 s, so one time limit has to undo both beginnings.
    screen->imagePickerWillShowPage(*picker, true);
    advance(0.5);
    EXPECT_TRUE(application.isIgnoringInteractionEvents());
    advance(0.6);
    EXPECT_FALSE(application.isIgnoringInteractionEvents()) << "at the latest a second after the last page began";

    screen->imagePickerWillShowPage(*picker, true);
    screen->imagePickerDidShowPage(*picker, true);
    advance(ui::NavigationController::kHideShowBarDuration);
    EXPECT_FALSE(application.isIgnoringInteractionEvents());

    screen->imagePickerWillShowPage(*picker, true);
    picker->cancel();
    EXPECT_FALSE(application.isIgnoringInteractionEvents()) << "closing the picker gives touches back at once";
    // Goes past the one-second limit, so a release left over from the closed picker would have run
    // by now and must not upset the state.
    advance(2);
    EXPECT_FALSE(application.isIgnoringInteractionEvents());
}

} // namespace
} // namespace kvr::test
