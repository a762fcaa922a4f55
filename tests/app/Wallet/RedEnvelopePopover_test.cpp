// The red-envelope popover: which content view each side sees for each status, the receiver's
// draw view with its claim on the virtual clock, and closing.
#include "Vender/KvrPopoverViewController/KvrCashGivePopoverView.h"

#include "app/AppTest.h"
#include "support/FakeTransport.h"
#include "ui/Driver.h"
#include "ui/LayerAnimation.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Builds an envelope for one side and status, shows the popover for it in a new window, and checks
// which content view appears and what a claim on it does. The session is signed in with the first
// token, so an envelope addressed to the second belongs to somebody else. showPopover() replaces
// the window and popover kept by the fixture, and shown(), statusText() and tapCoin() work on that
// latest popover. A claim is a GetCashGive request; a delayed reply arrives only when the test
// advances the clock.
constexpr char kReceiverToken[] = "0123456789abcdef0123456789abcdef";
constexpr char kOtherToken[] = "fedcba9876543210fedcba9876543210";

// Nothing means the background is up without a content view. Opened is what shown() reports for
// any content that is neither the sender's view nor the draw view.
enum class Shown { Nothing, Own, Draw, Opened };

class RedEnvelopePopoverTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
        MySelfSingleton::sharedInstance().setToken(kReceiverToken);
        MySelfSingleton::sharedInstance().setUser_token(kReceiverToken);
    }

    // An empty toUser leaves the recipient unset instead of storing an empty token. The popover
    // treats the two differently from a foreign token: an incoming envelope without a recipient
    // can be drawn, one addressed to another user shows nothing.
    static CashGiveInfo envelope(bool outgoing, const std::string& status, const std::string& toUser = kReceiverToken)
    {
        auto message = svc::im::Message::makeText("[红包]");
        message->isOutgoingMsg = outgoing;
        auto cash = std::make_shared<CashGive>();
        cash->id = "env-42";
        cash->total_money = "8.88";
        cash->status = status;
        cash->nickname = "小林";
        cash->avatar = "http://127.0.0.1:1/files/avatar.jpg";
        if (!toUser.empty())
            cash->to_user_token = toUser;
        return {ZazMessageModel::initWithMessage(message), cash};
    }

    // showInView only queues the insertion, so the popover has no superview until the main queue
    // has run. Callers get it after that turn, with its content in place.
    std::shared_ptr<KvrCashGivePopoverView> showPopover(const CashGiveInfo& info)
    {
        window = show(std::make_shared<ui::ViewController>());
        popover = KvrCashGivePopoverView::initWithFrame(ui::Screen::main().bounds(), 0, info);
        popover->showInView(window);
        EXPECT_FALSE(popover->superview()) << "added on the next turn of the main queue";
        runUntilIdle();
        return popover;
    }

    Shown shown() const
    {
        const auto content = popover->shownContent();
        if (!content)
            return Shown::Nothing;
        if (std::dynamic_pointer_cast<MyRedEnvelopeView>(content))
            return Shown::Own;
        if (std::dynamic_pointer_cast<OthersDrawView>(content))
            return Shown::Draw;
        return Shown::Opened;
    }

    // The draw view and an empty popover have no status label to read, so they give an empty
    // string, which also lets the table compare one text for every case.
    std::string statusText() const
    {
        switch (shown()) {
        case Shown::Own:
            return popover->myRedView()->statusLabel()->text();
        case Shown::Opened:
            return popover->othersRedView()->statusLab()->text();
        default:
            return "";
        }
    }

    // Needs a popover whose draw view is present, that is, an incoming envelope with status "1"
    // that this user may take.
    void tapCoin()
    {
        ui::Driver().tap(*popover->drawView()->drawBtn());
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<KvrCashGivePopoverView> popover;
};

TEST_F(RedEnvelopePopoverTest, EachSideSeesTheViewAndStatusTextOfItsStatus)
{
    struct Case {
        bool outgoing;
        const char* status;
        const char* toUser;
        Shown view;
        const char* text;
    };
    // For the sender the recipient makes no difference and each status gives the same view, with a
    // text for 1, 3 and 4 only. For the receiver a foreign token hides the content, and so does a
    // status outside 1 to 4, including an empty or non-numeric one.
    const Case cases[] = {
        {true, "1", kReceiverToken, Shown::Own, "等待领取"},
        {true, "2", kOtherToken, Shown::Own, ""},
        {true, "3", "", Shown::Own, "已领取"},
        {true, "4", kOtherToken, Shown::Own, "已退还"},
        {true, "0", kReceiverToken, Shown::Own, ""},
        {true, "", "", Shown::Own, ""},
        {false, "1", kReceiverToken, Shown::Draw, ""},
        {false, "1", "", Shown::Draw, ""},
        {false, "1", kOtherToken, Shown::Nothing, ""},
        {false, "2", kReceiverToken, Shown::Opened, ""},
        {false, "3", kReceiverToken, Shown::Opened, "红包可以直接用来消费"},
        {false, "3", kOtherToken, Shown::Nothing, ""},
        {false, "4", "", Shown::Opened, "已退还"},
        {false, "4", kOtherToken, Shown::Nothing, ""},
        {false, "0", kReceiverToken, Shown::Nothing, ""},
        {false, "", kReceiverToken, Shown::Nothing, ""},
        {false, "abc", "", Shown::Nothing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outgoing << " '" << c.status << "' " << c.toUser);
        showPopover(envelope(c.outgoing, c.status, c.toUser));
        EXPECT_EQ(shown(), c.view);
        EXPECT_EQ(statusText(), c.text);
        // The background is there even when no content is, so the user still has something to tap
        // to close the popover.
        EXPECT_TRUE(popover->popupBgView()->superview());
        EXPECT_DOUBLE_EQ(popover->popupBgView()->alpha(), 1);
        if (c.view == Shown::Own || c.view == Shown::Opened) {
            // The card is centred on a 375 by 667 screen: (375 - 260) / 2 = 57.5 and (667 - 310) /
            // 2 = 178.5. The identity transform shows that the opening animation left no scaling
            // behind.
            EXPECT_EQ(popover->redEnvelopesContainView()->frame(), (ui::Rect{57.5, 178.5, 260, 310}));
            EXPECT_EQ(popover->redEnvelopesContainView()->transform(), ui::Transform::identity());
        }
    }
}

TEST_F(RedEnvelopePopoverTest, TheAmountShowsASmallerYuanAndMissingFieldsShowEmptyLabels)
{
    showPopover(envelope(true, "1"));
    const auto& amount = popover->myRedView()->priceLabel()->attributedText();
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->string(), "8.88元");
    // The amount and the unit are separate runs, so each can have its own size. Both scale with
    // the width, by 375 / 320: 40 becomes 46.875 and 15 becomes 17.578125.
    ASSERT_EQ(amount->runs.size(), 2u);
    EXPECT_EQ(amount->runs[1].text, "元");
    EXPECT_EQ(amount->runs[1].font->pointSize, 15 * 375.0 / 320);
    EXPECT_EQ(amount->runs[0].font->pointSize, 40 * 375.0 / 320);
    EXPECT_EQ(popover->myRedView()->nameLabel()->text(), "小林");

    auto bare = envelope(false, "2");
    // Replaces the whole record, so amount, name and recipient are all unset while the status
    // still selects the opened view.
    bare.cash = std::make_shared<CashGive>();
    bare.cash->status = "2";
    showPopover(bare);
    EXPECT_EQ(popover->othersRedView()->priceLab()->attributedText()->string(), "元");
    EXPECT_EQ(popover->othersRedView()->nameLab()->text(), "");
    EXPECT_EQ(popover->othersRedView()->descLab()->text(), "发给你的红包");

    // Without any record the view still sets its description but leaves the amount unset, whereas
    // the record without an amount above gave a lone unit.
    auto opened = std::make_shared<OthersRedEnvelopeView>();
    opened->fillData({});
    EXPECT_EQ(opened->descLab()->text(), "发给你的红包");
    EXPECT_FALSE(opened->priceLab()->attributedText());
}

TEST_F(RedEnvelopePopoverTest, AnyTouchOutsideAButtonClosesThePopover)
{
    for (const bool outgoing : {true, false}) {
        // The outgoing envelope has a card, so the tap lands on a label inside it. The incoming
        // one with status "0" has no content, so the tap goes to the background.
        showPopover(envelope(outgoing, outgoing ? "3" : "0"));
        const auto target = outgoing ? ui::ViewPtr(popover->myRedView()->nameLabel()) : popover->popupBgView();
        EXPECT_TRUE(ui::Driver().tap(*target));
        // The queue is not run between the tap and this check: closing takes effect at once,
        // unlike showing.
        EXPECT_FALSE(popover->superview());
    }
}

TEST_F(RedEnvelopePopoverTest, ATapOnTheCoinClaimsOnceAndAnAcceptedClaimOpensTheEnvelope)
{
    // The delay keeps the first claim outstanding while the second tap is made.
    transport->replyOnce("GetCashGive", FakeTransport::json({{"code", "8000"}, {"msg", ""}}).after(0.5));
    showPopover(envelope(false, "1"));
    tapCoin();
    tapCoin();
    ASSERT_EQ(transport->receivedFor("GetCashGive").size(), 1u) << "no second claim while one is outstanding";
    EXPECT_EQ(transport->receivedFor("GetCashGive")[0].body["cash_give_id"], "env-42");
    EXPECT_EQ(transport->receivedFor("GetCashGive")[0].body["token"], kReceiverToken);
    EXPECT_TRUE(popover->drawView()->knotImageView()->isAnimating());
    EXPECT_EQ(popover->drawView()->knotImageView()->animationImages().size(), 20u);
    EXPECT_EQ(popover->drawView()->knotImageView()->image()->name(), "knot20");
    // Reaches the moment of the reply. The coin is still dropping then, so the envelope opens
    // without waiting for it.
    advance(0.5);
    EXPECT_EQ(shown(), Shown::Opened) << "the claim came back before the animations ended";
    EXPECT_EQ(statusText(), "红包可以直接用来消费");
    EXPECT_FALSE(popover->drawView()->superview());
    // Lets the remaining animation steps run out; none of them may bring the draw view back.
    advance(2);
    EXPECT_EQ(shown(), Shown::Opened);
}

TEST_F(RedEnvelopePopoverTest, ARefusedClaimKeepsTheDrawViewWithTheServersMessage)
{
    transport->replyOnce("GetCashGive", FakeTransport::json({{"code", "8001"}, {"msg", "红包已过期"}}));
    // A reply without a code counts as a refusal too, and its message is shown in the same way.
    transport->replyOnce("GetCashGive", FakeTransport::json({{"msg", "没有结果"}}));
    showPopover(envelope(false, "1"));
    for (const char* message : {"红包已过期", "没有结果"}) {
        tapCoin();
        EXPECT_EQ(shown(), Shown::Draw);
        const auto hud = ui::ProgressHUD::forView(*popover->drawView());
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->labelText(), message);
        // Gives the message and the coin's animation time to end, so that the next tap starts from
        // rest.
        advance(1);
    }
    EXPECT_EQ(transport->receivedFor("GetCashGive").size(), 2u) << "a refusal lets the user tap again";
}

TEST_F(RedEnvelopePopoverTest, AReplyAfterThePopoverClosedChangesNothing)
{
    transport->replyOnce("GetCashGive", FakeTransport::json({{"code", "8000"}}).after(0.5));
    showPopover(envelope(false, "1"));
    tapCoin();
    // A weak reference does not keep the popover alive, so it can tell whether anything else does.
    std::weak_ptr<ui::View> gone = popover;
    EXPECT_TRUE(ui::Driver().tap(*popover->drawView()->knotImageView())) << "the picture closes it too";
    EXPECT_FALSE(popover->superview());
    // Drops the fixture's own reference while the claim is still outstanding. The reply comes at
    // 0.5 seconds, within the advance that follows, and must find nothing to change and leave
    // nothing holding the popover.
    popover.reset();
    advance(1);
    EXPECT_FALSE(gone.lock());
}

TEST_F(RedEnvelopePopoverTest, TheCoinDropsThenSpringsBackUnderItsKey)
{
    struct Case {
        ui::Size screen;
        double scale;
        ui::Rect coin;
    };
    // The coin's size scales with the screen width over 320, for example 83 * 375 / 320 =
    // 97.265625. Its left edge is listed per width and its top is the same for all three.
    const Case cases[] = {
        {{320, 568}, 2, {88, 123, 83, 85.5}},
        {{414, 736}, 3, {76, 123, 83 * 414.0 / 320, 85.5 * 414.0 / 320}},
        {{375, 667}, 2, {82, 123, 83 * 375.0 / 320, 85.5 * 375.0 / 320}},
    };
    // This reply serves every case. Its five seconds keep the claim open while the animation is
    // examined, and as a refusal it leaves the draw view in place.
    transport->reply("GetCashGive", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}).after(5));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width);
        ui::Screen::main().set(c.screen, c.scale);
        showPopover(envelope(false, "1"));
        const auto& coin = popover->drawView()->drawBtn();
        EXPECT_DOUBLE_EQ(coin->frame().x(), c.coin.x());
        EXPECT_DOUBLE_EQ(coin->frame().y(), c.coin.y());
        EXPECT_NEAR(coin->frame().width(), c.coin.width(), 1e-9);
        EXPECT_NEAR(coin->frame().height(), c.coin.height(), 1e-9);
        tapCoin();
        // The frame already holds the end of the drop, 23 points below the start at 123, and the
        // spring has not been added yet.
        EXPECT_DOUBLE_EQ(coin->frame().y(), 146);
        EXPECT_FALSE(coin->animationForKey("center"));
        // By now the drop has ended and the spring has taken over. It moves the coin up 10 points,
        // from 146 to 136, which is still 13 below where it started.
        advance(0.8);
        const auto spring = coin->animationForKey("center");
        ASSERT_TRUE(spring);
        EXPECT_EQ(spring->kind, ui::LayerAnimation::Kind::Spring);
        EXPECT_EQ(spring->springBounciness, 16);
        EXPECT_EQ(spring->springSpeed, 6);
        EXPECT_DOUBLE_EQ(coin->frame().y(), 136);
        EXPECT_FALSE(popover->drawView()->knotImageView()->isAnimating());
        // Together with the 0.8 seconds above this passes the reply, so no claim is left over when
        // the next case begins.
        advance(5);
    }
}

} // namespace
} // namespace kvr::test
