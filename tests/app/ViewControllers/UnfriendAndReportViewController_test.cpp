// The report screen: reasons, text, picture slots, and a submission through the object store and
// "JuBaoUser", also after the viewer left the screen.
#include "ViewControllers/UnfriendAndReportViewController/UnfriendAndReportViewController.h"

#include "AliasManagerMethod.h"
#include "Models/Upload/UploadTokenStore.h"
#include "app/AppTest.h"
#include "app/TablePlaces.h"
#include "support/FakeObjectStore.h"
#include "support/FakeTransport.h"

#include "net/NetworkConfig.h"
#include "ui/Driver.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The viewer and the reported user. They must differ, since the report's body and the remark file
// are both checked by who is who.
constexpr const char* kReporter = "viewer-token";
constexpr const char* kReported = "user-9";

FakeTransport::Reply reply(const char* code, const char* msg = "")
{
    return FakeTransport::envelope("", code, msg);
}

// The screen sits on a plain root, so leaving it can be seen on the stack. The object store and
// the API calls share one fake transport.
class UnfriendAndReportTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Gives text a fixed size, so the layout doesn't depend on the machine's fonts.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport = FakeTransport::install();
        // The store is built on the transport, so the transport is installed first.
        store = FakeObjectStore::install(transport);
        // Set before the screen is made, because opening it already asks for an upload token.
        transport->reply("GetQiNiuUploadToken",
                         FakeTransport::json({{"code", "8000"}, {"result", {{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}}}));
        transport->reply("JuBaoUser", reply("8000"));
        MySelfSingleton::sharedInstance().setToken(kReporter);
        MySelfSingleton::sharedInstance().setUser_token(kReporter);
        auto profile = std::make_shared<UserProfile>();
        profile->token = kReported;
        profile->nickname = "小鹿";
        screen = std::make_shared<UnfriendAndReportViewController>(profile);
        screen->setReportSuccess([this] { ++succeeded; });
        root = std::make_shared<ui::ViewController>();
        navigation = std::make_shared<ui::NavigationController>(root);
        window = show(navigation);
        navigation->pushViewController(screen, false);
        driver.settle();
    }

    void addPicture(ui::Color colour)
    {
        // The number of pictures is also the index of the first free slot, the one showing the
        // placeholder.
        const size_t slot = screen->imageMutableArray().size();
        screen->addImageButtonAction(slot);
        driver.settle();
        ASSERT_TRUE(driver.tapText("从相册选择"));
        // The sheet needs time to go away before the picker is presented.
        advance(1);
        auto* presented = screen->presentedViewController();
        ASSERT_TRUE(presented) << "no picker after " << slot << " pictures";
        // The screen hands out a plain pointer. Taking shared ownership keeps the picker alive
        // while it delivers its picture and is dismissed.
        auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(presented->shared_from_this());
        ASSERT_TRUE(picker);
        picker->takePicture(ui::Image::filled(colour, {40, 30}));
        driver.settle();
        advance(1);
    }
    // The same button action that adds a picture on a free slot offers to delete it on a filled
    // one.
    void deletePicture(size_t slot)
    {
        screen->addImageButtonAction(slot);
        driver.settle();
        ASSERT_TRUE(driver.tapText("删除图片"));
        advance(1);
    }
    /// Which slots show, and which of them the placeholder.
    std::string slots() const
    {
        std::string shown;
        for (size_t slot = 0; slot < UnfriendAndReportViewController::kSlotCount; ++slot) {
            // One character for each slot: '-' hidden, '+' the placeholder, 'P' a picture. With
            // one picture of four the result is "P+--". The placeholder is told apart by its
            // image's name.
            const auto& button = *screen->addImageButton(slot);
            const auto image = button.image(ui::ControlState::Normal);
            shown += button.isHidden() ? '-' : image && image->name() == "UploadImageButton" ? '+' : 'P';
        }
        return shown;
    }
    void chooseReason(long row)
    {
        driver.selectRow(*screen->tableView(), {0, row});
        driver.settle();
    }
    std::vector<std::string> huds() const
    {
        std::vector<std::string> texts;
        for (const auto& hud : ui::ProgressHUD::allForView(*screen->view()))
            texts.push_back(hud->labelText());
        return texts;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<FakeObjectStore> store;
    std::shared_ptr<UnfriendAndReportViewController> screen;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
    // Counts the success callbacks. It belongs to the fixture, so it can still be read after the
    // screen is gone.
    int succeeded = 0;
};

TEST_F(UnfriendAndReportTest, OpensWithSixReasonsUntickedAndSubmitDisabledUntilOneIsChosen)
{
    EXPECT_EQ(screen->titleLabel()->attributedText()->string(), "举报 小鹿");
    EXPECT_EQ(screen->reasonArray(), (std::vector<std::string>{"欺诈骗钱", "政治敏感", "侵犯权益", "侮辱谩骂", "色情低俗", "广告骚扰"}));
    EXPECT_FALSE(screen->submitButton()->isEnabled());
    EXPECT_EQ(slots(), "+---");
    EXPECT_FALSE(screen->placeholderLabel()->isHidden());
    chooseReason(2);
    // A second choice replaces the first, so only one reason can be ticked; the loop below checks
    // every row for that.
    chooseReason(4);
    EXPECT_TRUE(screen->submitButton()->isEnabled());
    EXPECT_EQ(screen->reasonIndex(), 4u);
    for (long row = 0; row < 6; ++row)
        EXPECT_EQ(static_cast<bool>(screen->tableView()->cellForRow({0, row})->accessoryView()), row == 4) << row;
}

TEST_F(UnfriendAndReportTest, ThePlaceholderShowsExactlyWhileTheTextIsEmptyAndReturnAddsNoLine)
{
    auto& text = *screen->textView();
    driver.type(text, "骗");
    EXPECT_TRUE(screen->placeholderLabel()->isHidden());
    // Return leaves the text as it was instead of adding a line break.
    driver.pressReturn(text);
    EXPECT_EQ(text.text(), "骗");
    driver.clearText(text);
    EXPECT_FALSE(screen->placeholderLabel()->isHidden());
}

TEST_F(UnfriendAndReportTest, SlotsFollowThePictures)
{
    // Four pictures fill every slot, so no placeholder is left and a fifth can't be added.
    for (const auto colour : {ui::Color::redColor(), ui::Color::greenColor(), ui::Color::blueColor(), ui::Color::blackColor()})
        addPicture(colour);
    EXPECT_EQ(slots(), "PPPP");
    // Kept to show that deleting slot 1 moves the later pictures down by one: what was at index 2
    // is then at index 1.
    const auto third = screen->imageMutableArray()[2];
    deletePicture(1);
    EXPECT_EQ(slots(), "PPP+");
    EXPECT_EQ(screen->imageMutableArray()[1], third);
    // Slot 0 is deleted each time, since the remaining pictures move up into it.
    for (int left = 3; left > 0; --left)
        deletePicture(0);
    EXPECT_EQ(slots(), "+---");
}

TEST_F(UnfriendAndReportTest, AReportWithoutPicturesSendsTheShownReasonAndDeletesTheRemarkOnSuccess)
{
    // A remark the viewer had given the reported user, so that its removal after the report can be
    // seen.
    AliasManagerMethod::addAliasToAliasPlistFile(kReporter, {{kReported, "鹿鹿"}});
    chooseReason(0);
    driver.tap(*screen->submitButton());
    driver.settle();
    const auto body = transport->receivedFor("JuBaoUser").back().body;
    EXPECT_EQ(body["from_token"], kReporter);
    EXPECT_EQ(body["to_token"], kReported);
    EXPECT_EQ(body["type_code"], "person");
    EXPECT_EQ(body["reason_name"], "欺诈骗钱");
    EXPECT_EQ(body["brief_desc"], "");
    // Without pictures the field is still sent, as an empty list, and the store is never
    // contacted.
    EXPECT_EQ(body["pic_urls"], nlohmann::json::array());
    EXPECT_TRUE(store->keys.empty());
    EXPECT_FALSE(AliasManagerMethod::getAliasNameFormAliasPlistFile(kReporter, kReported));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(huds(), std::vector<std::string>{"举报成功"});
    // The callback and the message come at once; the screen itself leaves only after the message
    // has had its time.
    EXPECT_EQ(navigation->viewControllers().back(), screen);
    advance(1);
    EXPECT_EQ(navigation->viewControllers().back(), root);
}

TEST_F(UnfriendAndReportTest, AFailedUploadSendsNothingAndTheNextSubmitUploadsEverythingAnew)
{
    for (const auto colour : {ui::Color::redColor(), ui::Color::greenColor(), ui::Color::blueColor()})
        addPicture(colour);
    chooseReason(5);
    driver.type(*screen->textView(), "广告");
    screen->view()->endEditing(true);  // the keyboard goes down first: it covers the button
    // The first upload succeeds and the second fails. The uploads run one after another, so the
    // third never starts and two keys are recorded.
    store->answers = {{200, true}, {500, true}};
    driver.tap(*screen->submitButton());
    driver.settle();
    EXPECT_EQ(store->keys.size(), 2u);
    EXPECT_TRUE(transport->receivedFor("JuBaoUser").empty());
    EXPECT_EQ(huds(), std::vector<std::string>{"上传失败"});
    advance(1);

    driver.tap(*screen->submitButton());
    driver.settle();
    // Two keys from the failed round and three from this one: the picture that had already gone up
    // is sent again under a new key.
    ASSERT_EQ(store->keys.size(), 5u);
    const std::vector<std::string> sentKeys(store->keys.begin() + 2, store->keys.end());
    for (const auto& key : sentKeys)
        EXPECT_TRUE(key.starts_with("upload/") && key.ends_with(".jpg")) << key;
    const auto body = transport->receivedFor("JuBaoUser").back().body;
    // Only the keys of the second round are reported, in the order of the upload. The leftover key
    // of the first round must not show up in the body or in `imageArray`.
    EXPECT_EQ(body["pic_urls"], nlohmann::json(sentKeys));
    EXPECT_EQ(body["brief_desc"], "广告");
    EXPECT_EQ(screen->imageArray(), sentKeys);
    advance(1);
}

TEST_F(UnfriendAndReportTest, ARefusalOrSilenceKeepsEverythingForAnotherTry)
{
    addPicture(ui::Color::redColor());
    chooseReason(1);
    // A refusal shows the server's text, while a transport failure further down shows nothing.
    // Neither counts as success, and the picture, the reason and the screen stay for the next try.
    transport->replyOnce("JuBaoUser", reply("8020", "请稍后再试"));
    driver.tap(*screen->submitButton());
    driver.settle();
    EXPECT_EQ(huds(), std::vector<std::string>{"请稍后再试"});
    advance(1);
    transport->replyOnce("JuBaoUser", FakeTransport::failure());
    driver.tap(*screen->submitButton());
    driver.settle();
    EXPECT_TRUE(huds().empty());
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(screen->imageMutableArray().size(), 1u);
    EXPECT_EQ(screen->reasonIndex(), 1u);
    EXPECT_EQ(navigation->viewControllers().back(), screen);
}

TEST_F(UnfriendAndReportTest, WithoutAnUploadTokenTheTokenIsAskedAtSubmit)
{
    // Without this the new screen could use the token stored when the fixture's screen opened. The
    // single failure is then used up by the new screen's own request, and the standing answer
    // serves the one made at submit.
    UploadTokenStore::picture().forget();
    transport->replyOnce("GetQiNiuUploadToken", FakeTransport::failure());
    auto fresh = std::make_shared<UnfriendAndReportViewController>(screen->userProfile());
    navigation->pushViewController(fresh, false);
    driver.settle();
    EXPECT_FALSE(fresh->qiniuUploadToken());
    // The helpers work on `screen`, so the new one takes its place.
    screen = fresh;
    addPicture(ui::Color::redColor());
    chooseReason(0);
    // Counted after the opening request, so exactly one more must come from the submit.
    const auto asked = transport->receivedFor("GetQiNiuUploadToken").size();
    driver.tap(*screen->submitButton());
    driver.settle();
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), asked + 1);
    EXPECT_EQ(store->keys.size(), 1u);
    EXPECT_EQ(transport->receivedFor("JuBaoUser").size(), 1u);
    advance(1);
}

TEST_F(UnfriendAndReportTest, LeavingMidWayLetsTheReportFinish)
{
    chooseReason(3);
    // The reply is held back for 2, long enough for the viewer to leave first; the later advance
    // of 3 goes past it.
    transport->replyOnce("JuBaoUser", reply("8000").after(2));
    driver.tap(*screen->submitButton());
    navigation->popViewController(false);
    // Drops the fixture's reference, so the report has to finish without anyone outside holding
    // the screen.
    screen.reset();
    driver.settle();
    advance(3);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(transport->receivedFor("JuBaoUser").back().body["reason_name"], "侮辱谩骂");
}

TEST_F(UnfriendAndReportTest, TheKeyboardLiftsTheFormByOneAndAFifthOfItsHeight)
{
    window->layoutIfNeeded();
    // Converting to a null view gives window coordinates, the same space the bar's bottom is
    // measured in.
    EXPECT_DOUBLE_EQ(screen->titleLabel()->convertRect(screen->titleLabel()->bounds(), nullptr).minY(), navigationBarBottom() + 13)
        << "the form starts below the bar";
    const double top = screen->scrollView()->frame().y();
    driver.tap(*screen->textView());
    driver.settle();
    ASSERT_TRUE(ui::Keyboard::isVisible());
    // The part of the view under the keyboard, measured from the keyboard's top edge in the view's
    // own coordinates.
    const double covered = screen->view()->bounds().height() - screen->view()->convertRectFrom(ui::Keyboard::frame(), nullptr).y();
    // Makes sure the keyboard really covers the form; with nothing covered the next check would
    // pass without any lift.
    EXPECT_GT(covered, 200);
    // With 250 covered, the form would move up by 300. The small tolerance allows for rounding of
    // the frame.
    EXPECT_NEAR(screen->scrollView()->frame().y(), top - 1.2 * covered, 0.5);
    screen->view()->endEditing(true);
    driver.settle();
    EXPECT_DOUBLE_EQ(screen->scrollView()->frame().y(), top);
}

} // namespace
} // namespace kvr::test
