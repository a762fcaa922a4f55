/*
 * Runs the aptitude pager and its detail page in a window over a scripted transport, then checks
 * what is shown and what was asked of the server. The helpers build the god, the categories and
 * the rating replies as JSON and send them through the mapper, so the tests meet the data in the
 * server's own keys. Replies have to be scripted before open(), because a detail page sends its
 * first rating request while it opens. The tests of tab widths, tab styles and single cells need
 * no window and call the code directly.
 */
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"
#include "ViewControllers/GodAptitudeDetailViewController/GodAptitudeDetailViewController.h"
#include "ViewControllers/GodAptitudeViewController/GodAptitudeViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/GodZpViewController/GodZpViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A successful reply holding count equal ratings. With 0 it is still a success, only without rows,
// which the detail page treats differently from a failure or a refusal.
FakeTransport::Reply aptitudeRates(int count)
{
    // A default json value is null, so the explicit array is what makes a count of 0 arrive as an
    // empty list.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"nickname", "玩家"}, {"score", "5"}, {"content", "好"}, {"create_time", "2017-04-11 21:30:00"}});
    return FakeTransport::json({{"code", "8000"}, {"result", list}});
}

/// A god with a paid, an unapproved and a free category.
std::shared_ptr<UserDetailViewModel> aptitudeProfile(const char* token, size_t categoryIndex = 0, const char* icons = "icon")
{
    // Status "1" earns a category its page: 101 and 201 get one, 102 with "0" does not. The
    // pager's page 1 is therefore the third entry of cat_list. Category 101 leaves out nothing the
    // button needs: is_free "0" marks it as paid, "1" marks 201 as free.
    auto detail = KvrModelMapper::modelFromJson<UserDetail>(nlohmann::json{
        {"token", token},
        {"god_model", {{"god_id", "501"}}},
        {"cat_list",
         {{{"cat_id", "101"}, {"cat_name", "王者荣耀"}, {"status", "1"}, {"is_free", "0"}, {"cat_logo", icons},
           {"img_urls", {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg"}}},
          {{"cat_id", "102"}, {"cat_name", "英雄联盟"}, {"status", "0"}, {"cat_logo", icons}},
          {{"cat_id", "201"}, {"cat_name", "唱歌"}, {"status", "1"}, {"is_free", "1"}, {"cat_logo", icons}}}}});
    auto model = std::make_shared<UserDetailViewModel>(detail);
    // Chosen before any pager exists, because the pager takes its first page from the model when
    // it opens. The index is passed on unchecked, and one test passes 5 on purpose.
    model->changeCurrentCategory(categoryIndex);
    return model;
}

// The user is signed in with kSignedInUserToken. A profile with another token, such as "t-god", is
// someone else's and keeps the order button; a profile with the same token is the user's own and
// hides it.
class GodAptitudeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        // The standing answer for ratings is an empty page. A test's replyOnce goes ahead of it,
        // and once those are used up requests get this reply again.
        transport->reply("GetPlayOrderRateList", aptitudeRates(0));
        // The direct order loads the god and the coupons.
        transport->reply("GetUserProfile", FakeTransport::json({{"code", "8001"}, {"msg", ""}}));
        transport->reply("GetUserCouponList", FakeTransport::json({{"code", "8001"}, {"msg", ""}}));
        // Both tokens change together, here and in the visitor test, which replaces the pair with
        // the guest token.
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    // Returns the screen in its own type, so a test can call its methods without a cast. A second
    // call in the same test replaces navigation and window, so navigation then means the newest
    // stack.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen)
    {
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        // Settling before the return lets a test read pages, tabs and frames straight after
        // open().
        driver.settle();
        return screen;
    }

    std::string buttonTitle(GodAptitudeViewController& pager) { return pager.orderTAButton()->titleLabel()->text(); }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

// Walks from the paid page to the free one and back, which shows that the button's title follows
// the current page in both directions and is not set just once at the start.
TEST_F(GodAptitudeTest, APageForEachApprovedCategoryAndTheButtonFollowsTheirPrice)
{
    auto pager = open(std::make_shared<GodAptitudeViewController>(aptitudeProfile("t-god")));
    EXPECT_EQ(pager->title(), "资质");
    std::vector<std::string> titles;
    // The cast to a reference throws on a page of another type, so a wrong page fails the test and
    // cannot slip through.
    for (const auto& page : pager->pagerTabStripChildViewControllers())
        titles.push_back(dynamic_cast<GodAptitudeDetailViewController&>(*page).titleForPagerTabStripViewController(*pager));
    EXPECT_THAT(titles, ElementsAre("王者荣耀", "唱歌"));
    EXPECT_FALSE(pager->buttonBarView()->isHidden());
    EXPECT_EQ(pager->buttonBarView()->frame().height(), 44);
    EXPECT_EQ(buttonTitle(*pager), localizedString("Order TA"));
    // Gives null when there is no cell at the index or it has another class, hence the assertion
    // before the labels are read.
    const auto tab = [&pager](long index) {
        return std::dynamic_pointer_cast<ZpButtonBarViewCell>(pager->buttonBarView()->cellForItem({0, index}));
    };
    ASSERT_TRUE(tab(0) && tab(1));
    EXPECT_EQ(tab(0)->label()->font().pointSize, 16) << "the current tab";
    EXPECT_EQ(tab(1)->label()->font().pointSize, 13);
    // Two icons on a width of 375 give 187.5 each, less 1, so 186.5.
    EXPECT_EQ(tab(0)->frame().width(), 375.0 / 2 - 1) << "the icons of the two approved categories share the width";

    pager->moveToViewControllerAtIndex(1, false);
    driver.settle();
    EXPECT_EQ(buttonTitle(*pager), localizedString("Play Together")) << "a free category";
    pager->moveToViewControllerAtIndex(0, false);
    driver.settle();
    EXPECT_EQ(buttonTitle(*pager), localizedString("Order TA"));
}

// The model's index is used only while a page exists for it: 1 fits the two pages, 5 does not and
// falls back to page 0.
TEST_F(GodAptitudeTest, TheFirstPageIsTheViewModelsWhenThereIsOne)
{
    EXPECT_EQ(open(std::make_shared<GodAptitudeViewController>(aptitudeProfile("t-god", 1)))->currentIndex(), 1);
    EXPECT_EQ(open(std::make_shared<GodAptitudeViewController>(aptitudeProfile("t-god", 5)))->currentIndex(), 0) << "out of range";
}

// Covers the two things that can disappear around the pages, the strip above and the button below,
// and then a profile that yields no pages.
TEST_F(GodAptitudeTest, OneCategoryShowsNoStripAndOnesOwnNoButton)
{
    // The token equals the signed-in user's, which hides the button, and the single approved
    // category hides the strip. One profile thus exercises both rules.
    auto detail = KvrModelMapper::modelFromJson<UserDetail>(
        nlohmann::json{{"token", kSignedInUserToken}, {"cat_list", {{{"cat_id", "101"}, {"cat_name", "王者荣耀"}, {"status", "1"}}}}});
    auto pager = open(std::make_shared<GodAptitudeViewController>(std::make_shared<UserDetailViewModel>(detail)));
    EXPECT_TRUE(pager->buttonBarView()->isHidden());
    EXPECT_TRUE(pager->orderTAButton()->isHidden());
    // With strip and button gone the container must take over their room, so its upper edge meets
    // the layout guide and its lower edge the view's height.
    const auto container = pager->containerView()->frame();
    EXPECT_EQ(container.minY(), pager->topLayoutGuideLength()) << "right under the navigation bar";
    EXPECT_EQ(container.maxY(), pager->view()->bounds().height()) << "down to the bottom";

    // A god without an approved category: no pages, and nothing moves.
    auto none = KvrModelMapper::modelFromJson<UserDetail>(nlohmann::json{{"token", "t-god"}, {"cat_list", "broken"}});
    // A cat_list that is a string and no array gives a model without categories. The screen still
    // opens, and since the token is not the user's own the button keeps the title for a paid
    // order.
    auto empty = open(std::make_shared<GodAptitudeViewController>(std::make_shared<UserDetailViewModel>(none)));
    EXPECT_THAT(empty->pagerTabStripChildViewControllers(), IsEmpty());
    EXPECT_EQ(buttonTitle(*empty), localizedString("Order TA"));
}

// The width is divided by the number of icons, or by the number of pages when there are no icons,
// and 1 is taken off. The divisor stays between 1 and 7.
TEST_F(GodAptitudeTest, TabsShareTheWidthByIconsOrElsePages)
{
    struct Case {
        size_t icons;
        size_t pages;
        double width;
    };
    // Traced at 375: no icons and 3 pages give 375 / 3 - 1 = 124; neither icons nor pages divide
    // by 1 and give 374; 1 icon wins over 3 pages and gives 374; 9 icons count as 7, about 52.57.
    for (const auto& c : std::vector<Case>{{0, 3, 124}, {0, 0, 374}, {1, 3, 374}, {7, 3, 375.0 / 7 - 1}, {9, 3, 375.0 / 7 - 1}})
        EXPECT_DOUBLE_EQ(GodAptitudeViewController::aptitudeTabWidth(375, c.icons, c.pages), c.width) << c.icons << " icons";
}

TEST_F(GodAptitudeTest, HalfWayBothTabsTakeTheMiddleLook)
{
    const auto leaving = GodZpTabLabelStyle::leaving(0.5, GodAptitudeViewController::kCurrentTabFontSize);
    const auto reaching = GodZpTabLabelStyle::reaching(0.5, GodAptitudeViewController::kCurrentTabFontSize);
    for (const auto& style : {leaving, reaching}) {
        EXPECT_DOUBLE_EQ(style.fontSize, 14.5);
        // Colour channels run from 0 to 1, so they are scaled to 255 for the comparison, with a
        // small tolerance for the rounding this brings.
        EXPECT_NEAR(style.color.red * 255, 85, 1e-9);
        EXPECT_NEAR(style.color.green * 255, 177.5, 1e-9);
        EXPECT_NEAR(style.color.blue * 255, 204.5, 1e-9);
    }
    // At progress 0 nothing has moved yet: the tab being left still has the full size and the one
    // being reached the small size.
    EXPECT_DOUBLE_EQ(GodZpTabLabelStyle::leaving(0, 16).fontSize, 16);
    EXPECT_DOUBLE_EQ(GodZpTabLabelStyle::reaching(0, 16).fontSize, 13);
}

TEST_F(GodAptitudeTest, TheButtonOrdersFromTheGodAndSendsAVisitorToLogIn)
{
    auto pager = open(std::make_shared<GodAptitudeViewController>(aptitudeProfile("t-god")));
    driver.tap(*pager->orderTAButton());
    // The stack owns the order screen; this plain pointer only looks at it and is null if another
    // screen is on top.
    auto* order = dynamic_cast<InviteTAViewController*>(navigation->topViewController().get());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->title(), localizedString("Order TA"));

    // The guest tokens are in place before the second pager is built. Nothing restores them here,
    // because SetUp signs the user in again for the next test.
    MySelfSingleton::sharedInstance().setToken(KvrSettings::current()->guestToken);
    MySelfSingleton::sharedInstance().setUser_token(KvrSettings::current()->guestToken);
    pager = open(std::make_shared<GodAptitudeViewController>(aptitudeProfile("t-god")));
    driver.tap(*pager->orderTAButton());
    EXPECT_EQ(navigation->topViewController(), pager) << "a visitor orders nothing";
}

// Follows the page number through five loads: a failure, ten ratings, a refusal, a result that is
// no list, and an empty page.
TEST_F(GodAptitudeTest, TheDetailPageLoadsRatingsAndAsksAFailedPageAgain)
{
    // Scripted ahead of open(), since opening the page already asks for page "0" and would
    // otherwise take the standing empty reply.
    transport->replyOnce("GetPlayOrderRateList", FakeTransport::failure());
    auto category = KvrModelMapper::modelFromJson<GodCategory>(nlohmann::json{{"cat_id", "101"}, {"cat_name", "王者荣耀"}});
    auto page = open(std::make_shared<GodAptitudeDetailViewController>(category, "501"));
    EXPECT_THAT(hudTexts(*page->view()), IsEmpty()) << "the spinner ends after a failure";
    EXPECT_EQ(page->tableView()->numberOfRows(0), 6);
    // Section 1 has two rows besides the ratings, so it counts 2 with none loaded and 12 once ten
    // have arrived.
    EXPECT_EQ(page->tableView()->numberOfRows(1), 2);

    transport->replyOnce("GetPlayOrderRateList", aptitudeRates(10));
    page->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_THAT(hudTexts(*page->view()), IsEmpty()) << "and after a load-more reply";
    EXPECT_EQ(page->tableView()->numberOfRows(1), 12);

    // A refusal, unlike the transport failure above, carries a message for the user, and that
    // message is shown.
    transport->replyOnce("GetPlayOrderRateList", FakeTransport::json({{"code", "8001"}, {"msg", "忙"}}));
    page->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_THAT(hudTexts(*page->view()), ElementsAre("忙"));
    advance(0.5);
    // Code "8000" with a result of the wrong type counts as a page that arrived empty, so the
    // following load asks for page "2".
    transport->replyOnce("GetPlayOrderRateList", FakeTransport::json({{"code", "8000"}, {"result", "not a list"}}));
    page->tableViewFooterRefresh();
    runUntilIdle();
    // No single reply is left at this point, so this load gets the empty page from SetUp.
    page->tableViewFooterRefresh();
    runUntilIdle();
    std::vector<std::string> asked;
    for (const auto& request : transport->receivedFor("GetPlayOrderRateList")) {
        // The conversion to std::string throws if pageno is sent as a number, so the loop also
        // holds the page number to being text.
        asked.push_back(request.body["pageno"]);
        EXPECT_EQ(request.body["god_id"], "501");
        EXPECT_EQ(request.body["cat_id"], "101");
    }
    EXPECT_THAT(asked, ElementsAre("0", "0", "1", "1", "2")) << "a failed or refused page again; one that arrived empty moves on";
    // The refusal, the unusable result and the empty page leave the ten loaded ratings in place.
    EXPECT_EQ(page->tableView()->numberOfRows(1), 12);
}

// The cell has four places but the category has five pictures. The browser must receive the
// category's whole list, and not just the pictures the cell can show.
TEST_F(GodAptitudeTest, APictureOpensTheBrowserOnAllPicturesAtItsIndex)
{
    auto category = KvrModelMapper::modelFromJson<GodCategory>(
        nlohmann::json{{"cat_id", "101"}, {"img_urls", {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg"}}});
    auto page = open(std::make_shared<GodAptitudeDetailViewController>(category, "501"));
    const auto& pictures = page->godAptitudeDetailImagesCell()->imageViewArray();
    EXPECT_FALSE(pictures[3]->isHidden());
    // Calls the block directly with the zero-based index 2, the third picture, which has to come
    // out as the browser's current page.
    page->godAptitudeDetailImagesCell()->imageViewTapActionBlock(2);
    advance(1);
    auto* browser = dynamic_cast<PvwPhotoBrowser*>(page->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->numberOfPhotos(), 5u);
    EXPECT_EQ(browser->currentPageIndex(), 2u);
}

// Margin and side depend on the screen. The second picture starts after a margin, the first
// picture and another margin: on 375 that is 11 + 80 + 11 = 102, on 414 it is 14 + 86 + 14 = 114.
// The 768 screen uses the same values as the 320 ones.
TEST_F(GodAptitudeTest, PicturesArePlacedBySizeClassAndReportTheirIndex)
{
    struct Case {
        ui::Size screen;
        double scale;
        double margin;
        double side;
    };
    for (const auto& c : std::vector<Case>{{{320, 480}, 2, 8, 70}, {{320, 568}, 2, 8, 70}, {{375, 667}, 2, 11, 80}, {{414, 736}, 3, 14, 86},
                                           {{768, 1024}, 2, 8, 70}}) {
        // The screen is set before the cell is made, so that the cell is built and configured
        // under the size being tested.
        ui::Screen::main().set(c.screen, c.scale);
        GodAptitudeDetailImagesCell cell;
        GodCategoryViewModel model(KvrModelMapper::modelFromJson<GodCategory>(nlohmann::json{{"img_urls", {"/a.jpg", "/b.jpg"}}}));
        cell.configWithGodCategoryViewModel(model);
        const auto& pictures = cell.imageViewArray();
        EXPECT_EQ(pictures[1]->frame(), (ui::Rect{2 * c.margin + c.side, c.margin, c.side, c.side})) << c.screen.width;
        EXPECT_FALSE(pictures[1]->isHidden());
        EXPECT_TRUE(pictures[2]->isHidden()) << "two pictures, two empty places";
        EXPECT_EQ(pictures[3]->tag(), 9530);
    }
    // Puts the screen back so that the last case's size does not reach the code after the loop or
    // later tests.
    ui::Screen::main().reset();
    GodAptitudeDetailImagesCell cell;
    // An optional tells a block that was never called apart from one that reported index 0.
    std::optional<size_t> tapped;
    cell.imageViewTapActionBlock = [&tapped](size_t index) { tapped = index; };
    // This cell was never given a category, so its recognizers must exist from construction on.
    cell.imageViewArray()[3]->gestureRecognizers().front()->recognize();
    EXPECT_EQ(tapped, 3u);
}

// One cell is configured twice, so the second pass has to undo the first. The grade text is still
// set when the picture's address arrives, which shows that the picture wins over it.
TEST_F(GodAptitudeTest, AGradePictureTakesThePlaceOfTheGradeText)
{
    GodCategoryViewModel model(std::make_shared<GodCategory>());
    GodAptitudeDetailGameLevelCell level;
    model.godCategoryGameGradeText = "钻石";
    level.configWithGodCategoryViewModel(model);
    EXPECT_FALSE(level.gameGradeLabel->isHidden());
    EXPECT_TRUE(level.gameGradeImageView->isHidden());
    model.godCategoryGameGradeImageURL = "/grade/diamond.png";
    level.configWithGodCategoryViewModel(model);
    EXPECT_TRUE(level.gameGradeLabel->isHidden());
    EXPECT_FALSE(level.gameGradeImageView->isHidden());
}

} // namespace
} // namespace kvr::test
