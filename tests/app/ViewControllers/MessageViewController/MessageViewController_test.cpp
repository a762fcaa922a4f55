/*
 * Drives a chat screen against a scripted web service and a local IM server, and checks what it
 * shows, asks for and sends. Opening a peer chat fetches the identity of the other user, and that
 * reply decides the order item, the follow-back bar and whether typing is allowed. Tests then tap
 * media items, cells or buttons and read the outcome from the recorded requests, the pending
 * messages, the notices on screen or the navigation stack. A reply has to be scripted before the
 * action that asks for it, and pending work has to run before the outcome is read.
 */
#include "app/Vender/CloudMessage/ChatSessionTest.h"

#include "KvrOutsideLink.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionCell/ZazMessageCell.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEAudioChatViewController.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/RewardViewController/RewardViewController.h"
#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"
#include "Vender/KvrPopoverViewController/KvrCashGivePopoverView.h"
#include "support/FakeTransport.h"
#include "support/MediaFixtures.h"

#include "foundation/Date.h"
#include "foundation/Files.h"
#include "media/AudioSession.h"
#include "net/Reachability.h"
#include "ui/ImagePickerController.h"
#include "ui/LayerAnimation.h"
#include "ui/ScreenTransitions.h"
#include "ui/Toast.h"
#include "ui/TypeName.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A team session, as opposed to the peer session that open() uses by default.
const svc::im::Session kGroupSession{"t-2002", svc::im::SessionType::Team};

// A successful identity reply. The two follow flags point in opposite directions: followed says
// whether the current user follows the other one, followsMe the reverse. A null canChat leaves
// is_can_chat out altogether, which is a different case from "0".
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
    // A request no test has scripted is refused with an empty message, so it changes nothing and
    // puts no text on screen. The identity is answered for a plain user who may be written to,
    // which leaves the chat without bar, guide or order item. Links are recorded instead of being
    // opened.
    void SetUp() override
    {
        ChatSessionTest::SetUp();
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::json({{"code", "8001"}, {"msg", ""}}));
        transport->reply("GetChatUserIdentity", FakeTransport::json(identity("0", nlohmann::json::array(), "0", "0", "1")));
        KvrOutsideLink::setOpener([this](const OutsideLink& link) { opened.push_back(link.url); });
    }

    // The screens and their window are released while the base fixture's services still exist, and
    // only then does the base class clean up.
    void TearDown() override
    {
        navigation.reset();
        chat.reset();
        window.reset();
        ChatSessionTest::TearDown();
    }

    // Creates the screen and shows it. Name, token and avatar are set before it appears, because
    // appearing already sends the identity request with the token. The next call replaces chat, so
    // the returned reference belongs to the current screen only.
    MessageViewController& open(const svc::im::Session& session = kPeerSession)
    {
        chat = std::make_shared<MessageViewController>(session);
        chat->chatName = "小雨";
        chat->chatToken = session.sessionId;
        chat->chatAvatar = "/upload/avatar/peer.jpg";
        pushOnScreen(chat);
        return *chat;
    }

    // Looks for the item with tag 6 in the chat's configuration. Having the item is not enough: it
    // may be listed and still be marked hidden, which counts as not there.
    bool hasOrderItem()
    {
        const auto config = chat->sessionConfig();
        for (const auto& item : sessionconfig::mediaItems(config.get()))
            if (item.tag == 6)
                return !sessionconfig::shouldHideItem(config.get(), item);
        return false;
    }

    /// The messages the chat has handed to the IM client, oldest first.
    static std::vector<svc::im::MessagePtr> sent() { return server().pendingSends(); }

    /// The toasts over the chat's view.
    std::vector<std::string> toasts() const
    {
        // Only direct subviews of the chat's view are examined, in their order, so older toasts
        // come first.
        std::vector<std::string> texts;
        for (const auto& view : chat->view()->subviews())
            if (const auto toast = std::dynamic_pointer_cast<ui::Toast>(view))
                texts.push_back(toast->text());
        return texts;
    }

    // Hands the screen a bare item with just its tag, without going through the input panel, so
    // even an item the panel hides can be tapped. In this chat 0 is the album, 1 the camera, 2 the
    // map, 3 the voice call, 4 the friend card, 5 the red envelope and 6 the order.
    void tapItem(long tag)
    {
        chat->onTapMediaItem(ZazMediaItem::item(tag, nullptr, nullptr, ""));
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    // The addresses given to the link opener, in order. A refused link leaves no entry.
    std::vector<std::string> opened;
    std::shared_ptr<MessageViewController> chat;
};

// The order item needs a god with categories. The bar needs a follower who is not followed back
// and is not such a god. The guide shows only when is_can_chat is "0"; a missing value leaves the
// chat open.
TEST_F(MessageViewControllerTest, TheChatIdentityDecidesTheOrderItemTheFollowBackBarAndTheGate)
{
    struct Case {
        const char* name;
        nlohmann::json reply;
        bool orderItem, bar, guide;
    };
    const nlohmann::json categories = nlohmann::json::array({{{"cat_id", "3"}}});
    // The god without categories is treated like any other follower: no order item, but the bar.
    // The refused reply must end up the same as the plain user.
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
        // Replaces the standing reply before the new screen asks, so that each case is judged on
        // its own identity.
        transport->reply("GetChatUserIdentity", FakeTransport::json(c.reply));
        auto& screen = open();
        EXPECT_EQ(transport->receivedFor("GetChatUserIdentity").back().body["user_token"], kPeer);
        EXPECT_EQ(hasOrderItem(), c.orderItem);
        EXPECT_EQ(screen.attentionView()->superview() != nullptr, c.bar);
        if (c.bar) {
            // Converting to a null view gives window coordinates. The bar and the navigation bar
            // belong to different views, and only there can their edges be compared.
            const auto bar = screen.attentionView()->convertRect(screen.attentionView()->bounds(), nullptr);
            const auto& navigationBar = navigation->navigationBar();
            EXPECT_NEAR(bar.y(), navigationBar.convertRect(navigationBar.bounds(), nullptr).maxY(), 0.01);
        }
        // The guide and the locked input go together: whoever sees the guide must not be able to
        // type, and everyone else must.
        EXPECT_EQ(!screen.identityAuthenticationGuideView()->isHidden(), c.guide);
        EXPECT_EQ(screen.sessionInputView()->isUserInteractionEnabled(), !c.guide);
        if (c.guide) {
            const auto guide = screen.identityAuthenticationGuideView()->frame();
            EXPECT_NEAR(guide.x(), 10, 0.01);
            // The lower edge of the guide meets the upper edge of the input view, so it neither
            // covers the input nor leaves a gap.
            EXPECT_NEAR(guide.maxY(), screen.sessionInputView()->frame().y(), 0.01);
        }
    }
}

// The identity belongs to a single user, so a team session must not ask for one. The button at the
// right of the navigation bar leads to the group instead.
TEST_F(MessageViewControllerTest, AGroupChatFetchesNoIdentityAndOpensTheGroupDetail)
{
    auto& screen = open(kGroupSession);
    EXPECT_THAT(transport->receivedFor("GetChatUserIdentity"), IsEmpty());
    const auto item = screen.navigationItem().rightBarButtonItem();
    ASSERT_NE(item, nullptr);
    // The button is a custom view, so the tap goes to that view and not to the bar item.
    ui::Driver().tap(*item->customView());
    auto group = std::dynamic_pointer_cast<GroupDetailViewController>(navigation->topViewController());
    ASSERT_NE(group, nullptr);
    // Tells the detail screen that it was opened from inside the chat.
    EXPECT_TRUE(group->isFromChat);
}

// The identity is asked for again on each return as long as no order is known. The request counts
// show it: one on opening, two and three on the next returns, then no more once a reply has
// brought an order.
TEST_F(MessageViewControllerTest, ReappearingRefetchesTheIdentityOnlyWithoutAnOrder)
{
    auto reply = identity("0", nlohmann::json::array(), "0", "0", "1");
    transport->reply("GetChatUserIdentity", FakeTransport::json(reply));
    auto& screen = open();
    ASSERT_EQ(transport->receivedFor("GetChatUserIdentity").size(), 1U);
    screen.viewWillAppear(false);
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetChatUserIdentity").size(), 2U) << "order kind 0";

    // The order kind is still 0 when the next return happens, so that return does ask, and its
    // reply is the one that ends the asking.
    reply["result"]["ismy_ordernumber"] = "0";
    transport->reply("GetChatUserIdentity", FakeTransport::json(reply));
    screen.viewWillAppear(false);
    runUntilIdle();
    ASSERT_EQ(transport->receivedFor("GetChatUserIdentity").size(), 3U);
    screen.viewWillAppear(false);
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetChatUserIdentity").size(), 3U) << "order kind 1";
}

// The reply claims success but carries a string, a list, null or a number where an object belongs.
// The chat has to stay usable and must not show the message "?".
TEST_F(MessageViewControllerTest, AnIdentityReplyWithoutAnIdentityLeavesItUnsetQuietlyAndAsksAgain)
{
    for (const auto& result : {nlohmann::json("身份"), nlohmann::json::array({1}), nlohmann::json(), nlohmann::json(8)}) {
        SCOPED_TRACE(result.dump());
        transport->reply("GetChatUserIdentity", FakeTransport::json({{"code", "8000"}, {"msg", "?"}, {"result", result}}));
        // Requests pile up over the loop, so the count is taken before this round's screen opens.
        // Opening adds one and returning adds another, hence asked + 2.
        const auto asked = transport->receivedFor("GetChatUserIdentity").size();
        auto& screen = open();
        EXPECT_FALSE(screen.userIdentityModel());
        EXPECT_FALSE(ui::ProgressHUD::forView(*screen.view()));
        EXPECT_FALSE(hasOrderItem());
        EXPECT_TRUE(screen.sessionInputView()->isUserInteractionEnabled());
        screen.viewWillAppear(false);
        runUntilIdle();
        EXPECT_EQ(transport->receivedFor("GetChatUserIdentity").size(), asked + 2) << "kind 0 asks again";
    }
}

// The bar is only taken away after the service has confirmed, not at the tap. The first tap is
// refused and leaves it in place, the second one succeeds.
TEST_F(MessageViewControllerTest, FollowingBackRemovesTheBarOnlyWhenTheServerAgrees)
{
    transport->reply("GetChatUserIdentity", FakeTransport::json(identity("0", nlohmann::json::array(), "0", "1", "1")));
    // A one-time refusal: it is used up by the first tap, and the success set later answers the
    // second.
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
        {"ftp://a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each link, so an address opened earlier cannot stand in for this one.
        opened.clear();
        screen.showLinkAction(std::string(c.text));
        // Looks at the first character: an empty expected text means that nothing may be opened.
        if (*c.opened)
            EXPECT_THAT(opened, ElementsAre(c.opened));
        else
            EXPECT_THAT(opened, IsEmpty());
    }
    opened.clear();
    screen.showLinkAction(42);
    EXPECT_THAT(opened, IsEmpty()) << "data that is no text opens nothing";
}

// The profile is found through share_usertoken in the card's data. The same event is sent twice,
// the second time after that data has been emptied.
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
    // The event still refers to the message made from this card, so emptying the card here changes
    // what the second tap finds.
    card->ext = nlohmann::json::object();
    screen.onTapCell(event);
    EXPECT_EQ(navigation->topViewController(), chat) << "a card without a user opens nothing";
}

// The token in a message's extension is filled in by its sender and can name anybody. The tap must
// follow the sender given by the message itself, here kPeer.
TEST_F(MessageViewControllerTest, AnAvatarOpensTheProfileOfTheRealSenderNotOfTheTokenItCarries)
{
    auto forged = textAt(ns::Date::now().timeIntervalSince1970(), "我是客服");
    forged->remoteExt = {{"token", "c0ffee00c0ffee00c0ffee00c0ffee00"}, {"name", "假客服"}};
    // Delivered before the chat opens, so the message is already part of the history when the
    // table loads.
    deliver({forged});
    auto& screen = open();
    auto& table = *screen.tableView();
    std::shared_ptr<ZazMessageCell> bubble;
    // Takes the first row that is a message cell and passes over rows of other types, so the test
    // does not depend on a fixed row number.
    for (long row = 0; row < table.numberOfRows(0) && !bubble; ++row)
        bubble = std::dynamic_pointer_cast<ZazMessageCell>(table.cellForRow({0, row}));
    ASSERT_NE(bubble, nullptr);
    ui::Driver().tap(*bubble->headImageView());
    runUntilIdle();
    const auto profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->userToken(), kPeer);
}

// The guide is 245 wide, so its middle is at 122.5. On the 568 high screen the arrow's tip sits at
// 102.5, a shift of 20, and on the 667 high one exactly in the middle, a shift of 0.
TEST_F(MessageViewControllerTest, TheGuidesArrowPointsLeftOfTheCentreOnSmallScreens)
{
    for (const auto& [height, tip] : {std::pair{568.0, 245 / 2.0 - 20}, std::pair{667.0, 245 / 2.0}}) {
        SCOPED_TRACE(height);
        ui::Screen::main().set({320, height}, 2);
        EXPECT_NEAR(245 / 2.0 - IdentityAuthenticationGuideView::arrowShift(), tip, 0.01);
    }
    // The main screen is shared by the whole process, so its size is restored for the tests that
    // follow.
    ui::Screen::main().reset();
}

// The map, the friend chooser and the order screen are pushed, the album picker is presented and
// the red envelope comes as a popup. Each has to be looked up in a different place.
TEST_F(MessageViewControllerTest, MoreItemsOpenTheirScreensAndTheOrderItemOnlyWhileThisChatHasIt)
{
    const nlohmann::json categories = nlohmann::json::array({{{"cat_id", "3"}}});
    transport->reply("GetChatUserIdentity", FakeTransport::json(identity("0", nlohmann::json::array(), "0", "0", "1")));
    auto& plain = open();
    // The tap comes even though the panel hides the item, so the screen itself has to refuse it.
    tapItem(6);
    EXPECT_EQ(navigation->topViewController(), chat) << "no order item in this chat";

    transport->reply("GetChatUserIdentity", FakeTransport::json(identity("1", categories, "0", "0", "1")));
    auto& god = open();
    EXPECT_NE(&plain, &god);
    tapItem(6);
    const auto order = std::dynamic_pointer_cast<InviteTAViewController>(navigation->topViewController());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->userToken, kPeer);
    EXPECT_EQ(order->title(), localizedString("Order TA")) << "the screen's own title, whatever the opener set";

    const std::pair<long, const char*> pushed[] = {{2, "SimpleMapViewController"}, {4, "ShareFriendViewController"}};
    for (const auto& [tag, screen] : pushed) {
        SCOPED_TRACE(screen);
        // Puts the same chat back on top of the root, whatever the previous item had opened over
        // it.
        navigation->popToRootViewController(false);
        navigation->pushViewController(chat, false);
        runUntilIdle();
        tapItem(tag);
        const auto& top = *navigation->topViewController();
        // typeid on the reference gives the actual class of the screen. Comparing names lets the
        // test check the map screen without including its header.
        EXPECT_EQ(ui::shortTypeName(typeid(top)), screen);
    }
    navigation->popToRootViewController(false);
    navigation->pushViewController(chat, false);
    runUntilIdle();
    tapItem(0);
    const auto* picker = dynamic_cast<SLAssetPickerController*>(chat->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->maximumNumberOfSelection, 5);
    EXPECT_EQ(picker->assetsFilter, media::AssetsFilter::AllPhotos);
    // The picker is dismissed first, so that the popup of the next item opens over the bare chat.
    chat->dismissViewController(false);
    runUntilIdle();
    tapItem(5);
    EXPECT_NE(std::dynamic_pointer_cast<RewardViewController>(popup::popupViewController(*chat)), nullptr);
}

// An envelope message refers to an id that only the service can give, so without one nothing may
// be sent. The cases run through one chat and compare the number of messages before and after.
TEST_F(MessageViewControllerTest, ARedEnvelopeIsSentOnlyWithTheServersIdAndALowBalanceOffersTheRecharge)
{
    auto& screen = open();
    struct Case {
        const char* name;
        std::optional<nlohmann::json> reply; // none: no answer (network failure)
        bool message;
        const char* hud;
    };
    // The second case is the subtle one: the code is 8000, but an empty id still means no message.
    // Only the refusal shows its text; the network failure stays without one.
    const Case cases[] = {
        {"made", nlohmann::json{{"code", "8000"}, {"msg", ""}, {"result", "3301"}}, true, nullptr},
        {"made without an id", nlohmann::json{{"code", "8000"}, {"msg", ""}, {"result", ""}}, false, nullptr},
        {"refused", nlohmann::json{{"code", "8001"}, {"msg", "红包金额不正确"}}, false, "红包金额不正确"},
        {"network failure", std::nullopt, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = sent().size();
        if (c.reply)
            transport->replyOnce("CreateCashGive", FakeTransport::json(*c.reply));
        else
            transport->replyOnce("CreateCashGive", FakeTransport::failure());
        tapItem(5);
        auto reward = std::dynamic_pointer_cast<RewardViewController>(popup::popupViewController(screen));
        ASSERT_NE(reward, nullptr);
        // Confirms through the card's callback, the way its button would, with the amount as text.
        reward->confirmButtonActionBlock(RewardViewController::kChatMarker, "5");
        runUntilIdle();
        EXPECT_EQ(popup::popupViewController(screen), nullptr) << "the card closes on confirm";
        const auto request = transport->receivedFor("CreateCashGive").back().body;
        EXPECT_EQ(request["to_user_token"], kPeer);
        EXPECT_EQ(request["total_money"], "5");
        EXPECT_EQ(request["total_count"], "1");
        EXPECT_EQ(request["give_type"], "1");
        ASSERT_EQ(sent().size(), before + (c.message ? 1 : 0));
        if (c.message) {
            const auto envelope = std::dynamic_pointer_cast<KvrRedEnvelopeAttachment>(sent().back()->attachment());
            ASSERT_NE(envelope, nullptr);
            // Compared as a whole, so the message carries the amount and the id and nothing
            // besides.
            EXPECT_EQ(envelope->ext, (nlohmann::json{{"money", "5"}, {"envelopeId", "3301"}}));
        }
        EXPECT_EQ(hudTexts(*screen.view()), c.hud ? std::vector<std::string>{c.hud} : std::vector<std::string>{});
        // Lets the notice of this case run out, as the next case expects to see only its own.
        advance(1);
    }

    // Code 8050 is handled apart from other refusals: the service's message becomes part of an
    // alert that offers to recharge, and accepting it opens the balance screen.
    transport->replyOnce("CreateCashGive", FakeTransport::json({{"code", "8050"}, {"msg", "余额不足"}}));
    tapItem(5);
    std::dynamic_pointer_cast<RewardViewController>(popup::popupViewController(screen))->confirmButtonActionBlock("", "99");
    runUntilIdle();
    EXPECT_THAT(alerts(), ElementsAre("余额不足|是否充值?"));
    ASSERT_TRUE(ui::Driver().pressAlertButton("充值"));
    runUntilIdle();
    EXPECT_NE(std::dynamic_pointer_cast<AccountBalanceViewController>(navigation->topViewController()), nullptr);
}

// Three attempts: without a network, with the microphone refused, and with both granted. The
// permission answer is given by the test, so the time between asking and answering can be
// observed.
TEST_F(MessageViewControllerTest, TheVoiceCallWaitsForTheInternetAndTheMicrophone)
{
    auto& screen = open();
    // The call screen if it is on top, otherwise null.
    const auto callOpened = [this] { return std::dynamic_pointer_cast<ZIZEAudioChatViewController>(navigation->topViewController()); };

    net::Reachability::shared().set(net::Reachability::Status::NotReachable);
    tapItem(3);
    // Granting the microphone anyway shows that the missing network alone is enough to stop the
    // call.
    media::AudioSession::sharedInstance().answerRecordPermission(true);
    runUntilIdle();
    EXPECT_THAT(hudTexts(*screen.view()), ElementsAre("请检查网络"));
    EXPECT_EQ(callOpened(), nullptr) << "no call without the internet, even with the microphone";
    net::Reachability::shared().reset();
    // The session is shared and remembers the answer. Without a new one the next attempt would not
    // have to wait for permission.
    media::AudioSession::resetSharedInstance();

    tapItem(3);
    // Checked before any answer is given, so the screen must not open in advance.
    EXPECT_EQ(callOpened(), nullptr) << "the call waits for the microphone answer";
    media::AudioSession::sharedInstance().answerRecordPermission(false);
    runUntilIdle();
    EXPECT_THAT(alerts(), ElementsAre("|没有麦克风权限"));
    EXPECT_EQ(callOpened(), nullptr) << "a late refusal stops the call";
    // Closes the alert so that it is not in the way of the third attempt.
    ui::Driver().pressAlertButton(0);
    media::AudioSession::resetSharedInstance();

    tapItem(3);
    media::AudioSession::sharedInstance().answerRecordPermission(true);
    runUntilIdle();
    const auto call = callOpened();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->callInfo()->callee, kPeer);
    EXPECT_EQ(call->callInfo()->calleeName, "小雨");
    // The call screen is brought in by a custom layer transition on the navigation view, which is
    // therefore where the animation has to be looked up.
    const auto transition = navigation->view()->animationForKey(ui::LayerAnimation::kTransitionKey);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->transitionType, "push");
    EXPECT_EQ(transition->transitionSubtype, "fromTop");
    EXPECT_DOUBLE_EQ(transition->duration, 0.25);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    media::AudioSession::resetSharedInstance();
}

// Picks nothing in the first round and six files in the second, one of which does not exist.
// Exactly five messages at the end also prove that the empty pick sent none.
TEST_F(MessageViewControllerTest, TheAlbumSendsItsReadablePicturesInThePickedOrder)
{
    MediaFixture media;
    const auto album = MediaFixture::makeAlbum("Camera Roll", "Camera Roll", "saved");
    auto& screen = open();
    SLAssetSelection picked;
    // The widths run from 40 to 44 and serve as labels: the width of a sent picture tells which
    // file it came from.
    for (int i = 0; i < 5; ++i)
        picked.push_back(std::make_shared<media::Asset>(MediaFixture::writePhoto(album, "p" + std::to_string(i) + ".jpg", {40.0 + i, 30}),
                                                        media::AssetType::Photo));
    // Placed in the middle, at index 2, so that a failure there would show if it stopped the
    // pictures behind it or disturbed their order.
    picked.insert(picked.begin() + 2, std::make_shared<media::Asset>(album / "missing.jpg", media::AssetType::Photo));

    for (const auto& assets : {SLAssetSelection{}, picked}) {
        tapItem(0);
        auto* picker = dynamic_cast<SLAssetPickerController*>(screen.presentedViewController());
        ASSERT_NE(picker, nullptr);
        screen.assetPickerControllerDidFinishPickingAssets(*picker, assets);
        // The pictures are sent only after the picker's closing animation, so the clock has to
        // move on by its full length.
        advance(ui::transitions::kRiseDuration);  // the picker falls away, then the pictures go
        EXPECT_EQ(screen.presentedViewController(), nullptr);
    }
    const auto messages = sent();
    ASSERT_EQ(messages.size(), 5U) << "the unreadable picture is skipped";
    for (size_t i = 0; i < messages.size(); ++i) {
        const auto* image = dynamic_cast<const svc::im::ImageObject*>(messages[i]->messageObject.get());
        ASSERT_NE(image, nullptr);
        // Message i has width 40 + i, which holds only if the order of picking survived the gap.
        EXPECT_EQ(image->image->size().width, 40.0 + static_cast<double>(i));
    }
    advance(1);
    EXPECT_THAT(hudTexts(*screen.view()), IsEmpty()) << "the spinner goes once the pictures are sent";
    // The picker reports here that its limit is reached. The number in the alert matches the limit
    // of five set on the picker.
    screen.assetPickerControllerDidMaximum(*SLAssetPickerController::init());
    EXPECT_THAT(alerts(), ElementsAre("|最多上传5张图片"));
}

// First the three ways in which the camera cannot be used, then a photo, then a movie whose export
// fails once and succeeds the second time.
TEST_F(MessageViewControllerTest, TheCameraNeedsADeviceAndPermissionAndSendsPhotosAndExportedMovies)
{
    MediaFixture media;
    using Picker = ui::ImagePickerController;
    auto& screen = open();
    const std::pair<std::function<void()>, const char*> refusals[] = {
        {[] { Picker::setCameraAvailable(false); }, "|检测不到相机设备"},
        {[] { Picker::setCameraAuthorizationStatus(Picker::CameraAuthorizationStatus::Denied); }, "|相机权限受限"},
        {[] { Picker::setCameraAuthorizationStatus(Picker::CameraAuthorizationStatus::Restricted); }, "|相机权限受限"},
    };
    for (const auto& [refuse, alert] : refusals) {
        SCOPED_TRACE(alert);
        refuse();
        tapItem(1);
        EXPECT_THAT(alerts(), ElementsAre(alert));
        EXPECT_EQ(screen.presentedViewController(), nullptr);
        ui::Driver().pressAlertButton(0);
        // The camera's availability and permission are static settings, so they are put back after
        // each refusal; otherwise the next case would meet two obstacles at once.
        Picker::setCameraAvailable(true);
        Picker::setCameraAuthorizationStatus(Picker::CameraAuthorizationStatus::NotDetermined);
    }

    tapItem(1);
    ASSERT_EQ(screen.presentedViewController(), screen.imagePicker().get()) << "a permission not asked yet counts as allowed";
    screen.imagePicker()->takePicture(ui::Image::filled(ui::Color::rgb(255, 0, 0), {30, 20}));
    runUntilIdle();
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(sent().back()->messageType, svc::im::MessageType::Image);

    const auto movie = media.writeVideo(MediaFixture::makeAlbum("clips", "clips", "saved"), "clip.mov", media::MediaTime::make(3, 1));
    // A movie has to be exported before it can be sent. When that fails, the count stays at the
    // one photo and the user gets a toast.
    media.engine().failExports("disk full");
    tapItem(1);
    screen.imagePicker()->pickMovie(movie);
    runUntilIdle();
    EXPECT_EQ(sent().size(), 1U);
    EXPECT_THAT(toasts(), ElementsAre("发送失败"));
    media.engine().failExports("");
    tapItem(1);
    screen.imagePicker()->pickMovie(movie);
    runUntilIdle();
    ASSERT_EQ(sent().size(), 2U);
    const auto* video = dynamic_cast<const svc::im::VideoObject*>(sent().back()->messageObject.get());
    ASSERT_NE(video, nullptr);
    // The picked file was a .mov, so the .mp4 ending shows that the exported copy is sent and not
    // the original.
    EXPECT_TRUE(video->path.ends_with(".mp4"));
}

// The limit is strict: a recording of exactly 2.0 seconds is refused and one of 2.1 is accepted.
// The files are written with known lengths, so the duration is read from real audio data.
TEST_F(MessageViewControllerTest, OnlyRecordingsLongerThanTwoSecondsAreSent)
{
    auto& screen = open();
    // Writes a silent mono WAV file with 8 bits per sample. At 8000 samples a second one second
    // takes 8000 bytes, so 2.0 seconds give 16000 bytes of sound and 2.1 seconds give 16800.
    const auto wave = [this](const char* name, double seconds) {
        const auto path = dataRoot() / name;
        constexpr uint32_t kRate = 8000;
        const auto samples = static_cast<uint32_t>(seconds * kRate);
        std::string bytes = "RIFF";
        // WAV headers store numbers with the lowest byte first. Shifting the bytes out one by one
        // gives that order on any machine.
        const auto put32 = [&bytes](uint32_t value) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff)); };
        const auto put16 = [&bytes](uint16_t value) { for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff)); };
        // The size in the RIFF header leaves out its own first 8 bytes. That makes 36 bytes of
        // remaining header plus one byte for each sample.
        put32(36 + samples);
        bytes += "WAVEfmt ";
        // The format block: its length of 16, plain PCM, one channel, the sample rate, the bytes
        // per second, the bytes per frame and the bits per sample. With one byte per sample the
        // second and third rates are equal.
        put32(16); put16(1); put16(1); put32(kRate); put32(kRate); put16(1); put16(8);
        bytes += "data";
        put32(samples);
        // In unsigned 8-bit sound the middle value 0x80 is silence.
        bytes.append(samples, '\x80');
        EXPECT_TRUE(ns::Files::writeAtomically(path, bytes));
        return path.string();
    };
    EXPECT_FALSE(screen.recordFileCanBeSend(wave("two.wav", 2.0)));
    EXPECT_TRUE(screen.recordFileCanBeSend(wave("longer.wav", 2.1)));
    EXPECT_FALSE(screen.recordFileCanBeSend((dataRoot() / "none.wav").string())) << "an unreadable recording lasts 0 s";
    screen.showRecordFileNotSendReason();
    screen.onRecordFailed(svc::im::Error{1, "busy"});
    EXPECT_THAT(toasts(), ElementsAre("录音时间太短", "录音失败"));
    // Past the 0.2 seconds of the first toast but still within the time of the second, so exactly
    // one is left.
    advance(0.3);
    EXPECT_THAT(toasts(), ElementsAre("录音失败")) << "the too-short notice stays 0.2 s";
}

// The browser gets all pictures of the chat, oldest first, and has to start at the tapped one. The
// index is found by the picture's address.
TEST_F(MessageViewControllerTest, PicturesOpenInTheBrowserInTheChatsOrder)
{
    const auto picture = [](const char* url, double time) {
        auto object = std::make_shared<svc::im::ImageObject>();
        object->url = url;
        auto message = svc::im::Message::makeWithObject(object);
        message->session = kPeerSession;
        message->from = kPeer;
        message->timestamp = time;
        return message;
    };
    deliver({picture("http://img/1.jpg", 1000), picture("http://img/2.jpg", 2000), picture("http://img/3.jpg", 3000)});
    auto& screen = open();
    EXPECT_THAT(screen.showPhotos(), ElementsAre("http://img/1.jpg", "http://img/2.jpg", "http://img/3.jpg"));
    // The second picture is at index 1. An address that the chat does not hold falls back to index
    // 0, so the browser still opens.
    const std::pair<const char*, size_t> taps[] = {{"http://img/2.jpg", 1}, {"http://img/9.jpg", 0}};
    for (const auto& [url, index] : taps) {
        SCOPED_TRACE(url);
        // A new message with a later time and the same address, so a match cannot come from
        // comparing message objects.
        const auto tapped = picture(url, 4000);
        EXPECT_EQ(screen.fetchShowPhotosIndex(*tapped), index);
        screen.onTapCell({kZazKitEventNameTapContent, std::make_shared<ui::ImageView>(), ZazMessageModel::initWithMessage(tapped), {}});
        runUntilIdle();
        const auto* browser = dynamic_cast<PvwPhotoBrowser*>(screen.presentedViewController());
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->initalPageIndex(), index);
        screen.dismissViewController(false);
        runUntilIdle();
    }
}

// The offer is made twice, once for the friend set before opening and once for a friend picked in
// the chooser. Cancelling the first sends nothing and confirming the second sends a single card.
TEST_F(MessageViewControllerTest, AFriendGivenAtOpeningIsOfferedAsACardOnce)
{
    // Built here and not through open(), because shareFriend has to be set before the screen
    // appears.
    chat = std::make_shared<MessageViewController>(kPeerSession);
    chat->chatToken = kPeer;
    auto friendUser = std::make_shared<User>();
    friendUser->user_token = "e5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e5";
    friendUser->nickname = "木木";
    friendUser->is_god = "1";
    chat->shareFriend = friendUser;
    pushOnScreen(chat);
    EXPECT_THAT(alerts(), ElementsAre("|发送 木木 的名片到当前聊天?"));
    ui::Driver().pressAlertButton(localizedString("Cancel"));
    EXPECT_THAT(sent(), IsEmpty());

    tapItem(4);
    auto chooser = std::dynamic_pointer_cast<ShareFriendViewController>(navigation->topViewController());
    ASSERT_NE(chooser, nullptr);
    // Reports the choice as the chooser's list would. The chooser has to leave first, so that the
    // question appears over the chat it is about.
    chooser->chooseFriend(friendUser);
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), chat) << "the chooser closes first";
    EXPECT_EQ(chat->shareFriend, friendUser);
    ui::Driver().pressAlertButton(localizedString("Confirm"));
    ASSERT_EQ(sent().size(), 1U);
    const auto card = std::dynamic_pointer_cast<KvrUserCardAttachment>(sent().back()->attachment());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ext["share_usertoken"], "e5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e5");
    // Taken from is_god. This friend has neither an avatar nor categories, and the next checks
    // show how such gaps are treated.
    EXPECT_EQ(card->ext["share_godicons"], "1");
    EXPECT_FALSE(card->ext.contains("share_avatar")) << "a missing value leaves its key out";
    EXPECT_FALSE(card->ext.contains("share_categoryicons")) << "so do missing category icons";
}

// Three taps: an envelope without an id, one that the service refuses, and one whose details
// arrive. Only the last may bring up the popover.
TEST_F(MessageViewControllerTest, ARedEnvelopeTapShowsItsDetailsOrTheRefusalAndBadEnvelopesNothing)
{
    auto& screen = open();
    // Wraps the data in an envelope message and sends the tap event of its cell, without needing a
    // row in the table.
    const auto tapEnvelope = [&screen](nlohmann::json data) {
        auto envelope = std::make_shared<KvrRedEnvelopeAttachment>();
        envelope->ext = std::move(data);
        screen.onTapCell({kKvrRedEnvelopeTap, nullptr, ZazMessageModel::initWithMessage(svc::im::Message::makeCustom(envelope)), {}});
    };
    tapEnvelope(nlohmann::json::object());
    EXPECT_THAT(transport->receivedFor("GetCashGiveDetail"), IsEmpty()) << "no envelope id, no request";

    transport->replyOnce("GetCashGiveDetail", FakeTransport::json({{"code", "8042"}, {"msg", "红包不存在"}}));
    tapEnvelope({{"money", "5"}, {"envelopeId", "3301"}});
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetCashGiveDetail").back().body["cash_give_id"], "3301");
    EXPECT_THAT(hudTexts(*screen.view()), testing::Contains("红包不存在"));
    // Lets the refusal's notice run out, so the later check for an empty screen concerns only the
    // third tap.
    advance(1);

    transport->replyOnce("GetCashGiveDetail", FakeTransport::json({{"code", "8000"}, {"msg", ""},
                                                                   {"result", {{"id", "3301"}, {"status", "1"}, {"total_money", "5"}}}}));
    tapEnvelope({{"money", "5"}, {"envelopeId", "3301"}});
    runUntilIdle();
    advance(1);
    EXPECT_THAT(hudTexts(*screen.view()), IsEmpty());
    // The popover is attached to the window and not to the chat's view, so the window's subviews
    // are searched.
    bool shown = false;
    for (const auto& view : window->subviews())
        shown = shown || std::dynamic_pointer_cast<KvrCashGivePopoverView>(view) != nullptr;
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace kvr::test
