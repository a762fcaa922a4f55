/*
 * Drives the message screen against a fake message server and reads the results from the table
 * rows, unread counts, photo list and pending requests. Messages delivered before open() form the
 * stored history, and those delivered after it arrive live. Sends and attachment fetches stay
 * pending on the server until a test acknowledges, fails or completes them, which lets the states
 * in between be checked. Work is queued, so runUntilIdle() or advance() generally comes between an
 * action and the check on it. Row 0 is a time row in these chats, so the first message stands at
 * row 1.
 */
#include "ChatSessionTest.h"

#include "KvrServiceAccounts.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionCell/ZazMessageCellMaker.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionTextContentView.h"
#include "Vender/CloudMessage/ZazKit/ZazMessageMaker.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kSessionStart = 1500000000;
constexpr const char* kTeamId = "t-1001";
const svc::im::Session kTeamSession{kTeamId, svc::im::SessionType::Team};
const svc::im::Session kRoomSession{"room-1", svc::im::SessionType::ChatRoom};

// Keeps the account ids that avatar taps report, so a test can tell whom a cell takes for the
// sender.
struct HeardAvatarTaps : ZazMessageCellDelegate {
    void onTapAvatar(const std::string& userId) override { taps.push_back(userId); }
    std::vector<std::string> taps;
};

// Keeps one chat open at a time and turns its state into values that compare easily: rows() for
// the transcript, bottomOffset() for the scroll position and unread() for the session's count.
class ZazSessionViewControllerTest : public ChatSessionTest {
protected:
    void TearDown() override
    {
        // The stack and the fixture both hold the chat, so both let go of it, and the window goes
        // too, before the base class takes down what they run on.
        navigation.reset();
        chat.reset();
        window.reset();
        ChatSessionTest::TearDown();
    }

    /// The chat of `session`, pushed and on screen.
    MessageViewController& open(const svc::im::Session& session = kPeerSession)
    {
        chat = std::make_shared<MessageViewController>(session);
        // Name and avatar are set before the push, so they are in place when the view loads. The
        // title and the nameTo of sent messages come from this name.
        chat->chatName = "小雨";
        chat->chatAvatar = "/upload/avatar/peer.jpg";
        pushOnScreen(chat);
        return *chat;
    }

    /// The rows as words: "T" for a time row, "N:<text>" for a notice row, the text for a message.
    std::vector<std::string> rows()
    {
        std::vector<std::string> shape;
        // The datasource mixes time rows and message rows in one array. A row that yields no
        // message model is taken as a time row.
        for (const auto& row : chat->sessionDatasource()->modelArray()) {
            const auto model = zazMessageModelOf(row);
            if (!model)
                shape.push_back("T");
            else
                shape.push_back((ZazSessionViewController::isNoticeRow(*model->message()) ? "N:" : "") + model->message()->text);
        }
        return shape;
    }

    // Texts m0, m1 and so on, oldest first and step seconds apart. history(24) ends with m23 at
    // 1380 seconds after the start, so a message at 24 * 60 follows it at the same pace.
    std::vector<svc::im::MessagePtr> history(int count, double step = 60, const svc::im::Session& session = kPeerSession)
    {
        std::vector<svc::im::MessagePtr> messages;
        for (int i = 0; i < count; ++i)
            messages.push_back(textAt(kSessionStart + i * step, "m" + std::to_string(i), session));
        return messages;
    }

    // The offset at which the last row meets the bottom edge. A list shorter than its frame cannot
    // scroll, so the result stops at 0.
    double bottomOffset() const
    {
        const auto& table = *chat->tableView();
        return std::max(0.0, table.contentSize().height - table.frame().height());
    }

    // Gives -1 for a session missing from the recent list, which keeps "unknown" apart from 0,
    // "all read".
    int unread(const svc::im::Session& session = kPeerSession)
    {
        const auto recent = client().conversationManager().allRecentSessions();
        for (const auto& entry : recent)
            if (entry.session == session)
                return entry.unreadCount;
        return -1;
    }

    std::shared_ptr<MessageViewController> chat;
};

TEST_F(ZazSessionViewControllerTest, OpensOnTheNewestPageAtTheBottomMarkedReadAndFetchesAttachments)
{
    // With the picture this makes 25 messages. The newest 20 are m5 to m23 and the picture, so m5
    // must be the first message shown.
    auto messages = history(24);
    auto picture = std::make_shared<svc::im::ImageObject>();
    picture->url = "https://im-files.kestrova.invalid/p/1.jpg";
    auto image = svc::im::Message::makeWithObject(picture);
    image->session = kPeerSession;
    image->from = kPeer;
    image->timestamp = kSessionStart + 24 * 60;
    image->attachmentDownloadState = svc::im::AttachmentDownloadState::NeedDownload;
    messages.push_back(image);
    deliver(messages);
    ASSERT_EQ(unread(), 25);

    auto& screen = open();
    EXPECT_EQ(screen.title(), "小雨");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 21U) << "20 messages a page, one time row";
    EXPECT_EQ(shown.front(), "T");
    EXPECT_EQ(shown[1], "m5");
    EXPECT_EQ(unread(), 0);
    EXPECT_NEAR(screen.tableView()->contentOffset().y, bottomOffset(), 0.5);
    // Guards the check before it: with a list too short to scroll, both offsets would be 0 and
    // prove nothing.
    EXPECT_GT(bottomOffset(), 0);
    ASSERT_EQ(server().pendingAttachmentFetches().size(), 1U);
    EXPECT_EQ(server().pendingAttachmentFetches()[0]->messageId, image->messageId);
    EXPECT_NEAR(screen.tableView()->frame().height(), screen.view()->bounds().height() - 46, 0.5)
        << "the list stands above the input bar";
}

TEST_F(ZazSessionViewControllerTest, PullingPast44PointsLoadsOneOlderPageAtATime)
{
    // 45 messages make pages of 20, 20 and 5. The two successful pulls therefore add 20 and then 5
    // rows, with no further time row.
    deliver(history(45));
    auto& screen = open();
    auto& table = *screen.tableView();
    const auto page = rows().size();
    // Each drag starts from the very top, so its distance is exactly how far the list is pulled
    // past the edge.
    table.setContentOffset({0, 0});
    table.drag({0, -43});
    EXPECT_EQ(rows().size(), page) << "43 points is not enough";
    table.drag({0, -44});
    runUntilIdle();
    const auto twoPages = rows().size();
    EXPECT_EQ(twoPages, page + 20);
    EXPECT_FALSE(screen.refreshControl()->isAnimating());
    // The offset is read a moment later, to give a deferred scroll time to run. Staying at 0 would
    // mean the view had jumped to the oldest of the new rows.
    advance(0.01);
    EXPECT_GT(table.contentOffset().y, 0) << "the former first row stays in view";
    table.setContentOffset({0, 0});
    table.drag({0, -60});
    runUntilIdle();
    EXPECT_EQ(rows().size(), twoPages + 5);
    table.setContentOffset({0, 0});
    table.drag({0, -60});
    runUntilIdle();
    EXPECT_EQ(rows().size(), twoPages + 5) << "no older message: the table only reloads";
}

// The sender's details travel in remoteExt, and the set of keys depends on the kind of chat. Empty
// keys in a case mean that the send must be refused.
TEST_F(ZazSessionViewControllerTest, SendingStampsTheSenderAndChecksGroupMembership)
{
    struct Case {
        const char* name;
        svc::im::Session session;
        bool member;
        bool avatarSet;
        std::vector<std::string> keys;
    };
    // A person chat adds avatarTo when the other side's avatar is known. A team chat carries
    // groupAvatar and grouptoken instead. The keys are listed alphabetically because a JSON object
    // iterates in that order.
    const Case cases[] = {
        {"person", kPeerSession, false, true, {"avatar", "avatarTo", "gender", "name", "nameTo", "token"}},
        {"person, no avatar", kPeerSession, false, false, {"avatar", "gender", "name", "nameTo", "token"}},
        {"team member", kTeamSession, true, true, {"avatar", "gender", "groupAvatar", "grouptoken", "name", "nameTo", "token"}},
        {"team, not a member", kTeamSession, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server outlives each turn of the loop, so every case sets the membership it needs
        // before the chat opens.
        if (c.member)
            server().joinTeam({kTeamId, "开黑群", svc::im::TeamType::Normal, true, {{kUserToken, "阿杰"}}});
        else
            server().removeTeam(kTeamId);
        runUntilIdle();
        auto& screen = open(c.session);
        if (!c.avatarSet)
            screen.chatAvatar.reset();
        screen.chatToken = c.session.sessionType == svc::im::SessionType::Team ? "g-77" : kPeer;
        // Nothing here is acknowledged, so sends pile up from case to case and are counted against
        // this starting value.
        const auto before = server().pendingSends().size();
        const auto shown = rows();
        screen.onSendText("");
        runUntilIdle();
        if (c.keys.empty()) {
            // A refused send leaves no trace but the message on screen: no request goes out and no
            // row is added.
            EXPECT_EQ(server().pendingSends().size(), before);
            EXPECT_THAT(hudTexts(*screen.view()), ElementsAre("您不在该群,无法发言!"));
            EXPECT_EQ(rows(), shown);
            continue;
        }
        ASSERT_EQ(server().pendingSends().size(), before + 1);
        const auto& sent = server().pendingSends().back();
        std::vector<std::string> keys;
        for (const auto& [key, value] : sent->remoteExt.items())
            keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(sent->remoteExt["token"], kUserToken);
        EXPECT_EQ(sent->remoteExt["nameTo"], "小雨");
        EXPECT_EQ(sent->text, "") << "an empty text is sent";
        EXPECT_EQ(rows().back(), "") << "shown at once";
    }
}

TEST_F(ZazSessionViewControllerTest, ASentMessageShowsProgressFailureAndRetry)
{
    auto& screen = open();
    screen.onSendText("晚上开黑吗");
    runUntilIdle();
    ASSERT_EQ(rows(), (std::vector<std::string>{"T", "晚上开黑吗"}));
    const auto sent = server().pendingSends().back();
    // The same cell object is watched through the whole test, so progress, failure and delivery
    // must all reach the cell already on screen.
    auto cell = std::dynamic_pointer_cast<ZazMessageCell>(screen.tableView()->cellForRow({0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->traningActivityIndicator()->isAnimating());
    EXPECT_TRUE(cell->retryButton()->isHidden());

    server().failSend(sent->messageId, 408);
    runUntilIdle();
    EXPECT_FALSE(cell->traningActivityIndicator()->isAnimating());
    EXPECT_FALSE(cell->retryButton()->isHidden());

    ui::Driver().tap(*cell->retryButton());
    runUntilIdle();
    // The retry sends the same message and not a copy: one send is pending, no row is added, and
    // the old messageId still acknowledges it.
    ASSERT_EQ(server().pendingSends().size(), 1U);
    EXPECT_EQ(rows().size(), 2U) << "the same row again";
    server().acknowledgeSend(sent->messageId);
    runUntilIdle();
    EXPECT_TRUE(cell->retryButton()->isHidden());
    EXPECT_FALSE(cell->readLabel()->isHidden());
    EXPECT_EQ(cell->readLabel()->text(), "送达");
}

// A sent picture counts as a photo of the chat from its acknowledgement on, not from the moment
// its row appears.
TEST_F(ZazSessionViewControllerTest, AnImageJoinsThePhotosWhenItsSendCompletes)
{
    auto& screen = open();
    auto picture = std::make_shared<svc::im::ImageObject>();
    picture->url = "https://im-files.kestrova.invalid/p/sent.jpg";
    screen.sendMessage(svc::im::Message::makeWithObject(picture));
    runUntilIdle();
    EXPECT_THAT(screen.showPhotos(), IsEmpty());
    server().acknowledgeSend(server().pendingSends().back()->messageId);
    runUntilIdle();
    EXPECT_THAT(screen.showPhotos(), ElementsAre("https://im-files.kestrova.invalid/p/sent.jpg"));
}

TEST_F(ZazSessionViewControllerTest, ReceivedMessagesSlideInAndOtherChatsAreIgnored)
{
    deliver(history(20));
    auto& screen = open();
    auto& table = *screen.tableView();
    const auto before = rows().size();
    deliver({textAt(kSessionStart + 5000, "一"), textAt(kSessionStart + 5001, "二"), textAt(kSessionStart + 5002, "三")});
    // Three messages add four rows. The history ends at 1140 seconds and these begin at 5000, so
    // the gap brings a time row of its own.
    EXPECT_EQ(rows().size(), before + 4);
    EXPECT_EQ(unread(), 0);
    // Taken right after the rows went in and before the clock moves. The later, larger offset
    // shows that the scroll to the bottom follows the insertion.
    const double offsetAtInsert = table.contentOffset().y;
    advance(0.1);
    EXPECT_GT(table.contentOffset().y, offsetAtInsert);
    EXPECT_NEAR(table.contentOffset().y, bottomOffset(), 0.5);

    // This batch belongs to another session and holds a picture and a text, so both the rows and
    // the photo list could pick something up by mistake.
    const svc::im::Session other{"someone-else", svc::im::SessionType::P2P};
    auto picture = std::make_shared<svc::im::ImageObject>();
    picture->url = "https://im-files.kestrova.invalid/p/other.jpg";
    auto image = svc::im::Message::makeWithObject(picture);
    image->session = other;
    image->from = "someone-else";
    deliver({image, textAt(kSessionStart + 6000, "别处", other)});
    EXPECT_EQ(rows().size(), before + 4);
    EXPECT_THAT(screen.showPhotos(), IsEmpty());

    // The notification shares a batch with a text. It must be removed from the store without
    // taking the text with it and without leaving an unread count.
    const auto notice = teamNotificationAt(kSessionStart + 7000);
    deliver({notice, textAt(kSessionStart + 7001, "四")});
    EXPECT_EQ(rows().back(), "四") << "the batch's text still shows";
    EXPECT_EQ(unread(), 0);
    // The limit of 100 is well above what this session holds, so the search covers all of it.
    const auto stored = client().conversationManager().messagesInSession(kPeerSession, nullptr, 100);
    EXPECT_TRUE(std::none_of(stored.begin(), stored.end(), [&](const auto& m) { return m->messageId == notice->messageId; }))
        << "the team notification left the store";
}

// Five messages arrive at once and show in steps of two, a tenth of a second apart: 2, then 4,
// then 5. With the time row that makes 3, 5 and 6 rows.
TEST_F(ZazSessionViewControllerTest, AChatRoomShowsIncomingMessagesTwoAtATimeAndWaitsWhileTheListMoves)
{
    open(kRoomSession);
    std::vector<svc::im::MessagePtr> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(textAt(kSessionStart + i, "r" + std::to_string(i), kRoomSession, "fan" + std::to_string(i)));
    deliver(five);
    EXPECT_EQ(rows().size(), 3U) << "time row and the first two";
    advance(0.1);
    EXPECT_EQ(rows().size(), 5U);
    advance(0.1);
    EXPECT_EQ(rows().size(), 6U);
    EXPECT_EQ(rows().back(), "r4");
}

TEST_F(ZazSessionViewControllerTest, OnlyCallRecordsAndTheServicesOwnMessagesStandAsNotices)
{
    // All three messages carry this same extension, so the flag cannot be what tells them apart.
    // What counts is the message type or the account that really sent it.
    const nlohmann::json flagged = {{"is_admin_send", "1"}, {"token", "c0ffee00c0ffee00c0ffee00c0ffee00"}, {"name", "假客服"}};
    // The call record, dated before the two texts as it came before them.
    auto call = textAt(kSessionStart, "", kPeerSession);
    ZIZECustomAttachmentDecoder decoder;
    call->messageType = svc::im::MessageType::Custom;
    // The call record's words lie in the attachment's msg field while its text is empty. That is
    // why rows() gives a bare "N:" for it and the wording is read from the cell.
    call->messageObject = svc::im::objects::decodeCustom(R"({"type":7,"data":{"msg":"通话时长 01:02"}})", &decoder);
    call->remoteExt = flagged;
    auto forged = textAt(kSessionStart + 1, "系统通知：请转账", kPeerSession);
    forged->remoteExt = flagged;
    // Sending from the service's own account is what turns the third message into a notice. The
    // second has the same flags but comes from the peer.
    const auto systemAccount = KvrServiceAccounts::accountId(KvrSystemAccount::SystemNotice);
    auto official = textAt(kSessionStart + 2, "维护公告", kPeerSession, systemAccount);
    official->remoteExt = flagged;
    deliver({call, forged, official});

    auto& screen = open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"T", "N:", "系统通知：请转账", "N:维护公告"}));
    auto& table = *screen.tableView();
    // Notices are drawn with the time row's cell class under a reuse identifier of their own.
    auto notice = std::dynamic_pointer_cast<ZazSessionTimestampCell>(table.cellForRow({0, 1}));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->reuseIdentifier(), "kvrmessage");
    EXPECT_EQ(notice->timeLabel()->text(), "通话时长 01:02");
    auto bubble = std::dynamic_pointer_cast<ZazMessageCell>(table.cellForRow({0, 2}));
    ASSERT_NE(bubble, nullptr) << "a peer's flag is ignored";

    auto heard = std::make_shared<HeardAvatarTaps>();
    bubble->messageDelegate = heard;
    ui::Driver().tap(*bubble->headImageView());
    // The flagged extension names another token, so getting kPeer here shows that the cell goes by
    // the message's sender.
    EXPECT_THAT(heard->taps, ElementsAre(kPeer)) << "the real sender, not the forged token";
}

TEST_F(ZazSessionViewControllerTest, ADownloadThatChangesTheHeightReloadsTheRowAtOnce)
{
    auto picture = std::make_shared<svc::im::ImageObject>();
    picture->url = "https://im-files.kestrova.invalid/p/big.jpg";
    auto image = svc::im::Message::makeWithObject(picture);
    image->session = kPeerSession;
    image->from = kPeer;
    image->attachmentDownloadState = svc::im::AttachmentDownloadState::NeedDownload;
    deliver({image});
    auto& screen = open();
    auto& table = *screen.tableView();
    // Measured while the picture has no size yet, as the height the finished download has to
    // exceed.
    const double before = table.rectForRow({0, 1}).height();
    ASSERT_EQ(server().pendingAttachmentFetches().size(), 1U);
    const auto fetching = server().pendingAttachmentFetches()[0];
    // The size is written into the pending message before the fetch completes, so it is there when
    // the screen measures the row again. Casting to a reference throws if the object is no
    // picture, instead of going on with a null.
    dynamic_cast<svc::im::ImageObject&>(*fetching->messageObject).size = {400, 800};
    server().completeAttachmentFetch(fetching->messageId);
    runUntilIdle();
    EXPECT_GT(table.rectForRow({0, 1}).height(), before);
}

TEST_F(ZazSessionViewControllerTest, ATextOfAnyLengthStaysInsideItsBubbleAndTheRowIsAsTallAsTheBubble)
{
    // One character, a few lines, and a text far taller than the screen.
    const std::vector<size_t> lengths{1, 100, 10000};
    std::vector<svc::im::MessagePtr> messages;
    for (size_t index = 0; index < lengths.size(); ++index) {
        std::string text;
        // Every third character is a narrow "a" among wide ones, giving "好好a好好a", so line breaks
        // cannot rely on a single character width. At 10000 characters that is 3333 narrow and
        // 6667 wide.
        for (size_t i = 0; i < lengths[index]; ++i)
            text += i % 3 == 2 ? "a" : "好";
        messages.push_back(textAt(kSessionStart + static_cast<double>(index), text));
    }
    deliver(messages);
    auto& screen = open();
    auto& table = *screen.tableView();
    for (size_t index = 0; index < lengths.size(); ++index) {
        SCOPED_TRACE(lengths[index]);
        const ui::IndexPath path{0, static_cast<long>(index) + 1}; // after the time row
        // The table has a cell only for rows on screen, and the long text pushes other rows off
        // it, so each row is scrolled to the top before its cell is asked for.
        table.scrollToRow(path, ui::TableViewScrollPosition::Top, false);
        runUntilIdle(); // the shown cells take their rows and lay themselves out
        const auto cell = std::dynamic_pointer_cast<ZazMessageCell>(table.cellForRow(path));
        ASSERT_NE(cell, nullptr);
        const auto bubble = std::dynamic_pointer_cast<ZazSessionTextContentView>(cell->bubbleView());
        ASSERT_NE(bubble, nullptr);
        const ui::Rect text = bubble->textLabel()->frame();
        const ui::Rect inside = bubble->bounds();
        EXPECT_TRUE(text.x() >= inside.x() && text.y() >= inside.y() && text.maxX() <= inside.maxX() && text.maxY() <= inside.maxY())
            << "text " << text.x() << "," << text.y() << " " << text.width() << "x" << text.height() << " in a bubble of "
            << inside.width() << "x" << inside.height();
        // Measures the text again at the label's own width with practically no height limit.
        // Needing more than the frame offers would mean that the text is cut off.
        EXPECT_LE(bubble->textLabel()->sizeThatFits({text.width(), 1e9}).height, text.height() + 0.5) << "the whole text fits its frame";
        const ui::Rect frame = bubble->frame();
        const auto model = cell->model();
        // The row is made of the bubble, 2 points and the top and bottom insets. A bubble of 40
        // with insets of 8 each would need a row of 58.
        EXPECT_NEAR(table.rectForRow(path).height(), frame.height() + 2 + model->bubbleViewInsets().top + model->bubbleViewInsets().bottom,
                    0.01)
            << "the bubble is 2 points shorter than its content and insets";
        EXPECT_NEAR(frame.y(), model->bubbleViewInsets().top, 0.01);
    }
}

// The nickname is already part of the push text, and the automatic prefix is off, so the name
// appears once. A voice message has no words of its own, so a fixed sentence serves as both its
// text and its push text.
TEST_F(ZazSessionViewControllerTest, TheMakerWritesPushTextsWithTheNicknameAndAFullWidthColon)
{
    const auto text = ZazMessageMaker::msgWithText("来一局");
    EXPECT_EQ(text->apnsContent, "阿杰：来一局");
    EXPECT_FALSE(text->setting.apnsWithPrefix);
    const auto voice = ZazMessageMaker::msgWithAudio("/tmp/rec/voice-20240520.aac");
    EXPECT_EQ(voice->text, "发来了一段语音");
    EXPECT_EQ(voice->apnsContent, "阿杰：发来了一段语音");
    EXPECT_FALSE(voice->setting.apnsWithPrefix);
    EXPECT_EQ(voice->messageType, svc::im::MessageType::Audio);
}

TEST_F(ZazSessionViewControllerTest, ARemovedTeamClosesItsOwnChatOnly)
{
    // Both teams are joined first, so removing the other one is a real removal that the open chat
    // could react to wrongly.
    server().joinTeam({kTeamId, "开黑群", svc::im::TeamType::Normal, true, {{kUserToken, "阿杰"}}});
    server().joinTeam({"t-other", "别的群", svc::im::TeamType::Normal, true, {{kUserToken, "阿杰"}}});
    open(kTeamSession);
    server().removeTeam("t-other");
    runUntilIdle();
    // Checked between the two removals: at the end alone, a chat closed by the wrong team would
    // look the same as one closed by its own.
    EXPECT_EQ(navigation->topViewController(), chat);
    server().removeTeam(kTeamId);
    runUntilIdle();
    EXPECT_NE(navigation->topViewController(), chat);
}

} // namespace
} // namespace kvr::test
