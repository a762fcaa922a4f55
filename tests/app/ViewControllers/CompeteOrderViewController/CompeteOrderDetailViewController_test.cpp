/*
 * Checks the order detail screen, its customer and rating cells, and the screen that lists a
 * customer's ratings. Tests build an order in memory, open a screen in a navigation controller and
 * answer its requests from a fake transport. The detail works on the very order object it is
 * given, so tests change fields on that object and read back the price and status from it. Several
 * handlers are called directly instead of through touches, and pushes are seen as the navigation
 * controller's top screen.
 */
#include "ViewControllers/CompeteOrderDetailViewController/CompeteOrderDetailViewController.h"

#include "KvrNestUtility.h"
#include "ViewControllers/RateDetailViewController/RateDetailViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"
#include "Views/CompeteOrderAvatarTableViewCell/CompeteOrderAvatarTableViewCell.h"
#include "Views/CompeteOrderRateTableViewCell/CompeteOrderRateTableViewCell.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodAptitudeDetailEvaluationCell.h"
#include "Views/RateDetailHeadTableViewCell/RateDetailHeadTableViewCell.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// An open order: status "0" with request_status "7" leaves the grab button enabled. Some fields
// are there to be converted: the price gives way to the god's own, the avatar URL carries a
// resizing query, and 4.67 has to be rounded.
std::shared_ptr<CompeteOrder> requestToGrab()
{
    auto order = std::make_shared<CompeteOrder>();
    order->play_order_id = "7301";
    order->status = "0";
    order->request_status = "7";
    order->play_category = "9";
    order->play_category_name = "陪唱";
    order->begin_time = "2024-05-20 20:00:00";
    order->hours = "2";
    order->unit = "小时";
    order->play_poi_name = "静安网咖";
    order->play_poi_address = "南京西路1266号";
    order->play_poi_lat = "31.2281";
    order->play_poi_lng = "121.4550";
    order->price = "40元";
    order->total_fee = "80";
    order->customer_avatar = "http://img.test/a.jpg?imageView2/0/w/160/h/160";
    order->customer_rate_count = "3";
    order->comment_rate = "4.67";
    order->user_id = "5301";
    order->birthday = "2000-03-02";
    order->customer_gender = "1";
    return order;
}

// The texts are copied into the JSON, so a caller may pass the characters of a temporary string,
// as the ten-row loop does.
nlohmann::json buyerRate(const char* id, const char* content = "准时")
{
    return {{"id", id}, {"score", "4.2"}, {"content", content}, {"nickname", "小鹿"}, {"is_hidden", "0"},
            {"create_time", "2024-05-12 21:40:00"}};
}

FakeTransport::Reply buyerRatesReply(std::vector<nlohmann::json> rates)
{
    return FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", nlohmann::json(std::move(rates))}});
}

class CompeteOrderDetailTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        // The session is one shared object, so both tokens are set anew before each test.
        MySelfSingleton::sharedInstance().setToken("t-god");
        MySelfSingleton::sharedInstance().setUser_token("t-god");
    }

    // A template, so that a test gets back the concrete screen type. The navigation controller and
    // window are fixture members because they have to outlive this call for the screen to stay
    // shown.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> made)
    {
        navigation = std::make_shared<ui::NavigationController>(made);
        window = show(navigation);
        runUntilIdle();
        return made;
    }

    // The third argument is the callback told the new status after a grab; it is left null here,
    // and the grab test passes its own.
    std::shared_ptr<CompeteOrderDetailViewController> openDetail(std::shared_ptr<CompeteOrder> order)
    {
        return open(std::make_shared<CompeteOrderDetailViewController>("抢单详情", std::move(order), nullptr, nullptr));
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// The god's price for the order's category replaces the one on the order: category "9" picks 60,
// although "3" comes first in the list. The total is not worked out again, so the fee row still
// says 80 and not 60 times 2.
TEST_F(CompeteOrderDetailTest, TheGodsOwnPriceAndTheRowHeightsFollowTheOrder)
{
    auto mine = std::make_shared<GodCategory>();
    mine->cat_id = "9";
    mine->price = "60";
    auto other = std::make_shared<GodCategory>();
    other->cat_id = "3";
    other->price = "25";
    MySelfSingleton::sharedInstance().setCat_list(GodCategories{other, mine});
    const auto order = requestToGrab();
    const auto detail = openDetail(order);
    EXPECT_EQ(order->price, "60元");
    auto& table = *detail->tableView();
    // Expected heights are built from measured text, so they follow the font metrics: one 12-point
    // line plus 180 for the customer row, three 15-point lines plus 51.5 for the fee row.
    const double line = KvrNestUtility::sizeForString("星座", 375, ui::Font::systemFont(12)).height;
    const double text = KvrNestUtility::sizeForString("60元", 375, ui::Font::systemFont(15)).height;
    EXPECT_EQ(table.rectForRow({0, 0}).height(), line + 180);
    EXPECT_EQ(table.rectForRow({1, 2}).height(), 50);
    EXPECT_DOUBLE_EQ(table.rectForRow({2, 0}).height(), 3 * text + 51.5);
    const auto fee = std::dynamic_pointer_cast<FeeForOrderDetailTableViewCell>(table.cellForRow({2, 0}));
    ASSERT_TRUE(fee);
    EXPECT_EQ(fee->totalPriceLabel->attributedText()->string(), "合计: 80元");
    EXPECT_EQ(detail->competeButton()->currentTitle(), "抢TA");
    EXPECT_TRUE(detail->competeButton()->isEnabled());

    // With both flags set, the place row and the fee row collapse to height 0 instead of being
    // removed, so the row indexes stay as they were.
    order->is_online = "1";
    order->is_free = "1";
    table.reloadData();
    EXPECT_EQ(table.rectForRow({1, 2}).height(), 0);
    EXPECT_EQ(table.rectForRow({2, 0}).height(), 0);
    detail->didSelectRow(table, {1, 2});
    EXPECT_EQ(navigation->topViewController(), detail) << "an online order has no place to show";
}

TEST_F(CompeteOrderDetailTest, TheCustomerRowLeadsToThePlacePictureAndRatings)
{
    const auto order = requestToGrab();
    const auto detail = openDetail(order);
    auto& table = *detail->tableView();
    const auto customer = std::dynamic_pointer_cast<CompeteOrderAvatarTableViewCell>(table.cellForRow({0, 0}));
    ASSERT_TRUE(customer);
    customer->layoutIfNeeded();
    // The age depends on the day the test runs, so the expected text calls the same function. The
    // star sign is fixed, as 2 March falls in Pisces.
    EXPECT_EQ(customer->ageLabel()->text(), "双鱼座 " + kvrage::kvrAge("2000-03-02"));
    EXPECT_EQ(customer->ageLabel()->textColor(), ui::Color::hex(0x009BDD));
    EXPECT_EQ(customer->rateButton()->currentTitle(), "4.7");
    EXPECT_FALSE(customer->accessoryImageView()->isHidden());
    // With ratings the button ends 5 points left of the arrow. Without them the arrow is hidden
    // and the button ends 12 points from the content edge, as checked below.
    EXPECT_EQ(customer->rateButton()->frame().maxX(), customer->accessoryImageView()->frame().x() - 5);

    transport->reply("GetBuyerRateList", buyerRatesReply({}));
    customer->rateViewTapAction();
    runUntilIdle();
    const auto rates = std::dynamic_pointer_cast<RateDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(rates);
    EXPECT_EQ(rates->userId(), "5301");
    EXPECT_EQ(rates->rateScore(), "4.7");
    navigation->popViewController(false);

    detail->didSelectRow(table, {1, 2});
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<SimpleMapViewController>(navigation->topViewController()));
    navigation->popViewController(false);

    customer->avatarImageViewTapAction();
    runUntilIdle();
    auto* browser = dynamic_cast<PvwPhotoBrowser*>(detail->presentedViewController());
    ASSERT_TRUE(browser);
    ASSERT_EQ(browser->numberOfPhotos(), 1u);
    // Everything from the question mark on is cut off, so the browser gets the picture's address
    // without the resizing parameters of the thumbnail.
    EXPECT_EQ(browser->photoAtIndex(0)->photoURLText(), "http://img.test/a.jpg");

    order->customer_rate_count = "0";
    order->customer_gender = "2";
    order->comment_rate = "";
    customer->configureWithCompeteOrder(*order);
    customer->layoutIfNeeded();
    EXPECT_TRUE(customer->accessoryImageView()->isHidden());
    EXPECT_EQ(customer->rateButton()->frame().maxX(), customer->contentView()->bounds().width() - 12);
    EXPECT_EQ(customer->rateButton()->currentTitle(), "0.0");
    EXPECT_EQ(customer->ageLabel()->textColor(), ui::Color::hex(0xFF88A0));
    const auto before = navigation->viewControllers().size();
    customer->rateViewTapAction();
    EXPECT_EQ(navigation->viewControllers().size(), before) << "no ratings to show";
}

// The score is a sum over the ratings: 9 from 2 ratings averages 4.5, drawn 90 points wide, which
// is 20 points a star.
TEST_F(CompeteOrderDetailTest, TheRatingRowDrawsTheAverageAsStartedStars)
{
    const auto made = std::make_shared<CompeteOrderRateTableViewCell>();
    auto& cell = *made;
    cell.setFrame({0, 0, 375, 50});
    CompeteOrder order;
    order.customer_rate_score = "9";
    order.customer_rate_count = "2";
    cell.configureWithCompeteOrder(order);
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.rate_sorce, 4.5);
    EXPECT_EQ(cell.rateScoreView()->frame().width(), 90);
    EXPECT_EQ(cell.rateCountLabel()->text(), "2条评价");
    // The score is still "9", so a count of zero must lead to an average of 0 and not to a
    // division by zero.
    order.customer_rate_count = "0";
    cell.configureWithCompeteOrder(order);
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.rate_sorce, 0);
    EXPECT_EQ(cell.rateScoreView()->frame().width(), 0);
    EXPECT_EQ(cell.rateCountLabel()->text(), "0条评价");
}

// A call that fails must leave no trace of the tap: the spinner is gone, the status is still "0",
// the button is enabled and the callback has not run. The second tap can then send the request
// again, and its result "2" reaches both the callback and the button's title.
TEST_F(CompeteOrderDetailTest, AGrabWithoutAnAnswerLeavesTheButtonForAnotherTry)
{
    const auto order = requestToGrab();
    std::vector<std::string> results;
    const auto detail = open(std::make_shared<CompeteOrderDetailViewController>(
        "抢单详情", order, [&](const std::string& status) { results.push_back(status); }, nullptr));
    transport->replyOnce("GodConfrirmRequst", FakeTransport::failure());
    detail->clickCompeteButton();
    runUntilIdle();
    EXPECT_FALSE(ui::ProgressHUD::forView(*detail->view()));
    EXPECT_EQ(order->status, "0");
    EXPECT_TRUE(detail->competeButton()->isEnabled());
    EXPECT_TRUE(results.empty());
    transport->replyOnce("GodConfrirmRequst", FakeTransport::json({{"code", "8000"}, {"result", "2"}}));
    detail->clickCompeteButton();
    runUntilIdle();
    EXPECT_THAT(results, ElementsAre("2"));
    EXPECT_EQ(detail->competeButton()->currentTitle(), "抢单成功");
    EXPECT_EQ(transport->receivedFor("GodConfrirmRequst").back().body["token"], "t-god");
}

// The page counter moves on after a successful page, even an empty one, but not after a refusal or
// a failure. Once the refresh has ten rows from page 0, the four footer loads meet a refusal, a
// failure, an empty page and one row, and so ask for 1, 1, 1 and 2.
TEST_F(CompeteOrderDetailTest, ReceivedRatingsPageOnAndAskARefusedPageAgain)
{
    transport->replyOnce("GetBuyerRateList", buyerRatesReply({}));
    auto screen = open(std::make_shared<RateDetailViewController>("5301", "4.67"));
    EXPECT_EQ(screen->title(), "评价");
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0) << "no header row without ratings";
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    EXPECT_EQ(screen->tableView()->contentInset().top, 0) << "the header gives back the room it took";

    std::vector<nlohmann::json> ten;
    // The first rating has no text; the check on row 1 below shows that it still gets an ordinary
    // evaluation cell.
    for (int i = 0; i < 10; ++i)
        ten.push_back(buyerRate(std::to_string(i).c_str(), i == 0 ? "" : "准时"));
    transport->replyOnce("GetBuyerRateList", buyerRatesReply(ten));
    transport->replyOnce("GetBuyerRateList", FakeTransport::json({{"code", "8021"}, {"msg", "稍后"}}));
    transport->replyOnce("GetBuyerRateList", FakeTransport::failure());
    transport->replyOnce("GetBuyerRateList", buyerRatesReply({}));
    transport->replyOnce("GetBuyerRateList", buyerRatesReply({buyerRate("x")}));
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 11);
    const auto head = std::dynamic_pointer_cast<RateDetailHeadTableViewCell>(screen->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->rateCountLabel()->text(), "4.7");
    EXPECT_EQ(head->rateScoreView()->subviews().size(), 5u);
    EXPECT_EQ(screen->tableView()->rectForRow({0, 0}).height(), 45);
    EXPECT_TRUE(std::dynamic_pointer_cast<GodAptitudeDetailEvaluationCell>(screen->tableView()->cellForRow({0, 1})));
    for (int i = 0; i < 4; ++i) {
        screen->tableViewFooterRefresh();
        runUntilIdle();
    }
    std::vector<std::string> pages;
    for (const auto& sent : transport->receivedFor("GetBuyerRateList"))
        pages.push_back(sent.body.value("pageno", ""));
    EXPECT_THAT(pages, ElementsAre("0", "0", "1", "1", "1", "2"));
    EXPECT_EQ(transport->receivedFor("GetBuyerRateList").back().body["order_user_id"], "5301");
    EXPECT_EQ(transport->receivedFor("GetBuyerRateList").back().body["pagesize"], "10");
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 12);

    // The old rows may go only once new ones have arrived.
    transport->replyOnce("GetBuyerRateList", FakeTransport::failure());
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 12) << "a failed refresh keeps the rows";
}

// The score comes as text and is shown with one decimal. Text that is no number, or no text at
// all, is shown as 0.0 and not passed through.
TEST_F(CompeteOrderDetailTest, TheHeaderRowShowsOneStarAndTheAverageToOneDecimal)
{
    const auto made = std::make_shared<RateDetailHeadTableViewCell>();
    auto& head = *made;
    const struct {
        const char* score;
        const char* shown;
    } cases[] = {{"4.67", "4.7"}, {"5", "5.0"}, {"abc", "0.0"}, {"", "0.0"}};
    for (const auto& c : cases) {
        head.configureWithRateScore(c.score);
        EXPECT_EQ(head.rateCountLabel()->text(), c.shown) << c.score;
    }
    const auto& stars = head.rateScoreView()->subviews();
    // A fatal check, because the next lines index into these views. All five star places exist,
    // but the second one has no picture.
    ASSERT_EQ(stars.size(), 5u);
    EXPECT_TRUE(std::static_pointer_cast<ui::ImageView>(stars[0])->image());
    EXPECT_FALSE(std::static_pointer_cast<ui::ImageView>(stars[1])->image());
    EXPECT_EQ(RateDetailViewController(CompeteOrder{}).rateScore(), "0.0");
}

} // namespace
} // namespace kvr::test
