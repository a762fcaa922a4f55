#include "app/Vender/CloudMessage/ChatSessionTest.h"

#include "KvrOutsideLink.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "support/FakeTransport.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const svc::im::Session kGroupSession{"t-2002", svc::im::SessionType::Team};

nlohmann::json identity(const char* isGod, nlohmann::json categories, const char* followed, const char* followsMe, const char* canChat)
{
    nlohmann::json result = {{"is_god", isGod}, {"is_followed", followed}, {"ta_followed_me", followsMe},
                             {"god_model", {{"cat_list", std::move(categories)}}}};
    if (canChat)
        result["is_can_chat"] = canChat;
    return {{"code", "8000"}, {"msg", ""}, {"result", result}};
}

class MessageViewControllerTest : public ChatSessionTest {
protected:
    void SetUp() override
    {
        ChatSessionTest::SetUp();
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::json({{"code", "8001"}, {"msg", ""}}));
        KvrOutsideLink::setOpener([this](const OutsideLink& link) { opened.push_back(link.url); });
    }

    void TearDown() override
    {
        navigation.reset();
        chat.reset();
        window.reset();
        ChatSessionTest::TearDown();
    }

    MessageViewController& open(const svc::im::Session& session = kPeerSession)
    {
        chat = std::make_shared<MessageViewController>(session);
        chat->chatName = "小雨";
        chat->chatToken = session.sessionId;
        chat->chatAvatar = "/upload/avatar/peer.jpg";
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(chat, false);
        runUntilIdle();
        return *chat;
    }

    bool hasOrderItem()
    {
        const auto config = chat->sessionConfig();
        for (const auto& item : sessionconfig::mediaItems(config.get()))
            if (item.tag == 6)
                return !sessionconfig::shouldHideItem(config.get(), item);
        return false;
    }

    std::shared_ptr<FakeTransport> transport;
    std::vector<std::string> opened;
    std::shared_ptr<MessageViewController> chat;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(MessageViewControllerTest, TheChatIdentityDecidesTheOrderItemTheFollowBackBarAndTheGate)
{
    struct Case {
        const char* name;
        nlohmann::json reply;
        bool orderItem, bar, guide;
    };
    const nlohmann::json categories = nlohmann::json::array({{{"cat_id", "3"}}});
    const Case cases[] = {
        {"plain user", identity("0", nlohmann::json::array(), "0", "0", "1"), false, false, false},
        {"follower", identity("0", nlohmann::json::array(), "0", "1", "1"), false, true, false},
        {"followed back", identity("0", nlohmann::json::array(), "1", "1", "1"), false, false, false},
        {"god with categories who follows", identity("1", categories, "0", "1", "1"), true, false, false},
        {"god without categories", identity("1", nlohmann::json::array(), "0", "1", "1"), false, true, false},
        {"protected god", identity("1", categories, "0", "0", "0"), true, false, true},
        {"no gate given", identity("0", nlohmann::json::array(), "0", "0", nullptr), false, false, false},
        {"refused", {{"code", "8001"}, {"msg", "请先登录"}}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->reply("GetChatUserIdentity", FakeTransport::json(c.reply));
        auto& screen = open();
        EXPECT_EQ(transport->receivedFor("GetChatUserIdentity").back().body["user_token"], kPeer);
        EXPECT_EQ(hasOrderItem(), c.orderItem);
        EXPECT_EQ(screen.attentionView()->superview() != nullptr, c.bar);
        EXPECT_EQ(!screen.identityAuthenticationGuideView()->isHidden(), c.guide);
        EXPECT_EQ(screen.sessionInputView()->isUserInteractionEnabled(), !c.guide);
        if (c.guide) {
            const auto guide = screen.identityAuthenticationGuideView()->frame();
            EXPECT_NEAR(guide.x(), 10, 0.01);
            EXPECT_NEAR(guide.maxY(), screen.sessionInputView()->frame().y(), 0.01);
        }
    }
}

TEST_F(MessageViewControllerTest, AGroupChatFetchesNoIdentityAndOpensTheGroupDetail)
{
    auto& screen = open(kGroupSession);
    EXPECT_THAT(transport->receivedFor("GetChatUserIdentity"), IsEmpty());
    const auto item = screen.navigationItem().rightBarButtonItem();
    ASSERT_NE(item, nullptr);
    ui::Driver().tap(*item->customView());
    auto group = std::dynamic_pointer_cast<GroupDetailViewController>(navigation->topViewController());
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isFromChat);
}

TEST_F(MessageViewControllerTest, ReappearingRefetchesTheIdentityOnlyWithoutAnOrder)
{
    auto reply = identity("0", nlohmann::json::array(), "0", "0", "1");
    transport->reply("GetChatUserIdentity", FakeTransport::json(reply));
    auto& screen = open();
    ASSERT_EQ(transport->receivedFor("GetChatUserIdentity").size(), 1U);
    screen.viewWillAppear(false);
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetChatUserIdentity").size(), 2U) << "order kind 0";

    reply["result"]["ismy_ordernumber"] = "0";
    transport->reply("GetChatUserIdentity", FakeTransport::json(reply));
    screen.viewWillAppear(false);
    runUntilIdle();
    ASSERT_EQ(transport->receivedFor("GetChatUserIdentity").size(), 3U);
    screen.viewWillAppear(false);
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetChatUserIdentity").size(), 3U) << "order kind 1";
}

TEST_F(MessageViewControllerTest, FollowingBackRemovesTheBarOnlyWhenTheServerAgrees)
{
    transport->reply("GetChatUserIdentity", FakeTransport::json(identity("0", nlohmann::json::array(), "0", "1", "1")));
    transport->replyOnce("FollowUser", FakeTransport::json({{"code", "8001"}, {"msg", "操作失败"}}));
    auto& screen = open();
    ASSERT_NE(screen.attentionView()->superview(), nullptr);
    ui::Driver().tap(*screen.attentionView()->followBtn());
    runUntilIdle();
    EXPECT_NE(screen.attentionView()->superview(), nullptr);
    transport->reply("FollowUser", FakeTransport::json({{"code", "8000"}, {"msg", ""}}));
    ui::Driver().tap(*screen.attentionView()->followBtn());
    runUntilIdle();
    EXPECT_EQ(screen.attentionView()->superview(), nullptr);
    EXPECT_EQ(transport->receivedFor("FollowUser").back().body["user_token"], kPeer);
}

TEST_F(MessageViewControllerTest, LinksLeaveOnlyAsWebPagesOrDialableNumbers)
{
    auto& screen = open();
    struct Case {
        const char* text;
        const char* opened; // "" refused
    };
    const Case cases[] = {
        {"www.a.cn", "http://www.a.cn"}, {"http://a", "http://a"},    {"https://a", "https://a"}, {"httpx://a", ""},
        {"javascript:x", ""},            {"tel:123", "tel://123"},    {"tel:+8612", "tel://+8612"}, {"tel:12a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        opened.clear();
        screen.showLinkAction(std::string(c.text));
        if (*c.opened)
            EXPECT_THAT(opened, ElementsAre(c.opened));
        else
            EXPECT_THAT(opened, IsEmpty());
    }
    opened.clear();
    screen.showLinkAction(42);
    EXPECT_THAT(opened, IsEmpty()) << "data that is no text opens nothing";
}

TEST_F(MessageViewControllerTest, ACardOpensItsUsersProfileAndACardWithoutAUserNothing)
{
    auto& screen = open();
    auto card = std::make_shared<KvrUserCardAttachment>();
    card->ext = {{"share_usertoken", "d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2"}};
    auto message = svc::im::Message::makeCustom(card);
    ZazKitEvent event{kKvrUserCardTap, nullptr, ZazMessageModel::initWithMessage(message), {}};
    screen.onTapCell(event);
    auto profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->userToken(), "d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2");
    navigation->popViewController(false);
    runUntilIdle();
    card->ext = nlohmann::json::object();
    screen.onTapCell(event);
    EXPECT_EQ(navigation->topViewController(), chat) << "a card without a user opens nothing";
}

TEST_F(MessageViewControllerTest, TheGuidesArrowPointsLeftOfTheCentreOnSmallScreens)
{
    for (const auto& [height, tip] : {std::pair{568.0, 245 / 2.0 - 20}, std::pair{667.0, 245 / 2.0}}) {
        SCOPED_TRACE(height);
        ui::Screen::main().set({320, height}, 2);
        EXPECT_NEAR(245 / 2.0 - IdentityAuthenticationGuideView::arrowShift(), tip, 0.01);
    }
    ui::Screen::main().reset();
}

} // namespace
} // namespace kvr::test
