/*
 * Checks how a recent IM conversation becomes the texts, picture and flags of one row in the
 * message list. The fixture stores the user's tokens, a record store and one remark, and its
 * recent() helper wraps a hand-made message in the RecentSession that a MessageListViewModel is
 * built from. A table covers senders, teams and service notices, and further tests cover remarks,
 * pictures and drafts. Previews and time labels are tested through static functions that need no
 * row. Only the team with a muted notification setting needs a logged-in client.
 */
#include "ViewControllers/MessageListViewController/MessageListViewModel.h"

#include "AliasManagerMethod.h"
#include "KvrServiceAccounts.h"
#include "Models/Records/KvrRecordStore.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "app/AppTest.h"

#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// A message counts as sent by the user when its `from` equals this token.
constexpr const char* kOwnToken = "9f86d081884c7d659a2feaa0c55ad015";
// Serves as session id, as the sender of received messages and as the key its remark is stored
// under.
constexpr const char* kPeer = "a1b2c3d4";

// One conversation and the row expected from it. `unread` is both an input and the count the row
// has to report.
struct RowCase {
    const char* name;
    svc::im::SessionType sessionType;
    // Chooses the session id: the official notice account when true, kPeer otherwise, including
    // for the team cases.
    bool fromSystemAccount;
    bool sentByUser;
    const char* content; // custom content, or nullptr for the text "来"
    nlohmann::json ext;
    int unread;
    // expected
    const char* nameText;
    const char* detailText;
    bool shouldStick;
    bool canDelete;
    // nullptr means that the row must have no token at all, which is not the same as an empty one.
    const char* token;
};

class MessageListViewModelTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        svc::resetSharedServices();
        KvrRecordStore::configureDefaultDatabase();
        MySelfSingleton::sharedInstance().setToken(kOwnToken);
        MySelfSingleton::sharedInstance().setUser_token(kOwnToken);
        // The trap for the "forged token" case: a peer whose extension claims this token would
        // show up as "冒名" if remarks were looked up by the claimed token and not by the session.
        AliasManagerMethod::addAliasToAliasPlistFile(kOwnToken, {{"forged-peer", "冒名"}});
    }

    void TearDown() override
    {
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    static svc::im::RecentSession recent(const svc::im::Session& session, const std::string& from, const char* content,
                                         const nlohmann::json& ext, int unread)
    {
        auto message = std::make_shared<svc::im::Message>();
        message->session = session;
        message->from = from;
        message->remoteExt = ext;
        // The same instant that the calendar test calls now, so the rows read "10:40" and not a
        // date.
        message->timestamp = 1500000000;
        // Null content gives a plain text message; otherwise the JSON goes through the app's
        // decoder as a custom message.
        if (content) {
            message->messageType = svc::im::MessageType::Custom;
            ZIZECustomAttachmentDecoder decoder;
            message->messageObject = svc::im::objects::decodeCustom(content, &decoder);
        } else {
            message->text = "来";
        }
        return {session, message, unread};
    }
};

TEST_F(MessageListViewModelTest, RowsOfPeopleTeamsAndNoticesShowTheirSenderAndPreview)
{
    const std::string official = KvrServiceAccounts::accountId(KvrSystemAccount::OfficialNotice);
    const char* notice = R"({"type":105,"data":{"msg":"系统维护通知","name":"官方","avatar":"http://img/o.jpg","token":"svc","is_admin_send":"1"}})";
    // Holds both ends of the chat. A received message shows the sender's name, 小林, and a sent one
    // shows nameTo, 阿杰, so the row always names the other person.
    const nlohmann::json personExt = {{"name", "小林"}, {"avatar", "http://img/l.jpg"}, {"token", kPeer},
                                      {"nameTo", "阿杰"}, {"avatarTo", "http://img/j.jpg"}};
    // A notice sticks only while unread and only from a service account: with 2 unread it sticks
    // and cannot be deleted, with 0 it is the reverse, and the same content from a peer never
    // sticks. A team text needs a sender name or the admin flag to have a preview: "小白 : 来" with a
    // name, "来" with the flag, empty with neither. Badly typed fields must not throw: the number 7
    // becomes "7", and an array as token counts as none.
    const RowCase cases[] = {
        {"person received", svc::im::SessionType::P2P, false, false, nullptr, personExt, 1, "小林", "来", false, true, kPeer},
        {"person sent", svc::im::SessionType::P2P, false, true, nullptr, personExt, 0, "阿杰", "来", false, true, kPeer},
        {"forged token", svc::im::SessionType::P2P, false, false, nullptr, {{"name", "小林"}, {"token", "forged-peer"}}, 0, "小林", "来",
         false, true, "forged-peer"},
        {"team with name", svc::im::SessionType::Team, false, false, nullptr,
         {{"name", "小白"}, {"nameTo", "周末开黑"}, {"grouptoken", "g-1"}}, 0, "周末开黑", "小白 : 来", false, true, nullptr},
        {"team without name", svc::im::SessionType::Team, false, false, nullptr, {{"nameTo", "周末开黑"}}, 0, "周末开黑", "", false, true,
         nullptr},
        {"team admin", svc::im::SessionType::Team, false, false, nullptr, {{"is_admin_send", "1"}, {"nameTo", "周末开黑"}}, 0, "周末开黑",
         "来", false, true, nullptr},
        {"wrong-typed extension", svc::im::SessionType::P2P, false, false, nullptr, {{"name", 7}, {"token", nlohmann::json::array()}}, 0,
         "7", "来", false, true, nullptr},
        {"notice unread", svc::im::SessionType::P2P, true, false, notice, nullptr, 2, "官方", "系统维护通知", true, false, "svc"},
        {"notice read", svc::im::SessionType::P2P, true, false, notice, nullptr, 0, "官方", "系统维护通知", false, true, "svc"},
        {"notice from a peer", svc::im::SessionType::P2P, false, false, notice, {{"name", "小林"}}, 2, "小林", "系统维护通知", false, true,
         nullptr},
        {"data not a dictionary", svc::im::SessionType::P2P, true, false, R"({"type":105,"data":[1]})", nullptr, 1, "", "", false, true,
         nullptr},
        {"notice without msg", svc::im::SessionType::P2P, true, false, R"({"type":104,"data":{"name":"系统"}})", nullptr, 1, "系统", "",
         true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const svc::im::Session session{c.fromSystemAccount ? official : std::string(kPeer), c.sessionType};
        // In a received message the sender is the session id itself, which is how a notice comes
        // to be from the service account.
        const MessageListViewModel row(recent(session, c.sentByUser ? kOwnToken : session.sessionId, c.content, c.ext, c.unread));
        EXPECT_EQ(row.nameText, c.nameText);
        EXPECT_EQ(row.detailText, c.detailText);
        EXPECT_EQ(row.shouldStick, c.shouldStick);
        EXPECT_EQ(row.canDelete, c.canDelete);
        // The notice sent by a peer expects no token, although its content carries "svc": that
        // field counts only from a service account.
        EXPECT_EQ(row.token, c.token ? std::optional<std::string>(c.token) : std::nullopt);
        EXPECT_EQ(row.lastTimeText, "10:40");
        EXPECT_EQ(row.unreadCount, c.unread);
        EXPECT_FALSE(row.haveDraft);
    }
}

TEST_F(MessageListViewModelTest, PeopleAndTeamsTakeTheirPicturesRemarksAndNotifySetting)
{
    AliasManagerMethod::addAliasToAliasPlistFile(kOwnToken, {{kPeer, "老林"}});
    const nlohmann::json ext = {{"name", "小林"}, {"avatar", "http://img/l.jpg"}, {"nameTo", "阿杰"}};
    const MessageListViewModel received(recent({kPeer, svc::im::SessionType::P2P}, kPeer, nullptr, ext, 0));
    // The user's own remark wins over the name 小林 in the extension.
    EXPECT_EQ(received.nameText, "老林");
    // A person's picture address gets a resize suffix; the team's address further down is used as
    // it stands.
    EXPECT_EQ(received.avatarUrl, "http://img/l.jpg?imageView2/0/w/160/h/160");
    EXPECT_EQ(received.avatarImageViewRadius, 5);
    EXPECT_TRUE(received.isPushNotificationEnabled);
    const MessageListViewModel sent(recent({kPeer, svc::im::SessionType::P2P}, kOwnToken, nullptr, ext, 0));
    // The remark belongs to the peer of the session, so it also replaces nameTo when the user sent
    // the last message.
    EXPECT_EQ(sent.nameText, "老林");
    EXPECT_FALSE(sent.avatarTo);
    // The extension has no avatarTo, and the row stays without a picture instead of showing the
    // user's own one from `avatar`.
    EXPECT_EQ(sent.avatarUrl, "");

    auto& client = svc::im::ChatClient::sharedClient();
    // The login has to finish before the team is joined, since the row takes the notification
    // setting from the client's team and not from the message.
    client.loginManager().login(kOwnToken, "x", nullptr);
    runUntilIdle();
    svc::im::ChatServer(client).joinTeam({.teamId = "team-1", .teamName = "开黑", .notifyForNewMsg = false, .members = {}});
    const nlohmann::json teamExt = {{"nameTo", "周末开黑"}, {"groupAvatar", "http://img/g.jpg"}, {"grouptoken", "g-1"}};
    const MessageListViewModel team(recent({"team-1", svc::im::SessionType::Team}, kPeer, nullptr, teamExt, 0));
    EXPECT_EQ(team.nameText, "周末开黑"); // teams never take remarks
    EXPECT_EQ(team.avatarUrl, "http://img/g.jpg");
    EXPECT_EQ(team.avatarImageViewRadius, 27);
    EXPECT_EQ(team.groupToken, "g-1");
    EXPECT_FALSE(team.isPushNotificationEnabled);
}

TEST_F(MessageListViewModelTest, ADraftReplacesThePreviewAndAMissingMessageShowsNothing)
{
    KvrRecordStore::saveDraft(kPeer, "明天再约");
    const MessageListViewModel drafted(recent({kPeer, svc::im::SessionType::P2P}, kPeer, nullptr, nullptr, 0));
    // The last message is the text "来", but the draft takes its place in the preview.
    EXPECT_EQ(drafted.detailText, "[草稿] 明天再约");
    EXPECT_TRUE(drafted.haveDraft);

    // A conversation without a last message is valid input and gives empty texts, not a crash.
    const MessageListViewModel empty(svc::im::RecentSession{{"nobody", svc::im::SessionType::P2P}, nullptr, 0});
    EXPECT_EQ(empty.lastTimeText, "");
    EXPECT_EQ(empty.detailText, "");
    EXPECT_TRUE(empty.extDic.is_null());
}

TEST_F(MessageListViewModelTest, PreviewsNameEveryKindOfMessage)
{
    using Type = svc::im::MessageType;
    // The extension always has a name, so whether "小白 : " is put in front depends on the session
    // type: a P2P image gives "[图片]", a team image "小白 : [图片]".
    const auto preview = [](Type type, std::shared_ptr<svc::im::MessageObject> object = nullptr, svc::im::SessionType session = svc::im::SessionType::P2P) {
        svc::im::Message message;
        message.messageType = type;
        message.session = {"team-x", session};
        message.messageObject = std::move(object);
        message.remoteExt = {{"name", "小白"}};
        return MessageListViewModel::messageContent(message);
    };
    EXPECT_EQ(preview(Type::Image), "[图片]");
    EXPECT_EQ(preview(Type::Audio), "[语音]");
    EXPECT_EQ(preview(Type::Video), "[视频]");
    EXPECT_EQ(preview(Type::Location), "[位置]");
    EXPECT_EQ(preview(Type::File), "[文件]");
    EXPECT_EQ(preview(Type::Tip), "[提醒消息]");
    // A value without a case of its own falls back to the unknown label.
    EXPECT_EQ(preview(static_cast<Type>(42)), "[未知消息]");
    EXPECT_EQ(preview(Type::Image, nullptr, svc::im::SessionType::Team), "小白 : [图片]");
    ZIZECustomAttachmentDecoder decoder;
    const auto custom = [&](const char* content) { return preview(Type::Custom, svc::im::objects::decodeCustom(content, &decoder)); };
    EXPECT_EQ(custom(R"({"type":5,"data":{}})"), "[名片]");
    EXPECT_EQ(custom(R"({"type":6,"data":{}})"), "[红包]");
    // The preview is a fixed label; the msg text in the data is not shown.
    EXPECT_EQ(custom(R"({"type":7,"data":{"msg":"通话 00:12"}})"), "[语音通话]");
    EXPECT_EQ(custom(R"({"type":3,"data":{"catalog":"default","chartlet":"emoji_00"}})"), "[表情]");
    // Custom types without a label give an empty preview, unlike unknown message types, which get
    // "[未知消息]".
    EXPECT_EQ(custom(R"({"type":102,"data":{}})"), "");
    EXPECT_EQ(custom(R"({"type":999,"data":{}})"), "");

    const auto notification = [&](nlohmann::json content) {
        auto object = std::make_shared<svc::im::NotificationObject>();
        object->content = std::move(content);
        // Sent in a team session with a name in the extension, yet none of the expected texts has
        // the sender prefix.
        return preview(Type::Notification, object, svc::im::SessionType::Team);
    };
    EXPECT_EQ(notification({{"type", 2}, {"callType", 1}}), "[网络通话]");
    EXPECT_EQ(notification({{"type", 2}, {"callType", 2}}), "[视频聊天]");
    EXPECT_EQ(notification({{"type", 1}}), "[讨论组信息更新]"); // an unknown team counts as a discussion group
    // The type has to be a number; the string "1" is not converted and reads as unknown.
    EXPECT_EQ(notification({{"type", "1"}}), "[未知消息]");
}

TEST_F(MessageListViewModelTest, TimesReadByCalendarDay)
{
    const auto timeOf = [](double seconds) {
        auto message = std::make_shared<svc::im::Message>();
        message->timestamp = seconds;
        return MessageListViewModel::lastMessageTime(message);
    };
    const double now = 1500000000; // 2017-07-14 10:40 in Shanghai
    EXPECT_EQ(timeOf(now), "10:40");
    // 86400 seconds is one day, so each step back lands on the same time of day on an earlier
    // date.
    EXPECT_EQ(timeOf(now - 86400), "昨天");
    EXPECT_EQ(timeOf(now - 2 * 86400), "前天");
    // Beyond the day before yesterday the label is month and day: ten days before 07-14 is 07-04.
    EXPECT_EQ(timeOf(now - 10 * 86400), "07-04");
    // A timestamp that is not a number must give an empty label, as a missing message does.
    EXPECT_EQ(timeOf(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(MessageListViewModel::lastMessageTime(nullptr), "");
}

} // namespace
} // namespace kvr::test
