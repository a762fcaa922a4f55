// Reporting a feed: the picture's storage key, the reason sent, a refusal and an accepted report.
#include "ViewControllers/ReportFeedViewController/ReportFeedViewController.h"

#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/Driver.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Submits feed reports from the report screen to a fake transport and checks the "ComplainDongTai"
// body and what the screen does with the answer. Each submitting test opens the screen on a feed
// given as JSON, queues a reply, submits, lets the driver settle and reads the latest request. The
// reply has to be queued before the submit it answers. Two tests send nothing: one checks the
// storage key alone, the other the reason rows.
class ReportFeedTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken("reporter");
        MySelfSingleton::sharedInstance().setUser_token("reporter");
    }
    void open(nlohmann::json feed)
    {
        auto model = std::make_shared<FeedsListViewModel>(KvrModelMapper::modelFromJson<Feed>(feed));
        screen = std::make_shared<ReportFeedViewController>(model);
        // A plain root lies beneath the screen, so an accepted report has something to return to
        // and leaving shows as a change of the top controller.
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(screen, false);
        driver.settle();
    }
    // Takes the latest request, so a second submit in one test can be read without clearing the
    // first. At least one report must have been sent before, since the last element of an empty
    // list does not exist.
    nlohmann::json sent() const { return transport->receivedFor("ComplainDongTai").back().body; }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ReportFeedViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(ReportFeedTest, TheKeyIsWhatFollowsTheImageHostOrElseTheHost)
{
    struct Case {
        const char* url;
        // Empty when nothing is left once host and query are cut off, as with a bare host, a query
        // alone or an empty string.
        std::optional<std::string> key;
    };
    // The test settings' image host is "http://127.0.0.1:1/files/".
    for (const auto& c : {Case{"http://127.0.0.1:1/files/upload/K2.jpg?imageMogr2/thumbnail/750.0x", "upload/K2.jpg"},
                          Case{"http://127.0.0.1:1/other/upload/K3.jpg", "other/upload/K3.jpg"}, Case{"https://img.test/upload/AB-12.jpg?imageMogr2/thumbnail/750.0x", "upload/AB-12.jpg"},
                          Case{"http://img.test:8035/upload/x.jpg", "upload/x.jpg"}, Case{"/upload/y.jpg?w=1", "upload/y.jpg"},
                          Case{"upload/z.jpg", "upload/z.jpg"}, Case{"https://img.test", std::nullopt}, Case{"?imageMogr2/thumbnail/750.0x", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(ReportFeedViewController::storageKey(c.url), c.key) << c.url;
}

TEST_F(ReportFeedTest, TheFirstReasonAndTheTypedTextGoWithThePicturesKey)
{
    open({{"id", "9"}, {"nickname", "阿花"}, {"pic_urls", "https://img.test/upload/K1.jpg"}, {"img_size", "10x10"}});
    EXPECT_EQ(screen->reportUserStaticLabel()->text(), "举报 阿花 的动态");
    transport->reply("ComplainDongTai", FakeTransport::envelope("", "8001", "稍后再试"));
    screen->submitButtonAction();
    driver.settle();
    EXPECT_EQ(sent()["reason_name"], "垃圾营销");
    // With nothing typed the field is still sent, as an empty string.
    EXPECT_EQ(sent()["brief_desc"], "");
    EXPECT_EQ(sent()["dongtai_id"], "9");
    EXPECT_EQ(sent()["pic_urls"], nlohmann::json::array({"upload/K1.jpg"}));
    // Refused: the message shows and the screen stays with its choice.
    EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"稍后再试"}));
    // An accepted report has left the screen after two seconds, so still being on top after the
    // same wait shows that a refusal does not close it.
    advance(2);
    EXPECT_EQ(navigation->topViewController(), screen);

    // Without this call the first reason counts as chosen, which is what the first submit sent.
    screen->didSelectRow(*screen->tableView(), {0, 5});
    screen->addContentTextView()->setText("骂人\n两次");
    transport->reply("ComplainDongTai", FakeTransport::envelope(""));
    screen->submitButtonAction();
    driver.settle();
    EXPECT_EQ(sent()["reason_name"], "被人身攻击");
    EXPECT_EQ(sent()["brief_desc"], "骂人\n两次");
    EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"提交成功"}));
    // The accepted report stays readable for a while: the screen is still on top after one second
    // and gone after two.
    advance(1);
    EXPECT_EQ(navigation->topViewController(), screen);
    advance(1);
    driver.settle();
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(ReportFeedTest, AFeedWithoutAPictureReportsNoPictures)
{
    open({{"id", "10"}, {"nickname", "阿花"}});
    transport->reply("ComplainDongTai", FakeTransport::envelope(""));
    screen->submitButtonAction();
    driver.settle();
    // No picture means an empty array, not null and not an array holding an empty key.
    EXPECT_EQ(sent()["pic_urls"], nlohmann::json::array());
}

TEST_F(ReportFeedTest, OnlyTheChosenRowCarriesTheCheckAndEveryRowItsReason)
{
    open({{"id", "9"}, {"pic_urls", "https://img.test/upload/K1.jpg"}});
    // The last of the eight rows is picked because the first is the default choice; a check that
    // stayed on row 0 would fail the loop below.
    screen->didSelectRow(*screen->tableView(), {0, 7});
    screen->tableView()->layoutIfNeeded();
    for (long row = 0; row < 8; ++row) {
        const auto cell = screen->cellForRow(*screen->tableView(), {0, row});
        EXPECT_EQ(cell->accessoryView() != nullptr, row == 7) << row;
        const auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->subviews().front());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), ReportFeedViewController::kReasonTagArray[static_cast<std::size_t>(row)]) << row;
    }
}

} // namespace
} // namespace kvr::test
