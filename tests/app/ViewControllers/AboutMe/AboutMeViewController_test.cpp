/*
 * Drives the root screen of the Me tab against scripted answers. The basic loop sets the
 * GetMemberInfo answer, covers and uncovers the tab so that it appears again and refreshes, then
 * reads rows, labels or session state, or selects a row and checks the type of the screen on top.
 * A good answer flows into the screen's own record, the shared session object and the stored copy.
 * Settings, the cached city and the notify counters are read from local storage, so tests write
 * them before they trigger a redraw or a tap.
 */
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "AppDelegate.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/EditUserDetailViewController/EditUserDetailViewController.h"
#include "ViewControllers/ForthwithPlaceholderZpBViewController/ForthwithPlaceholderZpBViewController.h"
#include "ViewControllers/IAmGodViewController/IAmGodViewController.h"
#include "ViewControllers/IMManagerZpViewController/IMManagerZpViewController.h"
#include "ViewControllers/KVRBalanceViewController/KVRBalanceViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"

#include <typeinfo>

namespace kvr::test {
namespace {

class AboutMeTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        transport->reply("GetMemberInfo", answer("8000", "", member()));
    }

    // Baseline record that tests copy and alter. Its odd values are used on purpose: the negative
    // cash balance has to show as 0.00, and the four empty profile fields keep the warning mark
    // visible.
    static nlohmann::json member()
    {
        return {{"token", kUserToken}, {"nickname", "小柯"}, {"sign", ""}, {"school", ""}, {"position", ""}, {"hobbies", ""},
                {"is_god", "0"}, {"kvr_balance", "12.5"}, {"cash_balance", "-3"}, {"coupon_count", "2"},
                {"store_list", nlohmann::json::array()}};
    }

    // Loads the stored settings first so that other fields survive. A key left out of values is
    // written as an empty string, not kept: passing only is_open_reserve also clears
    // is_hidden_account.
    void settings(const nlohmann::json& values)
    {
        auto stored = KvrNestCacheManager::defaultManager().getApplicationSettings();
        stored.is_hidden_account = values.value("is_hidden_account", std::string());
        stored.is_open_reserve = values.value("is_open_reserve", std::string());
        KvrNestCacheManager::defaultManager().archiveApplicationSettings(stored);
    }

    /// Back on the Me tab's root: it appears again, refreshes and redraws.
    void showAgain()
    {
        // The blank screen covers the tab so that popping it is a real reappearance. Settling in
        // between keeps the two transitions apart, and the last idle run lets the answer arrive
        // before a test reads the screen.
        meTab->pushViewController(std::make_shared<ui::ViewController>(), false);
        driver.settle();
        meTab->popToRootViewController(false);
        driver.settle();
        runUntilIdle();
    }

    double height(ui::IndexPath path) { return *aboutMe->heightForRow(*aboutMe->tableView(), path); }
    // Returns to the root first, so that repeated selections do not stack up, and reports the
    // dynamic type of whatever is on top afterwards. If the row opens nothing, that is the root
    // screen's own type. The returned reference stays valid after the screen is gone, since
    // type_info objects live until the program ends.
    const std::type_info& pushedAfterSelecting(ui::IndexPath path)
    {
        meTab->popToRootViewController(false);
        driver.settle();
        aboutMe->didSelectRow(*aboutMe->tableView(), path);
        driver.settle();
        const auto top = topScreen();
        const ui::ViewController& shown = *top;
        return typeid(shown);
    }
};

TEST_F(AboutMeTest, AccountSettingsAndStoresDecideWhichRowsShrinkToNothing)
{
    struct Case {
        const char* hidden;
        const char* reserve;
        size_t stores;
        double wallet, strip, seat, manager, invite, walletHeader;
    };
    // Only the exact value "1" hides the account or opens the reserve; empty strings count as
    // neither. In the first row the reserve is open and the seat row still shrinks to 0, so hiding
    // the account takes precedence. The manager row needs at least one store, as the third row
    // shows.
    const Case cases[] = {
        {"1", "1", 0, 0, 0, 0, 0, 0, 0.01},
        {"0", "1", 2, 50, 57, 50, 50, 50, 18},
        {"0", "0", 0, 50, 57, 0, 0, 50, 18},
        {"", "", 2, 50, 57, 0, 50, 50, 18},
    };
    for (const auto& c : cases) {
        settings({{"is_hidden_account", c.hidden}, {"is_open_reserve", c.reserve}});
        // Starts from a fresh record in each case, because stores are appended and would otherwise
        // pile up from case to case.
        nlohmann::json record = member();
        for (size_t index = 0; index < c.stores; ++index)
            record["store_list"].push_back({{"store_id", std::to_string(88 + index)}, {"store_name", "静安店"}});
        transport->reply("GetMemberInfo", answer("8000", "", record));
        showAgain();
        SCOPED_TRACE(testing::Message() << c.hidden << "/" << c.reserve << "/" << c.stores);
        EXPECT_EQ(height({1, 0}), c.wallet);
        EXPECT_EQ(height({1, 1}), c.strip);
        EXPECT_EQ(height({2, 3}), c.seat);
        EXPECT_EQ(height({2, 4}), c.manager);
        EXPECT_EQ(height({3, 1}), c.invite);
        EXPECT_EQ(height({0, 0}), 60);
        EXPECT_EQ(*aboutMe->heightForHeader(*aboutMe->tableView(), 1), c.walletHeader);
        // Called for its side effect: building the row sets the hidden state of the cell. That
        // state follows the reserve setting alone, so in the first case the cell is not hidden
        // although its row has no height.
        aboutMe->cellForRow(*aboutMe->tableView(), {2, 3});
        EXPECT_EQ(aboutMe->placeholderCell()->isHidden(), std::string(c.reserve) != "1");
    }
    EXPECT_EQ(aboutMe->myWalletCell()->detailTextLabel()->text(), "查看全部 ");
    // A row of height 0 would still draw its content over its neighbours if the cell did not clip.
    EXPECT_TRUE(aboutMe->managerCell()->clipsToBounds());
    EXPECT_EQ(pushedAfterSelecting({2, 4}), typeid(IMManagerZpViewController));
    // The last case left two stores, 88 and 89, and the row opens the first.
    EXPECT_EQ(*std::dynamic_pointer_cast<IMManagerZpViewController>(topScreen())->store()->store_id, "88");
}

TEST_F(AboutMeTest, TheGodEntryNamesAndOpensByGodStateAndEarlierApplications)
{
    struct Case {
        const char* isGod;
        nlohmann::json applied;
        nlohmann::json certs;
        const char* text;
        const std::type_info& opens;
    };
    const auto none = nlohmann::json();
    const auto empty = nlohmann::json::array();
    // A null here leaves the key out of the record, while an empty array sends it without entries;
    // both count as no earlier application. For state "0" one entry in either list is enough to
    // open the list screen instead of the application screen. State "9" opens the list screen even
    // without entries.
    const Case cases[] = {
        {"0", none, none, "申请大神", typeid(ApplyGodViewController)},
        {"0", empty, empty, "申请大神", typeid(ApplyGodViewController)},
        {"0", nlohmann::json::array({{{"cat_id", "3"}}}), none, "申请大神", typeid(ApplyAptitudeListViewController)},
        {"0", empty, nlohmann::json::array({{{"cert_id", "1"}}}), "申请大神", typeid(ApplyAptitudeListViewController)},
        {"1", none, none, "我是大神", typeid(IAmGodViewController)},
        {"7", none, none, "我是大神", typeid(AuthenticationWaitingForAuditViewController)},
        {"9", none, none, "申请大神", typeid(ApplyAptitudeListViewController)},
    };
    for (const auto& c : cases) {
        auto record = member();
        record["is_god"] = c.isGod;
        record["is_auth"] = "1";
        if (!c.applied.is_null())
            record["apply_god_cat_list"] = c.applied;
        if (!c.certs.is_null())
            record["cert_list"] = c.certs;
        transport->reply("GetMemberInfo", answer("8000", "", record));
        // Clears what the previous case left in the session, so that a record which omits these
        // keys is judged with no lists at all.
        MySelfSingleton::sharedInstance().setApply_god_cat_list(std::nullopt);
        MySelfSingleton::sharedInstance().setCert_list(std::nullopt);
        showAgain();
        SCOPED_TRACE(c.isGod);
        EXPECT_EQ(aboutMe->applyGodCell()->textLabel()->text(), c.text);
        EXPECT_EQ(pushedAfterSelecting({2, 2}), c.opens);
        // The casts succeed only in the cases that open these screens, so the type checks are
        // skipped for the others.
        if (auto agreement = std::dynamic_pointer_cast<ApplyGodViewController>(topScreen()))
            EXPECT_EQ(agreement->type(), "1");
        if (auto audit = std::dynamic_pointer_cast<AuthenticationWaitingForAuditViewController>(topScreen()))
            EXPECT_EQ(audit->type(), "7");
    }
}

TEST_F(AboutMeTest, SeatHoldingOpensWithAKnownCityElseAsksForLocation)
{
    struct Case {
        const char* gpsCity;
        std::optional<std::string> cachedName;
        bool opens;
    };
    // A cached name counts by being present, not by its content: an empty string opens the screen,
    // and only a missing one together with an empty GPS city asks for the location.
    const Case cases[] = {
        {"", std::nullopt, false}, {"", "", true}, {"", "上海", true}, {"上海", std::nullopt, true},
    };
    settings({{"is_open_reserve", "1"}});
    showAgain();
    for (const auto& c : cases) {
        AppDelegate::shared().setGpsCity(c.gpsCity);
        auto cache = KvrNestCacheManager::defaultManager().getVURNCityCache();
        cache.gpsCityName = c.cachedName;
        KvrNestCacheManager::defaultManager().archiveVURNCityCache(cache);
        const auto& opened = pushedAfterSelecting({2, 3});
        EXPECT_EQ(opened == typeid(ForthwithPlaceholderZpBViewController), c.opens) << c.gpsCity << c.cachedName.value_or("<none>");
        EXPECT_EQ(alerts().empty(), c.opens);
        if (!c.opens) {
            // Each alert reads as title, bar, message. This one has no title, while the card alert
            // in the last test has no message.
            EXPECT_EQ(alerts(), std::vector<std::string>{"|请开启定位服务来占座哦"});
            // Besides leading to the system settings, the press has to dismiss the alert, because
            // the later cases expect none on screen.
            driver.pressAlertButton(1);
            EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{ui::Application::OpenSettingsURLString});
        }
    }
}

TEST_F(AboutMeTest, TheStripShowsMoneyInExactDecimalsAndColumnsBySize)
{
    // Text that is no number, empty text and negative amounts all show as 0.00, and half a cent
    // rounds up. The large amount shows why exact decimals matter: a 32-bit float would hold
    // 200000.01 as 200000.015625 and print 200000.02.
    const std::pair<const char*, const char*> amounts[] = {
        {"12.5", "12.50"}, {"-3", "0.00"}, {"abc", "0.00"}, {"", "0.00"}, {"200000.01", "200000.01"}, {"0.005", "0.01"},
    };
    for (const auto& [amount, shown] : amounts)
        EXPECT_EQ(AboutMeWalletCell::moneyText(amount), shown) << amount;

    // Columns are evenly spaced, the third starting at twice the second's offset. The step is
    // slightly more than a third of the screen: 127 against 375 / 3 = 125.
    const std::pair<ui::Size, std::array<double, 3>> sizes[] = {
        {{320, 568}, {0, 108, 216}}, {{375, 667}, {0, 127, 254}}, {{414, 736}, {0, 140, 280}},
    };
    for (const auto& [size, lefts] : sizes) {
        ui::Screen::main().set(size, 2);
        auto strip = std::make_shared<AboutMeWalletCell>();
        strip->setFrame({0, 0, size.width, 57});
        strip->config();
        strip->layoutIfNeeded();
        EXPECT_EQ(strip->balanceButton()->frame().x(), lefts[0]);
        EXPECT_EQ(strip->integralButton()->frame().x(), lefts[1]);
        EXPECT_EQ(strip->cardButton()->frame().x(), lefts[2]) << size.width;
    }
}

TEST_F(AboutMeTest, EachAppearanceRefreshesTheMemberIntoSessionAndRecord)
{
    transport->replyOnce("GetMemberInfo", answer("8000", "", member()));
    showAgain();
    EXPECT_EQ(lastBody("GetMemberInfo")["token"], kUserToken);
    ASSERT_TRUE(aboutMe->mySelf());
    // The session keeps the text as it was sent; only the label below is brought to two decimals.
    EXPECT_EQ(MySelfSingleton::sharedInstance().kvr_balance(), "12.5");
    EXPECT_EQ(aboutMe->aboutMeWalletCell()->balanceTopLabel()->text(), "12.50");
    EXPECT_EQ(aboutMe->aboutMeWalletCell()->integralTopLabel()->text(), "0.00");
    EXPECT_EQ(aboutMe->aboutMeWalletCell()->cardTopLabel()->text(), "2");
    EXPECT_FALSE(aboutMe->aboutMeAvatarCell()->warningImageView()->isHidden());  // nothing of the four filled in
    EXPECT_EQ(KvrNestCacheManager::defaultManager().storedMyself()->nickname, "小柯");
    // Throws the session object away, so the next one can take the nickname only from storage.
    MySelfSingleton::resetSharedInstance();
    EXPECT_EQ(MySelfSingleton::sharedInstance().nickname(), "小柯");  // archived

    // A record without a token keeps the session's; a school hides the mark.
    auto record = member();
    record.erase("token");
    record["school"] = "复旦大学";
    transport->replyOnce("GetMemberInfo", answer("8000", "", record));
    showAgain();
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), kUserToken);
    EXPECT_TRUE(aboutMe->aboutMeAvatarCell()->warningImageView()->isHidden());

    // A refusal shows its message; a result that is no record and a failure change nothing.
    transport->replyOnce("GetMemberInfo", answer("8001", "登录已过期"));
    showAgain();
    EXPECT_EQ(hudTexts(*aboutMe->view()), std::vector<std::string>{"登录已过期"});
    // Gives the message time to disappear; otherwise the checks for an empty view below would
    // still find it.
    advance(1);
    // The school from the last good record serves as the marker that neither reply has replaced
    // it.
    for (auto reply : {answer("8000", "", "x"), FakeTransport::failure()}) {
        transport->replyOnce("GetMemberInfo", reply);
        showAgain();
        EXPECT_EQ(aboutMe->mySelf()->school, "复旦大学");
        EXPECT_TRUE(hudTexts(*aboutMe->view()).empty());
    }
}

TEST_F(AboutMeTest, TheDotsFollowTheNotifyCountersOnlyWhenThereIsAList)
{
    showAgain();
    const auto dots = [this] {
        return std::array{aboutMe->walletRedPointView()->isHidden(), aboutMe->peiwanRedPointView()->isHidden(),
                          aboutMe->dashenRedPointView()->isHidden()};
    };
    // Only two counters are written, so the third dot stands for a key the list does not have.
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kCoupon, 1);
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kBuyerOrder, 0);
    aboutMe->updateNotifyViews();
    EXPECT_EQ(dots(), (std::array{false, true, true}));  // 1 shows; 0 and a missing key hide
    EXPECT_EQ(aboutMe->walletRedPointView()->frame(), (ui::Rect{375 - 35, 21, 8, 8}));

    // The counters are kept under the documents folder, so emptying it removes the list; the
    // folder is made again for later writes.
    std::filesystem::remove_all(ns::DataRoot::documents());
    ns::Files::makePrivateFolder(ns::DataRoot::documents());
    ASSERT_FALSE(NotifyMessageManager::getNotifyMessageDict());
    aboutMe->updateNotifyViews();
    EXPECT_EQ(dots(), (std::array{false, true, true}));  // no list: the dots stay
    aboutMe->tableView()->reloadData();
    EXPECT_EQ(dots(), (std::array{true, true, true}));  // rows ask per counter
}

TEST_F(AboutMeTest, ASettingsJumpSetTwiceRunsTheLastOnceAndTheStripButtonsOpenTheirScreens)
{
    std::vector<int> runs;
    // A second block replaces the first, and running a block also uses it up: two appearances give
    // a single run.
    aboutMe->setJumpToSettingViewControllerBlock([&runs] { runs.push_back(1); });
    aboutMe->setJumpToSettingViewControllerBlock([&runs] { runs.push_back(2); });
    showAgain();
    showAgain();
    EXPECT_EQ(runs, std::vector<int>{2});

    // Goes back to the root before tapping and returns the screen on top, which is the Me screen
    // itself when the tap opens nothing.
    const auto tapped = [this](const std::shared_ptr<ui::Button>& button) {
        meTab->popToRootViewController(false);
        driver.settle();
        button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        driver.settle();
        return topScreen();
    };
    const auto& strip = aboutMe->aboutMeWalletCell();
    EXPECT_TRUE(std::dynamic_pointer_cast<KVRBalanceViewController>(tapped(strip->balanceButton())));
    EXPECT_TRUE(std::dynamic_pointer_cast<CouponListViewController>(tapped(strip->cardButton())));
    // The changed answer must be in place before the next tap: the coupon screen is still on top,
    // so going back to the root makes the tab appear again and fetch this record. The later switch
    // to "1" works the same way from the card screen.
    auto record = member();
    record["isbind"] = "0";
    transport->reply("GetMemberInfo", answer("8000", "", record));
    EXPECT_EQ(tapped(strip->integralButton()), aboutMe);
    EXPECT_EQ(alerts(), std::vector<std::string>{"去绑卡才能给\nVurn账户充值|"});
    driver.pressAlertButton("绑卡");
    driver.settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ModifyVipViewController>(topScreen()));
    record["isbind"] = "1";
    transport->reply("GetMemberInfo", answer("8000", "", record));
    auto recharge = std::dynamic_pointer_cast<AccountBalanceViewController>(tapped(strip->integralButton()));
    ASSERT_TRUE(recharge);
    EXPECT_FALSE(recharge->isKVRBalance());
    // This button opens the same kind of screen as the card button.
    EXPECT_TRUE(std::dynamic_pointer_cast<CouponListViewController>(tapped(strip->godEarningButton())));
    EXPECT_EQ(pushedAfterSelecting({0, 0}), typeid(EditUserDetailViewController));
}

} // namespace
} // namespace kvr::test
