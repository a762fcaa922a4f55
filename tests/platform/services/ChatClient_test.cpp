/*
 * Exercises the chat client from login to sending, receiving, history, teams and downloads, while
 * a ChatServer object plays the service for the same client. A recorder registered with four
 * managers turns delegate calls into text lines. A test acts through a manager or the server,
 * drains the main queue and compares the lines in order. Most tests log in first, because sending
 * is refused and incoming messages are dropped without a login. Messages also go to a store file
 * for the account, which two tests open directly.
 */
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "support/PlatformTest.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace {

using namespace svc::im;
using ::testing::ElementsAre;

const Session kAlice{"alice", SessionType::P2P};
const Session kTeam{"team-1", SessionType::Team};

/// Understands only {"type": 5, "data": {...}}; throws on "boom".
class CardDecoder : public CustomAttachmentDecoder {
public:
    // encode() writes the same shape that decodeAttachment() accepts, so a card survives the round
    // trip.
    struct Card : CustomAttachment {
        nlohmann::json data;
        std::optional<std::string> encode() const override { return nlohmann::json{{"type", 5}, {"data", data}}.dump(); }
    };
    std::shared_ptr<CustomAttachment> decodeAttachment(const std::string& content) override
    {
        // Stands for a decoder that fails with an exception; the client must treat that like a
        // null result.
        if (content == "boom")
            throw std::runtime_error("decoder failure");
        // With exceptions turned off, bad text gives a discarded value instead of a throw. That
        // value is not an object, so the next check turns it away.
        const auto json = nlohmann::json::parse(content, nullptr, false);
        // The object check has to come first, because value() throws on anything that is not an
        // object. A missing type reads as null, which is not equal to 5.
        if (!json.is_object() || json.value("type", nlohmann::json()) != 5 || !json["data"].is_object())
            return nullptr;
        auto card = std::make_shared<Card>();
        card->data = json["data"];
        return card;
    }
};

/// Writes every event it hears as one line, in order.
class Recorder : public LoginManagerDelegate, public ConversationManagerDelegate, public ChatManagerDelegate,
                 public TeamManagerDelegate {
public:
    std::vector<std::string> events;

    void onKick(int code, int) override { events.push_back("kick " + std::to_string(code)); }
    void onAutoLoginFailed(const Error& error) override { events.push_back("auto-login failed " + std::to_string(error.code)); }
    void didAddRecentSession(const RecentSession& recent, int total) override { note("added", recent, total); }
    void didUpdateRecentSession(const RecentSession& recent, int total) override { note("updated", recent, total); }
    void didRemoveRecentSession(const RecentSession& recent, int total) override { note("removed", recent, total); }
    void messagesDeletedInSession(const Session& session) override { events.push_back("deleted in " + session.sessionId); }
    void willSendMessage(const MessagePtr& message) override { events.push_back("will send " + message->text); }
    void sendMessageProgress(const MessagePtr&, float progress) override
    {
        // Turned into a whole percentage, so 0.5 is recorded as "progress 50".
        events.push_back("progress " + std::to_string(static_cast<int>(progress * 100)));
    }
    void didSendMessage(const MessagePtr& message, const std::optional<Error>& error) override
    {
        // The code is added just for a failure, so a bare "sent hello" means delivery without an
        // error.
        events.push_back("sent " + message->text + (error ? " error " + std::to_string(error->code) : ""));
    }
    void onRecvMessages(const std::vector<MessagePtr>& messages) override
    {
        events.push_back("received " + std::to_string(messages.size()));
    }
    void onTeamRemoved(const Team& team) override { events.push_back("team removed " + team.teamId); }

private:
    // Gives the three session events one format. The first number is the unread count of that
    // session, the second the count over all sessions, as in "updated alice unread 2 total 3".
    void note(const char* what, const RecentSession& recent, int total)
    {
        events.push_back(std::string(what) + " " + recent.session.sessionId + " unread " +
                         std::to_string(recent.unreadCount) + " total " + std::to_string(total));
    }
};

class ChatClientTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        client = std::make_unique<ChatClient>();
        // The server is built on the client and drives it, so the client has to exist first.
        server = std::make_unique<ChatServer>(*client);
        recorder = std::make_shared<Recorder>();
        client->loginManager().addDelegate(recorder);
        client->conversationManager().addDelegate(recorder);
        client->chatManager().addDelegate(recorder);
        client->teamManager().addDelegate(recorder);
        client->registerCustomDecoder(std::make_shared<CardDecoder>());
    }

    // Waits until the login is answered and then empties the recorder, so a test's first
    // expectation sees just what the test itself caused.
    void logIn()
    {
        client->loginManager().login("account-token", "123456", nullptr);
        runUntilIdle();
        recorder->events.clear();
    }

    // Runs the queue, then returns the lines and leaves an empty list behind. Two calls in a row
    // therefore never report the same event twice.
    std::vector<std::string> takeEvents()
    {
        runUntilIdle();
        return std::exchange(recorder->events, {});
    }

    // Members are destroyed in reverse order, so the server goes before the client it refers to.
    // Keep the client declared first.
    std::unique_ptr<ChatClient> client;
    std::unique_ptr<ChatServer> server;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(ChatClientTest, ManualLoginAnswersThroughItsCompletion)
{
    std::vector<int> answers;
    // Writes 0 for "no error", so that one list shows how often the completion ran as well as with
    // what result.
    auto completion = [&](const std::optional<Error>& error) { answers.push_back(error ? error->code : 0); };

    // The refusal holds for one login: the same call succeeds further down without any reset.
    server->refuseNextLogin(errors::kAccountFrozen);
    client->loginManager().login("account-token", "123456", completion);
    EXPECT_TRUE(answers.empty()) << "the answer arrives later, on the main queue";
    runUntilIdle();
    EXPECT_FALSE(client->loginManager().isLogined());
    EXPECT_EQ(client->loginManager().currentAccount(), "");

    client->loginManager().login("account-token", "123456", completion);
    runUntilIdle();
    // The frozen account arrives as 301, then the second login adds 0. The logout below adds
    // another 0 to the same list.
    EXPECT_THAT(answers, ElementsAre(301, 0));
    EXPECT_TRUE(client->loginManager().isLogined());
    EXPECT_EQ(client->loginManager().currentAccount(), "account-token");

    client->loginManager().logout(completion);
    runUntilIdle();
    EXPECT_THAT(answers, ElementsAre(301, 0, 0));
    EXPECT_EQ(client->loginManager().currentAccount(), "");
}

TEST_F(ChatClientTest, KickAndRefusedAutomaticLoginReachTheDelegatesOnce)
{
    client->loginManager().autoLogin("account-token", "123456");
    EXPECT_TRUE(client->loginManager().isLogined()) << "stored data is usable before the service answers";
    // The refusal ends the login that autoLogin() had assumed. The kick that follows finds nobody
    // logged in and leaves no line of its own.
    server->failAutoLogin(417);
    server->kick(3); // no longer logged in: nothing more to end
    EXPECT_THAT(takeEvents(), ElementsAre("auto-login failed 417"));

    logIn();
    server->kick(2);
    // The kick has already ended the login, so this text is dropped: it is neither announced nor
    // counted as unread.
    server->deliverText(kAlice, "alice", "after the kick");
    EXPECT_THAT(takeEvents(), ElementsAre("kick 2"));
    EXPECT_EQ(client->conversationManager().allUnreadCount(), 0);
}

TEST_F(ChatClientTest, ReceivedMessagesUpdateRecentSessionsAndUnreadCountsInOrder)
{
    logIn();
    auto first = std::make_shared<Message>();
    first->session = kAlice;
    first->from = "alice";
    first->text = "hi";
    // Copies the message instead of sharing the pointer, since changing the text through a second
    // pointer would change the first message too.
    auto second = std::make_shared<Message>(*first);
    second->text = "there";
    auto third = std::make_shared<Message>(*first);
    third->session = kTeam;
    third->from = "bob";
    server->deliverMessages({first, second, third});

    // Sessions are updated message by message, and the batch is announced once at the end. The
    // total runs 1, 2, 3 while the counts of the two sessions end at 2 and 1.
    EXPECT_THAT(takeEvents(), ElementsAre("added alice unread 1 total 1", "updated alice unread 2 total 2",
                                          "added team-1 unread 1 total 3", "received 3"));
    const auto recents = client->conversationManager().allRecentSessions();
    ASSERT_EQ(recents.size(), 2u);
    // The session with the latest message leads the list, ahead of the one that was added first.
    EXPECT_EQ(recents[0].session, kTeam);
    EXPECT_EQ(recents[1].lastMessage->text, "there");
    EXPECT_FALSE(recents[1].lastMessage->isOutgoingMsg);
    EXPECT_EQ(client->conversationManager().allUnreadCount(), 3);
}

// The service may hand out a batch again (a restart, a history sent once more): what the store
// holds is neither counted, stored, shown nor announced twice, and only the new of a mixed batch is.
TEST_F(ChatClientTest, ABatchDeliveredAgainChangesNothingAndOnlyItsNewMessagesCount)
{
    logIn();
    // Makes a new object on each call, so a repeated message cannot be recognised by its pointer.
    // With one timestamp for all, time cannot tell m1 and m3 apart either; the id has to.
    const auto message = [](const Session& session, const std::string& id, const std::string& text) {
        auto made = std::make_shared<Message>();
        made->session = session;
        made->from = session.sessionId;
        made->messageId = id;
        made->text = text;
        made->timestamp = 1000;
        return made;
    };
    server->deliverMessages({message(kAlice, "m1", "hi"), message(kTeam, "m2", "team")});
    EXPECT_THAT(takeEvents(), ElementsAre("added alice unread 1 total 1", "added team-1 unread 1 total 2", "received 2"));

    server->deliverMessages({message(kAlice, "m1", "hi"), message(kTeam, "m2", "team")});
    EXPECT_THAT(takeEvents(), ElementsAre()) << "a batch the store holds tells no one";
    auto& conversations = client->conversationManager();
    EXPECT_EQ(conversations.allUnreadCount(), 2);
    EXPECT_EQ(conversations.messagesInSession(kAlice, nullptr, 10).size(), 1u);

    conversations.markAllMessagesReadInSession(kAlice);
    // Throws away the line that marking as read produced, so the next check sees just the batch.
    takeEvents();
    // m1 is already held, m3 is new, and its second copy is a repeat within the batch. Alice
    // therefore goes from 0 to 1 unread, and with the one still unread in the team the total is 2.
    server->deliverMessages({message(kAlice, "m1", "hi"), message(kAlice, "m3", "new"), message(kAlice, "m3", "new")});
    EXPECT_THAT(takeEvents(), ElementsAre("updated alice unread 1 total 2", "received 1"))
        << "read stays read; a message twice in one batch counts once";
    EXPECT_EQ(conversations.messagesInSession(kAlice, nullptr, 10).size(), 2u);
}

TEST_F(ChatClientTest, MarkingReadAndDeletingChangeCountsAndTellTheDelegates)
{
    logIn();
    server->deliverText(kAlice, "alice", "one");
    // Keeps the delivered message, because deleteMessage() takes the message itself.
    const auto two = server->deliverText(kAlice, "alice", "two");
    server->deliverText(kTeam, "bob", "hello team");
    takeEvents();

    auto& conversations = client->conversationManager();
    conversations.markAllMessagesReadInSession(kAlice);
    conversations.markAllMessagesReadInSession(kAlice); // already read: nothing to tell
    conversations.deleteMessage(two);
    conversations.deleteAllmessagesInSession(kTeam, true);
    // Before this there are 3 unread, 2 from alice and 1 in the team. Reading alice leaves 1.
    // Deleting "two" updates her session again, since its last message falls back to "one". The
    // team's messages go with a single line, and its session disappears without a "removed" line.
    EXPECT_THAT(takeEvents(), ElementsAre("updated alice unread 0 total 1", "updated alice unread 0 total 1",
                                          "deleted in team-1"));
    ASSERT_EQ(conversations.allRecentSessions().size(), 1u);
    EXPECT_EQ(conversations.allRecentSessions()[0].lastMessage->text, "one");
    EXPECT_EQ(conversations.allUnreadCount(), 0);

    // Starts out as an error, so an empty value afterwards proves that the completion ran and
    // reported success.
    std::optional<Error> remoteAnswer{Error{-1, ""}};
    conversations.deleteRecentSession(conversations.allRecentSessions()[0]);
    conversations.deleteRemoteSessions({kAlice}, [&](const std::optional<Error>& error) { remoteAnswer = error; });
    // The local removal accounts for the one line; deleting on the service tells the delegates
    // nothing further.
    EXPECT_THAT(takeEvents(), ElementsAre("removed alice unread 0 total 0"));
    EXPECT_FALSE(remoteAnswer.has_value());
    EXPECT_THAT(server->deletedRemoteSessions(), ElementsAre(kAlice));
    EXPECT_TRUE(conversations.allRecentSessions().empty());
    EXPECT_EQ(conversations.messagesInSession(kAlice, nullptr, 10).size(), 1u) << "removing the session keeps its messages";
}

TEST_F(ChatClientTest, CustomContentTheDecoderRejectsIsKeptAsUnsupported)
{
    logIn();
    // The first three fail for different reasons: text that is no JSON, a type the decoder does
    // not know, and an exception. The last one is a proper card.
    for (const std::string content : {"not json", R"({"type":99,"data":{}})", "boom", R"({"type":5,"data":{"a":1}})"})
        server->deliverCustom(kAlice, "alice", content);
    runUntilIdle();

    const auto stored = client->conversationManager().messagesInSession(kAlice, nullptr, 10);
    ASSERT_EQ(stored.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stored[i]->messageType, MessageType::Custom);
        EXPECT_EQ(stored[i]->attachment(), nullptr);
    }
    // The original text is kept beside the missing attachment, so nothing of the message is lost.
    EXPECT_EQ(static_cast<const CustomObject&>(*stored[0]->messageObject).content, "not json");
    // History runs from oldest to newest, so index 3 is the fourth delivery. The cast shows that
    // the attachment is the decoder's own object and not a generic one.
    const auto card = std::dynamic_pointer_cast<CardDecoder::Card>(stored[3]->attachment());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->data["a"], 1);
}

TEST_F(ChatClientTest, SendingReportsProgressAndDeliveryAndAFailedMessageCanBeSentAgain)
{
    // The refusal comes back as the return value at once, with no need to run the queue.
    EXPECT_EQ(client->chatManager().sendMessage(Message::makeText("early"), kAlice)->code, errors::kNotLoggedIn);
    logIn();
    const auto message = Message::makeText("hello");
    // An empty result means that the message was accepted, not that it arrived. The outcome
    // follows later through didSendMessage().
    ASSERT_FALSE(client->chatManager().sendMessage(message, kAlice));
    EXPECT_EQ(message->deliveryState, DeliveryState::Delivering);
    ASSERT_THAT(server->pendingSends(), ElementsAre(message));

    server->reportProgress(message->messageId, 0.5F);
    server->failSend(message->messageId, 408);
    // The session appears before the message is announced, and its unread count stays 0 because
    // one's own messages do not count.
    EXPECT_THAT(takeEvents(), ElementsAre("added alice unread 0 total 0", "will send hello", "progress 50",
                                          "sent hello error 408"));
    EXPECT_EQ(message->deliveryState, DeliveryState::Failed);

    // Sends the same object again, so the store must end up with one entry, and no session line is
    // expected this time.
    ASSERT_FALSE(client->chatManager().resendMessage(message));
    server->acknowledgeSend(message->messageId);
    EXPECT_THAT(takeEvents(), ElementsAre("will send hello", "sent hello"));
    const auto stored = client->conversationManager().messagesInSession(kAlice, nullptr, 10);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0]->isOutgoingMsg);
    EXPECT_EQ(stored[0]->deliveryState, DeliveryState::Delivered);
    // The sender was not set by the test; it is filled in from the logged-in account.
    EXPECT_EQ(stored[0]->from, "account-token");
    EXPECT_TRUE(client->chatManager().resendMessage(message)) << "a delivered message is not sent again";
}

TEST_F(ChatClientTest, APictureSentAsPixelsIsKeptAsAFileWithAThumbnail)
{
    logIn();
    // The thumbnail keeps the proportions: 1280 by 960 divided by four gives 320 by 240, while the
    // kept picture stays at full size.
    const auto photo = ui::Image::filled(ui::Color::rgb(255, 0, 0), {1280, 960});
    const auto message = Message::makeWithObject(ImageObject::withImage(photo, 0.5));
    ASSERT_FALSE(client->chatManager().sendMessage(message, kAlice));

    const auto stored = client->conversationManager().messagesInSession(kAlice, nullptr, 10);
    ASSERT_EQ(stored.size(), 1u);
    const auto* picture = dynamic_cast<const ImageObject*>(stored[0]->messageObject.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size.width, 1280);
    EXPECT_EQ(picture->size.height, 960);
    // Both images are read back from the stored paths, which shows that sending wrote real files
    // and not just their names.
    const auto kept = ui::Image::fromFile(picture->path);
    const auto thumbnail = ui::Image::fromFile(picture->thumbPath);
    // Stops the test here if either file cannot be read, since the lines below dereference both.
    ASSERT_TRUE(kept && thumbnail);
    EXPECT_EQ(kept->size().width, 1280);
    EXPECT_EQ(thumbnail->size().width, 320);
    EXPECT_EQ(thumbnail->size().height, 240);
    EXPECT_TRUE(std::filesystem::path(picture->path).string().starts_with(ns::DataRoot::privateFolder().string()));
}

TEST_F(ChatClientTest, HistoryPagesBackwardsAndSearchesByType)
{
    logIn();
    for (int i = 0; i < 5; ++i)
        server->deliverText(kAlice, "alice", std::to_string(i));
    auto image = std::make_shared<ImageObject>();
    image->url = "https://img/1.jpg";
    auto picture = Message::makeWithObject(image);
    picture->session = kAlice;
    server->deliverMessages({picture});
    runUntilIdle();

    auto& conversations = client->conversationManager();
    // Six messages are stored, "0" to "4" and the picture. A page takes the newest ones but lists
    // them oldest first, so three give "3", "4" and the picture.
    const auto newest = conversations.messagesInSession(kAlice, nullptr, 3);
    ASSERT_EQ(newest.size(), 3u);
    EXPECT_EQ(newest[0]->text, "3");
    EXPECT_EQ(newest[2]->messageType, MessageType::Image);
    // The anchor itself is left out: before "3" come "0", "1" and "2", so three are returned
    // although ten were allowed.
    const auto older = conversations.messagesInSession(kAlice, newest[0], 10);
    ASSERT_EQ(older.size(), 3u);
    EXPECT_EQ(older[0]->text, "0");

    std::vector<MessagePtr> pictures;
    conversations.searchMessages(kAlice, {.limit = 100, .messageTypes = {MessageType::Image}},
                                 [&](const std::optional<Error>&, const std::vector<MessagePtr>& found) { pictures = found; });
    // The result comes through the main queue and is written to a local variable, so the queue has
    // to run before it is read.
    runUntilIdle();
    ASSERT_EQ(pictures.size(), 1u);
    const auto* found = dynamic_cast<const ImageObject*>(pictures[0]->messageObject.get());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->url, "https://img/1.jpg");
}

// Messages that arrive out of the order of their times (an offline message after a live one, one
// the service sends again) take their places by time: a chat's pages and its session's last
// message agree, whatever came last.
TEST_F(ChatClientTest, AMessageThatArrivesLateTakesItsPlaceByItsTime)
{
    logIn();
    // The texts are clock times that match the timestamps in seconds. With 1000 as 10:23, 31
    // minutes later is 10:54 and 7 minutes later is 10:30.
    const auto dated = [](const std::string& text, double time) {
        auto message = std::make_shared<Message>();
        message->session = kAlice;
        message->from = "alice";
        message->text = text;
        message->timestamp = time;
        return message;
    };
    // The batch is already out of order within itself, and the oldest message follows in a batch
    // of its own.
    server->deliverMessages({dated("10:54", 1000 + 31 * 60), dated("10:30", 1000 + 7 * 60)});
    runUntilIdle();
    server->deliverMessages({dated("10:23", 1000)});
    runUntilIdle();

    auto& conversations = client->conversationManager();
    const auto texts = [](const std::vector<MessagePtr>& messages) {
        std::vector<std::string> found;
        for (const auto& message : messages)
            found.push_back(message->text);
        return found;
    };
    const auto all = conversations.messagesInSession(kAlice, nullptr, 10);
    EXPECT_THAT(texts(all), ElementsAre("10:23", "10:30", "10:54"));
    EXPECT_EQ(conversations.allRecentSessions()[0].lastMessage->text, "10:54") << "the session's newest message, not its last arrival";
    // A page of one has to pick by time: the last arrival was 10:23, but the newest message is
    // 10:54.
    const auto newest = conversations.messagesInSession(kAlice, nullptr, 1);
    EXPECT_THAT(texts(newest), ElementsAre("10:54"));
    EXPECT_THAT(texts(conversations.messagesInSession(kAlice, newest[0], 10)), ElementsAre("10:23", "10:30")) << "the page before it";
    EXPECT_THAT(texts(conversations.messagesInSession(kAlice, all[0], 10)), ElementsAre()) << "nothing before the oldest";

    // Two of one time keep the order they came in.
    server->deliverMessages({dated("first", 5000), dated("second", 5000)});
    runUntilIdle();
    EXPECT_THAT(texts(conversations.messagesInSession(kAlice, nullptr, 2)), ElementsAre("first", "second"));
}

TEST_F(ChatClientTest, TheAccountStoreIsPrivateAndOutlivesALogout)
{
    logIn();
    server->deliverText(kAlice, "alice", "kept");
    runUntilIdle();
    client->loginManager().logout(nullptr);
    // Logging out takes effect at once, before the queue runs, and the sessions can no longer be
    // read.
    EXPECT_TRUE(client->conversationManager().allRecentSessions().empty());

    const auto folder = ns::DataRoot::privateFolder() / "im";
    // Counts the entries of the folder: one account has one store file.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    const auto file = std::filesystem::directory_iterator(folder)->path();
    // The file name must not give the account away.
    EXPECT_EQ(file.filename().string().find("account-token"), std::string::npos);
    // The word struct is needed, because a function of the same name hides the type.
    struct stat info {};
    ::stat(file.c_str(), &info);
    // The mask drops the file type bits. What remains, 0600, lets the owner read and write and
    // shuts out group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Logging in to the same account again opens the same file, so the one unread message comes
    // back without a new delivery.
    logIn();
    EXPECT_EQ(client->conversationManager().allUnreadCount(), 1);
}

TEST_F(ChatClientTest, ACorruptStoreFileIsLeftAloneAndTheClientStillWorks)
{
    // Logging in and out again creates the store file and closes the account, so the file can be
    // overwritten before the real login.
    client->loginManager().login("account-token", "123456", nullptr);
    client->loginManager().logout(nullptr);
    const auto file = std::filesystem::directory_iterator(ns::DataRoot::privateFolder() / "im")->path();
    ASSERT_TRUE(ns::Files::writeAtomically(file, std::string(4096, 'x')));

    logIn();
    server->deliverText(kAlice, "alice", "in memory");
    runUntilIdle();
    EXPECT_EQ(client->conversationManager().allUnreadCount(), 1);
    // The client works from memory and leaves the damaged file exactly as it found it, all 4096
    // bytes.
    EXPECT_EQ(ns::Files::read(file), std::string(4096, 'x'));
}

TEST_F(ChatClientTest, UsersTeamsAndDownloadsAreAnsweredByTheService)
{
    logIn();
    server->publishUser({"alice", "Ali", UserInfo{"Alice", "https://a/full", "https://a/thumb"}});
    std::vector<std::vector<std::string>> answered;
    auto completion = [&](const std::vector<User>& users, const std::optional<Error>& error) {
        std::vector<std::string> ids;
        for (const auto& user : users)
            ids.push_back(user.userId);
        // The marker comes last, after any users, so one list shows both what was found and how
        // the fetch ended.
        ids.push_back(error ? "error" : "ok");
        answered.push_back(ids);
    };
    client->userManager().fetchUserInfos({"alice", "nobody"}, completion);
    client->userManager().fetchUserInfos({"carol"}, completion);
    EXPECT_EQ(server->pendingUserFetches().size(), 2u);
    // Waiting fetches are answered in the order they were made. The first finds alice and leaves
    // out "nobody" without an error; the second gets the error and no users.
    server->answerUserFetch();
    server->answerUserFetch(500);
    runUntilIdle();
    EXPECT_THAT(answered, ElementsAre(ElementsAre("alice", "ok"), ElementsAre("error")));
    EXPECT_EQ(client->userManager().userInfo("alice")->userInfo->thumbAvatarUrl, "https://a/thumb");

    server->joinTeam({"team-1", "Players", TeamType::Advanced, true, {{"bob", "Bobby"}}});
    client->teamManager().updateNotifyState(false, "team-1", nullptr);
    EXPECT_FALSE(client->teamManager().notifyForNewMsg("team-1"));
    // A team the client does not know counts as notifying, so silence has to be chosen for a team.
    EXPECT_TRUE(client->teamManager().notifyForNewMsg("elsewhere"));
    EXPECT_EQ(client->teamManager().teamMember("bob", "team-1")->nickname, "Bobby");
    server->removeTeam("team-1");
    // This is the single line because joining and changing the notify state reach no callback that
    // the recorder writes down.
    EXPECT_THAT(takeEvents(), ElementsAre("team removed team-1"));
    EXPECT_FALSE(client->teamManager().isMyTeam("team-1"));

    // The test makes no "thumbs" folder itself, yet the file has to arrive there.
    const auto target = ns::DataRoot::documents() / "thumbs" / "1.jpg";
    std::optional<Error> downloaded{Error{-1, ""}};
    client->resourceManager().download("https://img/1.jpg", target, nullptr,
                                       [&](const std::optional<Error>& error) { downloaded = error; });
    server->completeDownload("https://img/1.jpg", "jpeg bytes");
    runUntilIdle();
    EXPECT_FALSE(downloaded.has_value());
    EXPECT_EQ(ns::Files::read(target), "jpeg bytes");
}

TEST_F(ChatClientTest, TeamFetchesAndNotifyUpdatesAnswerWithTheTeamOrAnError)
{
    logIn();
    server->joinTeam({"team-1", "Players", TeamType::Normal, true, {}});
    std::vector<std::string> answers;
    const auto fetched = [&](const std::optional<Error>& error, const std::optional<Team>& team) {
        // The team is read just when there is no error, since it may be empty otherwise.
        answers.push_back(error ? "error " + std::to_string(error->code) : "team " + team->teamId + (team->notifyForNewMsg ? " notifies" : " quiet"));
    };
    const auto updated = [&](const std::optional<Error>& error) { answers.push_back(error ? "refused " + std::to_string(error->code) : "updated"); };

    client->teamManager().fetchTeamInfo("team-1", fetched);
    client->teamManager().fetchTeamInfo("elsewhere", fetched);
    // Hits the next fetch and no other. The two made before it keep their answers although the
    // queue has not run yet, and the fourth succeeds again.
    server->failNextTeamFetch(408);
    client->teamManager().fetchTeamInfo("team-1", fetched);
    client->teamManager().fetchTeamInfo("team-1", fetched);
    EXPECT_TRUE(answers.empty()) << "completions come later, on the main queue";
    runUntilIdle();
    // Answers keep the order of the calls; the unknown team gives 414.
    EXPECT_THAT(answers, ElementsAre("team team-1 notifies", "error 414", "error 408", "team team-1 notifies"));

    answers.clear();
    server->failNextNotifyUpdate(500);
    client->teamManager().updateNotifyState(false, "team-1", updated);
    runUntilIdle();
    EXPECT_TRUE(client->teamManager().notifyForNewMsg("team-1")) << "a failed update changes nothing";
    client->teamManager().updateNotifyState(false, "team-1", updated);
    // Made right after the update, with no queue run between them, and still sees the team as
    // quiet.
    client->teamManager().fetchTeamInfo("team-1", fetched);
    runUntilIdle();
    EXPECT_THAT(answers, ElementsAre("refused 500", "updated", "team team-1 quiet"));
}

} // namespace
