/*
 * Checks how the chat's message list turns messages into rows, inserting time rows, skipping
 * notifications and duplicates, and keeping its id index in step with what is shown. Messages
 * reach a source by appending, by inserting or by pages loaded from the store or a scripted
 * provider. Most checks compare the rows as a short string such as "T a b", while expectConsistent
 * tests the structural rules after deletions and during a random run. Sources made by one test
 * share a single delegate, so its ready count adds up across them.
 */
#include "ChatSessionTest.h"

#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/ZazSessionMsgDatasource.h"

#include <gmock/gmock.h>

#include <random>
#include <set>
#include <thread>

namespace kvr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Base time in the same unit as the 300 interval; tests add offsets to place messages around that
// limit.
constexpr double kStart = 1500000000;

/// The rows as a word each: "T" for a time row, the message's text for a message.
std::string shapeOf(const ZazSessionMsgDatasource& source)
{
    std::string shape;
    for (const auto& row : source.modelArray()) {
        const auto model = zazMessageModelOf(row);
        // The space goes before every word but the first, so an empty list gives an empty string
        // and two separated messages give "T a T b".
        shape += (shape.empty() ? "" : " ") + (model ? model->message()->text : std::string("T"));
    }
    return shape;
}

/// Fails the test when the rows break a rule the screen relies on.
void expectConsistent(const ZazSessionMsgDatasource& source)
{
    const auto& rows = source.modelArray();
    std::set<std::string> ids;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (const auto model = zazMessageModelOf(rows[row])) {
            EXPECT_TRUE(ids.insert(model->message()->messageId).second) << "id twice at row " << row;
            EXPECT_EQ(source.msgIdDict().count(model->message()->messageId), 1U);
        } else {
            EXPECT_TRUE(row + 1 < rows.size()) << "a time row is last";
            // Repeats the test above because EXPECT_TRUE does not stop the function, and reading
            // the next row would run past the end.
            if (row + 1 < rows.size())
                EXPECT_NE(zazMessageModelOf(rows[row + 1]), nullptr) << "two time rows at " << row;
        }
    }
    // With every shown id already found in the index, equal sizes mean that it holds no leftovers
    // from deleted messages.
    EXPECT_EQ(source.msgIdDict().size(), ids.size());
}

/// The message with its text as its id.
svc::im::MessagePtr named(svc::im::MessagePtr message)
{
    message->messageId = message->text;
    return message;
}

// Fills in the id only when it is empty, so an existing one survives. Deletion finds its row by
// id, which is why a fresh model with the right text is enough to remove a shown message.
std::shared_ptr<ZazMessageModel> modelFor(svc::im::MessagePtr message)
{
    if (message->messageId.empty())
        message->messageId = message->text;
    return ZazMessageModel::initWithMessage(std::move(message));
}

// Records each request and answers nothing by itself. The test picks when, on which thread and how
// often a handler runs; handlers stay in the list after use, so one can be called twice.
struct ScriptedProvider : ZazKitMessageProvider {
    bool pullDown(const svc::im::MessagePtr&, Handler handler) override
    {
        handlers.push_back(std::move(handler));
        return true;
    }
    std::optional<bool> needTimetag() const override { return timeTags; }
    std::vector<Handler> handlers;
    // Unset leaves the choice to the source; false turns time rows off.
    std::optional<bool> timeTags;
};

struct HeardReady : ZazSessionMsgDatasourceDelegate {
    void messageDataIsReady() override { ++ready; }
    int ready = 0;
};

class ZazSessionMsgDatasourceTest : public ChatSessionTest {
protected:
    // The interval is passed as 300.9 on purpose: the source keeps whole units, so it works with
    // 300. Without a provider, pages come from the message store, at most limit messages each.
    std::shared_ptr<ZazSessionMsgDatasource> sourceWith(int64_t limit = 20, std::shared_ptr<ZazKitMessageProvider> provider = nullptr,
                                                        const svc::im::Session& session = kPeerSession)
    {
        auto source = std::make_shared<ZazSessionMsgDatasource>(session, std::move(provider), 300.9, limit);
        source->delegate = heard;
        return source;
    }

    std::shared_ptr<HeardReady> heard = std::make_shared<HeardReady>();
};

TEST_F(ZazSessionMsgDatasourceTest, TimeRowsFollowTheGapWhenAppendedAndWhenPaged)
{
    // Expected rows for two messages that far apart, once appended together and once loaded page
    // by page.
    struct Case {
        double gap;
        const char* appended;
        const char* paged;
    };
    // The two paths treat the boundary differently: appending needs a gap above 300 for a new time
    // row, while paging adds one at exactly 300. At 299 and 301 they agree.
    for (const auto& c : {Case{299, "T a b", "T a b"}, Case{300, "T a b", "T a T b"}, Case{301, "T a T b", "T a T b"}}) {
        SCOPED_TRACE(c.gap);
        auto appended = sourceWith();
        EXPECT_EQ(appended->showTimeInterval(), 300);
        appended->addMessageModels({modelFor(textAt(kStart, "a")), modelFor(textAt(kStart + c.gap, "b"))});
        EXPECT_EQ(shapeOf(*appended), c.appended);

        // A session per gap, such as "peer299", keeps the stored messages of one case out of the
        // next.
        const svc::im::Session session{"peer" + std::to_string(static_cast<int>(c.gap)), svc::im::SessionType::P2P};
        deliver({textAt(kStart, "a", session), textAt(kStart + c.gap, "b", session)});
        // A page size of one makes the reset show only b and leaves a for the history load. At 299
        // the time row above b then has to go, as a and b form one group.
        auto paged = sourceWith(1, nullptr, session);
        paged->resetMessages();
        EXPECT_EQ(shapeOf(*paged), "T b");
        // A value the handler is not expected to report, so a handler that never ran is noticed.
        long row = -2;
        paged->loadHistoryMessagesWithComplete([&](long r, const auto&, const auto&) { row = r; });
        EXPECT_EQ(shapeOf(*paged), c.paged);
        // The reported row is the growth of the list less one: from two rows to three gives 0,
        // from two to four gives 1.
        EXPECT_EQ(row, c.gap < 300 ? 0 : 1) << "the row just above the former first row";
    }
}

TEST_F(ZazSessionMsgDatasourceTest, TheFirstMessageOfAnEmptyListAlwaysGetsATimeRow)
{
    auto source = sourceWith();
    source->resetMessages();
    EXPECT_EQ(shapeOf(*source), "");
    EXPECT_EQ(source->firstTimeInterval(), 0);
    EXPECT_EQ(source->lastTimeInterval(), 0);
    EXPECT_EQ(heard->ready, 1) << "ready also for an empty chat";
    // Starts at 0 so that -1 can only have come from the handler.
    long row = 0;
    source->loadHistoryMessagesWithComplete([&](long r, const auto&, const auto&) { row = r; });
    EXPECT_EQ(row, -1) << "nothing older";

    source->addMessageModels({modelFor(textAt(kStart, "a"))});
    EXPECT_EQ(shapeOf(*source), "T a");

    deliver({textAt(kStart, "a")});
    auto reset = sourceWith();
    reset->resetMessages();
    EXPECT_EQ(shapeOf(*reset), "T a");
    // Loads history without a reset first, and with no completion handler; the list still fills
    // and starts with a time row.
    auto paged = sourceWith();
    paged->loadHistoryMessagesWithComplete(nullptr);
    EXPECT_EQ(shapeOf(*paged), "T a");
}

TEST_F(ZazSessionMsgDatasourceTest, NotificationsGetNoRowButSetThePageTimes)
{
    deliver({teamNotificationAt(kStart), textAt(kStart + 10, "a"), teamNotificationAt(kStart + 20)});
    auto source = sourceWith();
    source->resetMessages();
    EXPECT_EQ(shapeOf(*source), "T a");
    // The notifications at 0 and 20 enclose the text at 10, so both times come from messages that
    // have no row.
    EXPECT_EQ(source->firstTimeInterval(), kStart);
    EXPECT_EQ(source->lastTimeInterval(), kStart + 20);
    EXPECT_THAT(source->addMessageModels({modelFor(teamNotificationAt(kStart + 30))}), IsEmpty());
    // The last row is the text itself. Wrapping the same message in a new model shows that
    // duplicates are recognised by the message, not by the model object.
    const auto shown = zazMessageModelOf(source->modelArray().back())->message();
    EXPECT_THAT(source->addMessageModels({ZazMessageModel::initWithMessage(shown)}), IsEmpty()) << "already shown";
}

// Expected row numbers refer to the list before deletion. Times 0, 10 and 1000 give "T a b T c",
// so removing c takes rows 3 and 4, while removing b takes row 2 alone because a still needs the
// time row.
TEST_F(ZazSessionMsgDatasourceTest, DeletingTakesAnOrphanedTimeRowFirst)
{
    struct Case {
        const char* name;
        std::vector<double> times;
        const char* removed;
        std::vector<long> rows;
        const char* after;
    };
    const Case cases[] = {
        {"only message of its group", {0, 10, 1000}, "c", {3, 4}, "T a b"},
        {"one of two", {0, 10, 1000}, "b", {2}, "T a T c"},
        {"first group alone", {0, 1000}, "a", {0, 1}, "T b"},
        {"not shown", {0}, "zz", {}, "T a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = sourceWith();
        std::vector<std::shared_ptr<ZazMessageModel>> models;
        // Names the messages a, b, c by position, matching the letters in the case table.
        for (size_t i = 0; i < c.times.size(); ++i)
            models.push_back(modelFor(textAt(kStart + c.times[i], std::string(1, static_cast<char>('a' + i)))));
        source->addMessageModels(models);
        EXPECT_THAT(source->deleteMessageModel(modelFor(textAt(0, c.removed))), testing::ElementsAreArray(c.rows));
        EXPECT_EQ(shapeOf(*source), c.after);
        expectConsistent(*source);
    }

    // With time rows off, a gap of 1000 adds none, and deleting the first message must report row
    // 0 only, as there is no row above it.
    auto provider = std::make_shared<ScriptedProvider>();
    provider->timeTags = false;
    auto untimed = sourceWith(20, provider);
    untimed->addMessageModels({modelFor(textAt(kStart, "a")), modelFor(textAt(kStart + 1000, "b"))});
    EXPECT_EQ(shapeOf(*untimed), "a b");
    EXPECT_THAT(untimed->deleteMessageModel(modelFor(textAt(0, "a"))), ElementsAre(0));
}

TEST_F(ZazSessionMsgDatasourceTest, TheReadMarkMovesToTheNewestHandledOutgoingMessageReadByThePeer)
{
    const auto outgoing = [](const char* text, double time, bool read, svc::im::MessageType kind = svc::im::MessageType::Text) {
        auto message = textAt(kStart + time, text);
        message->isOutgoingMsg = true;
        message->isRemoteRead = read;
        message->messageType = kind;
        // A tip carries its content in an object, so one is attached before the model is built.
        if (kind == svc::im::MessageType::Tip)
            message->messageObject = std::make_shared<svc::im::TipObject>();
        return modelFor(message);
    };
    auto config = std::make_shared<ZIZESessionConfig>();
    auto source = sourceWith();
    source->sessionConfig = config;
    const auto oldest = outgoing("a", 0, true);
    const auto middle = outgoing("b", 1, true);
    const auto newest = outgoing("c", 2, true);
    const auto tip = outgoing("tip", 3, true, svc::im::MessageType::Tip);
    source->addMessageModels({oldest, middle, newest, tip});
    // Puts the mark on an outdated message by hand, so the check has to both clear one and set
    // one.
    oldest->setShouldShowReadLabel(true);

    const auto changed = source->checkReceipt();
    EXPECT_EQ(changed.size(), 2U);
    // The map links each changed model to its row. The list is "T a b c tip", which puts c at 3
    // and a at 1; b is read as well but its mark never changes, so it is missing.
    EXPECT_EQ(changed.at(newest), 3);
    EXPECT_EQ(changed.at(oldest), 1);
    EXPECT_TRUE(newest->shouldShowReadLabel());
    EXPECT_FALSE(oldest->shouldShowReadLabel());
    EXPECT_FALSE(tip->shouldShowReadLabel()) << "a tip takes no part";
    EXPECT_THAT(source->checkReceipt(), IsEmpty()) << "the mark is already in place";

    // Without a session configuration no message counts as handled, so even a read one gets no
    // mark.
    auto unconfigured = sourceWith();
    unconfigured->addMessageModels({outgoing("d", 4, true)});
    EXPECT_THAT(unconfigured->checkReceipt(), IsEmpty());
}

TEST_F(ZazSessionMsgDatasourceTest, AProviderAnswersOnceOnTheMainQueueAndMayHideTimeRows)
{
    auto provider = std::make_shared<ScriptedProvider>();
    auto source = sourceWith(20, provider);
    source->resetMessages();
    ASSERT_EQ(provider->handlers.size(), 1U);
    // Answers from another thread. Joining it first makes the empty list below a firm result: the
    // answer has been given but still waits for the main queue.
    std::thread other([&] { provider->handlers[0](std::nullopt, {named(textAt(kStart, "a")), named(textAt(kStart + 1000, "b"))}); });
    other.join();
    EXPECT_EQ(shapeOf(*source), "") << "not before the main queue runs it";
    runUntilIdle();
    EXPECT_EQ(shapeOf(*source), "T a T b");
    // Runs on the main thread, where an answer takes effect at once, so the check needs no
    // draining of the queue.
    provider->handlers[0](std::nullopt, {named(textAt(kStart + 2000, "c"))});
    EXPECT_EQ(shapeOf(*source), "T a T b") << "a second answer is dropped";
    EXPECT_EQ(heard->ready, 1);

    const svc::im::Error error{5, "offline"};
    std::optional<svc::im::Error> heardError;
    source->loadHistoryMessagesWithComplete([&](long, const auto&, const auto& e) { heardError = e; });
    // Passes an error together with a message: the row is still added, 1000 before a and so with
    // its own time row, and the error reaches the completion handler.
    provider->handlers[1](error, {named(textAt(kStart - 1000, "z"))});
    EXPECT_EQ(shapeOf(*source), "T z T a T b");
    ASSERT_TRUE(heardError);
    EXPECT_EQ(heardError->code, 5);
}

TEST_F(ZazSessionMsgDatasourceTest, ARandomMixOfAppendsPrependsAndDeletesStaysConsistent)
{
    // The fixed seed makes a failing step repeatable.
    std::mt19937 random(20240520);
    auto source = sourceWith();
    std::vector<std::shared_ptr<ZazMessageModel>> shown;
    double newest = kStart;
    double oldest = kStart;
    for (int step = 0; step < 400; ++step) {
        const auto id = "m" + std::to_string(random() % 150); // ids repeat on purpose
        switch (random() % 4) {
        case 0:
        case 1: {
            // Moves the time by -50 to 649, on both sides of the 300 limit. The cast comes before
            // the subtraction because unsigned arithmetic would wrap for values below 50.
            newest += static_cast<double>(random() % 700) - 50; // equal and decreasing times too
            auto model = modelFor(textAt(newest, id));
            source->addMessageModels({model});
            break;
        }
        case 2:
            oldest -= static_cast<double>(random() % 700) - 50;
            // About one insert in five is a notification, which must leave no row. Texts get their
            // id set here because insertMessages takes plain messages, which do not pass through
            // modelFor.
            source->insertMessages({random() % 5 == 0 ? teamNotificationAt(oldest) : [&] {
                auto message = textAt(oldest, id);
                message->messageId = id;
                return message;
            }()});
            break;
        default:
            // The id is often not on screen, so this also covers deletions that find nothing.
            source->deleteMessageModel(modelFor(textAt(0, id)));
        }
        expectConsistent(*source);
        // Stops at the first broken step, so the printed rows are those that broke the rule.
        if (HasFailure())
            FAIL() << "after step " << step << ": " << shapeOf(*source);
    }
}

} // namespace
} // namespace kvr::test
