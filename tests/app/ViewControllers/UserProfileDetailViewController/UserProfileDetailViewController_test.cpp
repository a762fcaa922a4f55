/*
 * Opens a profile page inside a navigation controller on scripted GetUserProfile replies and
 * checks what the page then shows. The reply decides the starting tab, the row heights, the bottom
 * bar and the right bar button; a failed fetch falls back to the profile stored on disk or,
 * without one, to a refresh view. Other tests scroll the table to follow the bar's fading and each
 * tab's remembered offset. A reply has to be scripted before the page is opened, because showing
 * the page starts the fetch. The viewer's identity and the guide flag are shared state that SetUp
 * puts in place.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ViewControllers/GodCategoryDetailViewController/GodCategoryDetailViewController.h"
#include "ViewControllers/UserProfileDetailViewController/FeedAndTimeTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileNoNetworkRefreshView.h"
#include "app/AppTest.h"
#include "support/DrawnPixels.h"
#include "support/FakeTransport.h"
#include "support/PendingImageFetcher.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/UserDefaults.h"
#include "ui/BarButtonItem.h"
#include "ui/BarContrast.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/Renderer.h"
#include "ui/TextMeasurer.h"
#include "ui/WebImage.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

constexpr const char* kViewerToken = "viewer-token";
// The height of the test screen, from which the expected filler rows are worked out.
constexpr double kScreenHeight = 667;

nlohmann::json godCategory(const char* name)
{
    return {{"cat_name", name}, {"property_value", "钻石"}, {"price", "30"}, {"unit", "局"}, {"unit_count", "12"},
            {"img_urls", {"http://127.0.0.1:1/files/c.jpg"}}};
}

// Builds a GetUserProfile result. The god flag and the category count are independent here, so a
// god without categories can be made. Feed ids count from 1.
nlohmann::json user(const char* token, bool god, int categories, int feeds)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < categories; ++i)
        list.push_back(godCategory("王者荣耀"));
    nlohmann::json dongtai = nlohmann::json::array();
    for (int i = 0; i < feeds; ++i)
        dongtai.push_back({{"id", std::to_string(i + 1)}, {"content", "上分"}, {"img_size", "750x750"}});
    return {{"token", token},          {"nickname", "小鹿"}, {"is_god", god ? "1" : "0"}, {"god_model", {{"cat_list", list}}},
            {"dongtai_list", dongtai}, {"user_poi_city", "杭州"}};
}

// Holds one page at a time. A test that calls open again drops the earlier page from the fixture,
// and what carries over is the stored profile and the user defaults.
class UserProfileDetailViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken(kViewerToken);
        MySelfSingleton::sharedInstance().setUser_token(kViewerToken);
        // The one-time guide is tested on its own; elsewhere it has been seen.
        ns::UserDefaults::standardUserDefaults().setBool(true, UserProfileDetailViewController::kGodAptitudeGuideKey);
    }

    // Does not settle, yet most tests read the page right after it, so an undelayed reply has been
    // handled by then. A reply scripted with after() needs advance() first.
    std::shared_ptr<UserProfileDetailViewController> open(const std::string& token)
    {
        page = std::make_shared<UserProfileDetailViewController>(token);
        navigation = std::make_shared<ui::NavigationController>(page);
        window = show(navigation);
        return page;
    }

    // Asks the page for the height directly instead of measuring a cell, so a row outside the
    // visible part can be checked too.
    double rowHeight(long row) { return *page->heightForRow(*page->tableView(), {0, row}); }
    long rows() { return page->numberOfRows(*page->tableView(), 0); }
    // The refresh view is the table's background view, so a different class or no background at
    // all both count as not shown.
    bool showsRefreshView() { return std::dynamic_pointer_cast<UserProfileNoNetworkRefreshView>(page->tableView()->backgroundView()) != nullptr; }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<UserProfileDetailViewController> page;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(UserProfileDetailViewControllerTest, FirstVisitOfflineShowsTheRefreshViewWhichLoadsAgain)
{
    transport->replyOnce("GetUserProfile", FakeTransport::failure());
    open("god-1");
    // A failed connection ends the first load even though no profile came. A refusal by the
    // server, tested further down, leaves this flag true.
    EXPECT_FALSE(page->isFirstLoad());
    EXPECT_FALSE(page->userProfileViewModel());
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(showsRefreshView());
    EXPECT_FALSE(page->userProfileHeaderView()->placeholderTextImageView()->isHidden());
    EXPECT_FALSE(page->userProfileHeaderView()->isUserInteractionEnabled());
    // With nothing to show, the header takes no taps and the table does not scroll; the refresh
    // view is what remains to be tapped.
    EXPECT_FALSE(page->tableView()->isScrollEnabled());

    // Tapping the refresh view sends the same request again for the same token, and the god's one
    // category puts the page on the categories tab.
    transport->reply("GetUserProfile", FakeTransport::envelope(user("god-1", true, 1, 0)));
    ASSERT_TRUE(driver.tap(*page->tableView()->backgroundView()));
    ASSERT_TRUE(page->userProfileViewModel());
    EXPECT_EQ(page->userProfileType(), UserProfileDetailViewController::CategoriesTab);
    EXPECT_FALSE(showsRefreshView());
    EXPECT_EQ(transport->receivedFor("GetUserProfile").back().body["user_token"], "god-1");
}

TEST_F(UserProfileDetailViewControllerTest, LaterVisitOfflineShowsTheCachedProfileWithoutBarOrButton)
{
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("u-2", false, 0, 2)));
    open("u-2");
    ASSERT_TRUE(std::filesystem::exists(UserProfileDetailViewController::profileCachePath("u-2")));
    // The mask drops bits beyond the nine for owner, group and others. What is left must be read
    // and write for the owner alone, since the file holds a user's profile.
    const auto mode = std::filesystem::status(UserProfileDetailViewController::profileCachePath("u-2")).permissions();
    EXPECT_EQ(mode & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The second page is a new object, so the profile it shows while offline can come just from
    // the stored file.
    transport->replyOnce("GetUserProfile", FakeTransport::failure());
    open("u-2");
    ASSERT_TRUE(page->userProfileViewModel());
    EXPECT_EQ(page->userProfileType(), UserProfileDetailViewController::FeedsTab);
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(page->userProfileHeaderView()->isUserInteractionEnabled());
    // A stored profile can be looked at, but the bottom bar and the right button wait for a live
    // reply.
    EXPECT_TRUE(page->userProfileBottomView()->isHidden());
    EXPECT_FALSE(page->navigationItem().rightBarButtonItem());
    EXPECT_FALSE(showsRefreshView());
}

TEST_F(UserProfileDetailViewControllerTest, ARefusedUserShowsTheRefusalThenThePageGoesUnlessAProfileShows)
{
    // Puts the page above a plain root controller. As the root itself it could not be popped, and
    // its leaving could not be seen.
    const auto pushed = [this](const std::string& token) {
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        page = std::make_shared<UserProfileDetailViewController>(token);
        navigation->pushViewController(page, false);
        driver.settle();
    };
    // The server answers, but with a code other than 8000 and no result. That is handled as a
    // refusal, without the refresh view.
    transport->replyOnce("GetUserProfile", FakeTransport::json({{"code", "9001"}, {"msg", "用户不存在"}}));
    pushed("-1");
    EXPECT_TRUE(driver.findText("用户不存在"));
    EXPECT_TRUE(page->isFirstLoad());
    EXPECT_FALSE(showsRefreshView());
    EXPECT_EQ(navigation->topViewController(), page) << "while the refusal shows";
    // The bar items have to stay readable in this state as well, where no profile has filled the
    // header.
    for (const auto& item : ui::barItemContrasts(navigation->navigationBar()))
        EXPECT_GE(item.ratio, 1.5) << item.name << " reads against the bar while the refusal shows";
    // The page leaves together with the message once that has run its time.
    advance(1);
    driver.settle();
    EXPECT_FALSE(driver.findText("用户不存在"));
    EXPECT_NE(navigation->topViewController(), page);

    // A profile shown from an earlier visit stays under the refusal.
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("u-3", false, 0, 1)));
    pushed("u-3");
    transport->replyOnce("GetUserProfile", FakeTransport::json({{"code", "9001"}, {"msg", "请稍后再试"}}));
    // This page is new too and shows the profile stored by the visit before, so the refusal has
    // something to leave standing and the page is not popped.
    pushed("u-3");
    advance(1);
    driver.settle();
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_TRUE(page->userProfileViewModel());
}

TEST_F(UserProfileDetailViewControllerTest, BadReplyShapesNeverCrash)
{
    // The first result is a string instead of an object. The second is an object with a string in
    // place of the feed list and a number for love_count.
    const nlohmann::json replies[] = {
        {{"code", "8000"}, {"result", "not an object"}},
        {{"code", "8000"}, {"result", {{"token", "u-4"}, {"dongtai_list", "none"}, {"god_model", {{"love_count", 5}}}}}},
    };
    for (const auto& reply : replies) {
        transport->replyOnce("GetUserProfile", FakeTransport::json(reply));
        open("u-4");
        // Either there is no profile and no row, or the profile opens on the details tab with its
        // two rows.
        EXPECT_EQ(rows(), page->userProfileViewModel() ? 2 : 0);
    }
    // Looks at the last reply: a feed list that is no list counts as no feeds, so the page starts
    // on the details.
    EXPECT_EQ(page->userProfileType(), UserProfileDetailViewController::DetailsTab);
}

TEST_F(UserProfileDetailViewControllerTest, DefaultTabs)
{
    struct Case {
        const char* name;
        nlohmann::json user;
        unsigned tab;
        unsigned tabs;
    };
    // Categories come first, then feeds, then details. The categories tab exists just for a god
    // who has some, which gives 3 tabs instead of 2; being a god alone is not enough.
    const Case cases[] = {
        {"god", user("g", true, 2, 0), UserProfileDetailViewController::CategoriesTab, 3},
        {"god without categories", user("g0", true, 0, 3), UserProfileDetailViewController::FeedsTab, 2},
        {"user with feeds", user("f", false, 0, 1), UserProfileDetailViewController::FeedsTab, 2},
        {"user without feeds", user("n", false, 0, 0), UserProfileDetailViewController::DetailsTab, 2},
    };
    for (const auto& c : cases) {
        transport->replyOnce("GetUserProfile", FakeTransport::envelope(c.user));
        open(c.user["token"]);
        EXPECT_EQ(page->userProfileType(), c.tab) << c.name;
        EXPECT_EQ(page->userProfileSwitchTabView()->numberOfCategory(), c.tabs) << c.name;
        // Loading more makes sense for feeds alone, so the footer has to be absent on the other
        // tabs.
        EXPECT_EQ(page->tableView()->refreshFooter() != nullptr, c.tab == UserProfileDetailViewController::FeedsTab) << c.name;
    }
}

TEST_F(UserProfileDetailViewControllerTest, CategoryFillers)
{
    // H − 64 − B − 50 less the rows above, B = 49 on another user's profile.
    const double room = kScreenHeight - 64 - 49 - 50;
    // The fillers are 504, 401.7, 299 and 196.5. With one category 102.3 is taken off although the
    // row is 102.5 high, and the tolerance of 1e-9 tells 401.7 from 401.5.
    const std::pair<int, double> cases[] = {{0, room}, {1, room - 102.3}, {2, room - 205}, {3, room - 3 * 102.5}};
    for (const auto& [count, filler] : cases) {
        transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("g", true, count, 0)));
        open("g");
        // Selects the categories tab explicitly, because a god with no categories would start on
        // another one.
        page->adjustTableViewContentOffsetWithCategoryTag(1001);
        // The filler is one extra row after the categories, so its index equals their count.
        ASSERT_EQ(rows(), count + 1);
        EXPECT_NEAR(rowHeight(count), filler, 1e-9) << count;
        if (count > 0) {
            EXPECT_DOUBLE_EQ(rowHeight(0), 102.5);
        }
    }
}

TEST_F(UserProfileDetailViewControllerTest, CategoryRowOpensTheCategoryPage)
{
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("g", true, 2, 0)));
    transport->reply("GetPlayOrderRateList", FakeTransport::json({{"code", "8000"}, {"result", nlohmann::json::array()}}));
    open("g");
    ASSERT_TRUE(page->tableView()->tapRow({0, 1}));
    driver.settle();
    const auto category = std::dynamic_pointer_cast<GodCategoryDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(category);
    EXPECT_EQ(category->categoryIndex(), 1);
    // The category page receives the profile's own view model for row 1, not a copy.
    EXPECT_EQ(category->categoryDetailViewModel(), page->userProfileViewModel()->categoryDetailModelList[1]);
}

TEST_F(UserProfileDetailViewControllerTest, TabSwitchKeepsEachTabsOffset)
{
    // Six categories and six feeds, so that both tabs are long enough for the offsets set below.
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("g", true, 6, 6)));
    open("g");
    const auto& table = page->tableView();
    // With the header still in view the offset stays.
    table->setContentOffset({0, 150});
    // 150 is less than 179, so the header is still partly in view and moving the table would make
    // it jump.
    page->adjustTableViewContentOffsetWithCategoryTag(1002);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 150);
    // With the header scrolled away the other tab comes back at no less than 179.
    table->setContentOffset({0, 300});
    page->adjustTableViewContentOffsetWithCategoryTag(1001);
    // The feeds tab's 300 is stored on leaving it. The categories tab has no offset of its own
    // yet, so it starts at the minimum of 179.
    EXPECT_DOUBLE_EQ(page->feedListContentOffset().y, 300);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 179);
    table->setContentOffset({0, 400});
    page->adjustTableViewContentOffsetWithCategoryTag(1002);
    // Each tab has its own memory: the feeds return to 300, while the 400 just left on the
    // categories tab is kept in lastContentOffset.
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 300);
    EXPECT_DOUBLE_EQ(page->lastContentOffset().y, 400);
}

TEST_F(UserProfileDetailViewControllerTest, OwnProfileHasNoBottomBar)
{
    for (const bool viewerIsGod : {true, false}) {
        // The right button depends on whether the signed-in viewer is a god. The profile reply
        // says is_god "0" in both rounds, so it cannot be the source.
        MySelfSingleton::sharedInstance().setIs_god(viewerIsGod ? "1" : "0");
        transport->replyOnce("GetUserProfile", FakeTransport::envelope(user(kViewerToken, false, 0, 0)));
        open(kViewerToken);
        EXPECT_TRUE(page->userProfileBottomView()->isHidden());
        EXPECT_EQ(page->navigationItem().rightBarButtonItem() != nullptr, viewerIsGod);
        // The last row fills 667 - 64 - 50 less the first row. The 49 taken off on another user's
        // profile is missing, since there is no bottom bar.
        EXPECT_DOUBLE_EQ(rowHeight(1), kScreenHeight - 64 - rowHeight(0) - 50) << "no bar allowance";
    }
}

TEST_F(UserProfileDetailViewControllerTest, CustomerServiceHasNoRightButton)
{
    const auto account = KvrSettings::current()->officialCustomerServiceAccount;
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user(account.c_str(), false, 0, 1)));
    open(account);
    EXPECT_FALSE(page->navigationItem().rightBarButtonItem());
    // The bottom bar stays for this account, unlike on one's own profile.
    EXPECT_FALSE(page->userProfileBottomView()->isHidden());

    // An ordinary user with the same data, to show that the account is what removes the button.
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("u-5", false, 0, 1)));
    open("u-5");
    EXPECT_TRUE(page->navigationItem().rightBarButtonItem());
}

TEST_F(UserProfileDetailViewControllerTest, GuideShowsOncePerInstallation)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // Takes back what SetUp set, so this test begins as on a new installation.
    defaults.removeObjectForKey(UserProfileDetailViewController::kGodAptitudeGuideKey);
    // Not on another's god profile with categories: no guide, the flag stays unset.
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user(kViewerToken, true, 2, 0)));
    open(kViewerToken);
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("n", false, 0, 0)));
    open("n");
    EXPECT_FALSE(defaults.boolForKey(UserProfileDetailViewController::kGodAptitudeGuideKey));
    // Another screen pushed over the page before the reply: no guide either.
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("g", true, 1, 0)).after(2));
    open("g");
    // Pushed while the reply is still two seconds away. The page then gets its profile out of
    // sight, and the guide would have covered the wrong screen.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    advance(3);
    EXPECT_FALSE(page->blackGuideView());
    EXPECT_FALSE(defaults.boolForKey(UserProfileDetailViewController::kGodAptitudeGuideKey));

    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("g", true, 1, 0)));
    open("g");
    ASSERT_TRUE(page->blackGuideView());
    // The guide hangs on the window and not on the page, so it also covers the navigation bar.
    EXPECT_EQ(page->blackGuideView()->superview(), window.get());
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
    // The flag is set as soon as the guide shows, not when it is tapped away.
    EXPECT_TRUE(defaults.boolForKey(UserProfileDetailViewController::kGodAptitudeGuideKey));
    ASSERT_TRUE(driver.tap(*page->blackGuideView()));
    // Tapping takes the guide off the window, while the page still holds the view.
    EXPECT_FALSE(page->blackGuideView()->superview());

    // Another god who would qualify just as well: the flag belongs to the installation and not to
    // the user looked at.
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("g2", true, 1, 0)));
    open("g2");
    EXPECT_FALSE(page->blackGuideView());
}

TEST_F(UserProfileDetailViewControllerTest, HostileTokenStaysInsideTheProfileFolder)
{
    const auto folder = ns::DataRoot::documents() / ".userProfiles";
    const auto path = UserProfileDetailViewController::profileCachePath("../../.mySelfArchiver");
    // Compares the path as text: if separators from the token survived in the file name, the
    // parent would be another folder.
    EXPECT_EQ(path.parent_path(), folder);
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("../../x", false, 0, 1)));
    open("../../x");
    EXPECT_TRUE(std::filesystem::exists(UserProfileDetailViewController::profileCachePath("../../x")));
    // Joined unchanged, the token would climb from the profile folder through the documents folder
    // and end beside it, as "x".
    EXPECT_FALSE(std::filesystem::exists(ns::DataRoot::documents().parent_path() / "x"));
}

TEST_F(UserProfileDetailViewControllerTest, CacheOfAnotherKindIsIgnored)
{
    const auto path = UserProfileDetailViewController::profileCachePath("u-6");
    // The content is valid JSON but an array, so parsing succeeds and the page has to reject it by
    // its type. The result is the same as for a first visit offline.
    ASSERT_TRUE(ns::Files::writeAtomically(path, "[1, 2, 3]"));
    transport->replyOnce("GetUserProfile", FakeTransport::failure());
    open("u-6");
    EXPECT_FALSE(page->userProfileViewModel());
    EXPECT_TRUE(showsRefreshView());
}

TEST_F(UserProfileDetailViewControllerTest, ScrollingFadesInTheBarAndTitle)
{
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("g", true, 6, 0)));
    open("g");
    auto& bar = navigation->navigationBar();
    // At 45 the overlay is half opaque and the title still empty. At 120 the alpha is held at 1
    // and the nickname appears.
    page->tableView()->setContentOffset({0, 45});
    ASSERT_TRUE(bar.overlay());
    EXPECT_DOUBLE_EQ(bar.overlay()->backgroundColor()->alpha, 0.5);
    EXPECT_EQ(page->title(), "");
    page->tableView()->setContentOffset({0, 120});
    EXPECT_DOUBLE_EQ(bar.overlay()->backgroundColor()->alpha, 1);
    EXPECT_EQ(page->title(), "小鹿");
    page->tableView()->setContentOffset({0, -30});
    // Pulled down by 30, the cover stretches instead of moving away: its top goes to -94 and its
    // height to 273, so its bottom edge lies at 179.
    EXPECT_EQ(page->userProfileHeaderView()->backgroundImageView()->frame(), (ui::Rect{0, -94, 375, 273}));
}

TEST_F(UserProfileDetailViewControllerTest, TheCoverIsAPlainGroundUnderReadableBarItemsUntilItsPictureArrives)
{
    // Holds picture requests until deliver is called, so the state before the cover arrives can be
    // drawn and sampled.
    const auto fetcher = std::make_shared<PendingFetcher>();
    ui::WebImage::shared().setFetcher(fetcher);
    // Draws the cover view by itself and samples it at half height near the left edge, in the
    // middle and near the right edge. A shape in the middle would differ from the sides.
    const auto coverAcross = [this] {
        const auto& cover = *page->userProfileHeaderView()->backgroundImageView();
        const auto drawn = ui::renderImage(cover);
        std::vector<Rgba> colours;
        for (const double x : {10.0, cover.bounds().midX(), cover.bounds().maxX() - 10})
            colours.push_back(drawnColourAt(*drawn, x, cover.bounds().midY()));
        return colours;
    };
    const std::vector<Rgba> plainGround(3, Rgba{74, 74, 74, 255});
    // One profile without a cover and one whose cover is still loading: both have to show the same
    // plain grey. The second stays open for the delivery below.
    for (const char* cover : {"", "http://127.0.0.1:1/files/cover.jpg"}) {
        SCOPED_TRACE(cover);
        auto profile = user("g", true, 1, 0);
        profile["cover_image"] = cover;
        transport->replyOnce("GetUserProfile", FakeTransport::envelope(profile));
        open("g");
        EXPECT_EQ(coverAcross(), plainGround) << "no silhouette while the cover loads or where there is none";
        for (const auto& item : ui::barItemContrasts(navigation->navigationBar()))
            EXPECT_GE(item.ratio, 1.5) << item.name;
    }
    const auto& coverURL = page->userProfileViewModel()->coverImageURL;
    // The URL is read from the profile opened last, the one that has a cover, so it matches the
    // request still waiting.
    fetcher->deliver(coverURL);
    advance(1);
    EXPECT_EQ(coverAcross(), std::vector<Rgba>(3, Rgba{0, 0, 255, 255})) << "the picture, once it arrived";
}

TEST_F(UserProfileDetailViewControllerTest, FeedsTabShowsEachFeed)
{
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(user("f", false, 0, 2)));
    open("f");
    driver.settle();
    ASSERT_EQ(rows(), 2);
    const auto cell = std::dynamic_pointer_cast<FeedAndTimeTableViewCell>(page->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->feedContentLabel()->text(), "上分");
    // The row has to grow with its feed; the exact end of the row is checked in the next test.
    EXPECT_GT(cell->frame().height(), 100);
    EXPECT_TRUE(driver.findText("上分"));
}

TEST_F(UserProfileDetailViewControllerTest, AFeedsRowEndsAtItsButtonsWhateverCommentsItsFeedHas)
{
    auto profile = user("f", false, 0, 2);
    // Just the second feed gets a comment, so rows 0 and 1 compare a feed without comments to one
    // with them under the same limits.
    profile["dongtai_list"][1]["latest_comment_list"] = {{{"replyer_nickname", "阿青"}, {"content", "带我一个"}}};
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(profile));
    open("f");
    driver.settle();
    ASSERT_EQ(rows(), 2);
    auto& table = *page->tableView();
    for (const long row : {0L, 1L}) {
        // A table keeps cells for visible rows, so each row is scrolled into view and laid out
        // before its cell and frames are read.
        table.scrollToRow({0, row}, ui::TableViewScrollPosition::Top, false);
        window->layoutIfNeeded();
        const auto cell = std::dynamic_pointer_cast<FeedAndTimeTableViewCell>(table.cellForRow({0, row}));
        ASSERT_TRUE(cell) << row;
        cell->layoutIfNeeded();
        // The row clips less than a point from the buttons' bottom (the separator's half point and
        // the text's rounding), and leaves nothing under them.
        const double height = table.rectForRow({0, row}).height();
        const double buttonsBottom = cell->loveButton()->frame().maxY();
        // With buttons ending at 300, a height above 299 and up to 300 passes; room added for a
        // comment would exceed it.
        EXPECT_LE(height, buttonsBottom) << row;
        EXPECT_GT(height, buttonsBottom - 1) << row;
    }
}

} // namespace
} // namespace kvr::test
