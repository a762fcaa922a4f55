// Writing and posting a video feed: the clip and its private copy, the text limit, the video
// token, the upload and the post with their failures, and the way back.
#include "app/AppTest.h"

#include "KvrNestUtility.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "ViewControllers/CreateVideoFeedViewController/CreateVideoFeedViewController.h"
#include "support/FakeObjectStore.h"
#include "support/MediaFixtures.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "net/NetworkConfig.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/StatusHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Puts the video screen on top of three plain screens and follows a clip from the temporary folder
// through private storage, upload and post. A test writes a clip with trimmedClip(), hands its
// path to open() and calls post(), which settles until the fakes have answered. Progress and
// errors appear in the shared status HUD, read with statusText(), while the success text appears
// in a HUD on the screen's own view. The screen's lifetime matters as well, since its private copy
// and its status must go when it does, so some tests drop their references on purpose.
class CreateVideoFeedTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        store = FakeObjectStore::install(transport);
        // The stored size lies on its side and the rotation is a quarter turn, so the post has to
        // swap width and height.
        store->answerFields = {{"w", 640}, {"h", 360}, {"rotate", 90}, {"persistentId", "job-7"}};
        transport->reply("GetQiNiuVideoUploadToken",
                         FakeTransport::envelope({{"UploadToken", "VIDEO-TOKEN"}, {"ExpiresDate", "2030-01-01"}}));
        transport->reply("CreateVideoFeed", FakeTransport::envelope("", "8000", "发布成功"));
        MySelfSingleton::sharedInstance().setToken("session-token");
        MySelfSingleton::sharedInstance().setUser_token("session-token");
        // Clear is a mask that blocks touches while the HUD is visible, so a HUD left behind would
        // make the window unusable.
        ui::StatusHUD::setDefaultMaskType(ui::StatusHUD::MaskType::Clear);
        // The timeline, then the trimming screen and one more screen above it.
        for (int index = 0; index < 3; ++index)
            below.push_back(std::make_shared<ui::ViewController>());
        navigation = std::make_shared<ui::NavigationController>(below[0]);
        navigation->pushViewController(below[1], false);
        navigation->pushViewController(below[2], false);
        window = show(navigation);
    }

    /// The trimmed clip in the temporary folder, as the trimming screen leaves it.
    std::filesystem::path trimmedClip(double seconds = 4)
    {
        // The name is fixed, so each call writes to the same path; the test with two screens uses
        // this to provoke a name clash.
        const auto clip = ns::DataRoot::temporary() / "upload.mp4";
        // These checks are EXPECT and not ASSERT because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(ns::Files::makePrivateFolder(clip.parent_path()));
        EXPECT_TRUE(ns::Files::writeAtomically(clip, "mp4"));
        // The file holds only a few letters; registering it is what makes the media engine treat
        // it as a video. The length is given in units of 1/600 second, so 4 seconds are 2400
        // units.
        media.engine().addVideo(clip, {static_cast<int64_t>(seconds * 600), 600});
        return clip;
    }

    // Overwrites the screen member, so a test that needs the previous screen has to keep its own
    // pointer first.
    void open(const std::filesystem::path& clip)
    {
        screen = std::make_shared<CreateVideoFeedViewController>(clip);
        navigation->pushViewController(screen, false);
        driver.settle();
    }

    std::string text() const { return screen->textView()->text(); }
    void paste(const std::string& pasted)
    {
        // The old text is cleared first, so the paste is the whole content and the count does not
        // depend on earlier rounds.
        auto& textView = *screen->textView();
        textView.setText("");
        textView.replaceText({0, 0}, pasted);
    }
    void post()
    {
        screen->postBarButtonItemAction();
        driver.settle();
    }
    // Returns an empty string both when there is no HUD and when one exists but is hidden, so an
    // empty result means that no status is showing.
    static std::string statusText()
    {
        const auto hud = ui::StatusHUD::current();
        return hud && ui::StatusHUD::isVisible() ? hud->labelText() : "";
    }

    // Declared first and therefore destroyed last: the media engine outlives the screen and the
    // player that use it.
    MediaFixture media;
    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<FakeObjectStore> store;
    std::vector<std::shared_ptr<ui::ViewController>> below;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<CreateVideoFeedViewController> screen;
    ui::Driver driver;
};

TEST_F(CreateVideoFeedTest, APlayableClipLoopsAnUnplayableOnePopsAMissingOneLeavesThePlayerEmpty)
{
    open(trimmedClip(1));
    EXPECT_EQ(screen->title(), "小视频");
    EXPECT_EQ(screen->playerView()->frame(), (ui::Rect{16, 16, 100, 100}));
    EXPECT_TRUE(screen->playerView()->isPlaying());
    // Past the end of the one-second clip. Still playing at a position below 1 shows that it has
    // gone back to the start.
    advance(1.55);
    EXPECT_TRUE(screen->playerView()->isPlaying()) << "it starts again at the end";
    EXPECT_LT(screen->playerView()->currentTime(), 1);
    EXPECT_TRUE(screen->playerView()->frameView()->image());
    navigation->popViewController(false);
    driver.settle();

    const auto garbage = ns::DataRoot::temporary() / "upload.mp4";
    // The file exists but cannot be read as a video: the screen closes itself and the error stays
    // visible on the one below.
    ASSERT_TRUE(ns::Files::writeAtomically(garbage, "not a video at all"));
    open(garbage);
    EXPECT_EQ(statusText(), "视频读取失败,请重试");
    EXPECT_EQ(navigation->topViewController(), below[2]);
    advance(5);
    EXPECT_FALSE(ui::StatusHUD::isVisible());

    // A missing file is treated differently from an unreadable one: the screen stays open, with an
    // empty player and no message.
    open(ns::DataRoot::temporary() / "missing.mp4");
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_FALSE(screen->playerView()->asset());
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(CreateVideoFeedTest, TheClipLivesInAPrivateCopyThatOutlastsResignActiveAndGoesWithTheScreen)
{
    const auto clip = trimmedClip();
    open(clip);
    const auto copy = screen->videoPath();
    // The clip is moved rather than duplicated: nothing is left at the old path.
    EXPECT_FALSE(std::filesystem::exists(clip));
    EXPECT_EQ(copy.parent_path(), ns::DataRoot::privateFolder());
    KvrNestUtility::cleanTempDirectory(); // what resigning active does
    EXPECT_EQ(ns::Files::read(copy), "mp4");
    EXPECT_TRUE(screen->playerView()->isPlaying());

    // A second screen on a clip of the same name keeps a copy of its own.
    auto first = screen;
    open(trimmedClip());
    const auto second = screen->videoPath();
    EXPECT_NE(second, copy);
    navigation->popToViewController(below[2].get(), false);
    driver.settle();
    // After the pop this was the last reference to the second screen, so its copy goes now while
    // the first one's stays.
    screen.reset();
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_TRUE(std::filesystem::exists(copy)) << "the first screen is still held";
    // Proves that the screen was really destroyed, so the missing file below can be put down to
    // its end and not to some earlier step.
    const std::weak_ptr<CreateVideoFeedViewController> gone = first;
    first.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(CreateVideoFeedTest, TheTextStopsAtFiftyAndLineBreaksPassAsHalves)
{
    open(trimmedClip());
    EXPECT_EQ(screen->contentCountLabel()->text(), "(0/50)");
    EXPECT_TRUE(driver.type(*screen->textView(), "a"));
    EXPECT_TRUE(driver.pressReturn(*screen->textView()));
    EXPECT_EQ(text(), "a\n");
    // The letter and the line break count as half each, which makes one.
    EXPECT_EQ(screen->contentCountLabel()->text(), "(1/50)");
    struct Case {
        std::string pasted;
        std::string kept;
    };
    // A full 100 halves are kept, one more cuts the text to 99, and an emoji across the limit is
    // dropped whole together with what follows it.
    const Case cases[] = {{std::string(100, 'b'), std::string(100, 'b')},
                          {std::string(101, 'c'), std::string(99, 'c')},
                          {std::string(98, 'x') + "😀a", std::string(98, 'x')}};
    for (const auto& c : cases) {
        paste(c.pasted);
        EXPECT_EQ(text(), c.kept) << c.pasted;
    }
    paste(std::string(100, 'b'));
    EXPECT_FALSE(driver.type(*screen->textView(), "d"));
    ASSERT_TRUE(driver.clearText(*screen->textView()));
    bool typedAll = true;
    for (int key = 0; key < 100; ++key)  // a key at a time: the hundredth is refused
        typedAll = driver.type(*screen->textView(), "e") && typedAll;
    EXPECT_FALSE(typedAll);
    EXPECT_EQ(text(), std::string(99, 'e'));
    // 99 halves are 49.5, which the counter rounds up to 50.
    EXPECT_EQ(screen->contentCountLabel()->text(), "(50/50)");
}

TEST_F(CreateVideoFeedTest, WithoutAVideoTokenPostingUploadsNothing)
{
    // A refusal by the server and a network failure must end the same way, so one loop covers
    // both.
    for (const auto& reply : {FakeTransport::envelope("", "8001", "令牌已用完"), FakeTransport::failure()}) {
        transport->reply("GetQiNiuVideoUploadToken", reply);
        open(trimmedClip());
        EXPECT_TRUE(screen->qiniuUploadToken().empty());
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << "a failed token is only logged";
        post();
        EXPECT_EQ(statusText(), "无法上传,请重试");
        EXPECT_TRUE(store->keys.empty());
        // Lets the error run out, so that the check for a hidden HUD in the next round does not
        // see this one.
        advance(5);
        navigation->popViewController(false);
        driver.settle();
    }
    EXPECT_TRUE(transport->receivedFor("CreateVideoFeed").empty());
}

TEST_F(CreateVideoFeedTest, APostSendsTheUprightSizeAndGoesBackToTheSecondScreen)
{
    open(trimmedClip());
    EXPECT_EQ(screen->qiniuUploadToken(), "VIDEO-TOKEN");
    driver.type(*screen->textView(), " 今晚 ");
    // Called directly instead of through post(), which would settle at once and skip past the
    // uploading status checked next.
    screen->postBarButtonItemAction();
    EXPECT_EQ(statusText(), "上传中...");
    EXPECT_EQ(ui::StatusHUD::current()->mode(), ui::ProgressHUD::Mode::AnnularDeterminate);
    driver.settle();
    ASSERT_EQ(store->keys.size(), 1U);
    const auto body = transport->receivedFor("CreateVideoFeed").back().body;
    EXPECT_EQ(body["token"], "session-token");
    // The content goes out with its outer spaces, exactly as typed.
    EXPECT_EQ(body["content"], " 今晚 ");
    EXPECT_EQ(body["lat"], "0");
    EXPECT_EQ(body["lng"], "0");
    EXPECT_EQ(body["video_w"], "360") << "turned a quarter: the width is the stored height";
    EXPECT_EQ(body["video_h"], "640");
    EXPECT_EQ(body["video_key"], store->keys[0]);
    // The video key has no folder part, only a name with the extension.
    EXPECT_TRUE(store->keys[0].ends_with(".mp4") && store->keys[0].find('/') == std::string::npos) << store->keys[0];
    EXPECT_EQ(body["persistentId"], "job-7");
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"发布成功"}));
    EXPECT_EQ(navigation->topViewController(), screen);
    // The success text stays for a moment before the screen leaves. The return goes two screens
    // past the one directly below.
    advance(1);
    EXPECT_EQ(navigation->topViewController(), below[1]) << "past the trimming screen and the one above it";
}

TEST_F(CreateVideoFeedTest, FailedUploadsRefusalsAndNetworkFailuresKeepTheScreen)
{
    open(trimmedClip());
    driver.type(*screen->textView(), "再试");
    // One try: how the upload is answered, which fields come back and how the post is answered. An
    // empty create means that the upload already fails and no post may be sent.
    struct Case {
        FakeObjectStore::Answer upload;
        nlohmann::json fields;
        std::optional<FakeTransport::Reply> create;
        std::string status; // the error left showing; empty: the HUD is gone
    };
    const nlohmann::json stored{{"w", 1}, {"h", 1}, {"persistentId", "p"}};
    const Case cases[] = {
        {{500, true}, stored, std::nullopt, "上传失败"},
        {{200, false}, stored, std::nullopt, "上传失败"},
        {{200, true}, {{"w", 1}, {"persistentId", "p"}}, std::nullopt, "上传失败"},
        {{200, true}, stored, FakeTransport::envelope("", "8002", "内容违规"), "内容违规"},
        {{200, true}, stored, FakeTransport::failure(), ""},
    };
    size_t creates = 0;
    for (const auto& c : cases) {
        store->answers.push_back(c.upload);
        store->answerFields = c.fields;
        if (c.create)
            transport->replyOnce("CreateVideoFeed", *c.create);
        post();
        EXPECT_EQ(statusText(), c.status) << c.fields.dump();
        // The assignment inside the check keeps a running total: 0 for the three failed uploads,
        // then 1 and 2 for the tries that reached the server.
        EXPECT_EQ(transport->receivedFor("CreateVideoFeed").size(), creates += c.create ? 1 : 0) << c.fields.dump();
        advance(5);
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << "an error goes away by itself";
    }
    // After five failures the text and the screen are still there, ready for another try.
    EXPECT_EQ(text(), "再试");
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(CreateVideoFeedTest, AScreenThatGoesWhilePostingTakesItsStatusAlong)
{
    // The reply is held back for 30 seconds, so post() settles with the request still open and the
    // posting status on screen.
    transport->replyOnce("CreateVideoFeed", FakeTransport::envelope("").after(30));
    open(trimmedClip());
    post();
    EXPECT_EQ(statusText(), "发布中...");
    navigation->popToRootViewController(false);
    driver.settle();
    // Drops the fixture's reference after the pop, so that the screen can be destroyed while its
    // request is still open.
    screen.reset();
    EXPECT_FALSE(ui::StatusHUD::isVisible()) << "no HUD is left holding the window's touches";
    // Runs past the moment the late reply is due; it must not bring a status back.
    advance(31);
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(CreateVideoFeedTest, TheKeyboardShortensTheContainerAndATapOnThePlayerGoesBack)
{
    open(trimmedClip());
    const double height = ui::Screen::main().bounds().height();
    ASSERT_TRUE(ui::Keyboard::isVisible()) << "the cursor is in the text at once";
    // The container starts 8 points below the 64 points of bars and keeps 8 points free on each
    // side, hence 72 for the top and 16 off the width. Its height also gives up the keyboard's.
    EXPECT_EQ(screen->containerView()->frame(), (ui::Rect{8, 72, 375 - 16, height - 64 - ui::Keyboard::height() - 16}));
    EXPECT_EQ(screen->lineView()->frame().minY(), screen->textView()->frame().maxY());
    screen->view()->endEditing(true);
    driver.settle();
    // With the keyboard gone the container gets exactly that height back.
    EXPECT_DOUBLE_EQ(screen->containerView()->frame().height(), height - 64 - 16);

    driver.type(*screen->textView(), "丢掉");
    // Unsent text does not hold the screen: the tap goes back one screen, not two as after a post.
    ASSERT_TRUE(driver.tap(*screen->playerView()));
    driver.settle();
    EXPECT_EQ(navigation->topViewController(), below[2]);
}

} // namespace
} // namespace kvr::test
