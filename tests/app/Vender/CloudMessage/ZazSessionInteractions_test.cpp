// The chat screen's interactions: read receipts, the long-press menu, @-mentions, drafts and voice
// recording, against the IM stand-in.
#include "ChatSessionTest.h"

#include "AliasManagerMethod.h"
#include "Models/Records/KvrRecordStore.h"
#include "Models/UserInGroup.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

#include "foundation/NotificationCenter.h"
#include "ui/Application.h"
#include "ui/MenuController.h"
#include "ui/NavigationController.h"
#include "ui/Pasteboard.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

constexpr double kInteractionsStart = 1500000000;
constexpr const char* kInteractionsTeam = "t-2002";
const svc::im::Session kInteractionsTeamSession{kInteractionsTeam, svc::im::SessionType::Team};

/// The kit's chat with the client's configuration (receipts handled), noting its recording hooks.
class InteractionsChat final : public ZazSessionViewController {
public:
    // The base class gets its own copy of the session before the body moves the parameter into the
    // configuration. Moving it earlier would hand one of the two an emptied session.
    explicit InteractionsChat(svc::im::Session session)
        : ZazSessionViewController(session), config_(std::make_shared<ZIZESessionConfig>())
    {
        config_->setSession(std::move(session));
    }
    std::shared_ptr<ZazSessionConfig> sessionConfig() override { return config_; }
    // The three recording overrides stand in for what a real screen would show: two note a word in
    // hooks, and recordFileCanBeSend answers from a flag that the test sets.
    void onRecordFailed(const std::optional<svc::im::Error>&) override { hooks.push_back("failed"); }
    bool recordFileCanBeSend(const std::string&) override { return sendable; }
    void showRecordFileNotSendReason() override { hooks.push_back("too short"); }

    std::string input() const { return inputView()->toolBar()->inputTextView()->text(); }
    void type(const std::string& text) { inputView()->toolBar()->inputTextView()->setText(text); }
    const std::shared_ptr<ZazInputView>& inputView() const { return sessionInputView(); }

    // Words in the order the hooks ran; tests compare the whole list or its last entry.
    std::vector<std::string> hooks;
    bool sendable = true;

private:
    // Built after the base class, so the sessionConfig override cannot serve it while the base
    // constructor runs.
    std::shared_ptr<ZIZESessionConfig> config_;
};

class ZazSessionInteractionsTest : public ChatSessionTest {
protected:
    void SetUp() override
    {
        ChatSessionTest::SetUp();
        KvrRecordStore::configureDefaultDatabase();
    }

    // Releases the screen objects first, then clears the process-wide menu and pasteboard so that
    // nothing leaks into the next test. The base fixture goes last because the objects above were
    // built on top of it.
    void TearDown() override
    {
        navigation.reset();
        chat.reset();
        window.reset();
        ui::MenuController::reset();
        ui::Pasteboard::reset();
        ChatSessionTest::TearDown();
    }

    // The returned reference stays usable only while the fixture or the navigation stack still
    // holds the chat. A second call replaces the fixture's pointer.
    InteractionsChat& open(const svc::im::Session& session = kPeerSession)
    {
        chat = std::make_shared<InteractionsChat>(session);
        pushOnScreen(chat);
        return *chat;
    }

    // Pops without animation and then drains the queue, so work triggered by closing is done on
    // return. The chat member still owns the controller, so leaving alone does not destroy it.
    void leave()
    {
        navigation->popViewController(false);
        runUntilIdle();
    }

    // Ids in sending order, which lets a test use back() for the latest receipt and size() to
    // prove that no extra one went out.
    std::vector<std::string> receiptIds() const
    {
        std::vector<std::string> ids;
        for (const auto& receipt : server().sentReceipts())
            ids.push_back(receipt.messageId);
        return ids;
    }

    std::shared_ptr<InteractionsChat> chat;
};

TEST_F(ZazSessionInteractionsTest, ReceiptsGoForTheNewestIncomingMessageOnlyWhileTheAppIsActive)
{
    auto older = textAt(kInteractionsStart, "older");
    auto newest = textAt(kInteractionsStart + 60, "newest");
    deliver({older, newest});
    // Must come before the chat opens; otherwise the receipt could go out at once and the empty
    // check would prove nothing.
    ui::Application::shared().enterBackground();
    open();
    EXPECT_TRUE(receiptIds().empty()) << "in the background no receipt goes";
    ui::Application::shared().becomeActive();
    runUntilIdle();
    // Two unread messages yield one receipt, carrying the id of the one sent 60 later.
    EXPECT_EQ(receiptIds(), std::vector<std::string>{newest->messageId});

    auto more = textAt(kInteractionsStart + 120, "more");
    deliver({more});
    EXPECT_EQ(receiptIds().back(), more->messageId) << "a received batch sends one more";
    EXPECT_EQ(receiptIds().size(), 2U);

    // Drops the person chat and its navigation before the team chat opens, so only the team chat
    // can account for a change in the count of two.
    chat.reset();
    navigation.reset();
    auto teamText = textAt(kInteractionsStart, "team", kInteractionsTeamSession);
    deliver({teamText});
    open(kInteractionsTeamSession);
    ui::Application::shared().becomeActive();
    runUntilIdle();
    EXPECT_EQ(receiptIds().size(), 2U) << "team chats send none";
}

TEST_F(ZazSessionInteractionsTest, APeersReceiptMovesTheReadMarkAndTheMenuCopiesAndDeletes)
{
    auto& screen = open();
    screen.onSendText("first");
    // The empty text serves two checks below: as a row that can carry the read mark, and as a
    // message whose Copy must leave the pasteboard alone.
    screen.onSendText("");
    runUntilIdle();
    ASSERT_EQ(server().pendingSends().size(), 2U);
    // Both messages are kept here because later steps need their ids and objects, long after the
    // sends have been acknowledged.
    const auto first = server().pendingSends()[0];
    const auto second = server().pendingSends()[1];
    server().acknowledgeSend(first->messageId);
    server().acknowledgeSend(second->messageId);
    runUntilIdle();
    server().sendReceipt(kPeerSession, first->messageId);
    runUntilIdle();
    // Reads the rows afresh on every call, so it reflects the latest state. Time rows have no
    // message model and are skipped. The result is a list, so a mark left behind on an older
    // message would show up as an extra entry.
    const auto marked = [&] {
        std::vector<std::string> texts;
        for (const auto& row : screen.sessionDatasource()->modelArray())
            if (const auto model = zazMessageModelOf(row); model && model->shouldShowReadLabel())
                texts.push_back(model->message()->text);
        return texts;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"first"});
    server().sendReceipt(kPeerSession, second->messageId);
    runUntilIdle();
    EXPECT_EQ(marked(), std::vector<std::string>{""}) << "the mark moves to the newest read message";
    // Calls the handler directly with an unknown id, without going through the server.
    screen.onRecvMessageReceipt({kPeerSession, {"not-shown"}});
    runUntilIdle();
    EXPECT_EQ(marked(), std::vector<std::string>{""}) << "a receipt for a message not shown changes nothing";

    // Only the type matters here: a text offers Copy and Delete with Copy first, while an image
    // offers Delete alone.
    auto picture = std::make_shared<svc::im::Message>();
    picture->messageType = svc::im::MessageType::Image;
    EXPECT_EQ(screen.menusItems(*first).size(), 2U);
    EXPECT_EQ(screen.menusItems(*first).front().title, "复制");
    ASSERT_EQ(screen.menusItems(*picture).size(), 1U);
    EXPECT_EQ(screen.menusItems(*picture).front().title, "删除");

    auto& menu = ui::MenuController::sharedMenuController();
    auto bubble = ZazSessionMessageContentView::makeContentView("ZazSessionTextContentView");
    screen.view()->addSubview(bubble);
    // A marker value: if Copy wrote the empty text, this would be overwritten.
    ui::Pasteboard::generalPasteboard().setString("kept");
    screen.onLongPressCell(second, *bubble);
    ASSERT_TRUE(menu.isMenuVisible());
    EXPECT_EQ(menu.titleOf(ui::EditAction::Copy), "复制");
    EXPECT_TRUE(menu.perform(ui::EditAction::Copy));
    EXPECT_EQ(ui::Pasteboard::generalPasteboard().string(), "kept") << "an empty text is not copied";
    EXPECT_TRUE(menu.menuItems().empty()) << "the items go when the menu hides";

    // Performing Copy hid the menu and cleared its items, so it takes another long press to reach
    // Delete.
    screen.onLongPressCell(second, *bubble);
    EXPECT_TRUE(menu.perform(ui::EditAction::Delete));
    runUntilIdle();
    // The first message was read too, so once the second is gone it is again the newest read
    // message and regains the mark without a new receipt.
    EXPECT_EQ(marked(), std::vector<std::string>{"first"}) << "deleting the marked message moves the mark";
    // The limit of 10 exceeds the two messages sent, so a count of one means the other was really
    // removed and not merely cut off.
    const auto stored = client().conversationManager().messagesInSession(kPeerSession, nullptr, 10);
    ASSERT_EQ(stored.size(), 1U) << "the message left the store";
    EXPECT_EQ(stored.front()->messageId, first->messageId);
}

TEST_F(ZazSessionInteractionsTest, MentionsStandFirstOnceAndNameTheRealSender)
{
    server().joinTeam({kInteractionsTeam, "开黑群", svc::im::TeamType::Normal, true, {{kUserToken, "阿杰"}}});
    runUntilIdle();
    // Stores a remark for ann-account in the signed-in user's list; the mention checks below
    // depend on whether this remark is found.
    AliasManagerMethod::addAliasToAliasPlistFile(kUserToken, {{"ann-account", "安安"}});
    auto& screen = open(kInteractionsTeamSession);
    // The sender account and the token inside the extension are set separately, so a message can
    // claim to come from someone else. The name in the extension is Ann in all of them.
    const auto fromAnn = [](const std::string& sender, const std::string& token) {
        auto message = textAt(kInteractionsStart, "hi", kInteractionsTeamSession, sender);
        message->remoteExt = {{"name", "Ann"}, {"token", token}};
        return message;
    };
    screen.type("hello");
    screen.onLongPressAvatar(fromAnn("bob-account", "bob-account"));
    EXPECT_EQ(screen.input(), "@Ann  hello");
    screen.onLongPressAvatar(fromAnn("bob-account", "bob-account"));
    EXPECT_EQ(screen.input(), "@Ann  hello") << "a second press changes nothing";
    // The token names ann-account but the sender is still bob-account. The remark is therefore not
    // used, the mention is again "@Ann", and as that is already in the input nothing is added.
    screen.onLongPressAvatar(fromAnn("bob-account", "ann-account"));
    EXPECT_EQ(screen.input(), "@Ann  hello") << "a forged token borrows no remark";
    // Here the token is useless and the sender is right. The remark is looked up by sender, giving
    // a mention not yet present, which goes in front of the earlier one.
    screen.onLongPressAvatar(fromAnn("ann-account", "x"));
    EXPECT_EQ(screen.input(), "@安安  @Ann  hello") << "the sender's remark wins";

    auto member = std::make_shared<UserInGroup>();
    member->nickname = "小雨";
    // The chosen member arrives as the notification's object; its nickname becomes a mention by
    // the same rule, ahead of the existing ones.
    ns::NotificationCenter::defaultCenter().post(ZazSessionViewController::kChooseAtMemberNotification, member);
    EXPECT_EQ(screen.input(), "@小雨  @安安  @Ann  hello");

    leave();
    auto& person = open();
    person.type("hello");
    // The message still belongs to the team session, so it is the open chat, not the message, that
    // decides whether a mention is allowed.
    person.onLongPressAvatar(fromAnn("ann-account", "x"));
    EXPECT_EQ(person.input(), "hello") << "person chats take no mentions";
}

TEST_F(ZazSessionInteractionsTest, DraftsAreKeptTrimmedAndRestoredIntoAnEmptyInput)
{
    auto& screen = open();
    // Spaces on both sides show that trimming happens on the way to the store: "  hi  " is saved
    // as "hi".
    screen.type("  hi  ");
    leave();
    EXPECT_EQ(KvrRecordStore::draft(kPeerSession.sessionId), "hi");
    auto& again = open();
    EXPECT_EQ(again.input(), "hi");
    EXPECT_TRUE(again.inputView()->toolBar()->inputTextView()->isFirstResponder()) << "the keyboard opens";
    // Replaces the restored "hi" with blanks. If leaving merely skipped the save, the old draft
    // would survive; the empty optional proves that it is removed.
    again.type("   ");
    leave();
    EXPECT_EQ(KvrRecordStore::draft(kPeerSession.sessionId), std::nullopt) << "blank input deletes the draft";
}

TEST_F(ZazSessionInteractionsTest, RecordingSendsOneVoiceMessageOrReportsWhyNot)
{
    auto& screen = open();
    // Counts afresh on each call; the total carries over between the scenarios below, which share
    // one screen.
    const auto sends = [&] { return server().pendingSends().size(); };

    screen.onStartRecording();
    ASSERT_TRUE(server().recordRequest());
    EXPECT_EQ(server().recordRequest()->maxDuration, 60);
    EXPECT_TRUE(screen.inputView()->isRecording());
    // The start is refused after the input already shows recording, so the failure has to switch
    // that state back as well as call the hook.
    server().failRecordingStart(7);
    runUntilIdle();
    EXPECT_FALSE(screen.inputView()->isRecording());
    EXPECT_EQ(screen.hooks, std::vector<std::string>{"failed"});

    screen.onStartRecording();
    server().beginRecording((ZazKit::mainBundlePath() / "messageTip.wav").string());
    server().reportRecordingProgress(1.5);
    runUntilIdle();
    screen.onCancelRecording();
    runUntilIdle();
    EXPECT_FALSE(screen.inputView()->isRecording());
    EXPECT_EQ(sends(), 0U) << "a cancelled recording sends nothing";

    // Recording runs and stops normally, but the file is turned down, so the reason is shown in
    // place of a send.
    screen.sendable = false;
    screen.onStartRecording();
    server().beginRecording((ZazKit::mainBundlePath() / "messageTip.wav").string());
    screen.onStopRecording();
    runUntilIdle();
    EXPECT_EQ(screen.hooks.back(), "too short");
    EXPECT_EQ(sends(), 0U);

    screen.sendable = true;
    screen.onStartRecording();
    server().beginRecording((ZazKit::mainBundlePath() / "messageTip.wav").string());
    // The user never presses stop or cancel here; the interruption alone must end the request
    // without sending.
    server().interruptRecording();
    runUntilIdle();
    EXPECT_FALSE(server().recordRequest()) << "an interruption cancels";
    EXPECT_EQ(sends(), 0U);

    screen.onStartRecording();
    server().beginRecording((ZazKit::mainBundlePath() / "messageTip.wav").string());
    screen.onStopRecording();
    runUntilIdle();
    ASSERT_EQ(sends(), 1U);
    EXPECT_EQ(server().pendingSends().front()->messageType, svc::im::MessageType::Audio);
    EXPECT_FALSE(screen.inputView()->isRecording());

    // Closes the chat with a recording still requested, then gives up the fixture's pointer. From
    // here on the screen reference must not be used, so the recording is stopped through the media
    // manager.
    screen.onStartRecording();
    leave();
    chat.reset();
    server().beginRecording((ZazKit::mainBundlePath() / "messageTip.wav").string());
    server().reportRecordingProgress(1);
    client().mediaManager().stopRecord();
    runUntilIdle();
    // The one send is the voice message from the scenario before.
    EXPECT_EQ(sends(), 1U) << "a recording that ends after the chat closed sends nothing";
}

} // namespace
} // namespace kvr::test
