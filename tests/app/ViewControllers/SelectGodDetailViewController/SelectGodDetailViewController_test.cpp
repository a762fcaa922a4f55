// A responding god's page: its view model's texts, the pages of ratings, the bar as the list
// scrolls, the photos and choosing the god there.
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"

#include "KvrUserKeys.h"
#include "Models/KvrModelMapper.h"
#include "Vender/PvwPhotoBrowser/PvwPhoto.h"
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodAptitudeDetailEvaluationCell.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/UserDefaults.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Every rating has the score 4.2, which the row shows as five stars; only the id, the nickname
// made from it and the content vary.
nlohmann::json godPageRate(const std::string& id, const std::string& content)
{
    return {{"id", id}, {"nickname", "买家" + id}, {"score", "4.2"}, {"content", content},
            {"create_time", "2017-07-10 09:30:00"}, {"is_hidden", "0"}};
}

// A complete profile with its offer in cat_model. The avatar carries an image-resizing query while
// the photo does not, so tests can see the query being removed for full size and added for
// thumbnails.
nlohmann::json godInfo()
{
    return {{"token", "god-token"}, {"nickname", "小鹿"}, {"gender", "1"}, {"birthday", "1995-04-02"},
            {"avatar", "http://img.test/a.jpg?imageView2/0/w/160/h/160"}, {"cover_image", "http://img.test/c.jpg"},
            {"distance", "1234"}, {"time_hint", ""}, {"city_name", "上海"}, {"is_auth", "1"}, {"is_loved", "1"},
            {"photo_urls", {"http://img.test/p1.jpg"}},
            {"cat_model", {{"cat_id", "201"}, {"price", "50.8"}, {"unit", "小时"}, {"order_count", "12"},
                           {"play_level", "钻石"}, {"rate_count", "3"}, {"comment_rate", "98%"},
                           {"img_urls", {"http://img.test/cat.jpg"}}}}};
}

// The reply to the first page holds the profile next to the ratings; following pages need only
// rate_list.
nlohmann::json firstPage(std::vector<nlohmann::json> rates)
{
    return {{"code", "8000"}, {"result", {{"god_info", godInfo()}, {"rate_list", rates}}}};
}

// Builds the view model from JSON through the model mapper, so a test can leave out fields just as
// a server reply may. There are no ratings, and the offer is empty unless given.
std::shared_ptr<SelectGodDetailViewModel> model(nlohmann::json user, nlohmann::json offer = nlohmann::json::object())
{
    return std::make_shared<SelectGodDetailViewModel>("g1", "201", KvrModelMapper::modelFromJson<UserDetail>(user),
                                                      KvrModelMapper::modelFromJson<GodCategory>(offer),
                                                      std::vector<std::shared_ptr<GodCategoryEvaluation>>{});
}

// Metres are shown in kilometres with one decimal, 1234 as 1.2km. Whichever part is missing is
// replaced by 隐身, but when both are missing the word stands once, without the separator.
TEST(SelectGodDetailViewModelTest, TheDistanceLineHasFourCases)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"", "3分钟前", "隐身|3分钟前"},
        {"1234", "3分钟前", "1.2km|3分钟前"},
        {"1234", "", "1.2km|隐身"},
        {"", "", "隐身"},
    };
    for (const auto& [distance, hint, text] : cases)
        EXPECT_EQ(model({{"distance", distance}, {"time_hint", hint}})->distanceAndTimeText, text) << distance << "|" << hint;
}

TEST(SelectGodDetailViewModelTest, TheOfferTextsAndTheProfileFields)
{
    const auto shown = model(godInfo(), godInfo()["cat_model"]);
    // The price label drops the fraction, 50.8 becoming 50. The amount to pay does not: choosing
    // the god below is charged at 50.8.
    EXPECT_EQ(shown->godCategoryPriceText, "单价50元/小时");
    EXPECT_EQ(shown->godCategoryOrderCountText, "接单12小时");
    EXPECT_EQ(shown->godCategoryLevelText, "钻石");
    EXPECT_EQ(shown->category_image_url, "http://img.test/cat.jpg");
    EXPECT_EQ(shown->godCategoryImageURLs, (std::vector<std::string>{"http://img.test/cat.jpg"}));
    const auto& header = shown->godCategoryRateHeaderText;
    EXPECT_EQ(header.string(), "全部评论 (3次)");
    // The header is split into three runs so that the count in the middle can have its own smaller
    // font and grey.
    ASSERT_EQ(header.runs.size(), 3u);
    EXPECT_EQ(header.runs[1].text, "(3次)");
    EXPECT_EQ(header.runs[1].font, ui::Font::systemFont(13));
    EXPECT_EQ(header.runs[1].color, ui::Color::white(0.608));
    EXPECT_NE(shown->ageText.find("  "), std::string::npos);
    EXPECT_EQ(shown->genderColor, ui::Color::hex(0x009BDD));
    EXPECT_TRUE(shown->isLoved);
    // The thumbnail query is appended to a photo address that came without one.
    EXPECT_EQ(shown->photoURLArray.back(), "http://img.test/p1.jpg?imageView2/0/w/160/h/160");
    EXPECT_EQ(shown->godAptitudeDetailSatisfactionCellHeight > 16, true);

    // A gender that is not "1" gets the second colour, and an empty image list leaves the category
    // image unset instead of reading a first element.
    const auto plain = model({{"gender", "x"}}, {{"img_urls", nlohmann::json::array()}});
    EXPECT_FALSE(plain->category_image_url);
    EXPECT_EQ(plain->genderColor, ui::Color::hex(0xFF88A0));
    plain->tableViewFooterRefresh({});
    EXPECT_TRUE(plain->godCategoryEvaluationViewModelList.empty());
}

// Fixture for the page itself, with a logged-in user, an open request 881 and standing replies for
// what the page and the screens after it load. Replies queued with replyOnce take precedence, and
// the standing ones answer again once those are used up.
class SelectGodDetailViewControllerTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        ns::UserDefaults::standardUserDefaults().setString("881", KvrUserKeys::playOrderId(kUserToken));
        transport->reply("GetSelectGodInfo", FakeTransport::json(firstPage({godPageRate("1", "很好"), godPageRate("2", "")})));
        transport->reply("GetUserCouponList", FakeTransport::json(ok(nlohmann::json::array())));
        transport->reply("GetKvrToVurnaRate", FakeTransport::failure());
        transport->reply("GetMemberInfo", FakeTransport::failure());
        // More than the 101.6 that the order costs in the payment test.
        MySelfSingleton::sharedInstance().setKvr_balance("200");
    }

    // The page and its stack are released before the base fixture takes down the services they
    // use.
    void TearDown() override
    {
        page.reset();
        navigation.reset();
        MainTabBarTest::TearDown();
    }

    // Opens the page for a response of two hours. The hours and the response id come from this
    // object and not from the server's profile, and they reappear in the confirm request.
    void open()
    {
        auto response = std::make_shared<ResponseGod>();
        response->god_id = "g1";
        response->hours = "2";
        response->response_id = "r-5";
        page = std::make_shared<SelectGodDetailViewController>(response, "201");
        navigation = std::make_shared<ui::NavigationController>(page);
        window = show(navigation);
        runUntilIdle();
    }

    // Page numbers in the order they were sent, failed requests included, so a repeated number
    // means that the page was asked for again.
    std::vector<nlohmann::json> sentPages() const
    {
        std::vector<nlohmann::json> pages;
        for (const auto& sent : transport->receivedFor("GetSelectGodInfo"))
            pages.push_back(sent.body["pageno"]);
        return pages;
    }

    ui::NavigationBar& bar() { return navigation->navigationBar(); }

    std::shared_ptr<SelectGodDetailViewController> page;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(SelectGodDetailViewControllerTest, TheFirstLoadBuildsThePageAndAFailedPageIsAskedAgain)
{
    open();
    const auto body = transport->receivedFor("GetSelectGodInfo").back().body;
    EXPECT_EQ(body["god_id"], "g1");
    EXPECT_EQ(body["cat_id"], "201");
    EXPECT_EQ(body["pageno"], 0);
    EXPECT_EQ(body["pagesize"], 20);
    const auto& shown = page->selectGodDetailViewModel();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->hours, "2");
    EXPECT_EQ(shown->response_id, "r-5");
    EXPECT_EQ(page->headerView()->nickNameLabel()->text(), "小鹿");
    EXPECT_FALSE(page->headerView()->authImageView()->isHidden());
    EXPECT_EQ(page->numberOfSections(*page->tableView()), 2);
    // One header row and the two ratings, which is why the first rating is read from row 1 below.
    EXPECT_EQ(page->numberOfRows(*page->tableView(), 1), 3);
    EXPECT_EQ(page->heightForRow(*page->tableView(), {0, 0}), 232);
    const auto row = std::dynamic_pointer_cast<GodAptitudeDetailEvaluationCell>(page->tableView()->cellForRow({1, 1}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->contentLabel->text(), "很好");
    EXPECT_EQ(row->rtStarRating->rating(), 5);

    // A refusal and then a network failure: neither may advance the page number, or the ratings of
    // page 1 would be skipped for good.
    transport->replyOnce("GetSelectGodInfo", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    page->tableViewFooterRefresh();
    runUntilIdle();
    transport->replyOnce("GetSelectGodInfo", FakeTransport::failure());
    page->tableViewFooterRefresh();
    runUntilIdle();
    transport->replyOnce("GetSelectGodInfo", FakeTransport::json(ok({{"rate_list", {godPageRate("3", "不错")}}})));
    page->tableViewFooterRefresh();
    runUntilIdle();
    page->tableViewFooterRefresh(); // an empty page: nothing added, the next one is asked after it
    runUntilIdle();
    // Page 1 is sent three times, for the refusal, the failure and the success, and only then
    // comes page 2.
    EXPECT_EQ(sentPages(), (std::vector<nlohmann::json>{0, 1, 1, 1, 2}));
    // Two ratings from the first load, one from page 1 and two from the standing reply that
    // answers the last request.
    EXPECT_EQ(page->selectGodDetailViewModel()->godCategoryEvaluationViewModelList.size(), 3u + 2u);
}

TEST_F(SelectGodDetailViewControllerTest, AFailedFirstLoadLeavesThePageEmptyUntilTheEndOfTheListLoadsIt)
{
    // A success code without god_info still counts as a failed first load, as there is no profile
    // to build the view model from.
    transport->replyOnce("GetSelectGodInfo", FakeTransport::json(ok({{"rate_list", nlohmann::json::array()}})));
    open();
    EXPECT_FALSE(page->selectGodDetailViewModel());
    EXPECT_EQ(page->numberOfSections(*page->tableView()), 0);
    // Without a view model there is no price or city to confirm with, so the button must do
    // nothing.
    page->selectTAButtonAction();
    EXPECT_FALSE(page->customerConfirmResponseView());

    page->tableViewFooterRefresh();
    runUntilIdle();
    // Page 0 is asked for again, because a later page would not fill in the missing profile.
    EXPECT_EQ(sentPages(), (std::vector<nlohmann::json>{0, 0}));
    EXPECT_TRUE(page->selectGodDetailViewModel());
}

TEST_F(SelectGodDetailViewControllerTest, TheBarTakesOnTheThemeAsTheListScrolls)
{
    open();
    const auto theme = ui::Color::rgb(0, 185, 239);
    struct Case {
        double offset;
        double alpha;
        std::string title;
    };
    // The bar's opacity is the offset divided by 90, held between 0 and 1, so 45 gives 0.5 and a
    // pull to -20 gives 0. The title is still empty at 90, where the bar is already opaque, and is
    // there at 101.
    for (const auto& c : std::vector<Case>{{-20, 0, ""}, {45, 0.5, ""}, {90, 1, ""}, {101, 1, "小鹿"}}) {
        SCOPED_TRACE(c.offset);
        page->tableView()->setContentOffset({0, c.offset});
        page->scrollViewDidScroll(*page->tableView());
        ASSERT_TRUE(bar().overlay());
        EXPECT_EQ(bar().overlay()->backgroundColor(), theme.withAlpha(c.alpha));
        EXPECT_EQ(page->title(), c.title);
    }
    page->tableView()->setContentOffset({0, -20});
    page->scrollViewDidScroll(*page->tableView());
    // On a pull the image's top follows the offset to -20, so the strip uncovered above the header
    // stays filled.
    EXPECT_EQ(page->headerView()->backgroundImageView()->frame().minY(), -20);
    EXPECT_EQ(page->headerView()->backgroundImageView()->frame().height(), 263);

    // Leaving: the overlay goes and scrolling no longer colours the bar.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    runUntilIdle();
    EXPECT_FALSE(bar().overlay());
    // A scroll callback can still come after the page has been covered; it must not put the
    // overlay back on a bar now used by another screen.
    page->scrollViewDidScroll(*page->tableView());
    EXPECT_FALSE(bar().overlay());
}

TEST_F(SelectGodDetailViewControllerTest, APhotoOpensFullSize)
{
    open();
    // The header reports the tapped view, and the browser opens that picture without its resizing
    // query, so the original size is loaded.
    page->headerView()->photoImageViewTapActionBlock(page->headerView()->avatarImageView());
    runUntilIdle();
    auto* browser = dynamic_cast<PvwPhotoBrowser*>(navigation->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->photoAtIndex(0)->photoURLText(), "http://img.test/a.jpg");
}

TEST_F(SelectGodDetailViewControllerTest, ChoosingTheGodPaysAtTheCategoryPriceAndLandsOnTheOrder)
{
    open();
    page->selectTAButtonAction();
    const auto sheet = page->customerConfirmResponseView();
    ASSERT_TRUE(sheet);
    runUntilIdle();
    // A second press while the sheet is up must return to the same sheet and not stack another
    // one.
    page->selectTAButtonAction();
    EXPECT_EQ(page->customerConfirmResponseView(), sheet);
    // The full price of 50.8 times 2 hours.
    EXPECT_EQ(sheet->totalPrice, "101.6");
    // Coupons are asked for by the god's city, taken from the loaded profile.
    EXPECT_EQ(transport->receivedFor("GetUserCouponList").back().body["limit_city_name"], "上海");

    // A refused payment shows the server's message and leaves the page on top, so the same sheet
    // can be used for the second attempt below.
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8050"}, {"msg", "余额不足"}}));
    sheet->clickConfirmButton();
    runUntilIdle();
    EXPECT_TRUE(ui::Driver().findText("余额不足"));
    EXPECT_EQ(navigation->topViewController(), page);

    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json(ok("9300")));
    // Scripted before the confirmation, because the order page opens and loads as soon as the new
    // id 9300 arrives.
    transport->reply("GetPlayOrderDetail", FakeTransport::json(ok({{"id", "9300"}, {"status", "2"}})));
    sheet->clickConfirmButton();
    runUntilIdle();
    const auto body = transport->receivedFor("CustomerConfirmResponseV3").back().body;
    EXPECT_EQ(body["god_price"], "50.8");
    EXPECT_EQ(body["response_id"], "r-5");
    EXPECT_EQ(body["hours"], "2");
    auto detail = std::dynamic_pointer_cast<UnfinishedOrderDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->orderId(), "9300");
    // The open request has become an order, so its stored id is emptied; the key stays, holding an
    // empty string.
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(KvrUserKeys::playOrderId(kUserToken)), "");
}

} // namespace
} // namespace kvr::test
