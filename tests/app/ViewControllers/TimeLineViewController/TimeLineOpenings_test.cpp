// What the timeline opens: the reply notice and the new messages, and the create button's pickers.
#include "app/TabBar/MainTabBarTest.h"

#include "KvrNestCacheManager.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"
#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"
#include "support/TestVideo.h"

#include "foundation/DataRoot.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Opens the timeline on the second tab of the tab bar, with its lists kept from loading by
// themselves, so that a test sees only what the timeline opens.
class TimeLineOpeningsTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        // A fixed measurer keeps text sizes, and with them the layout, independent of the fonts
        // installed.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport->replyToUnscripted(FakeTransport::failure());
        auto flags = ViewControllerFirstLoadSettings::init();
        // Lowered before the timeline is built, since each list reads its flag as it opens.
        flags.timeLineFirstLoad = flags.feedListAllFirstLoad = flags.feedListNearFirstLoad = flags.feedListFavouriteFirstLoad = false;
        KvrNestCacheManager::defaultManager().archiveViewControllerFirstLoadSettings(flags);
    }
    // Can be called again within a test: it shows the tab bar anew and pushes a new timeline,
    // which then reads the current session and message counts.
    void openTimeline()
    {
        showTabBar();
        tabBar->setSelectedIndex(1);
        timeline = std::make_shared<TimeLineViewController>();
        navigation()->pushViewController(timeline, false);
        driver.settle();
    }
    // Null when the selected tab isn't a navigation controller, so it is used only after the tab
    // has been chosen.
    ui::NavigationController* navigation() const { return dynamic_cast<ui::NavigationController*>(tabBar->selectedViewController()); }

    std::shared_ptr<TimeLineViewController> timeline;
    ui::Driver driver;
};

TEST_F(TimeLineOpeningsTest, TheReplyNoticeCountsUpTo99AndOpensTheNewMessages)
{
    logIn();
    struct Case {
        long count;
        double height;
        const char* text;
    };
    // 99 is the last count shown as it is and 100 the first shown as "99+"; with 0 the notice has
    // no height.
    for (const auto& c : {Case{0, 0, ""}, Case{99, 60, "查看99条消息"}, Case{100, 60, "查看99+条消息"}}) {
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedReplied, c.count);
        openTimeline();
        EXPECT_EQ(timeline->notifyView()->frame().height(), c.height) << c.count;
        if (c.count > 0) {
            EXPECT_EQ(timeline->notificationLabel()->text(), c.text);
            // Half of the 375 wide screen less 20, which is 167.5.
            EXPECT_EQ(timeline->notifyCenterView()->frame().width(), 375.0 / 2 - 20);
        }
    }
    // Scripted before the tap, because the message screen asks for its replies when it opens.
    transport->reply("GetUserReplyList", FakeTransport::envelope(nlohmann::json::array()));
    timeline->notifyCenterViewTapAction();
    driver.settle();
    advance(1);
    const auto messages = std::dynamic_pointer_cast<FeedMessagesViewController>(navigation()->topViewController());
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->type(), FeedMessagesViewController::kRepliesType);
    EXPECT_TRUE(messages->hidesBottomBarWhenPushed);
}

TEST_F(TimeLineOpeningsTest, TheCreateButtonSignsInVisitorsAndOffersVideoOnlyInDeveloperMode)
{
    visit();
    openTimeline();
    timeline->createFeedButton();
    driver.settle();
    // A visitor gets no picker from the timeline; the tab bar presents the login screen in its
    // place.
    EXPECT_EQ(dynamic_cast<SLAssetPickerController*>(timeline->presentedViewController()), nullptr);
    EXPECT_NE(tabBar->presentedViewController(), nullptr);
    tabBar->dismissViewController(false);
    driver.settle();

    logIn();
    // Opened again so that the timeline is built for the signed-in user.
    openTimeline();
    timeline->createFeedButton();
    driver.settle();
    advance(1);
    const auto photos = dynamic_cast<SLAssetPickerController*>(timeline->presentedViewController());
    ASSERT_TRUE(photos);
    EXPECT_TRUE(photos->isCreateFeed);
    EXPECT_EQ(photos->maximumNumberOfSelection, 1);
    EXPECT_EQ(photos->assertPickerType, 1U);
    EXPECT_FALSE(photos->isFinishDismissViewController);
    // Called as the picker would call its delegate; the timeline has to close the picker itself.
    timeline->assetPickerControllerDidCancel(*photos);
    advance(1);
    EXPECT_EQ(timeline->presentedViewController(), nullptr);

    // From here on the button offers a choice between photo and video instead of going straight to
    // the photo picker.
    KvrNestCacheManager::defaultManager().setDevelopModeEnable(true);
    timeline->createFeedButton();
    driver.settle();
    // The pulse rests while the choice is open.
    EXPECT_FALSE(timeline->centerPointView()->animationForKey(TimeLineViewController::kPulseAnimationKey));
    ASSERT_TRUE(driver.tapText(localizedString("Micro Video")));
    advance(1);
    const auto videos = dynamic_cast<ui::ImagePickerController*>(timeline->presentedViewController());
    ASSERT_TRUE(videos);
    EXPECT_EQ(videos->sourceType, ui::ImagePickerController::SourceType::SavedPhotosAlbum);
    EXPECT_EQ(videos->mediaTypes, (std::vector<std::string>{ui::kMediaTypeMovie}));
    EXPECT_EQ(videos->videoQuality, ui::ImagePickerController::VideoQuality::High);

    // Too short: the picker stays; a clip of a few seconds goes on to the editor.
    const auto shortClip = ns::DataRoot::temporary() / "short.mp4";
    const auto clip = ns::DataRoot::temporary() / "clip.mp4";
    // Two and four seconds lie on either side of the three-second minimum.
    ASSERT_TRUE(writeTestVideo(shortClip, 2));
    ASSERT_TRUE(writeTestVideo(clip, 4));
    videos->pickMovie(shortClip);
    driver.settle();
    EXPECT_EQ(hudTexts(*timeline->view()), (std::vector<std::string>{localizedString("Only support video form 3 seconds to 10 minutes")}));
    // After the refusal the same picker is still up, so the longer clip can be chosen from it.
    EXPECT_EQ(timeline->presentedViewController(), videos);
    videos->pickMovie(clip);
    driver.settle();
    advance(1);
    EXPECT_EQ(timeline->presentedViewController(), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrEditVideoViewController>(navigation()->topViewController()));

    // Cancel restarts the pulse.
    navigation()->popToViewController(timeline.get(), false);
    driver.settle();
    timeline->createFeedButton();
    driver.settle();
    ASSERT_TRUE(driver.tapText(localizedString("Cancel")));
    advance(1);
    EXPECT_TRUE(timeline->centerPointView()->animationForKey(TimeLineViewController::kPulseAnimationKey));
    // The setting lives in the shared cache manager, so it is switched off again for the tests
    // that follow.
    KvrNestCacheManager::defaultManager().setDevelopModeEnable(false);
}

} // namespace
} // namespace kvr::test
