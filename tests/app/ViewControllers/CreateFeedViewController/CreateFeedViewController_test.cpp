// Writing and posting a photo feed: the text limit, the upload token, publishing with and without
// the WeChat share, failed uploads and the per-user draft and switch.
#include "app/TabBar/MainTabBarTest.h"

#include "KvrUserKeys.h"
#include "Vender/KvrAssetsPicker/SLAssetList.h"
#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"
#include "support/FakeObjectStore.h"

#include "foundation/DateFormatter.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "net/NetworkConfig.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {


// Drives the feed screen through its public actions and checks what reaches the fake transport,
// the fake store and the notification center. SetUp installs the fakes and their replies before
// logging in and showing the tab bar, because the screen is presented over that bar. Each test
// then calls open(), which builds a new screen in its own navigation flow, and usually publish(),
// which submits and settles until the upload and the post have been answered. The screen's done
// callback posts a notification, and the observer from SetUp counts it in posted, so that counter
// tells whether a flow has finished.
class CreateFeedTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        store = FakeObjectStore::install(transport);
        // The width is a number and the height a string on purpose: both forms must reach the post
        // as text, "750" and "1000".
        store->answerFields = {{"w", 750}, {"h", "1000"}};
        transport->reply("GetQiNiuUploadToken",
                         FakeTransport::envelope({{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
        transport->reply("CreateDongTai", FakeTransport::envelope({{"id", "501"}, {"nickname", "小柯"}, {"pic_urls", ""}}));
        logIn();
        showTabBar();
        // The token is kept in a member so that the observation lasts as long as the fixture whose
        // counter it changes.
        created = ns::NotificationCenter::defaultCenter().addObserver(kFeedCreatedNotification, [this](const ns::Notification&) { ++posted; });
    }
    // Replaces the screen and flow of an earlier call, so a test that opens twice dismisses the
    // first flow before it. Pass nullptr for a feed without a picture.
    void open(ui::ImagePtr image = ui::Image::filled(ui::Color::redColor(), {40, 30}))
    {
        screen = std::make_shared<CreateFeedViewController>(std::move(image));
        screen->setDone([] { ns::NotificationCenter::defaultCenter().post(kFeedCreatedNotification); });
        flow = std::make_shared<ui::NavigationController>(screen);
        tabBar->presentViewController(flow, false);
        driver.settle();
    }
    std::string text() const { return screen->textView()->text(); }
    // Swaps the whole text and then calls the change handler by hand, so the limit is applied to
    // the finished text and not key by key.
    void paste(const std::string& pasted)
    {
        screen->textView()->setText(pasted);
        screen->textViewDidChange(*screen->textView());
    }
    void publish()
    {
        screen->submitFeedButtonAction();
        driver.settle();
    }

    std::shared_ptr<FakeObjectStore> store;
    std::shared_ptr<CreateFeedViewController> screen;
    std::shared_ptr<ui::NavigationController> flow;
    ns::ObserverToken created;
    int posted = 0;
    ui::Driver driver;
};

TEST_F(CreateFeedTest, TheTextStopsAtFiftyCountedCharacters)
{
    open();
    bool typedAll = true;
    // type() stands before && so that it still runs after a refusal; the other way round, the
    // first refused key would end the typing.
    for (int key = 0; key < 100; ++key)  // a key at a time: the hundredth is refused
        typedAll = driver.type(*screen->textView(), "a") && typedAll;
    EXPECT_FALSE(typedAll);
    EXPECT_EQ(text().size(), 99U);
    paste(std::string(100, 'b'));
    // An ASCII letter counts as half, so 100 letters make exactly 50. A paste may fill the limit,
    // while typing stops one letter earlier at 99.
    EXPECT_EQ(text().size(), 100U);
    EXPECT_EQ(screen->contentCountLabel()->text(), "(50/50)");
    paste(std::string(101, 'c'));
    // One letter too many cuts the paste to 99, not to 100.
    EXPECT_EQ(text(), std::string(99, 'c'));
    std::string han;
    for (int i = 0; i < 50; ++i)
        han += "字";
    // A Chinese character counts as a whole one, so fifty of them fill the limit although they
    // take 150 bytes in UTF-8.
    paste(han);
    EXPECT_FALSE(driver.type(*screen->textView(), "多"));
    EXPECT_EQ(text(), han);
    // A paste ending in an emoji and a letter over the limit leaves whole characters only.
    paste(std::string(98, 'x') + "😀a");
    EXPECT_EQ(text(), std::string(98, 'x'));
    EXPECT_TRUE(driver.clearText(*screen->textView()));
    EXPECT_TRUE(driver.type(*screen->textView(), "hi"));
    // Passes whether the key is refused or merely adds nothing; what matters is that no line break
    // gets into the text.
    EXPECT_FALSE(driver.pressReturn(*screen->textView()) && text().find('\n') != std::string::npos);
    EXPECT_EQ(text(), "hi");
}

TEST_F(CreateFeedTest, AStoredTokenIsUsedUntilTheDayItExpires)
{
    // Gives the calendar day that lies the given number of seconds from now, in the format of the
    // token's expiry date.
    const auto day = [](double offset) {
        return ns::DateFormatter("yyyy-MM-dd").stringFromDate(ns::Date(ns::Date::now().timeIntervalSince1970() + offset));
    };
    struct Case {
        std::string expires;
        bool asks;
    };
    // A token that expires today already counts as expired and a new one is requested. One that
    // expires tomorrow, 86400 seconds on, is used without a request.
    for (const auto& c : {Case{day(0), true}, Case{day(86400), false}}) {
        QiNiuToken stored;
        stored.UploadToken = "STORED";
        stored.ExpiresDate = c.expires;
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(stored, UploadTokenStore::picture().archivePath()));
        // Requests add up over the rounds, so only the difference from this count belongs to the
        // screen opened next.
        const auto before = transport->receivedFor("GetQiNiuUploadToken").size();
        open();
        EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size() - before, c.asks ? 1U : 0U) << c.expires;
        EXPECT_EQ(screen->qiniuUploadToken(), c.asks ? "TOKEN-A" : "STORED") << c.expires;
        flow->dismissViewController(false);
        driver.settle();
    }
}

TEST_F(CreateFeedTest, ARefusedTokenIsShownOnlyWhenAStoredOneHadExpired)
{
    transport->reply("GetQiNiuUploadToken", FakeTransport::envelope("", "8001", "令牌已用完"));
    open();
    // With no stored token the refusal stays silent; the second half stores an expired one and
    // expects the server's message.
    EXPECT_TRUE(hudTexts(*screen->view()).empty());
    flow->dismissViewController(false);
    driver.settle();
    QiNiuToken stored;
    stored.UploadToken = "OLD";
    stored.ExpiresDate = "2010-01-01";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(stored, UploadTokenStore::picture().archivePath()));
    open();
    EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"令牌已用完"}));
}

TEST_F(CreateFeedTest, PublishingWithoutTheShareClosesTheFlowAndDropsTheDraft)
{
    open();
    driver.type(*screen->textView(), "今晚 ");
    publish();
    const auto body = transport->receivedFor("CreateDongTai").back().body;
    // The trailing space is still there: the content is posted as typed, not trimmed.
    EXPECT_EQ(body["content"], "今晚 ");
    EXPECT_EQ(body["photo_w"], "750");
    EXPECT_EQ(body["photo_h"], "1000");
    EXPECT_EQ(body["lat"], "0");
    EXPECT_TRUE(body["photo_key"].get<std::string>().starts_with("upload/"));
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(tabBar->presentedViewController(), nullptr);
    // The draft key is built from the user token. A removed draft and an empty one both pass here.
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(KvrUserKeys::forUser(KvrUserKeys::kFeedDraft, kUserToken)).value_or(""), "");
    open();
    EXPECT_EQ(text(), "");
}

TEST_F(CreateFeedTest, WithTheShareOnTheAlertDecidesAndTheDraftIsAlreadyGone)
{
    for (const long button : {0L, 1L}) {
        open();
        // The switch is remembered between screens, so the second round may open with it already
        // on. The action is called only when it is off, to be sure the share is on in both rounds.
        if (!screen->shareWxbtn()->isSelected())
            screen->openShareToWx();
        driver.type(*screen->textView(), "分享");
            publish();
        ASSERT_EQ(alerts(), (std::vector<std::string>{"同步到微信朋友圈|您确定动态同步分享到微信朋友圈吗？"})) << button;
        EXPECT_EQ(text(), "");
        // The button index doubles as the number of flows finished so far: 0 before the first
        // alert is answered and 1 before the second. Nothing may be announced while the alert is
        // open.
        EXPECT_EQ(posted, static_cast<int>(button));
        // Either button ends the flow, so the count goes up by one in both rounds.
        ASSERT_TRUE(driver.pressAlertButton(button));
        driver.settle();
        EXPECT_EQ(posted, static_cast<int>(button) + 1);
        EXPECT_EQ(tabBar->presentedViewController(), nullptr);
    }
}

TEST_F(CreateFeedTest, FailedUploadsAndRefusalsKeepEverythingForAnotherTry)
{
    open();
    driver.type(*screen->textView(), "再试");
    struct Case {
        long status;
        bool namesKey;
        nlohmann::json fields;
    };
    // Three ways for an upload to fail: a success that lacks the width, a server error, and a
    // success that does not name the key.
    const Case cases[] = {{200, true, {{"h", "1"}}}, {500, true, {{"w", 1}, {"h", 1}}}, {200, false, {{"w", 1}, {"h", 1}}}};
    for (const auto& c : cases) {
        // Each queued answer serves one upload, while answerFields stays in force until it is
        // replaced.
        store->answers.push_back({c.status, c.namesKey});
        store->answerFields = c.fields;
        publish();
        EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"上传失败"})) << c.fields.dump();
        EXPECT_TRUE(screen->submitButton()->isEnabled());
        // Gives the message time to go, so that the next round finds only its own text.
        advance(1);
    }
    EXPECT_TRUE(transport->receivedFor("CreateDongTai").empty());
    // Refuses a single post. The queued upload answers are used up by now, so this try gets past
    // the upload and fails at the server.
    transport->replyOnce("CreateDongTai", FakeTransport::envelope("", "8002", "内容违规"));
    store->answerFields = {{"w", 1}, {"h", 1}};
    publish();
    EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"内容违规"}));
    EXPECT_EQ(text(), "再试");
    EXPECT_TRUE(screen->submitButton()->isEnabled());
    EXPECT_NE(tabBar->presentedViewController(), nullptr);
}

TEST_F(CreateFeedTest, WithoutAPictureNothingPostsAndEachUserKeepsTheirDraftAndSwitch)
{
    open(nullptr);
    EXPECT_FALSE(screen->submitButton()->isEnabled());
    driver.type(*screen->textView(), "草稿");
    screen->openShareToWx();
    flow->dismissViewController(false);
    driver.settle();

    // Signing in under another token changes whose draft and switch the next screen loads; both
    // must come up untouched.
    logIn("another-user-token");
    open();
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(screen->shareWxbtn()->isSelected());
    flow->dismissViewController(false);
    driver.settle();

    logIn();
    open();
    EXPECT_EQ(text(), "草稿");
    // The counter is set from the restored draft as well, without a key being pressed.
    EXPECT_EQ(screen->contentCountLabel()->text(), "(2/50)");
    EXPECT_TRUE(screen->shareWxbtn()->isSelected());
}

} // namespace
} // namespace kvr::test
