/*
 * Drives the feedback form and the help screen through taps, typed text and shakes, then checks
 * the request bodies, HUD texts, alerts, opened links and tab state that result. Both fixtures
 * build on the signed-in session and tab bar of the account harness, so a screen is pushed on the
 * Me tab and a call without a scripted reply fails. Replies, session flags and cached settings are
 * mostly put in place before the step that reads them. The file ends with checks of the slot
 * measures, the spacer height and the mapping of a circle record.
 */
#include "AccountScreenTest.h"

#include "KvrNestCacheManager.h"
#include "KvrOutsideLink.h"
#include "Models/Circle.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/AssistViewController/AssistViewController.h"
#include "ViewControllers/ProductFeedbackViewController/ProductFeedbackViewController.h"
#include "ViewControllers/UserAssistViewController/UserAssistViewController.h"

#include "ui/ImagePickerController.h"
#include "ui/Screen.h"
#include "ui/WebView.h"

namespace kvr::test {
namespace {

// Each test starts with an empty feedback form on top of the Me tab. Pictures are told apart by
// their width, so a list of widths shows both which pictures are present and their order.
class FeedbackTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first: it installs the transport that the next line scripts and
        // builds the navigation stack that open() pushes onto.
        AccountScreenTest::SetUp();
        transport->reply("GetQiNiuUploadToken", answer("8000", "", {{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
        feedback = open(std::make_shared<ProductFeedbackViewController>());
    }
    /// Taps `slot`; an empty one picks a picture of `width` points through the library.
    void addPicture(size_t slot, double width)
    {
        feedback->addImageButtonAction(slot);
        driver.settle();
        driver.tapText("从相册选择");
        advance(1);
        auto picker = feedback->presentedViewController();
        // A failed ASSERT leaves just this helper, not the calling test. Here it keeps the casts
        // below from dereferencing null when no picker came up.
        ASSERT_TRUE(dynamic_cast<ui::ImagePickerController*>(picker));
        EXPECT_FALSE(dynamic_cast<ui::ImagePickerController*>(picker)->allowsEditing);
        dynamic_cast<ui::ImagePickerController*>(picker)->takePicture(ui::Image::filled(ui::Color::whiteColor(), {width, 100}));
        // The upload is run to its end here, so imageUrlArray() and store->keys can be compared as
        // soon as the helper returns.
        runUntilIdle();
        advance(1);
    }
    // Expects `slot` to hold a picture, since the delete entry is tapped by its text. Later
    // pictures move up afterwards, so the next call must count slots in the shifted order.
    void deletePicture(size_t slot)
    {
        feedback->addImageButtonAction(slot);
        driver.settle();
        driver.tapText("删除图片");
        advance(1);
    }
    /// The widths of the pictures the visible slots show, 0 for the empty slot.
    std::vector<double> slots() const
    {
        std::vector<double> shown;
        for (size_t slot = 0; slot < ProductFeedbackViewController::kSlotCount; ++slot) {
            const auto& button = feedback->addImageButton(slot);
            // Hidden slots are left out rather than reported as 0, so the length of the result is
            // also the number of visible slots.
            if (button->isHidden())
                continue;
            const auto image = button->backgroundImage(ui::ControlState::Normal);
            // The empty slot carries an image too, so it is recognised by that image's name and
            // not by a missing image.
            const bool empty = image && image->name() == std::optional<std::string>("UploadImageButton");
            shown.push_back(empty ? 0 : image->size().width);
        }
        return shown;
    }
    // Focus comes first because it clears the placeholder, and ending the edit comes last because
    // that is when an empty field gets its placeholder back. Text that isn't empty stays as typed.
    void typeFeedback(const std::string& text)
    {
        feedback->feedbackTextView()->becomeFirstResponder();
        feedback->feedbackTextView()->setText(text);
        feedback->view()->endEditing(true);
    }

    std::shared_ptr<ProductFeedbackViewController> feedback;
};

TEST_F(FeedbackTest, SlotsFollowThePicturesAndTheKeysGoInSlotOrder)
{
    EXPECT_EQ(slots(), (std::vector<double>{0}));
    // Widths 100, 110, 120 and 130 go into slots 0 to 3. Once all four are filled, no empty slot
    // is left on show.
    for (size_t slot = 0; slot < 4; ++slot)
        addPicture(slot, 100 + 10.0 * static_cast<double>(slot));
    EXPECT_EQ(slots(), (std::vector<double>{100, 110, 120, 130}));
    EXPECT_EQ(feedback->imageUrlArray(), store->keys);

    deletePicture(0);
    EXPECT_EQ(slots(), (std::vector<double>{110, 120, 130, 0}));
    // Slot 1 now holds the picture of width 120, the third upload, because the first deletion
    // moved everything up by one. Keys 1 and 3 of the store therefore remain, not keys 2 and 3.
    deletePicture(1);
    EXPECT_EQ(slots(), (std::vector<double>{110, 130, 0}));
    EXPECT_EQ(feedback->imageUrlArray(), (std::vector<std::string>{store->keys[1], store->keys[3]}));

    typeFeedback(" 卡顿 ");
    transport->replyOnce("CreateSuggestion", answer("8000"));
    feedback->confirmButtonAction();
    runUntilIdle();
    // The content keeps its surrounding spaces, so the form doesn't trim what it sends. In
    // nlohmann JSON the inner braces with two plain strings make an array, while the outer list of
    // name and value pairs makes an object.
    EXPECT_EQ(lastBody("CreateSuggestion"), (nlohmann::json{{"token", kUserToken}, {"content", " 卡顿 "},
                                                            {"pic_urls", {store->keys[1], store->keys[3]}}, {"v_num", "35"}}));
    EXPECT_EQ(hudTexts(*feedback->view()), std::vector<std::string>{"反馈成功"});
    // The success text is read before the clock moves on, because the form then closes and the
    // root screen is back on top.
    advance(1.5);
    EXPECT_EQ(topScreen(), aboutMe);
}

TEST_F(FeedbackTest, AFailedUploadStaysInItsSlotButIsNotSent)
{
    addPicture(0, 100);
    // Queued after the first upload so that the refusal meets the second one. The store still
    // records a key for the refused picture, which is why the sent keys are 0 and 2 while the
    // slots show all three widths.
    store->answers.push_back({500, false});
    addPicture(1, 110);
    addPicture(2, 120);
    EXPECT_EQ(slots(), (std::vector<double>{100, 110, 120, 0}));
    EXPECT_EQ(feedback->imageUrlArray(), (std::vector<std::string>{store->keys[0], store->keys[2]}));
}

TEST_F(FeedbackTest, SubmitNeedsTextAndShowsOnlyRefusalsWithAMessage)
{
    feedback->confirmButtonAction();  // the placeholder is no text
    EXPECT_EQ(hudTexts(*feedback->view()), std::vector<std::string>{"请输入产品反馈"});
    advance(1);
    feedback->feedbackTextView()->becomeFirstResponder();
    EXPECT_EQ(feedback->feedbackTextView()->text(), "");
    feedback->confirmButtonAction();  // cleared, the keyboard still up
    EXPECT_EQ(hudTexts(*feedback->view()), std::vector<std::string>{"请输入产品反馈"});
    advance(1);
    // Writing the empty text back and ending the edit brings the placeholder back into the field.
    feedback->feedbackTextView()->setText(feedback->feedbackTextView()->text());
    feedback->view()->endEditing(true);
    EXPECT_EQ(feedback->feedbackTextView()->text(), "请输入您对产品的意见或建议");
    EXPECT_TRUE(transport->receivedFor("CreateSuggestion").empty());

    typeFeedback("好用");
    // Each outcome pairs a reply with the HUD texts it should leave. Code 8020 shows its message,
    // code 9000 shows nothing although it carries one, and a failed call is silent too.
    const std::tuple<FakeTransport::Reply, std::vector<std::string>> outcomes[] = {
        {answer("8020", "内容过短"), {"内容过短"}},
        {answer("9000", "内部错误"), {}},
        {FakeTransport::failure(), {}},
    };
    for (const auto& [reply, shown] : outcomes) {
        transport->replyOnce("CreateSuggestion", reply);
        feedback->confirmButtonAction();
        runUntilIdle();
        EXPECT_EQ(hudTexts(*feedback->view()), shown);
        advance(1);
        // The form stays open after a refusal, so the text typed once before the loop serves all
        // three rounds.
        EXPECT_EQ(topScreen(), feedback);
    }
    // Without pictures the field is sent as an empty array. If no call had been recorded, the
    // lookup would give null and the comparison would fail.
    EXPECT_EQ(lastBody("CreateSuggestion")["pic_urls"], nlohmann::json::array());
}

TEST_F(FeedbackTest, SlotsAreSizedByTheScreen)
{
    // Each case gives a screen size, then the slot side and the gap. Four slots and five gaps fill
    // the width exactly: 4 × 70 + 5 × 8 = 320, 4 × 80 + 5 × 11 = 375, and 4 × 86 + 5 × 14 = 414.
    // The two screens of width 320 share one result, so the height makes no difference there.
    const std::tuple<ui::Size, ui::Size> cases[] = {
        {{320, 480}, {70, 8}}, {{320, 568}, {70, 8}}, {{375, 667}, {80, 11}}, {{414, 736}, {86, 14}},
    };
    for (const auto& [screen, expected] : cases) {
        ui::Screen::main().set(screen, 2);
        EXPECT_EQ(KvrNestUtility::uploadSlotSideAndGap(), expected) << screen.height;
    }
}

class HelpTest : public AccountScreenTest {
protected:
    // Builds a new screen on each call, so the session flag or settings a test wants to see in the
    // rows must be set before it.
    std::shared_ptr<AssistViewController> openHelp()
    {
        auto help = std::make_shared<AssistViewController>();
        help->hidesBottomBarWhenPushed = true;
        return open(help);
    }
};

TEST_F(HelpTest, GodsAndUsersGetTheirHelpPageAndCustomerService)
{
    // The value of the session flag, followed by what the help row and the customer service row
    // should lead to. The third case shows that a value other than "1", even one that is no
    // number, is treated as an ordinary user.
    struct Case {
        const char* isGod;
        const char* helpTitle;
        const char* path;
        const char* badge;
        const char* chatName;
        const char* account;
    };
    const Case cases[] = {
        {"1", "大神帮助", "/mobile/help/god", "youshenkefu", "Kestrova大神客服", "00000000000000000000000000000009"},
        {"0", "用户帮助", "/mobile/help/user", "guanfangkefu", "Kestrova官方客服", "00000000000000000000000000000008"},
        {"x", "用户帮助", "/mobile/help/user", "guanfangkefu", "Kestrova官方客服", "00000000000000000000000000000008"},
    };
    for (const auto& c : cases) {
        MySelfSingleton::sharedInstance().setIs_god(std::string(c.isGod));
        auto help = openHelp();
        EXPECT_EQ(help->tableView()->cellForRow({0, 1})->textLabel()->text(), c.helpTitle);
        auto service = std::dynamic_pointer_cast<KvrServiceCell>(help->tableView()->cellForRow({0, 2}));
        ASSERT_TRUE(service);
        EXPECT_EQ(service->kvrServiceImg()->image()->name(), std::optional<std::string>(c.badge));

        driver.selectRow(*help->tableView(), {0, 1});
        driver.settle();
        auto page = std::dynamic_pointer_cast<UserAssistViewController>(topScreen());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), c.helpTitle);
        EXPECT_EQ(page->webView()->requestedURLs(), std::vector<std::string>{std::string("https://content.test") + c.path});
        // Back to the help screen, so that the chat row is chosen from the same stack a user would
        // have.
        meTab->popViewController(false);
        driver.settle();

        // The chat opens on the Message tab; the Me tab goes back to its root.
        driver.selectRow(*help->tableView(), {0, 2});
        driver.settle();
        EXPECT_EQ(tabBar->selectedIndex(), 3);
        auto messages = std::dynamic_pointer_cast<ui::NavigationController>(tabBar->viewControllers()[3]);
        auto chat = std::dynamic_pointer_cast<MessageViewController>(messages->topViewController());
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->chatName, c.chatName);
        EXPECT_EQ(chat->chatToken, c.account);
        EXPECT_EQ(chat->session().sessionId, c.account);
        EXPECT_EQ(meTab->viewControllers().size(), 1u);
        // Undoes the round: the chat leaves the Message tab and the Me tab is selected again, so
        // the next case starts from the same place.
        messages->popToRootViewController(false);
        tabBar->setSelectedIndex(4);
        driver.settle();
    }
}

TEST_F(HelpTest, WithoutTheConversationListTheChatRowDoesNothing)
{
    // Shown in a navigation controller of its own, with no tab bar around it, so there is no
    // Message tab to open a chat on. Choosing the row must leave the stack as it was.
    auto help = std::make_shared<AssistViewController>();
    auto alone = std::make_shared<ui::NavigationController>(help);
    auto shown = show(alone);
    driver.selectRow(*help->tableView(), {0, 2});
    driver.settle();
    EXPECT_EQ(alone->topViewController(), help);
}

TEST_F(HelpTest, TenShakesFlipDeveloperModeAndCountAgain)
{
    auto help = openHelp();
    auto& cache = KvrNestCacheManager::defaultManager();
    // Nine shakes are one short of the threshold: neither the mode nor the alerts may change yet.
    for (int shake = 0; shake < 9; ++shake)
        help->motionBegan(ui::MotionType::Shake);
    EXPECT_FALSE(cache.developModeEnable());
    EXPECT_TRUE(alerts().empty());
    help->motionBegan(ui::MotionType::Shake);
    EXPECT_TRUE(cache.developModeEnable());
    EXPECT_EQ(alerts(), std::vector<std::string>{"开发者模式开启|开发者模式为开发人员测试使用,普通用户请谨慎操作,可能会造成程序的不稳定"});
    // The count starts over at the flip, so it takes ten more shakes, not one, to switch the mode
    // off.
    EXPECT_EQ(help->count(), 0u);
    // The first alert is closed so that the list read at the end holds just the one from switching
    // off.
    driver.pressAlertButton(0);
    for (int shake = 0; shake < 10; ++shake)
        help->motionBegan(ui::MotionType::Shake);
    EXPECT_FALSE(cache.developModeEnable());
    EXPECT_EQ(alerts(), std::vector<std::string>{"开发者模式关闭|开发者模式为开发人员测试使用,普通用户请谨慎操作,可能会造成程序的不稳定"});
}

// One number, shown and dialled alike: the service's settings' number once they arrived, else the
// build settings' number; a service number that cannot be dialled is not shown either.
TEST_F(HelpTest, ThePhoneButtonShowsAndDialsOneNumber)
{
    // The number the service sent, if any, then the text on show and the link that is dialled. The
    // link drops the hyphens, so 021-5555 becomes 0215555. "call 5555" contains digits but is
    // still rejected as a whole in favour of the build settings' number.
    struct Case {
        const char* name;
        std::optional<std::string> servicePhone;
        const char* shown;
        const char* dialled;
    };
    const Case cases[] = {
        {"the service's number", "021-5555", "021-5555", "tel://0215555"},
        {"before the settings arrive", std::nullopt, "400-820-0035", "tel://4008200035"},
        {"a service number that cannot be dialled", "call 5555", "400-820-0035", "tel://4008200035"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OutsideLink> opened;
        // Installed anew in each round because it captures that round's own list by reference.
        KvrOutsideLink::setOpener([&](const OutsideLink& link) { opened.push_back(link); });
        ApplicationSettings settings;
        settings.service_phone = c.servicePhone;
        settings.service_time = "9:00-21:00";
        // Stored before the screen opens, so the bottom row is built with these values.
        KvrNestCacheManager::defaultManager().archiveApplicationSettings(settings);
        auto help = openHelp();
        auto bottom = std::dynamic_pointer_cast<ServiceTelCell>(help->tableView()->cellForRow({0, 7}));
        ASSERT_TRUE(bottom);
        EXPECT_EQ(bottom->dataSourceArray(), (std::vector<std::string>{"客服电话:", c.shown, "9:00-21:00", "在线留言请咨询Kestrova客服", "版本35"}));

        help->serviceTelButtonClick();
        EXPECT_EQ(alerts(), std::vector<std::string>{std::string(c.shown) + "|"});
        // Button 0 dismisses the alert without dialling; the second tap below confirms with button
        // 1.
        driver.pressAlertButton(0);
        EXPECT_TRUE(opened.empty());
        help->serviceTelButtonClick();
        driver.pressAlertButton(1);
        EXPECT_EQ(opened, (std::vector<OutsideLink>{{OutsideLinkKind::PhoneCall, c.dialled}}));
    }
}

TEST_F(HelpTest, ABuiltInNumberThatCannotBeDialledIsNotCalledAndTheRatingRowOpensItsPage)
{
    std::vector<OutsideLink> opened;
    KvrOutsideLink::setOpener([&](const OutsideLink& link) { opened.push_back(link); });
    auto help = openHelp();
    // Changed after the screen is open, with no service number stored. The test passes only if the
    // number is looked up at the tap or later, as one kept from opening would still be dialled.
    changeSettings([](KvrSettings& changed) { changed.customerServicePhone = "call us"; });
    help->serviceTelButtonClick();
    driver.pressAlertButton(1);
    EXPECT_TRUE(opened.empty());

    driver.selectRow(*help->tableView(), {0, 5});
    EXPECT_EQ(opened.back(), (OutsideLink{OutsideLinkKind::WebPage, "https://apps.example.test/rate"}));
}

TEST_F(HelpTest, TheBottomRowWaitsForTheServerSettingsAndTheSpacerFillsTheScreen)
{
    auto help = openHelp();
    auto bottom = std::dynamic_pointer_cast<ServiceTelCell>(help->tableView()->cellForRow({0, 7}));
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->dataSourceArray()[1], "400-820-0035") << "the build settings' number until the service's arrives";
    EXPECT_EQ(bottom->dataSourceArray()[2], "");
    // On both heights the spacer leaves 474 points for the rest: 480 - 6 and 667 - 193.
    for (const auto& [height, spacer] : {std::pair{480.0, 6.0}, std::pair{667.0, 193.0}}) {
        ui::Screen::main().set({320, height}, 2);
        EXPECT_EQ(AssistViewController::spacerHeight(), spacer);
    }
}

// Numbers and booleans arrive as text, so 12 becomes "12" and true becomes "1". The unknown key is
// ignored, and an array in place of an object gives no record at all.
TEST(CircleRecord, SixTextsMapByName)
{
    const auto circle = KvrModelMapper::modelFromJson<Circle>(
        {{"id", 12}, {"circle_name", "徐家汇"}, {"ishot", "1"}, {"city_id", 21}, {"status", true}, {"updatetime", "2016-05-01 10:00"}, {"extra", 1}});
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->id, "12");
    EXPECT_EQ(circle->circle_name, "徐家汇");
    EXPECT_EQ(circle->ishot, "1");
    EXPECT_EQ(circle->city_id, "21");
    EXPECT_EQ(circle->status, "1");
    EXPECT_EQ(circle->updatetime, "2016-05-01 10:00");
    EXPECT_FALSE(KvrModelMapper::modelFromJson<Circle>(nlohmann::json::array()));
}

} // namespace
} // namespace kvr::test
