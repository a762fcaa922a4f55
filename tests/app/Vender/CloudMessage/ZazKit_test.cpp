/*
 * Exercises the kit's shared helpers and small views: the gathering of change reports into
 * notifications, the timer holder, the session config defaults, the notice texts, and the badge,
 * progress and avatar views. The fixture resets the shared kit before and after a test and records
 * what the default notification center posts. Tests move time with advance() and let queued work
 * finish with runUntilIdle(), so the checks on timing depend on the order of these calls.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/ZazKit/ZazAvatarImageView.h"
#include "Vender/CloudMessage/ZazKit/ZazBadgeView.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"
#include "Vender/CloudMessage/ZazKit/ZazKitUtil.h"
#include "Vender/CloudMessage/ZazKit/ZazLoadProgressView.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"

#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/TextMeasurer.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using testing::ElementsAre;

// Turns each posted notice into one string, its name, a space and its JSON, so a test can compare
// order, count and payload in a single match.
class ZazKitTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ZazKit::resetSharedKit();
        for (const auto* name : {kZazKitUserInfoHasUpdatedNotification, kZazKitTeamInfoHasUpdatedNotification})
            observations.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, [this](const ns::Notification& posted) { heard.push_back(posted.name + " " + posted.userInfo.dump()); }));
    }

    void TearDown() override
    {
        // Observers go first, so nothing posted while the kit and the services are reset reaches
        // this fixture.
        observations.clear();
        ZazKit::resetSharedKit();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    std::vector<ns::ObserverToken> observations;
    std::vector<std::string> heard;
};

// One window of a second, opened by the first report, gathers both kinds. The team report comes at
// 0.4 s, yet it is posted at 1.0 s together with the user ids and not at 1.4 s.
TEST_F(ZazKitTest, ReportsOfOneSecondMakeOneNoticeOfEachKind)
{
    auto& kit = ZazKit::sharedKit();
    EXPECT_EQ(kit.bundleName(), "ZazKitResouce.bundle");
    kit.notfiyUserInfoChanged({});
    kit.notfiyUserInfoChanged({"u1"});
    advance(0.4);
    kit.notfiyUserInfoChanged({"u1"});
    kit.notfiyTeamInfoChanged({"t9"});
    advance(0.5);
    kit.notfiyUserInfoChanged({"u1", "u2"});
    // 0.9 s have passed since the first report, so the window is still open.
    EXPECT_TRUE(heard.empty());
    advance(0.1);
    // Ids reported more than once appear once, in the order they were first heard. The match also
    // fixes that the user notice comes before the team notice and that there are exactly two.
    EXPECT_THAT(heard, ElementsAre(R"(ZazKitUserInfoHasUpdatedNotification {"InfoId":["u1","u2"]})",
                                   R"(ZazKitTeamInfoHasUpdatedNotification {"InfoId":["t9"]})"));

    heard.clear();
    advance(0.5);
    kit.notfiyUserInfoChanged({"u3"}); // 1.5 s after the first report: a window of its own
    advance(1);
    // Only u3 is listed, so the ids of the first window were cleared when it was posted, and a
    // kind without reports posts no empty notice.
    EXPECT_THAT(heard, ElementsAre(R"(ZazKitUserInfoHasUpdatedNotification {"InfoId":["u3"]})"));
    EXPECT_FALSE(kit.infoByUser("u3")) << "no provider, no information";
    EXPECT_FALSE(kit.infoByTeam("t9"));
}

// Counts its calls. It is held by shared pointer so that a test can release it while a timer is
// still pending.
struct CountingDelegate : ZazKitTimerHolderDelegate {
    void onZazKitTimerFired(ZazKitTimerHolder&) override { ++fired; }
    int fired = 0;
};

TEST_F(ZazKitTest, TimerHolderKeepsOneTimerAndNoDelegate)
{
    auto delegate = std::make_shared<CountingDelegate>();
    ZazKitTimerHolder holder;
    holder.startTimer(1, delegate, false);
    advance(0.5);
    // The first timer would have fired at 1.0 s. Restarting at 0.5 s moves the only firing to 1.5
    // s, so the count is still 0 at 1.1 s and becomes 1 at 1.5 s.
    holder.startTimer(1, delegate, false); // replaces the first
    advance(0.6);
    EXPECT_EQ(delegate->fired, 0);
    advance(0.4);
    EXPECT_EQ(delegate->fired, 1);
    EXPECT_FALSE(holder.isRunning()) << "a one-shot timer is dropped";

    // A repeating timer adds one firing a second: the 1 from before plus 3 makes 4, and after
    // stopTimer() the count stays there.
    holder.startTimer(1, delegate, true);
    advance(3);
    EXPECT_EQ(delegate->fired, 4);
    holder.stopTimer();
    advance(2);
    EXPECT_EQ(delegate->fired, 4);

    holder.startTimer(1, delegate, false);
    // The test gives up its reference while the timer is pending. A holder that owned the delegate
    // would keep it alive, and one with a plain pointer would call into freed memory.
    delegate.reset();
    advance(2); // the released delegate hears nothing, and nothing fails

    auto again = std::make_shared<CountingDelegate>();
    {
        ZazKitTimerHolder gone;
        gone.startTimer(1, again, true);
    }
    advance(3);
    EXPECT_EQ(again->fired, 0) << "destroying the holder stops its timer";
}

// Answers two questions and leaves the others to the base class, which shows that defaults are
// filled in question by question.
struct OneAnswer : ZazSessionConfig {
    std::optional<int> messageLimit() const override { return 5; }
    std::optional<bool> shouldHandleReceipt() const override { return true; }
};

// A null config and a config that answers nothing must give the same values, so callers need no
// null check of their own.
TEST_F(ZazKitTest, SessionConfigHelpersGiveTheKitDefaults)
{
    using namespace sessionconfig;
    const svc::im::Message message;
    const OneAnswer answering;
    const ZazSessionConfig silent;
    // The cast gives both elements one type; a braced list of a bare nullptr and &silent would not
    // compile in a range-based for.
    for (const ZazSessionConfig* config : {static_cast<const ZazSessionConfig*>(nullptr), &silent}) {
        EXPECT_FALSE(inputBarItemTypes(config));
        EXPECT_TRUE(mediaItems(config).empty());
        EXPECT_FALSE(disableCharlet(config));
        EXPECT_FALSE(shouldHideItem(config, ZazMediaItem{}));
        EXPECT_FALSE(disableInputView(config));
        EXPECT_EQ(maxInputLength(config), 1000);
        EXPECT_FALSE(inputViewPlaceholder(config));
        EXPECT_EQ(messageLimit(config), 20);
        EXPECT_EQ(showTimestampInterval(config), 300);
        EXPECT_FALSE(disableAudioPlayedStatusIcon(config));
        EXPECT_FALSE(disableProximityMonitor(config));
        EXPECT_TRUE(autoFetchWhenOpenSession(config));
        EXPECT_FALSE(shouldHandleReceipt(config));
        EXPECT_FALSE(shouldHandleReceiptForMessage(config, message));
        EXPECT_EQ(recordType(config), 0);
        EXPECT_EQ(maxRecordDuration(config), 60);
        EXPECT_FALSE(messageDataProvider(config));
        EXPECT_TRUE(layoutConfigWithMessage(config, message));
    }
    EXPECT_EQ(messageLimit(&answering), 5);
    EXPECT_TRUE(shouldHandleReceipt(&answering));
    EXPECT_EQ(maxInputLength(&answering), 1000);
}

// Wraps raw notice content in a message of team-1, the team that the text test joins. The sender
// matters for call notices, while team notices name their actor in the content.
svc::im::MessagePtr notice(const nlohmann::json& content, const std::string& from = "")
{
    auto object = std::make_shared<svc::im::NotificationObject>();
    object->content = content;
    auto message = svc::im::Message::makeWithObject(object);
    message->from = from;
    message->session = {"team-1", svc::im::SessionType::Team};
    return message;
}

TEST_F(ZazKitTest, NoticeTextsAsTheTablesSay)
{
    auto& client = svc::im::ChatClient::sharedClient();
    // The login must settle before the team is joined, and the team must be known before texts are
    // made. The account me is the one that the texts call 你.
    client.loginManager().login("me", "402816", nullptr);
    runUntilIdle();
    svc::im::ChatServer(client).joinTeam({.teamId = "team-1", .teamName = "周末开黑", .type = svc::im::TeamType::Advanced, .members = {}});
    runUntilIdle();
    const nlohmann::json team = {{"type", 1}, {"source", "me"}};
    // The base is taken by value, so update() changes a copy and the shared team object stays as
    // it is for the next row.
    auto with = [](nlohmann::json base, const nlohmann::json& more) {
        base.update(more);
        return base;
    };
    struct Case {
        nlohmann::json content;
        std::string from;
        std::string text;
    };
    // Targets beyond the first are only counted: me, a and b give 你等3人. With no provider, account
    // a has no name, so its place in the removal text stays blank. An update of exactly one field
    // is named, while two fields give the unknown text. Call notices depend on whether the sender
    // is me. The duration 125.9 loses its fraction and becomes 125 s, shown as 02:05.
    const Case cases[] = {
        {with(team, {{"operationType", 0}, {"targets", {"me", "a", "b"}}}), "", "你邀请你等3人进入了群"},
        {with(team, {{"operationType", 1}, {"targets", {"a"}}}), "", "你将移出了群"},
        {with(team, {{"operationType", 2}}), "", "你离开了群"},
        {with(team, {{"operationType", 3}, {"updatedFields", {{"3", "新名"}}}}), "", "你更新了群名称"},
        {with(team, {{"operationType", 3}, {"updatedFields", {{"3", "新名"}, {"15", "公告"}}}}), "", "未知系统信息"},
        {with(team, {{"operationType", 4}}), "", "你解散了群"},
        {with(team, {{"operationType", 5}, {"targets", {"me"}}}), "", "你进入了群"},
        {with(team, {{"operationType", 7}, {"targets", {"me"}}}), "", "你被群主添加为群管理员"},
        {with(team, {{"operationType", 12}}), "", "未知系统信息"},
        {{{"type", 2}, {"eventType", 102}, {"duration", 125.9}}, "me", "通话拨打时长 02:05"},
        {{{"type", 2}, {"eventType", 102}, {"duration", 5}}, "a", "通话接听时长 00:05"},
        {{{"type", 2}, {"eventType", 101}}, "a", "未接听"},
        {{{"type", 2}, {"eventType", -1}}, "me", "对方正忙"},
        {{{"type", 2}, {"eventType", -1}}, "a", "已拒绝"},
        {{{"type", 2}, {"eventType", -2}}, "a", "未接通，已取消"},
        {{{"type", 3}, {"eventType", 301}, {"targets", {{{"account", "a"}, {"nick", "小白"}}, {{"account", "me"}}}}}, "", "欢迎小白,你进入直播间"},
        {{{"type", 3}, {"eventType", 305}, {"targets", {{{"account", "me"}}}}}, "", "你已被禁言"},
        {{{"type", 3}, {"eventType", 305}, {"targets", {{{"account", "a"}, {"nick", "小白"}}}}}, "", "小白被管理员禁言"},
        {{{"type", 3}, {"eventType", 311}}, "", "直播间已关闭"},
        {{{"type", 9}}, "", ""},
        {"not an object", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZazKitUtil::notificationMessage(*notice(c.content, c.from)), c.text) << c.content.dump();
    // The general function gives an empty text for a type it does not know, but the team formatter
    // called directly answers with the unknown text.
    EXPECT_EQ(ZazKitUtil::teamNotificationFormatedMessage(*notice({{"type", 2}})), "未知系统信息");

    auto tip = svc::im::Message::makeWithObject(std::make_shared<svc::im::TipObject>());
    tip->text = "已撤回";
    EXPECT_EQ(ZazKitUtil::messageTipContent(*tip), "已撤回");
    EXPECT_FALSE(ZazKitUtil::messageTipContent(*svc::im::Message::makeText("hi")));
    EXPECT_FALSE(ZazKitUtil::showNick("a", tip->session)) << "no provider: no name, never the account";
}

TEST_F(ZazKitTest, BadgeSizesAndShapes)
{
    // Fixed text metrics keep the badge sizes independent of the fonts installed on the machine.
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    const auto dot = ZazBadgeView::viewWithBadgeTip("");
    EXPECT_EQ(dot->frame().size, (ui::Size{8, 8}));
    const auto five = ZazBadgeView::viewWithBadgeTip("5");
    EXPECT_EQ(five->badgeLeftPadding, 2);
    EXPECT_FALSE(five->drawsPill());
    const auto twelve = ZazBadgeView::viewWithBadgeTip("12");
    const auto text = ui::TextMeasurer::shared().measure("12", twelve->badgeTextFont);
    // The larger of text width and height is used, so a narrow text never makes the badge narrower
    // than the text is high; 16 points of padding are added.
    EXPECT_EQ(twelve->frame().size.width, std::max(text.width, text.height) + 16);
    EXPECT_TRUE(twelve->drawsPill());
    const auto word = ZazBadgeView::viewWithBadgeTip("x");
    EXPECT_FALSE(word->drawsPill()) << "not a number: a circle";
    EXPECT_EQ(word->badgeLeftPadding, 2);
}

TEST_F(ZazKitTest, ProgressShowsPercentAndStopsAboveTheMaximum)
{
    ZazLoadProgressView progress({{0, 0}, {120, 90}});
    // The percentage is cut, not rounded: 0.999 gives 99%. Values outside 0 to 1 are held to the
    // range in the label, but only a value above 1 stops the spinner; exactly 1 keeps it turning.
    const std::tuple<double, const char*, bool> cases[] = {
        {0, "0%", true}, {-1, "0%", true}, {0.5, "50%", true}, {1, "100%", true}, {1.2, "100%", false}, {0.999, "99%", true}};
    for (const auto& [value, text, spinning] : cases) {
        progress.setProgress(value);
        EXPECT_EQ(progress.progressLabel()->text(), text) << value;
        EXPECT_EQ(progress.activityIndicator()->isAnimating(), spinning) << value;
    }
    progress.layoutSubviews();
    EXPECT_EQ(progress.maskView()->frame(), progress.bounds());
    const auto* mask = progress.maskView()->associatedObject("ZazBubbleMask");
    // The mask is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(mask);
    // The mask reaches past the 120 x 90 view by 4 points at the left, top and bottom and by 8 at
    // the right: 120 + 4 + 8 = 132 and 90 + 4 + 4 = 98.
    EXPECT_EQ(std::any_cast<ZazBubbleMask>(*mask).frame, (ui::Rect{{-4, -4}, {132, 98}}));
}

TEST_F(ZazKitTest, AvatarLoadsTheThumbnailOnlyWithAnAvatar)
{
    ZazAvatarImageView avatar;
    svc::im::Message message;
    avatar.setAvatarByMessage(message);
    EXPECT_FALSE(avatar.loadedUrl());
    EXPECT_EQ(*avatar.image()->name(), "touxiang_moren");
    message.remoteExt = {{"avatar", "http://127.0.0.1:1/files/a.jpg"}};
    avatar.setAvatarByMessage(message);
    // The thumbnail query is appended to the avatar's address. The URL is known as soon as the
    // call returns, so the test does not wait for a download.
    EXPECT_EQ(avatar.loadedUrl(), "http://127.0.0.1:1/files/a.jpg?imageView2/0/w/160/h/160");
    EXPECT_FALSE(avatar.clipsToBounds());
}

} // namespace
} // namespace kvr::test
