/*
 * Exercises the settings list: its rows, the image cache, the identity state, the jump to
 * verification, the logout and the map switch. Each test prepares the shared state first, meaning
 * the session, the disk cache or the archive, then opens a settings screen and taps rows by
 * section and index. Results are read from the screen on top, the alerts, the recorded requests
 * and that same shared state. Logout is the longest path: it runs from the alert through the
 * pending likes and the server's answer to the end of the session.
 */
#include "AccountScreenTest.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/AccountBindingViewController/AccountBindingViewController.h"
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"
#include "ViewControllers/ChangePasswordSettingViewController/ChangePasswordSettingViewController.h"
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"
#include "ViewControllers/InvisibleSettingViewController/InvisibleSettingViewController.h"
#include "ViewControllers/NewSplashScreenViewController/SignedInSession.h"
#include "ViewControllers/SettingsViewController/SettingsViewController.h"

#include "foundation/Files.h"
#include "foundation/UserDefaults.h"
#include "services/im/ChatClient.h"
#include "ui/WebImage.h"

namespace kvr::test {
namespace {

// Adds row taps and a way to give the image cache a known size.
class SettingsScreenTest : public AccountScreenTest {
protected:
    // Pushes a new screen on each call, so its rows are built from the session and cache as they
    // are at that moment.
    std::shared_ptr<SettingsViewController> openSettings() { return open(std::make_shared<SettingsViewController>()); }
    void tapRow(SettingsViewController& settings, ui::IndexPath path)
    {
        driver.selectRow(*settings.tableView(), path);
        // Lets the push or alert that follows the tap finish, so callers can read the result at
        // once.
        driver.settle();
    }
    /// Writes `bytes` bytes into the web-image disk cache.
    static void fillImageCache(size_t bytes)
    {
        // A failed ASSERT here returns from this helper and not from the calling test, which then
        // goes on with a cache of another size. The file name is fixed, so a second call replaces
        // the first content and doesn't add to it.
        ASSERT_TRUE(ns::Files::makePrivateFolder(ui::WebImage::diskFolder()));
        ASSERT_TRUE(ns::Files::writeAtomically(ui::WebImage::diskFolder() / "picture", std::string(bytes, 'x')));
    }
};

TEST_F(SettingsScreenTest, TheCacheSizeReadsInBytesKilobytesMegabytesAndGigabytes)
{
    // Units change at powers of 1024, and the unit is chosen before rounding: 1073741823 is one
    // byte short of a gigabyte, so it stays in megabytes and rounds up to 1024.00. The last value
    // exceeds 32 bits, which is why the sizes are 64-bit.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0.00 B"},          {1023, "1023.00 B"},          {1024, "1.00 KB"},
        {1048576, "1.00 MB"},   {1073741823, "1024.00 MB"},   {1073741824, "1.00 GB"},
        {5368709120, "5.00 GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(SettingsViewController::cacheSizeText(bytes), text) << bytes;
}

TEST_F(SettingsScreenTest, RowsComeInThreeSectionsAndTheCacheRowShowsTheDiskCache)
{
    // Filled before the screen opens, because the row takes its text then: 2048 / 1024 gives 2.00
    // KB.
    fillImageCache(2048);
    auto settings = openSettings();
    EXPECT_EQ(settings->title(), "设置");
    EXPECT_EQ(settings->tableView()->numberOfRows(0), 3);
    EXPECT_EQ(settings->tableView()->numberOfRows(1), 4);
    EXPECT_EQ(settings->tableView()->numberOfRows(2), 1);
    EXPECT_EQ(settings->clearCacheCell()->detailTextLabel()->text(), "2.00 KB");
    EXPECT_EQ(settings->identityAuthenticationCell()->detailTextLabel()->text(), "");

    // Clearing asks first; cancel keeps the cache, confirm empties it and reads the size again.
    tapRow(*settings, {1, 3});
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|是否清除缓存？"});
    // Button 0 cancels and button 1 confirms. The size is read from the disk both times, so the
    // test doesn't rest on the row's text alone.
    driver.pressAlertButton(0);
    driver.settle();
    EXPECT_EQ(ui::WebImage::shared().diskSize(), 2048u);
    tapRow(*settings, {1, 3});
    driver.pressAlertButton(1);
    driver.settle();
    EXPECT_EQ(ui::WebImage::shared().diskSize(), 0u);
    EXPECT_EQ(settings->clearCacheCell()->detailTextLabel()->text(), "0.00 B");
    EXPECT_TRUE(hudTexts(*settings->view()).empty());
}

TEST_F(SettingsScreenTest, TheIdentityRowOpensTheFormOnlyForZeroAndTheStateWithTheTextOtherwise)
{
    // The first value is the stored state, the second what the result screen must receive. Both 7
    // and an empty state still open the result screen, with status 0; it takes exactly "0" to open
    // the form. Of these states, 1 alone puts a text in the row.
    const std::pair<const char*, unsigned> states[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"7", 0}, {"", 0}};
    for (const auto& [isAuth, shownState] : states) {
        MySelfSingleton::sharedInstance().setIs_auth(std::string(isAuth));
        auto settings = openSettings();
        EXPECT_EQ(settings->identityAuthenticationCell()->detailTextLabel()->text(), std::string(isAuth) == "1" ? "已认证" : "") << isAuth;
        tapRow(*settings, {0, 1});
        auto result = std::dynamic_pointer_cast<IDAuthenticationResultViewController>(topScreen());
        ASSERT_TRUE(result) << isAuth;
        EXPECT_EQ(result->authenticationStatus(), shownState) << isAuth;
        meTab->popToRootViewController(false);
        advance(1);
        driver.settle();
    }
    MySelfSingleton::sharedInstance().setIs_auth(std::string("0"));
    tapRow(*openSettings(), {0, 1});
    EXPECT_TRUE(std::dynamic_pointer_cast<AuthenticationViewController>(topScreen()));
}

TEST_F(SettingsScreenTest, EachRowOpensItsScreen)
{
    // One settings screen serves all five rows, so each tap is followed by a pop; without it the
    // next tap would be made on a covered list.
    auto settings = openSettings();
    tapRow(*settings, {0, 0});
    EXPECT_TRUE(std::dynamic_pointer_cast<AccountBindingViewController>(topScreen()));
    meTab->popViewController(false);
    tapRow(*settings, {0, 2});
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangePasswordSettingViewController>(topScreen()));
    meTab->popViewController(false);
    tapRow(*settings, {1, 1});
    EXPECT_TRUE(std::dynamic_pointer_cast<InvisibleSettingViewController>(topScreen()));
    meTab->popViewController(false);
    for (const auto& [path, name] : {std::pair{ui::IndexPath{1, 0}, "BlackContactViewController"},
                                     std::pair{ui::IndexPath{1, 2}, "MessageRemindViewController"}}) {
        tapRow(*settings, path);
        EXPECT_EQ(topScreen()->className(), name);
        meTab->popViewController(false);
    }
}

TEST_F(SettingsScreenTest, TheJumpToVerificationRunsOnceAndReadsTheStateAsANumber)
{
    // The state is parsed as a number, so 02 counts as 2. The jump also decides differently from a
    // tap on the row: 1 and an empty state open the form here, while the row opens the result
    // screen for both.
    const std::pair<const char*, std::optional<unsigned>> cases[] = {{"3", 3}, {"2", 2}, {"02", 2}, {"0", std::nullopt},
                                                                     {"1", std::nullopt}, {"", std::nullopt}};
    for (const auto& [isAuth, state] : cases) {
        MySelfSingleton::sharedInstance().setIs_auth(std::string(isAuth));
        // Starting from another tab shows that the jump selects the Me tab itself.
        tabBar->setSelectedIndex(0);  // a guide in another tab
        driver.settle();
        SettingsViewController::jumpToIdentityVerification(*tabBar);
        driver.settle();
        EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kAboutMeTab);
        const auto& stack = meTab->viewControllers();
        // Root, settings, then the verification screen. The settings are placed in between so that
        // going back from the verification leads to them.
        ASSERT_EQ(stack.size(), 3u) << isAuth;
        auto settings = std::dynamic_pointer_cast<SettingsViewController>(stack[1]);
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->hidesBottomBarWhenPushed);
        // The stored block must be empty once it has run; left in place it would push the
        // verification again when the settings reappear.
        EXPECT_FALSE(settings->jumpToAuthorViewControllerBlock());
        if (state) {
            auto result = std::dynamic_pointer_cast<IDAuthenticationResultViewController>(stack[2]);
            ASSERT_TRUE(result) << isAuth;
            EXPECT_EQ(result->authenticationStatus(), *state);
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<AuthenticationViewController>(stack[2])) << isAuth;
        }
        // Coming back shows the settings again, without a second jump.
        meTab->popViewController(false);
        driver.settle();
        EXPECT_EQ(topScreen(), settings);
        // A wallet screen inside the Me tab: the tab goes back to its root and jumps from there.
        SettingsViewController::jumpToIdentityVerification(*tabBar);
        driver.settle();
        // The settings were still on the stack before this second jump. Three screens and not four
        // show that the tab was first taken back to its root.
        EXPECT_EQ(meTab->viewControllers().size(), 3u);
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

TEST_F(SettingsScreenTest, LogoutEndsTheSessionOnlyWhenTheServiceAgrees)
{
    // Signs in to the chat service too, so that the empty chat account at the end results from the
    // logout and wasn't so from the start.
    KvrZazService::sharedInstance().startService();
    KvrZazService::sharedInstance().loginWithUsername(kUserToken, false);
    runUntilIdle();
    auto settings = openSettings();

    // A failed request leaves the user signed in and shows no text; a refusal also keeps the
    // session but shows the server's message, gone within two seconds.
    transport->replyOnce("Logout", FakeTransport::failure());
    tapRow(*settings, {2, 0});
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|确定退出当前帐号吗?您的数据将被清除!"});
    driver.pressAlertButton(1);
    driver.settle();
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), kUserToken);
    EXPECT_TRUE(hudTexts(*settings->view()).empty());

    transport->replyOnce("Logout", answer("8020", "请稍后再试"));
    tapRow(*settings, {2, 0});
    driver.pressAlertButton(1);
    driver.settle();
    EXPECT_EQ(hudTexts(*settings->view()), std::vector<std::string>{"请稍后再试"});
    advance(2);
    EXPECT_TRUE(hudTexts(*settings->view()).empty());
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), kUserToken);

    transport->replyOnce("Logout", answer("8000"));
    tapRow(*settings, {2, 0});
    driver.pressAlertButton(1);
    driver.settle();
    // The request must still carry the user's token, so the session may be cleared no earlier than
    // after the answer.
    EXPECT_EQ(lastBody("Logout")["token"], kUserToken);
    EXPECT_TRUE(MySelfSingleton::sharedInstance().isGuest());
    EXPECT_EQ(svc::im::ChatClient::sharedClient().loginManager().currentAccount(), "");
}

TEST_F(SettingsScreenTest, PendingLovesGoBeforeTheLogoutAndARefusedBatchWaitsForTheSameAccount)
{
    // Makes the order matter: the token ends with the logout, so likes sent after it would be
    // answered with 8001 and not accepted.
    transport->endTokensAtLogout(answer("8001", "请先登录"));
    transport->reply("Logout", answer("8000"));
    KvrZazService::sharedInstance().startService();
    // Signs the current user in to chat, then logs out through the screen as a user would. A
    // failed ASSERT inside ends this lambda and not the test.
    const auto logout = [&] {
        KvrZazService::sharedInstance().loginWithUsername(MySelfSingleton::sharedInstance().token(), false);
        runUntilIdle();
        auto settings = openSettings();
        tapRow(*settings, {2, 0});
        driver.pressAlertButton(1);
        driver.settle();
        ASSERT_TRUE(MySelfSingleton::sharedInstance().isGuest());
    };
    const auto pending = [] { return KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache(); };
    // Keeps the two routes of interest in the order received, each with its token, so one
    // comparison covers both the order and the account.
    const auto routes = [&] {
        std::vector<std::string> sent;
        for (const auto& request : transport->received())
            if (request.route == "DongTaiMoreCommand" || request.route == "Logout")
                sent.push_back(request.route + ":" + request.body.value("token", ""));
        return sent;
    };

    // Accepted before the token ends: nothing stays.
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"101", 2}});
    transport->replyOnce("DongTaiMoreCommand", answer("8000"));
    logout();
    const std::string user = kUserToken;
    EXPECT_EQ(routes(), (std::vector<std::string>{"DongTaiMoreCommand:" + user, "Logout:" + user}));
    // The archive maps an id to a number, but the request carries a list of objects with both
    // values as strings: 101 with 2 becomes one entry with "101" and "2".
    EXPECT_EQ(lastBody("DongTaiMoreCommand")["love_array"], (nlohmann::json{{{"dongtai_id", "101"}, {"love_count", "2"}}}));
    EXPECT_TRUE(pending().empty());

    // Refused: the likes wait for that account, not for the next one to sign in.
    const std::string returning = "returning-account";
    SignedInSession::storeUser({{"token", returning}, {"mobile", "13800138000"}}, {});
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"102", 3}});
    transport->replyOnce("DongTaiMoreCommand", answer("8020", "稍后再试"));
    // The refused likes don't hold up the logout: the lambda still expects a guest at the end.
    logout();
    EXPECT_TRUE(pending().empty());
    SignedInSession::storeUser({{"token", "another-account"}, {"mobile", "13900004444"}}, {});
    EXPECT_TRUE(pending().empty());
    KvrNestUtility::sendInfinityLoveRequest();
    // Two requests in all, one accepted and one refused. The call just above adds none, as the
    // other account has nothing waiting, so the likes can't go out under its token.
    EXPECT_EQ(transport->receivedFor("DongTaiMoreCommand").size(), 2u);
    MySelfSingleton::logout();
    SignedInSession::storeUser({{"token", returning}, {"mobile", "13800138000"}}, {});
    // The batch comes back unchanged once the first account signs in again. Nested pairs like
    // these build a JSON object, so the value compared is the id 102 mapped to 3.
    EXPECT_EQ(pending(), (nlohmann::json{{"102", 3}}));
}

TEST_F(SettingsScreenTest, TheMapOrderSwitchFlipsItsDefault)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    EXPECT_FALSE(defaults.boolForKey(MainTabBarController::kUseMapOrderKey));
    // Flips the stored value without needing an open screen. The second call restores false, so
    // the shared defaults are left as they were found.
    SettingsViewController::switchAction();
    EXPECT_TRUE(defaults.boolForKey(MainTabBarController::kUseMapOrderKey));
    SettingsViewController::switchAction();
    EXPECT_FALSE(defaults.boolForKey(MainTabBarController::kUseMapOrderKey));
}

} // namespace
} // namespace kvr::test
